// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A chart that needs no overlay of its own (no rubber band, no selection drawn over still data)
// draws all its layers into one paint buffer: half the memory of QCustomPlot's default of a second
// buffer for the overlay, which matters when a window holds several charts.
class QCustomPlot;

namespace quorvane::gui {

void DrawInOnePaintBuffer(QCustomPlot& chart);

}  // namespace quorvane::gui
