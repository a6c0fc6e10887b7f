// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/GraphPlottable.h"

#include <QHash>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "charts/ChartStyleMapping.h"
#include "charts/Graph.h"
#include "charts/GraphPageChoices.h"
#include "charts/LinesWithPoints.h"

namespace quorvane::gui {

namespace {

constexpr double kHollowPenWidth = 1.6;

// Plus, cross, star and dot are drawn with the pen alone and have no inside to fill, so DrawMarker
// gives them no brush.
bool IsStroke(QCPScatterStyle::ScatterShape shape) {
    return shape == QCPScatterStyle::ssPlus || shape == QCPScatterStyle::ssCross || shape == QCPScatterStyle::ssStar ||
           shape == QCPScatterStyle::ssDot;
}

// A frame that stands out from the fill, and a pen that shows on white.
QColor FrameOf(const QColor& fill) { return fill.lightness() > 200 ? QColor(Qt::darkGray) : fill.darker(150); }
// Colours with a lightness above 200 (of 255) would barely show on the white background, so dark
// gray takes their place; white (lightness 255) becomes dark gray, for example.
QColor OnWhite(const QColor& colour) { return colour.lightness() > 200 ? QColor(Qt::darkGray) : colour; }

// A marker drawn once into a picture and then copied to every point that needs it: a year of
// points takes no longer to draw than the copies. Keyed by shape, size, fill, smoothing, colour
// and the device's pixel ratio.
quint64 SpriteKey(QCPScatterStyle::ScatterShape shape, double size, const QColor& colour, bool filled, bool smooth,
                  qreal ratio) {
    // Bit layout: shape in bits 0–7, size in quarter pixels in bits 8–19, filled in bit 20,
    // smoothing in bit 21, pixel ratio in eighths in bits 22–29, and RGB from bit 30. Size 7 at
    // ratio 1.25 stores 28 and 10. Sizes closer than an eighth of a pixel share a sprite, and
    // alpha is not part of the key.
    return (quint64(shape) & 0xFF) | (quint64(std::lround(size * 4)) & 0xFFF) << 8 | quint64(filled) << 20 |
           quint64(smooth) << 21 | (quint64(std::lround(ratio * 8)) & 0xFF) << 22 |
           quint64(colour.rgb() & 0xFFFFFF) << 30;
}

// The cache is static and grows by one picture per distinct key. The side leaves two pixels of
// margin around the marker for its frame pen; size 7 gives an 11-pixel square.
const QPixmap& MarkerSprite(quint64 key, QCPScatterStyle::ScatterShape shape, double size, const QColor& colour,
                            bool filled, bool smooth, qreal ratio) {
    static QHash<quint64, QPixmap> sprites;
    auto found = sprites.constFind(key);
    if (found != sprites.constEnd()) return *found;
    const int side = int(std::ceil(size + 4));
    // The picture holds side × ratio device pixels, and the device pixel ratio lets the marker be
    // drawn in logical pixels, as on the chart.
    QPixmap sprite(QSize(side, side) * ratio);
    sprite.setDevicePixelRatio(ratio);
    // A transparent background means each copy covers the chart only where the marker is.
    sprite.fill(Qt::transparent);
    QCPPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    // The marker is drawn about the centre of the picture; DrawMarkers places the copy by its half
    // width.
    DrawMarker(&painter, shape, size, colour, filled, QPointF(side / 2.0, side / 2.0));
    painter.end();
    return *sprites.insert(key, sprite);
}

}  // namespace

void DrawMarker(QCPPainter* painter, QCPScatterStyle::ScatterShape shape, double size, const QColor& colour,
                bool filled, const QPointF& at) {
    if (IsStroke(shape)) {
        // Stroke shapes show filled versus hollow only by pen width: 1.8 when filled and 1.2 when
        // hollow.
        painter->setPen(QPen(OnWhite(colour), filled ? 1.8 : 1.2));
        painter->setBrush(Qt::NoBrush);
    } else if (filled) {
        painter->setPen(QPen(FrameOf(colour), 1));
        painter->setBrush(colour);
    } else {
        painter->setPen(QPen(OnWhite(colour), kHollowPenWidth));
        // The white inside is what tells a hollow (as read) marker from a filled one.
        painter->setBrush(Qt::white);
    }
    // QCustomPlot's disc takes the pen's colour inside whatever the brush: a circle takes the brush.
    if (shape == QCPScatterStyle::ssDisc) shape = QCPScatterStyle::ssCircle;
    QCPScatterStyle(shape, size).drawShape(painter, at);
}

// The references are kept, not copied. The plottable is not selectable, so QCustomPlot's selection
// passes, which ask selectTest with onlySelectable true, get -1. Hit tests that pass false still
// find points.
GraphPlottable::GraphPlottable(QCPAxis* keyAxis, QCPAxis* valueAxis, const Graph& graph, const LinesWithPoints& member,
                               const GraphPageChoices& choices)
    : QCPAbstractPlottable(keyAxis, valueAxis), graph_(graph), member_(member), choices_(choices) {
    setSelectable(QCP::stNone);
    setAntialiased(true);
}

// With "avg4" every point is drawn; without it, leave-one-out points are skipped by the line, the
// markers and the hit tests.
bool GraphPlottable::Drawn(int index) const {
    return choices_.avg4 || !member_.Points()[static_cast<std::size_t>(index)].LeaveOneOut;
}

// Scans every drawn point and compares squared pixel distances, so no square root is needed.
// Because the test uses <=, the later of two equally near points wins. Distance 3 accepts a point
// at pixel offset (2, 2), since 8 ≤ 9.
int GraphPlottable::PointAt(const QPointF& pos, double distance) const {
    if (!mKeyAxis || !mValueAxis) return -1;
    int nearest = -1;
    double best = distance * distance;
    const auto& points = member_.Points();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!Drawn(i)) continue;
        const QPointF at = coordsToPixels(points[static_cast<std::size_t>(i)].X, points[static_cast<std::size_t>(i)].Y);
        const double dx = at.x() - pos.x();
        const double dy = at.y() - pos.y();
        const double squared = dx * dx + dy * dy;
        if (squared <= best) {
            best = squared;
            nearest = i;
        }
    }
    return nearest;
}

