// SPDX-License-Identifier: MIT
#include "app/display_commands.h"

#include "app/display_control.h"
#include "app/new_action.h"

DisplayCommands::DisplayCommands(DisplayControl& display, std::function<void()> takeSettings,
                                 std::function<QString()> port, std::function<QString()> baud, QObject* parent)
    : QObject(parent), m_display(display), m_takeSettings(std::move(takeSettings)), m_port(std::move(port)),
      m_baud(std::move(baud))
{
    openClose = NewAction(this, "openClose", tr("打开"));
    connect(openClose, &QAction::triggered, this, &DisplayCommands::OpenOrClose);
    connect(&m_display, &DisplayControl::openChanged, openClose,
            [this](bool open) { openClose->setText(open ? tr("关闭") : tr("打开")); });
}

int DisplayCommands::LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isDigit() && end < 9)
        ++end;
    return t.left(end).toInt();
}

void DisplayCommands::OpenOrClose()
{
    m_takeSettings();
    if (m_display.IsOpen()) {
        m_display.Close();
        return;
    }
    // With an empty list there is no port name, and the open fails.
    m_display.Open(m_port(), LeadingNumber(m_baud()));
}

void DisplayCommands::OnPortSettingChange()
{
    if (!m_display.IsOpen())
        return;
    // Shown as closed first, so that a failed reopen leaves the window
    // telling the truth.
    m_display.Close();
    OpenOrClose();
}
