// SPDX-License-Identifier: MIT
#pragma once
#include <QComboBox>
#include <QStringList>
#include <functional>

// The serial port list: the ports the system has, read anew each time the
// list opens; the port chosen last stays chosen, and one that is gone is
// shown as gone (never silently replaced by another device). The box is as
// wide as its longest entry within `widest`, and its tool tip names the port
// chosen whole.
class PortBox : public QComboBox {
    Q_OBJECT
public:
    // `list` gives the ports there are now.
    explicit PortBox(std::function<QStringList()> list, QWidget* parent = nullptr);

    // Reads the ports and shows them, keeping `wanted` chosen (shown as gone
    // when it is not there); empty: the current choice, else the first.
    void Refresh(const QString& wanted = {});
    // The port chosen; empty for none.
    QString Port() const;
    // Whether the port chosen is one the system does not have now.
    bool IsChosenGone() const;
    // The widest the box may grow to.
    void SetWidest(int width) { m_widest = width; }

    static QString GoneText(const QString& port);

    void showPopup() override;

private:
    void FitWidth();
    void UpdateTip();

    std::function<QStringList()> m_list;
    int m_least = 0;
    int m_widest = 0;
};
