// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/SeriesPlottable.h"

#include <algorithm>
#include <cmath>

namespace quorvane::gui {

namespace {

constexpr double kLabelGap = 4;  // pixels between a point and its label

// A near-white fill (lightness over 200 of 255) gets a dark grey frame. Any other fill gets a
// frame 1.5 times darker than itself.
QColor FrameOf(const QColor& fill) { return fill.lightness() > 200 ? QColor(Qt::darkGray) : fill.darker(150); }

}  // namespace

SeriesPlottable::SeriesPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable1D<ChartPointData>(keyAxis, valueAxis) {
    // The plottable is not selectable. A hit test asked only for selectable plottables gets -1
    // from the bubble test below.
    setSelectable(QCP::stNone);
    setAntialiased(true);
}

// false tells the container the points are unsorted, so it sorts them by key. Container indexes
// then need not match ChartPointData::index.
void SeriesPlottable::SetPoints(QVector<ChartPointData> points) { mDataContainer->set(points, false); }

// A container index out of range gives -1.
int SeriesPlottable::ModelIndex(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= mDataContainer->size()) return -1;
    return mDataContainer->at(dataIndex)->index;
}

double SeriesPlottable::RadiusInPixels(const ChartPointData& point) const {
    // The radius is in value-axis units, so it is measured as the pixel distance between value and
    // value plus radius. abs is needed because pixel y grows downwards. On an axis of 0 to 10 over
    // 200 pixels, a radius of 1 is 20 pixels.
    return std::abs(mValueAxis->coordToPixel(point.value + point.radius) - mValueAxis->coordToPixel(point.value));
}

double SeriesPlottable::selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const {
    if (!bubbles_) return QCPAbstractPlottable1D<ChartPointData>::selectTest(pos, onlySelectable, details);
    if ((onlySelectable && mSelectable == QCP::stNone) || mDataContainer->isEmpty() || !mKeyAxis || !mValueAxis)
        return -1;
    // A click inside a bubble hits it; the smallest bubble wins where they overlap.
    int hit = -1;
    double hitRadius = 0;
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        // The radius is at least 3 pixels, the same floor DrawBubbles uses, so the area that can
        // be hit matches what is drawn even for the smallest bubbles.
        const double radius = std::max(RadiusInPixels(*it), 3.0);
        if (QCPVector2D(coordsToPixels(it->key, it->value) - pos).length() <= radius &&
            (hit < 0 || radius < hitRadius)) {
            hit = int(it - mDataContainer->constBegin());
            hitRadius = radius;
        }
    }
    if (hit < 0) return -1;
    // The hit is reported as a one-point selection of its container index, at a distance of 0.
    if (details) details->setValue(QCPDataSelection(QCPDataRange(hit, hit + 1)));
    return 0;
}

QCPRange SeriesPlottable::getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain) const {
    // Both ranges come from the container. The value range uses each point's valueRange, value
    // plus and minus radius, so rescaling fits whole bubbles.
    return mDataContainer->keyRange(foundRange, inSignDomain);
}

QCPRange SeriesPlottable::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                        const QCPRange& inKeyRange) const {
    return mDataContainer->valueRange(foundRange, inSignDomain, inKeyRange);
}

void SeriesPlottable::draw(QCPPainter* painter) {
    if (mDataContainer->isEmpty() || !mKeyAxis || !mValueAxis) return;
    const QCPRange keys = mKeyAxis->range();
    // With expanded ranges the iterators take in one point beyond each end of the key axis. Lines
    // then run to the edge of the axis rect instead of stopping at the last visible point.
    const auto begin = mDataContainer->findBegin(keys.lower, true);
    const auto end = mDataContainer->findEnd(keys.upper, true);
    if (begin == end) return;
    // Bubbles take the place of both line and markers; labels are drawn on top either way.
    if (bubbles_) {
        DrawBubbles(painter, begin, end);
    } else {
        DrawLine(painter, begin, end);
        DrawMarkers(painter, begin, end);
    }
    if (labelsVisible_) DrawLabels(painter, begin, end);
}

void SeriesPlottable::DrawLine(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                               QCPDataContainer<ChartPointData>::const_iterator end) const {
    // A line needs at least two points.
    if (linePen_.style() == Qt::NoPen || end - begin < 2) return;
    QVector<QPointF> line;
    line.reserve(int(end - begin));
    for (auto it = begin; it != end; ++it) line.append(coordsToPixels(it->key, it->value));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(linePen_);
    applyDefaultAntialiasingHint(painter);
    drawPolyline(painter, line);
}

