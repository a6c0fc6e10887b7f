// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Program": the preferences of the program itself.
#include <QWidget>

namespace quorvane::gui {

class ProgramPage : public QWidget {
    Q_OBJECT
public:
    explicit ProgramPage(QWidget* parent = nullptr);
};

}  // namespace quorvane::gui
