// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels beside the points of the series that show them (lamp temperatures, mercury tests),
// written above everything else. Labels that would cover one another are thinned over the whole
// chart, whichever series they belong to: the earlier series and points keep theirs.
#include <functional>
#include <vector>

#include <qcustomplot.h>

namespace quorvane::gui {

class GraphPlottable;

class PointLabelLayer : public QCPLayerable {
    Q_OBJECT
public:
    // shown: the plottables drawn now, in drawing order.
    PointLabelLayer(QCustomPlot* plot, std::function<const std::vector<GraphPlottable*>&()> shown);

    // How many labels the last drawing wrote and left out.
    int Written() const { return written_; }
    int LeftOut() const { return leftOut_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    std::function<const std::vector<GraphPlottable*>&()> shown_;
    int written_ = 0;
    int leftOut_ = 0;
};

}  // namespace quorvane::gui
