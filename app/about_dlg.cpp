// SPDX-License-Identifier: MIT
#include "app/about_dlg.h"

#include "app/app_icon.h"
#include "app/dialog_units.h"

#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("关于 Lumiq"));
    setFont(DialogFont(QStringLiteral("MS Shell Dlg"), 8));
    const DialogUnits du(font());
    setFixedSize(du.Size(235, 55));

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(32, 32));
    icon->setGeometry(QRect(du.Point(11, 17), QSize(32, 32)));

    // The version of this build, and the licence under which it may be
    // passed on.
    auto* text = new QLabel(QStringLiteral("Lumiq Version " LUMIQ_VERSION), this);
    text->setGeometry(du.Rect(40, 10, 119, 8));
    auto* copyright = new QLabel(QStringLiteral("Copyright (c) " LUMIQ_COPYRIGHT), this);
    // Below the button, across the box.
    copyright->setGeometry(du.Rect(40, 27, 188, 8));
    auto* licence = new QLabel(QStringLiteral("MIT License"), this);
    licence->setGeometry(du.Rect(40, 38, 188, 8));

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(du.Rect(178, 7, 50, 16));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