void SeriesPlottable::DrawMarkers(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                                  QCPDataContainer<ChartPointData>::const_iterator end) const {
    if (shape_ == QCPScatterStyle::ssNone) return;
    QCPScatterStyle marker(shape_, markerSize_);
    applyScattersAntialiasingHint(painter);
    // Shapes drawn as strokes only (crosses, stars) take the point's colour as their pen.
    const bool stroke = shape_ == QCPScatterStyle::ssPlus || shape_ == QCPScatterStyle::ssCross ||
                        shape_ == QCPScatterStyle::ssStar || shape_ == QCPScatterStyle::ssDot;
    // The painting flag makes the first point set pen and brush, whatever value current starts
    // with.
    QRgb current = 0;
    bool painting = false;
    for (auto it = begin; it != end; ++it) {
        // A valid markerColour_ overrides every point's colour, so pen and brush are then set
        // once.
        const QRgb colour = markerColour_.isValid() ? markerColour_.rgb() : it->colour;
        if (!painting || colour != current) {  // pen and brush change only with the colour
            const QColor fill = QColor::fromRgb(colour);
            painter->setPen(QPen(stroke ? fill : FrameOf(fill), stroke ? 1.5 : 1));
            painter->setBrush(fill);
            current = colour;
            painting = true;
        }
        marker.drawShape(painter, coordsToPixels(it->key, it->value));
    }
}

void SeriesPlottable::DrawBubbles(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                                  QCPDataContainer<ChartPointData>::const_iterator end) const {
    applyScattersAntialiasingHint(painter);
    for (auto it = begin; it != end; ++it) {
        QColor fill = QColor::fromRgb(it->colour);
        painter->setPen(QPen(FrameOf(fill), 1));
        // An alpha of 170 of 255 lets overlapping bubbles show through one another; the frame
        // stays opaque.
        fill.setAlpha(170);
        painter->setBrush(fill);
        const double radius = std::max(RadiusInPixels(*it), 3.0);
        painter->drawEllipse(coordsToPixels(it->key, it->value), radius, radius);
    }
}

void SeriesPlottable::DrawLabels(QCPPainter* painter, QCPDataContainer<ChartPointData>::const_iterator begin,
                                 QCPDataContainer<ChartPointData>::const_iterator end) const {
    QFont font = mParentPlot->font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const QColor frame = linePen_.color();
    // lastBox starts invalid, so the first label with text is written.
    QRectF lastBox;
    for (auto it = begin; it != end; ++it) {
        if (it->label.isEmpty()) continue;
        const QPointF at = coordsToPixels(it->key, it->value);
        QRectF box = metrics.boundingRect(it->label);
        // Two pixels of padding are added left and right of the text.
        box.adjust(-2, 0, 2, 0);
        // The box's bottom sits kLabelGap pixels above the top of the marker.
        box.moveCenter(QPointF(at.x(), at.y() - markerSize_ / 2 - kLabelGap - box.height() / 2));
        // Each label is checked against the last label written only. When it overlaps that label
        // it is skipped, and the next label is checked against the same box.
        if (lastBox.isValid() && box.intersects(lastBox)) continue;  // a crowded label waits its turn
        painter->setPen(QPen(frame, 0.8));
        painter->setBrush(QColor(255, 255, 225));
        painter->drawRect(box);
        painter->setPen(Qt::black);
        painter->drawText(box, Qt::AlignCenter, it->label);
        lastBox = box;
    }
}

void SeriesPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    if (bubbles_) {
        painter->setPen(Qt::darkGray);
        // The icon takes the first point's colour, or yellow when there are no points.
        painter->setBrush(QColor::fromRgb(mDataContainer->isEmpty() ? qRgb(255, 255, 0) : mDataContainer->constBegin()->colour));
        painter->drawEllipse(rect.center(), rect.height() / 3, rect.height() / 3);
        return;
    }
    if (linePen_.style() != Qt::NoPen) {
        painter->setPen(linePen_);
        painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    }
    if (shape_ != QCPScatterStyle::ssNone) {
        // Markers with no colour of their own take the line's colour in the icon.
        const QColor fill = markerColour_.isValid() ? markerColour_ : linePen_.color();
        painter->setPen(FrameOf(fill));
        painter->setBrush(fill);
        // The marker is kept at least 2 pixels smaller than the icon's height so that it fits the
        // legend row.
        QCPScatterStyle(shape_, std::min(markerSize_, rect.height() - 2)).drawShape(painter, rect.center());
    }
}

}  // namespace quorvane::gui
