// SPDX-License-Identifier: MIT
#pragma once
#include "app/app_settings.h"
#include "app/window_settings.h"
#include "download/picture_job.h"
#include "platform/job_runner.h"
#include "platform/ui_prompts.h"

#include <QMainWindow>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class ControlColumn;
class ConversionCommands;
class DialogUnits;
class DisplayCommands;
class DisplayControl;
class DownloadCommands;
class DownloadPanel;
class ExportCommands;
class ImageGallery;
class ListFileCommands;
class ListHistory;
class ListSummary;
class MainArea;
class PictureCommands;
class PictureList;
class PortBox;
class ResizeCommands;
class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The main window: the menu bar; in the middle the control column on the
// left (a side panel), the gallery right of it and the progress bar along the
// bottom; the status bar below. Owns the picture list and its history, the
// settings, the display control and the one download job runner; the
// commands are feature objects, each with its actions and given only what it
// needs. Resizable; its size and place are kept with the other settings.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `store` keeps the settings from one run to the next (the program gives
    // the user's settings file); without one every window starts as the
    // first.
    explicit MainWindow(QWidget* parent = nullptr, std::unique_ptr<QSettings> store = nullptr);
    ~MainWindow() override;

    // The settings in force: what the controls showed when last taken.
    const WindowSettings& Settings() const { return m_settings; }
    // Takes what the controls show as the settings in force (commands do
    // this as they start).
    void TakeShownSettings();
    // Takes `settings` and shows them in the controls.
    void LoadSettings(const WindowSettings& settings);
    // The conversion settings as one value: the depth the depth list shows,
    // the options last chosen in "转换选项…".
    Conversion CurrentConversion() const;
    // The same for the exports: the format chosen for them in the conversion
    // dialog, or the depth's.
    Conversion ExportConversion() const;
    // Takes the options of `settings` (not its depth) and keeps them.
    void SetConversionOptions(const ConversionOptions& options);
    // "按模块效果显示": the thumbnails show what the module shows.
    bool IsModuleViewShown() const;
    void SetModuleViewShown(bool shown);
    // The port chosen in the port list now; empty when none is.
    QString ChosenPort() const;
    // What is kept for the next run.
    AppSettings& KeptSettings() { return m_appSettings; }

    // Message boxes and file dialogs of the window's own commands, on the
    // user-interface thread; file dialogs start in the folder their kind of
    // file was last chosen in. Tests put a scripted double in place of the
    // widgets.
    IUiPrompts& Prompts() { return *m_folderPrompts; }
    void SetPrompts(std::unique_ptr<IUiPrompts> prompts);
    // The host a download job talks to: every call is carried to the
    // user-interface thread and waits for it; cancel and the transfer
    // figures go through the download panel.
    IJobHost& JobHost();
    // Starts a download job on the worker thread, with the download panel
    // shown and the download commands disabled until it ends; false (and
    // nothing happens) while the previous job still runs.
    bool StartDownloadJob(std::function<void()> job);
    DownloadPanel& Downloads() const { return *m_downloadPanel; }
    // Until the job's thread is done and the window has taken its end.
    bool IsJobRunning() const;
    void WaitForJob();
    // The picture list and colour depth in force and the conversion options,
    // copied for a job, so that the list and the settings may change while
    // it runs.
    PictureJobInput PictureSnapshot() const;

    // Starts with `listFile` (when given) and `pictures`: what the window
    // starts with, not a change of it.
    void StartWith(const QString& listFile, const QStringList& pictures);

    PictureList& List() const { return *m_list; }
    ImageGallery& Gallery() const { return *m_gallery; }
    DisplayControl& Display() const { return *m_display; }
    ListHistory& History() const { return *m_history; }
    ListSummary& Summary() const { return *m_summary; }
    ListFileCommands& ListFiles() const { return *m_listFiles; }
    ConversionCommands& ConversionFeature() const { return *m_conversion; }

    // The status bar's lasting words on the list (count and converted size),
    // and the one shown while the thumbnails show the module's view.
    QLabel* SummaryLabel() const { return m_summaryLabel; }
    // The list's converted size as a share of the module's picture area.
    QLabel* AreaShareLabel() const { return m_areaShareLabel; }
    QLabel* ModuleViewLabel() const { return m_moduleViewLabel; }
    // "导出 argb4444": the exports' own format, hidden while it is the depth's.
    QLabel* ExportFormatLabel() const { return m_exportFormatLabel; }
    // The text of "快捷键": every shortcut of the window and the gallery.
    QString ShortcutsText() const;

    // Opens at its natural size, or the screen's available area less the
    // window frame when that is smaller; a place kept from the last run is
    // taken, moved and shrunk onto the screen.
    void PlaceOnScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenus();
    // The status bar's word on the exports' own format.
    void ShowExportFormat();
    // The 语言 / Language submenu: the desktop's, Chinese or English, kept in
    // the settings for the next start.
    QMenu* CreateLanguageMenu();
    void CreateColumn(ControlColumn* column, const DialogUnits& du);
    QPushButton* AddButton(QWidget* parent, QAction* action, const QString& text, const QRect& rect, const QString& tip);
    void ConnectSettingsStore();
    void ConnectHistory();
    void ConnectDownloadPanel();
    void FillPorts();
    bool RefuseCloseWhileJobRuns();
    WindowSettings ShownSettings() const;
    void ShowSettingsInControls();
    void UpdateTitle();
    void ShowConversion();
    void FitToScreen();
    void FitSavedPlace();

    AppSettings m_appSettings;
    WindowSettings m_settings;
    ConversionOptions m_options;
    std::optional<PixelFormat> m_exportFormat;  // none: the depth's
    std::unique_ptr<IUiPrompts> m_prompts;
    std::unique_ptr<IUiPrompts> m_folderPrompts;
    std::unique_ptr<IJobHost> m_jobHost;
    CJobRunner m_jobRunner;
    PictureList* m_list = nullptr;
    MainArea* m_area = nullptr;
    ImageGallery* m_gallery = nullptr;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_depthBox = nullptr;
    PortBox* m_portBox = nullptr;
    QComboBox* m_baudBox = nullptr;
    QComboBox* m_modeBox = nullptr;
    QPushButton* m_openCloseButton = nullptr;
    std::unique_ptr<DisplayControl> m_display;
    std::unique_ptr<ListHistory> m_history;
    std::unique_ptr<ListSummary> m_summary;
    PictureCommands* m_pictures = nullptr;
    ListFileCommands* m_listFiles = nullptr;
    ExportCommands* m_exports = nullptr;
    DownloadCommands* m_downloads = nullptr;
    ConversionCommands* m_conversion = nullptr;
    ResizeCommands* m_resize = nullptr;
    DisplayCommands* m_displayCommands = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QTimer m_summaryDue;  // one summary for a batch of list changes
    QLabel* m_summaryLabel = nullptr;
    QLabel* m_areaShareLabel = nullptr;
    DownloadPanel* m_downloadPanel = nullptr;
    bool m_closeAfterJob = false;  // the user chose to cancel and close
    QLabel* m_moduleViewLabel = nullptr;
    QLabel* m_exportFormatLabel = nullptr;
    bool m_placedFromSettings = false;
    bool m_shownOnce = false;
};
