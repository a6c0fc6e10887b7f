// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sample of how the graph page draws with a line width, a marker size and a palette: the marker
// of each observation kind, recalculated and read values side by side, and the eight colours of
// instruments without a colour of their own by the remainder of their number divided by 8.
#include <QWidget>

#include "charts/ChartStyle.h"

namespace quorvane::gui {

class GraphLookSample : public QWidget {
    Q_OBJECT
public:
    explicit GraphLookSample(QWidget* parent = nullptr);

    void Show(int lineWidth, int markerSize, InstrumentPalette palette);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineWidth_ = 1;
    int markerSize_ = 7;
    InstrumentPalette palette_ = InstrumentPalette::ColourBlindSafe;
};

}  // namespace quorvane::gui