// Answers only for positions inside the axis rectangle. The result is the pixel distance to the
// nearest drawn point within the plot's selection tolerance, and details receive that single point
// as the range [index, index + 1).
double GraphPlottable::selectTest(const QPointF& pos, bool onlySelectable, QVariant* details) const {
    if ((onlySelectable && mSelectable == QCP::stNone) || member_.Empty()) return -1;
    if (!mKeyAxis || !mValueAxis || !mKeyAxis->axisRect()->rect().contains(pos.toPoint())) return -1;
    const double tolerance = mParentPlot->selectionTolerance();
    const int index = PointAt(pos, tolerance);
    if (index < 0) return -1;
    const PlotPoint& point = member_.Points()[static_cast<std::size_t>(index)];
    if (details) details->setValue(QCPDataSelection(QCPDataRange(index, index + 1)));
    return QCPVector2D(coordsToPixels(point.X, point.Y) - pos).length();
}

// "avg4" is passed to the range, as it is to Drawn, so the axis range follows the same choice; the
// sign domain is ignored.
QCPRange GraphPlottable::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    const std::optional<AxisRange> range = member_.XRange(choices_.avg4);
    foundRange = range.has_value();
    return range ? QCPRange(range->Min, range->Max) : QCPRange();
}

QCPRange GraphPlottable::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    const std::optional<AxisRange> range = member_.YRange(choices_.avg4);
    foundRange = range.has_value();
    return range ? QCPRange(range->Min, range->Max) : QCPRange();
}

// The line is drawn first so the markers sit on top of it.
void GraphPlottable::draw(QCPPainter* painter) {
    if (member_.Empty() || !mKeyAxis || !mValueAxis) return;
    DrawLine(painter);
    DrawMarkers(painter);
}

