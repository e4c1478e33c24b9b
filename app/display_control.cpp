// SPDX-License-Identifier: MIT
#include "app/display_control.h"

#include "pictures/picture_list.h"
#include "platform/error_text.h"
#include "serial/show_picture_frame.h"

#include <cstdlib>

DisplayControl::DisplayControl(PictureList& list, std::function<IUiPrompts&()> prompts,
                                 std::function<DisplayMode()> mode)
    : m_list(list), m_prompts(std::move(prompts)), m_mode(std::move(mode))
{
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &DisplayControl::Tick);
}

bool DisplayControl::Open(const QString& portName, int baud)
{
    try {
        OpenDisplayLine(m_port, portName, baud);
    } catch (const CSerialException& e) {
        Close();
        const QString reason = UserErrorText(int(e.m_dwErrorCode));
        const QString text = portName.isEmpty() ? tr("无法打开串口：%1").arg(reason)
                                                : tr("无法打开串口 %1：%2").arg(portName, reason);
        m_prompts().Message(text, MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    m_portName = portName;
    m_writeFailed = false;
    m_timer.start(kTimerMs);
    emit openChanged(true);
    return true;
}

void DisplayControl::Close()
{
    m_port.Close();
    m_timer.stop();
    emit openChanged(false);
}

bool DisplayControl::Send(int pictureNumber)
{
    try {
        SendShowPicture(m_port, pictureNumber);
    } catch (const CSerialException& e) {
        // The port stays open and the timer runs, so that a line that comes
        // back is used again. A line that stays broken would fail on every
        // tick: it is told once, until a write gets through. The flag is set
        // before the message, whose modal loop goes on ticking.
        if (!m_writeFailed) {
            m_writeFailed = true;
            const QString text = tr("向串口 %1 发送图片显示命令失败：%2")
                                     .arg(m_portName, UserErrorText(int(e.m_dwErrorCode)));
            m_prompts().Message(text, MsgButtons::Ok, MsgIcon::Stop);
        }
        return false;
    }
    m_writeFailed = false;
    return true;
}

void DisplayControl::Tick()
{
    // The timer runs only while the port is open; a stray tick does nothing.
    if (!m_port.IsOpen())
        return;
    const std::optional<int> p =
        PickTickPicture(m_mode(), m_list.Count(), m_list.Current(), [] { return std::rand(); });
    if (!p)
        return;
    // The frame goes first: when it fails, the current picture stays.
    if (!Send(*p))
        return;
    m_list.SetCurrent(*p);
}

void DisplayControl::OnSelectionChanged(int newPosition)
{
    if (m_mode() == DisplayMode::OnClick)
        Send(newPosition);
}
