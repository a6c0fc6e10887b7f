// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Intercomparison": the calibration transfer from a reference instrument.
#include <QWidget>

namespace quorvane::gui {

class IntercomparisonPage : public QWidget {
    Q_OBJECT
public:
    explicit IntercomparisonPage(QWidget* parent = nullptr);
};

}  // namespace quorvane::gui
