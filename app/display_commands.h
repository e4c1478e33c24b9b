// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QString>
#include <functional>

class DisplayControl;
class QAction;

// The "打开"/"关闭" button of the picture display control: opens the chosen
// port at the chosen baud rate, or closes it; a change of port, baud rate or
// mode while open reopens the port with it.
class DisplayCommands : public QObject {
    Q_OBJECT
public:
    // `takeSettings` takes the settings the controls show; `port` and `baud`
    // give the chosen port (empty for none) and the baud rate's text then.
    DisplayCommands(DisplayControl& display, std::function<void()> takeSettings, std::function<QString()> port,
                    std::function<QString()> baud, QObject* parent = nullptr);

    QAction* openClose;

    // A port setting changed in the controls.
    void OnPortSettingChange();

    // Leading decimal digits, as the C run-time reads a number from text; 0
    // when there are none.
    static int LeadingNumber(const QString& text);

private:
    void OpenOrClose();

    DisplayControl& m_display;
    std::function<void()> m_takeSettings;
    std::function<QString()> m_port;
    std::function<QString()> m_baud;
};
