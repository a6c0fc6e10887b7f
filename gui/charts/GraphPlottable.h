// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One member of a Graph drawn by QCustomPlot straight from the chart model: its line, a marker per
// point in the point's colour (its filter's with "NDF"), filled for recalculated values and hollow
// for values as read; leave-one-out means only with "avg4". Nothing is copied, so a series grows
// with its member; hit tests answer with the point's index in the member.
#include <qcustomplot.h>

namespace quorvane {
class Graph;
class LinesWithPoints;
struct GraphPageChoices;
}  // namespace quorvane

namespace quorvane::gui {

class GraphPlottable : public QCPAbstractPlottable {
    Q_OBJECT
public:
    // The member and its graph, and the page's choices, must outlive the plottable.
    GraphPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const Graph& graph, const LinesWithPoints& member,
                   const GraphPageChoices& choices);

    const Graph& Owner() const { return graph_; }
    const LinesWithPoints& Member() const { return member_; }
    // The index of the point nearest to pos in pixels, -1 when none is within distance.
    int PointAt(const QPointF& pos, double distance) const;
    // Whether point i is drawn (leave-one-out means only with "avg4").
    bool Drawn(int index) const;

    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    void DrawLine(QCPPainter* painter) const;
    void DrawMarkers(QCPPainter* painter) const;

    const Graph& graph_;
    const LinesWithPoints& member_;
    const GraphPageChoices& choices_;
};

// Draws a marker of the model's shape at a pixel position: filled in the colour with a darker
// frame, or hollow (white inside) framed in the colour.
void DrawMarker(QCPPainter* painter, QCPScatterStyle::ScatterShape shape, double size, const QColor& colour,
                bool filled, const QPointF& at);

}  // namespace quorvane::gui
