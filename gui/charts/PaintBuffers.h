// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paint buffers of a chart are images the size of the chart. A chart that needs no overlay of
// its own (no rubber band, no selection drawn over still data) draws all its layers into one
// buffer: half the memory of QCustomPlot's default of a second buffer for the overlay. A chart on a
// page that is not shown holds no buffer at all: the window has several chart pages and shows one.
class QCustomPlot;

namespace quorvane::gui {

void DrawInOnePaintBuffer(QCustomPlot& chart);

// The chart gives its paint buffers back when it is hidden (and after a replot while hidden) and
// draws them anew when it is shown again.
void HoldPaintBuffersOnlyWhileShown(QCustomPlot& chart);

}  // namespace quorvane::gui
