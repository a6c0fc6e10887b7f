// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartStyleMapping.h"

#include <algorithm>

namespace quorvane::gui {

QColor ColourOf(ChartColour colour) {
    // The low byte is red, the next is green and the third is blue, so 0x0000FF gives pure red and
    // 0xFF0000 gives pure blue; any higher byte is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Qt::PenStyle PenStyleOf(PenStyle style) {
    switch (style) {
        case PenStyle::Solid:
        // InsideFrame has no counterpart in Qt and is drawn as a solid line.
        case PenStyle::InsideFrame: return Qt::SolidLine;
        case PenStyle::Dash: return Qt::DashLine;
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::DashDotDot: return Qt::DashDotDotLine;
        case PenStyle::Clear: return Qt::NoPen;
    }
    // This is reached only for a value outside the listed enumerators.
    return Qt::SolidLine;
}

QCPScatterStyle::ScatterShape ShapeOf(MarkerStyle style) {
    switch (style) {
        case MarkerStyle::Rectangle: return QCPScatterStyle::ssSquare;
        case MarkerStyle::Circle: return QCPScatterStyle::ssDisc;
        case MarkerStyle::Triangle: return QCPScatterStyle::ssTriangle;
        case MarkerStyle::DownTriangle: return QCPScatterStyle::ssTriangleInverted;
        case MarkerStyle::Cross: return QCPScatterStyle::ssPlus;
        // Cross maps to the upright plus and DiagCross to the diagonal cross.
        case MarkerStyle::DiagCross: return QCPScatterStyle::ssCross;
        case MarkerStyle::Star: return QCPScatterStyle::ssStar;
        case MarkerStyle::Diamond: return QCPScatterStyle::ssDiamond;
        case MarkerStyle::SmallDot: return QCPScatterStyle::ssDot;
    }
    return QCPScatterStyle::ssSquare;
}

QVector<ChartPointData> PointsOf(const ChartSeries& series) {
    QVector<ChartPointData> points;
    points.reserve(series.Count());
    int index = 0;
    for (const ChartPoint& point : series.Points()) {
        const QColor colour = ColourOf(point.Colour);
        // index counts the position in the series, so each entry keeps its point's place; the
        // colour is stored as an opaque QRgb.
        points.append(ChartPointData{point.X, point.Y, colour.rgb(), point.Radius, index++,
                                     QString::fromStdString(point.Label)});
    }
    return points;
}

QPen PenOf(const LinesWithPoints& member) {
    // Clear gives no pen at all, rather than a transparent one.
    if (member.Pen == PenStyle::Clear) return QPen(Qt::NoPen);
    // A width of 0 or less is drawn 1 pixel wide.
    QPen pen(ColourOf(member.Colour), std::max(1, member.PenWidth), PenStyleOf(member.Pen));
    pen.setCapStyle(Qt::FlatCap);
    // Thin lines drawn as cosmetic ones: the same pixels, dashes included, in far less time.
    pen.setCosmetic(member.PenWidth <= 1);
    return pen;
}

// Unlike the member pen, this one is never cosmetic, and its colour comes from the caller;
// GraphChart passes the series' first point colour.
QPen PenOf(const ChartSeries& series, ChartColour colour) {
    if (!series.LineVisible) return QPen(Qt::NoPen);
    QPen pen(ColourOf(colour), std::max(1, series.PenWidth), PenStyleOf(series.Pen));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace quorvane::gui
