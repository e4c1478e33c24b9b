// SPDX-License-Identifier: MIT
#pragma once
#include "app/app_settings.h"
#include "app/window_settings.h"
#include "download/picture_job.h"
#include "platform/job_runner.h"
#include "platform/ui_prompts.h"

#include <QDialog>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class CControlColumn;
class CDownloadPanel;
class DialogUnits;
class CDisplayControl;
class CImageGallery;
class CListHistory;
class CListSummary;
class CMainArea;
class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The main window: controls column on the left, the gallery on the right,
// the progress bar along the bottom, a status bar below. Owns the picture
// list (through the gallery) and its history, the settings, the display
// control and the one download job. Resizable; its size and place are kept
// with the other settings.
class CBMPListDlg : public QDialog {
    Q_OBJECT
public:
    // `store` keeps the settings from one run to the next (the program gives
    // the user's settings file); without one every window starts as the
    // first.
    explicit CBMPListDlg(QWidget* parent = nullptr, std::unique_ptr<QSettings> store = nullptr);
    ~CBMPListDlg() override;

    // Settings <-> controls. save = true reads the controls into the
    // settings; false shows the settings in the controls.
    void UpdateData(bool save);
    // The settings of the last data exchange.
    const WindowSettings& Settings() const { return m_settings; }
    // Takes `settings` and shows them in the controls.
    void LoadSettings(const WindowSettings& settings);
    // The conversion settings as one value: the depth the depth list shows,
    // the options last chosen in "转换选项…".
    Conversion CurrentConversion() const;
    // Takes the options of `settings` (not its depth) and keeps them.
    void SetConversionOptions(const ConversionOptions& options);
    // "按模块效果显示": the thumbnails show what the module shows.
    bool IsModuleViewShown() const;
    void SetModuleViewShown(bool shown);
    // The port chosen in the port list now; empty when none is.
    QString ChosenPort() const;
    // What is kept for the next run.
    CAppSettings& AppSettings() { return m_appSettings; }

    // Runs the command's handler (menu items and buttons come here).
    void ExecuteCommand(int id);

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
    CDownloadPanel& DownloadPanel() const { return *m_downloadPanel; }
    // Until the job's thread is done and the window has taken its end.
    bool IsJobRunning() const;
    void WaitForJob();
    // The picture list and colour depth of the last data exchange and the
    // conversion options, copied for a job, so that the list and the
    // settings may change while it runs.
    PictureJobInput PictureSnapshot() const;

    CImageGallery& Gallery() const { return *m_gallery; }
    CDisplayControl& Display() const { return *m_display; }
    CListHistory& History() const { return *m_history; }
    CListSummary& Summary() const { return *m_summary; }

    // The menu item, button or other control with the given ID (Cmd, Ctl).
    QAction* Action(int id) const { return m_actions.value(id); }
    QAbstractButton* Button(int id) const;
    QWidget* Control(int id) const { return m_controls.value(id); }
    // The status bar's lasting words on the list (count and converted size).
    QLabel* SummaryLabel() const { return m_summaryLabel; }
    // The list's converted size as a share of the module's picture area.
    QLabel* AreaShareLabel() const { return m_areaShareLabel; }

    // Opens at the size of the dialog template, or at the screen's available
    // area when that is smaller; the size and place kept from the last run
    // come first.
    void PlaceOnScreen();

public slots:
    void accept() override;  // Enter never closes the window
    // Esc and the close box end the program, after asking to save a changed
    // list; while a download runs, they offer to cancel it and close once it
    // has stopped.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void CreateMenus(QMenuBar* bar);
    void CreateColumn(CControlColumn* column, const DialogUnits& du);
    QPushButton* AddButton(QWidget* parent, int id, const QString& text, const QRect& rect);
    void ConnectSettingsStore();
    void ConnectHistory();
    void ConnectDownloadPanel();
    bool RefuseCloseWhileJobRuns();
    WindowSettings ShownSettings() const;
    void UpdateTitle();
    void ShowConversion();
    void FitToScreen();

    CAppSettings m_appSettings;
    WindowSettings m_settings;
    ConversionOptions m_options;
    std::unique_ptr<IUiPrompts> m_prompts;
    std::unique_ptr<IUiPrompts> m_folderPrompts;
    std::unique_ptr<IJobHost> m_jobHost;
    CMainArea* m_area = nullptr;
    CImageGallery* m_gallery = nullptr;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_comboDepth = nullptr;      // 1005
    QComboBox* m_comboPort = nullptr;       // 1006
    QComboBox* m_comboBaud = nullptr;       // 1007
    QComboBox* m_comboMode = nullptr;       // 1008
    QPushButton* m_btnOpenClose = nullptr;  // 1015
    std::unique_ptr<CDisplayControl> m_display;
    std::unique_ptr<CListHistory> m_history;
    std::unique_ptr<CListSummary> m_summary;
    QTimer m_summaryDue;  // one summary for a batch of list changes
    CJobRunner m_jobRunner;
    CDownloadPanel* m_downloadPanel = nullptr;
    bool m_closeAfterJob = false;  // the user chose to cancel and close
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_summaryLabel = nullptr;
    QLabel* m_areaShareLabel = nullptr;
    bool m_placedFromSettings = false;
    bool m_shownOnce = false;
    QMap<int, QAction*> m_actions;
    QMap<int, QWidget*> m_controls;
};
