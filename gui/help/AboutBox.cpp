// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/AboutBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

#include "common/Version.h"

namespace quorvane::gui {

void ShowAboutBox(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, "Quorvane",
                    QStringLiteral("<b>Quorvane</b><br>Brewer data processing tool<br>Version %1")
                        .arg(QString::fromUtf8(ProgramVersion())),
                    QMessageBox::Ok, parent);
    box.setObjectName("AboutDialog");
    box.setIconPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    box.exec();
}

}  // namespace quorvane::gui
