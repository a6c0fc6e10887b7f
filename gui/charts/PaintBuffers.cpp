// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/PaintBuffers.h"

#include <QEvent>
#include <QObject>
#include <qcustomplot.h>

namespace quorvane::gui {

namespace {

// QCustomPlot keeps its buffers to itself; the next replot makes the ones it needs again.
struct PaintBufferAccess : QCustomPlot {
    static void Release(QCustomPlot& chart) { (chart.*&PaintBufferAccess::mPaintBuffers).clear(); }
};

class HiddenChartBuffers : public QObject {
public:
    explicit HiddenChartBuffers(QCustomPlot& chart) : QObject(&chart), chart_(chart) {
        chart.installEventFilter(this);
        // Pages refreshed while hidden replot too: what they drew is not kept.
        connect(&chart, &QCustomPlot::afterReplot, this, [this] {
            if (!chart_.isVisible()) PaintBufferAccess::Release(chart_);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &chart_) {
            if (event->type() == QEvent::Hide)
                PaintBufferAccess::Release(chart_);
            else if (event->type() == QEvent::Show)
                chart_.replot(QCustomPlot::rpQueuedRefresh);
        }
        return false;
    }

private:
    QCustomPlot& chart_;
};

}  // namespace

void DrawInOnePaintBuffer(QCustomPlot& chart) {
    if (QCPLayer* overlay = chart.layer("overlay")) overlay->setMode(QCPLayer::lmLogical);
}

void HoldPaintBuffersOnlyWhileShown(QCustomPlot& chart) {
    new HiddenChartBuffers(chart);
}

}  // namespace quorvane::gui
