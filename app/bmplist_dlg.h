#pragma once
#include "download/picture_job.h"
#include "platform/job_runner.h"
#include "platform/ui_prompts.h"
#include "serial/display_tick.h"
#include "serial/serial_port.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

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
// gallery), the settings and the one download job.
class CBMPListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBMPListDlg(QWidget* parent = nullptr);
    ~CBMPListDlg() override;

    // Settings <-> controls. save = true copies the controls into the members.
    void UpdateData(bool save);

    // Runs the command's handler (menu items and buttons come here).
    void ExecuteCommand(int id);

    // Message boxes and file dialogs of the window's own commands, on the
    // user-interface thread. Tests put a scripted double in its place.
    IUiPrompts& Prompts() { return *m_prompts; }
    void SetPrompts(std::unique_ptr<IUiPrompts> prompts);
    // The host a download job talks to: every call is carried to the
    // user-interface thread and waits for it.
    IJobHost& JobHost();
    // Starts a download job on the worker thread; false (and nothing happens)
    // while the previous job still runs.
    bool StartDownloadJob(std::function<void()> job);
    bool IsJobRunning() const { return m_jobRunner.IsRunning(); }
    void WaitForJob() { m_jobRunner.Wait(); }
    // The picture list and colour depth of the last data exchange, copied for
    // a job, so that the list and the settings may change while it runs.
    PictureJobInput PictureSnapshot() const;

    QAction* Action(int id) const { return m_actions.value(id); }
    QAbstractButton* Button(int id) const;

    // Settings of the last data exchange.
    ColorDepth m_nColorDepth = ColorDepth::Rgb565;
    QString m_strBaud = QStringLiteral("9600");
    DisplayMode m_nDisplayMode = DisplayMode::Sequential;

    CImageGallery* m_gallery = nullptr;
    QProgressBar* m_progress = nullptr;
    QComboBox* m_comboDepth = nullptr;   // 1005
    QComboBox* m_comboPort = nullptr;    // 1006
    QComboBox* m_comboBaud = nullptr;    // 1007
    QComboBox* m_comboMode = nullptr;    // 1008
    QPushButton* m_btnOpenClose = nullptr; // 1015

    // Display control (dlg_display.cpp): the serial port and the display
    // timer, which ticks every 3000 ms while the port is open.
    CSerialPort m_serial;
    QTimer m_displayTimer;
    // The last frame write failed and was reported: further failures are
    // not reported again until a write gets through.
    bool m_bWriteFailed = false;

signals:
    // Any of the port, baud or display mode combo boxes changed selection.
    void portSettingChanged();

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
    void RefreshCommandStates();
    bool RefuseCloseWhileJobRuns();

    std::unique_ptr<IUiPrompts> m_prompts;
    std::unique_ptr<IJobHost> m_jobHost;
    CJobRunner m_jobRunner;
    QStatusBar* m_statusBar = nullptr;
    QMap<int, QAction*> m_actions;
    QMap<int, QPushButton*> m_buttons;
};
