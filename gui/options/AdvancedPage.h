// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Advanced": filter values, new weighting coefficients with their cross-sections, block
// temperatures, and keeping the lines of B-files that are not understood.
#include <QWidget>

namespace quorvane::gui {

class AdvancedPage : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedPage(QWidget* parent = nullptr);
};

}  // namespace quorvane::gui