void GraphPlottable::DrawLine(QCPPainter* painter) const {
    QPen pen = PenOf(member_);
    // When painting is vectorized (printing), a non-cosmetic pen scales with the page instead of
    // staying one screen width.
    if (painter->modes().testFlag(QCPPainter::pmVectorized)) pen.setCosmetic(false);  // printed: scaled
    if (pen.style() == Qt::NoPen || member_.Count() < 2) return;
    // A day wholly outside the time shown draws nothing.
    const QCPRange keys = mKeyAxis->range();
    const std::optional<AxisRange> extent = member_.XRange(choices_.avg4);
    // For example, a key range of 10..20 with the member spanning 3..8 returns here without
    // drawing anything.
    if (!extent || extent->Max < keys.lower || extent->Min > keys.upper) return;
    QVector<QPointF> line;
    line.reserve(member_.Count());
    const auto& points = member_.Points();
    for (int i = 0; i < member_.Count(); ++i) {
        if (!Drawn(i)) continue;
        const PlotPoint& point = points[static_cast<std::size_t>(i)];
        const QPointF at = coordsToPixels(point.X, point.Y);
        // Points within a pixel of the last one add nothing to the line.
        if (!line.isEmpty() && std::abs(at.x() - line.last().x()) < 1 && std::abs(at.y() - line.last().y()) < 1) continue;
        line.append(at);
    }
    // Culling can leave fewer than two points, and then there is no line to draw.
    if (line.size() < 2) return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    applyDefaultAntialiasingHint(painter);
    painter->drawPolyline(line.constData(), static_cast<int>(line.size()));
}

void GraphPlottable::DrawMarkers(QCPPainter* painter) const {
    const QCPScatterStyle::ScatterShape shape = ShapeOf(member_.Marker);
    const double size = member_.MarkerSize;
    // The clip rectangle is grown by the marker size on every side, so markers centred just
    // outside it still draw their visible part.
    const QRectF visible = QRectF(clipRect()).adjusted(-size, -size, size, size);
    applyScattersAntialiasingHint(painter);
    // Printing draws each marker as a shape; the screen and pictures copy it.
    const bool vector = painter->modes().testFlag(QCPPainter::pmVectorized);
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const auto& points = member_.Points();
    quint64 last = 0;
    QPointF lastAt;
    // Copies are skipped within at least one pixel; size 9 gives a 3-pixel gap.
    const double closeBy = std::max(1.0, size / 3);
    for (int i = 0; i < member_.Count(); ++i) {
        if (!Drawn(i)) continue;
        const PlotPoint& point = points[static_cast<std::size_t>(i)];
        const QPointF at = coordsToPixels(point.X, point.Y);
        if (!visible.contains(at)) continue;
        // Each point takes its own colour, its filter's when "NDF" is chosen, so the key can
        // change from point to point.
        const QColor colour = ColourOf(ShownColour(point, member_, choices_.ColorNDF));
        if (vector) {
            DrawMarker(painter, shape, size, colour, member_.MarkersFilled, at);
            continue;
        }
        const quint64 key = SpriteKey(shape, size, colour, member_.MarkersFilled, smooth, ratio);
        const QPixmap& sprite = MarkerSprite(key, shape, size, colour, member_.MarkersFilled, smooth, ratio);
        // This is half the side in logical pixels (5.5 for an 11-pixel sprite). Rounding the
        // corner to whole pixels keeps copies from being resampled.
        const double half = sprite.width() / sprite.devicePixelRatio() / 2.0;
        const QPointF corner(std::round(at.x() - half), std::round(at.y() - half));
        // The same marker less than a third of its size from the last one would change a few pixels
        // at most (a year of days is a few pixels wide).
        if (key == last && std::abs(corner.x() - lastAt.x()) < closeBy && std::abs(corner.y() - lastAt.y()) < closeBy)
            continue;
        painter->drawPixmap(corner, sprite);
        // The last copy's key and corner are what the next point is compared with.
        last = key;
        lastAt = corner;
    }
}

// The legend shows the line through the middle, when there is a pen, and one marker in the
// member's own colour rather than a point's, shrunk to two pixels less than the icon's height.
void GraphPlottable::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
    const QPen pen = PenOf(member_);
    if (pen.style() != Qt::NoPen) {
        painter->setPen(pen);
        painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
    }
    const double size = std::min<double>(member_.MarkerSize, rect.height() - 2);
    DrawMarker(painter, ShapeOf(member_.Marker), size, ColourOf(member_.Colour), member_.MarkersFilled, rect.center());
}

}  // namespace quorvane::gui
