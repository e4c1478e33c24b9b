#include "app/dlg_display.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "gallery/image_gallery.h"
#include "serial/display_tick.h"
#include "serial/line_settings.h"
#include "serial/show_picture_frame.h"

#include <QComboBox>
#include <QPushButton>
#include <cstdlib>

namespace {

const QString kOpenText = QStringLiteral("打开");
const QString kCloseText = QStringLiteral("关闭");

// Leading decimal digits, as the C run-time reads a number from text; 0 when
// there are none.
int LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isDigit() && end < 9)
        ++end;
    return t.left(end).toInt();
}

void ReportSerialFailure(CBMPListDlg& dlg, const CSerialException& e)
{
    QString text = e.GetErrorMessage();
    if (text.isEmpty())
        text = QStringLiteral("发生未知错误。");
    dlg.Prompts().Message(text, MsgButtons::Ok, MsgIcon::Stop);
}

// The port is closed: the window says so and nothing more is sent.
void ShowClosed(CBMPListDlg& dlg)
{
    dlg.m_serial.Close();
    dlg.m_displayTimer.stop();
    dlg.m_btnOpenClose->setText(kOpenText);
}

void InstallDisplayControl(CBMPListDlg& dlg)
{
    dlg.m_displayTimer.setInterval(kDisplayTimerMs);
    QObject::connect(&dlg.m_displayTimer, &QTimer::timeout, &dlg, [&dlg] { OnDisplayTimer(dlg); });
    QObject::connect(&dlg, &CBMPListDlg::portSettingChanged, &dlg, [&dlg] { OnPortSettingChange(dlg); });
    QObject::connect(dlg.m_gallery, &CImageGallery::selectionChanged, &dlg,
                     [&dlg](int newPosition, int oldPosition) { OnGalleryNotify(dlg, newPosition, oldPosition); });
}

const bool registered = RegisterDlgCommand(Cmd::OpenClose, &OnOpenClose) && RegisterDlgExtension(&InstallDisplayControl);

}  // namespace

void OnOpenClose(CBMPListDlg& dlg)
{
    dlg.UpdateData(true);
    if (dlg.m_serial.IsOpen()) {
        ShowClosed(dlg);
        return;
    }
    // With an empty list there is no port name, and the open fails.
    const QString port = dlg.m_comboPort->currentIndex() >= 0 ? dlg.m_comboPort->currentText() : QString();
    try {
        dlg.m_serial.Open(port, LeadingNumber(dlg.m_strBaud), kParityNone, 8, kStopOne, kFlowNone);
    } catch (const CSerialException& e) {
        ShowClosed(dlg);
        ReportSerialFailure(dlg, e);
        return;
    }
    dlg.m_btnOpenClose->setText(kCloseText);
    // The first frame goes out one period from now.
    dlg.m_displayTimer.start(kDisplayTimerMs);
}

void OnPortSettingChange(CBMPListDlg& dlg)
{
    if (!dlg.m_serial.IsOpen())
        return;
    // Shown as closed first, so that a failed reopen leaves the window
    // telling the truth.
    ShowClosed(dlg);
    OnOpenClose(dlg);
}

bool SendShowPicture(CBMPListDlg& dlg, int pictureNumber)
{
    try {
        SendShowPicture(dlg.m_serial, pictureNumber);
    } catch (const CSerialException& e) {
        // A broken line would fail again on every tick: close it and say so
        // once; the next Open starts afresh.
        ShowClosed(dlg);
        ReportSerialFailure(dlg, e);
        return false;
    }
    return true;
}

void OnDisplayTimer(CBMPListDlg& dlg)
{
    // The timer runs only while the port is open; a stray tick does nothing.
    if (!dlg.m_serial.IsOpen())
        return;
    CImageGallery& gallery = *dlg.m_gallery;
    const std::optional<int> p =
        PickTickPicture(dlg.m_nDisplayMode, gallery.GetImageCount(), gallery.GetCurSel(), [] { return std::rand(); });
    if (!p)
        return;
    // The frame goes first: when it fails, the current picture stays.
    if (!SendShowPicture(dlg, *p))
        return;
    gallery.SetCurSel(*p);
    gallery.viewport()->update();
}

void OnGalleryNotify(CBMPListDlg& dlg, int newPosition, int /*oldPosition*/)
{
    if (dlg.m_nDisplayMode == kDisplayOnClick)
        SendShowPicture(dlg, newPosition);
}
