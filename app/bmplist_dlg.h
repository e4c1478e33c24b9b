#pragma once
#include "app/window_settings.h"
#include "download/picture_job.h"
#include "platform/job_runner.h"
#include "platform/ui_prompts.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

class CDisplayControl;
class CImageGallery;
class QAbstractButton;
class QAction;
class QComboBox;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The main window: controls column on the left, the gallery on the right,
// the progress bar along the bottom. Owns the picture list (through the
// gallery), the settings, the display control and the one download job.
class CBMPListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBMPListDlg(QWidget* parent = nullptr);
    ~CBMPListDlg() override;

    // Settings <-> controls. save = true reads the controls into the
    // settings; false shows the settings in the controls.
    void UpdateData(bool save);
    // The settings of the last data exchange.
    const WindowSettings& Settings() const { return m_settings; }
    // Takes `settings` and shows them in the controls.
    void LoadSettings(const WindowSettings& settings);
    // The port chosen in the port list now; empty when none is.
    QString ChosenPort() const;

    // Runs the command's handler (menu items and buttons come here).
    void ExecuteCommand(int id);

    // Message boxes and file dialogs of the window's own commands, on the
    // user-interface thread. Tests put a scripted double in its place.
    IUiPrompts& Prompts() { return *m_prompts; }
    void SetPrompts(std::unique_ptr<IUiPrompts> prompts);
    // The host a download job talks to: every call is carried to the
    // user-interface thread and waits for it.
    IJobHost& JobHost() { return *m_jobHost; }
    // Starts a download job on the worker thread; false (and nothing happens)
    // while the previous job still runs.
    bool StartDownloadJob(std::function<void()> job);
    bool IsJobRunning() const { return m_jobRunner.IsRunning(); }
    void WaitForJob() { m_jobRunner.Wait(); }
    // The picture list and colour depth of the last data exchange, copied for
    // a job, so that the list and the settings may change while it runs.
    PictureJobInput PictureSnapshot() const;

    CImageGallery& Gallery() const { return *m_gallery; }
    CDisplayControl& Display() const { return *m_display; }

    // The menu item, button or other control with the given ID (Cmd, Ctl).
    QAction* Action(int id) const { return m_actions.value(id); }
    QAbstractButton* Button(int id) const;
    QWidget* Control(int id) const { return m_controls.value(id); }

public slots:
    void accept() override;  // Enter never closes the window
    void reject() override;  // Esc and the close box end the program

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void CreateMenus(QMenuBar* bar);
    QPushButton* AddButton(QWidget* parent, int id, const QString& text, const QRect& rect);
    bool RefuseCloseWhileJobRuns();

    WindowSettings m_settings;
    std::unique_ptr<IUiPrompts> m_prompts;
    std::unique_ptr<IJobHost> m_jobHost;
    CImageGallery* m_gallery = nullptr;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_comboDepth = nullptr;      // 1005
    QComboBox* m_comboPort = nullptr;       // 1006
    QComboBox* m_comboBaud = nullptr;       // 1007
    QComboBox* m_comboMode = nullptr;       // 1008
    QPushButton* m_btnOpenClose = nullptr;  // 1015
    std::unique_ptr<CDisplayControl> m_display;
    CJobRunner m_jobRunner;
    QStatusBar* m_statusBar = nullptr;
    QMap<int, QAction*> m_actions;
    QMap<int, QWidget*> m_controls;
};
