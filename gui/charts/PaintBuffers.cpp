// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/PaintBuffers.h"

#include <qcustomplot.h>

namespace quorvane::gui {

void DrawInOnePaintBuffer(QCustomPlot& chart) {
    if (QCPLayer* overlay = chart.layer("overlay")) overlay->setMode(QCPLayer::lmLogical);
}

}  // namespace quorvane::gui
