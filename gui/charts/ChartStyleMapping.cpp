#include "charts/ChartStyleMapping.h"

namespace quorvane::gui {

QColor ColourOf(ChartColour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Qt::PenStyle PenStyleOf(PenStyle style) {
    switch (style) {
        case PenStyle::Solid:
        case PenStyle::InsideFrame: return Qt::SolidLine;
        case PenStyle::Dash: return Qt::DashLine;
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::DashDotDot: return Qt::DashDotDotLine;
        case PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QCPScatterStyle::ScatterShape ShapeOf(MarkerStyle style) {
    switch (style) {
        case MarkerStyle::Rectangle: return QCPScatterStyle::ssSquare;
        case MarkerStyle::Circle: return QCPScatterStyle::ssDisc;
        case MarkerStyle::Triangle: return QCPScatterStyle::ssTriangle;
        case MarkerStyle::DownTriangle: return QCPScatterStyle::ssTriangleInverted;
        case MarkerStyle::Cross: return QCPScatterStyle::ssPlus;
        case MarkerStyle::DiagCross: return QCPScatterStyle::ssCross;
        case MarkerStyle::Star: return QCPScatterStyle::ssStar;
        case MarkerStyle::Diamond: return QCPScatterStyle::ssDiamond;
        case MarkerStyle::SmallDot: return QCPScatterStyle::ssDot;
    }
    return QCPScatterStyle::ssSquare;
}

}  // namespace quorvane::gui
