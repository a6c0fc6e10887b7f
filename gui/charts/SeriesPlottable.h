// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One chart series drawn by QCustomPlot: a line through the points, a marker per point in the
// point's own colour, the points' labels beside them, or circles of a radius in value-axis units
// (bubbles). Hit tests answer with the point's index. QCPGraph has neither per-point colours nor
// labels, and an item per point would not scale to a year of files.
#include <QString>
#include <qcustomplot.h>

namespace quorvane::gui {

struct ChartPointData {
    double key = 0;
    double value = 0;
    QRgb colour = 0;
    double radius = 0;  // bubbles
    int index = 0;      // the point's index in its model series
    QString label;

    double sortKey() const { return key; }
    static ChartPointData fromSortKey(double sortKey) {
        ChartPointData data;
        data.key = sortKey;
        return data;
    }
    static bool sortKeyIsMainKey() { return true; }
    double mainKey() const { return key; }
    double mainValue() const { return value; }
    QCPRange valueRange() const { return QCPRange(value - radius, value + radius); }
};

class SeriesPlottable : public QCPAbstractPlottable1D<ChartPointData> {
    Q_OBJECT
public:
    SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // Replaces the points (sorted by key here).
    void SetPoints(QVector<ChartPointData> points);
    QSharedPointer<QCPDataContainer<ChartPointData>> Data() const { return mDataContainer; }

    // No pen draws no line.
    void SetLinePen(const QPen& pen) { linePen_ = pen; }
    QPen LinePen() const { return linePen_; }
    // Markers: shape and size in pixels; ssNone draws none.
    void SetMarker(QCPScatterStyle::ScatterShape shape, double size) {
        shape_ = shape;
        markerSize_ = size;
    }
    // A single marker colour for every point (the line's own markers); invalid: each point's colour.
    void SetMarkerColour(const QColor& colour) { markerColour_ = colour; }
    void SetLabelsVisible(bool on) { labelsVisible_ = on; }
    void SetBubbles(bool on) { bubbles_ = on; }
    bool Bubbles() const { return bubbles_; }

    // The model index of the point at a container index (as hit tests give it).
    int ModelIndex(int dataIndex) const;

    double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    void DrawLine(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                  QCPDataContainer<ChartPointData>::const_iterator end) const;
    void DrawMarkers(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                     QCPDataContainer<ChartPointData>::const_iterator end) const;
    void DrawBubbles(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                     QCPDataContainer<ChartPointData>::const_iterator end) const;
    void DrawLabels(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                    QCPDataContainer<ChartPointData>::const_iterator end) const;
    double RadiusInPixels(const ChartPointData& point) const;

    QPen linePen_{Qt::black};
    QCPScatterStyle::ScatterShape shape_ = QCPScatterStyle::ssNone;
    double markerSize_ = 7;
    QColor markerColour_;
    bool labelsVisible_ = false;
    bool bubbles_ = false;
};

}  // namespace quorvane::gui
