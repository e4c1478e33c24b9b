// SPDX-License-Identifier: MIT
#pragma once
#include <QDialog>

// "关于 Lumiq": icon, version and licence texts and an OK button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
