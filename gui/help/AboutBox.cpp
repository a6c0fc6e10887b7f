// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/AboutBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

#include "common/Version.h"

namespace quorvane::gui {

void ShowAboutBox(QWidget* parent) {
    // The text is rich text. The version string is read as UTF-8 and put in at %1.
    QMessageBox box(QMessageBox::NoIcon, "Quorvane",
                    QStringLiteral("<b>Quorvane</b><br>Brewer data processing tool<br>Version %1"
                                   "<p>Copyright \u00a9 2026 The Quorvane developers</p>"
                                   "<p>Quorvane is free software under the GNU General Public License, "
                                   "version 3 or later (GPL-3.0-or-later): you may pass it on and change "
                                   "it under its terms. It comes with NO WARRANTY.</p>"
                                   "<p>The licence: <a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">"
                                   "gnu.org/licenses/gpl-3.0.html</a>, or on this computer "
                                   "<span style=\"white-space:nowrap\">/usr/share/common-licenses/GPL-3</span></p>")
                        .arg(QString::fromUtf8(ProgramVersion())),
                    QMessageBox::Ok, parent);
    box.setObjectName("AboutDialog");
    // The box is made with NoIcon and then given the style's information icon at 48 by 48 pixels.
    box.setIconPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    // exec is modal and returns only when the box is closed. The box lives on the stack and goes
    // when the function returns.
    box.exec();
}

}  // namespace quorvane::gui
