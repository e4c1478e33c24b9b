#include "app/dlg_display.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "gallery/image_gallery.h"
#include "platform/error_text.h"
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

void ReportOpenFailure(CBMPListDlg& dlg, const QString& port, const CSerialException& e)
{
    const QString reason = UserErrorText(int(e.m_dwErrorCode));
    const QString text = port.isEmpty() ? QStringLiteral("无法打开串口：%1").arg(reason)
                                        : QStringLiteral("无法打开串口 %1：%2").arg(port, reason);
    dlg.Prompts().Message(text, MsgButtons::Ok, MsgIcon::Stop);
}

void ReportWriteFailure(CBMPListDlg& dlg, const CSerialException& e)
{
    const QString text = QStringLiteral("向串口 %1 发送图片显示命令失败：%2")
                             .arg(dlg.m_comboPort->currentText(), UserErrorText(int(e.m_dwErrorCode)));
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
        OpenDisplayLine(dlg.m_serial, port, LeadingNumber(dlg.m_strBaud));
    } catch (const CSerialException& e) {
        ShowClosed(dlg);
        ReportOpenFailure(dlg, port, e);
        return;
    }
    dlg.m_bWriteFailed = false;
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
        // The port stays open and the timer runs, so that a line that comes
        // back is used again. A line that stays broken would fail on every
        // tick: it is told once, until a write gets through. The flag is set
        // before the message, whose modal loop goes on ticking.
        if (!dlg.m_bWriteFailed) {
            dlg.m_bWriteFailed = true;
            ReportWriteFailure(dlg, e);
        }
        return false;
    }
    dlg.m_bWriteFailed = false;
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
    if (dlg.m_nDisplayMode == DisplayMode::OnClick)
        SendShowPicture(dlg, newPosition);
}
