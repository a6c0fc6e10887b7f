// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help > About: the program's name, what it is and its version.
class QWidget;

namespace quorvane::gui {

void ShowAboutBox(QWidget* parent);

}  // namespace quorvane::gui
