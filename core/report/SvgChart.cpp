// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "report/HtmlText.h"

namespace quorvane {

namespace {

// Margins in pixels around the plot frame: the left one holds the y tick labels and the rotated y
// axis title.
constexpr int kLeft = 72;
constexpr int kRight = 18;
// Height of one title line; the frame's top moves down by this for each line of the title.
constexpr int kTitleLine = 17;
constexpr int kBottom = 62;  // tick labels, axis title and the legend
// Share of the data span added at each end, so that extreme points do not sit on the frame.
constexpr double kPad = 0.04;

// Starts empty (Low above High), so Valid is false until Take has seen a value.
struct Range {
    double Low = std::numeric_limits<double>::infinity();
    double High = -std::numeric_limits<double>::infinity();
    void Take(double v) {
        Low = std::min(Low, v);
        High = std::max(High, v);
    }
    bool Valid() const { return Low <= High; }
    // Padded, and widened around a single value.
    void Pad(double least) {
        double span = High - Low;
        if (span < least) {
            const double middle = (High + Low) / 2;
            Low = middle - least / 2;
            High = middle + least / 2;
            span = least;
        }
        Low -= span * kPad;
        High += span * kPad;
    }
};

// Coordinates with one decimal, enough for screen pixels.
std::string Number(double value) { return StringPrintf("%.1f", value); }

// Tick steps of a date-time axis in days.
constexpr double kTimeSteps[] = {1.0 / 96, 1.0 / 48, 1.0 / 24, 2.0 / 24, 3.0 / 24, 6.0 / 24, 12.0 / 24,
                                 1, 2, 5, 10, 20, 50, 100};

// Takes the smallest step giving at most count intervals: a 3-day range with count 7 skips steps
// up to 6 hours (12 and more intervals) and gets half a day (6 intervals); 100 days if none fits.
std::vector<double> TimeTicks(double lowest, double highest, int count) {
    double step = kTimeSteps[std::size(kTimeSteps) - 1];
    for (const double s : kTimeSteps) {
        if ((highest - lowest) / s <= count) {
            step = s;
            break;
        }
    }
    std::vector<double> ticks;
    // The first tick is the first multiple of the step at or above lowest; the 1e-9 lets a bound
    // lying on a multiple keep its tick.
    for (double t = std::ceil(lowest / step - 1e-9) * step; t <= highest + 1e-9; t += step) ticks.push_back(t);
    return ticks;
}

// The label of a tick: numbers with as many decimals as the step needs.
std::string TickLabel(double value, double step, bool dateTime) {
    // Steps of a day or more show day and month only; shorter steps add the time.
    if (dateTime) return FormatDateTime(step >= 1 ? "dd/mm" : "dd/mm hh:nn", value);
    // Example: step 0.2 gives ceil(0.699) = 1 decimal, step 0.05 gives 2, steps of 1 or more give
    // none.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // A tick that summing steps left as a tiny nonzero value is printed as 0.
    if (std::abs(value) < step * 1e-6) value = 0;
    return StringPrintf("%.*f", decimals, value);
}

// A 5-pixel square, an upward triangle or a circle centred on (x, y); unfilled markers are drawn
// by their outline in the point's colour.
std::string Marker(const FigureSeries& series, const PagePoint& p, double x, double y) {
    const std::string colour = SvgChart::ColourText(p.Colour);
    const std::string paint = series.Filled ? "fill=\"" + colour + "\"" : "fill=\"none\" stroke=\"" + colour + "\"";
    if (series.Marker == MarkerStyle::Rectangle)
        return "<rect x=\"" + Number(x - 2.5) + "\" y=\"" + Number(y - 2.5) + "\" width=\"5\" height=\"5\" " + paint +
               "/>";
    if (series.Marker == MarkerStyle::Triangle)
        return "<path d=\"M" + Number(x) + " " + Number(y - 3.5) + "l3.2 6h-6.4z\" " + paint + "/>";
    return "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"2.8\" " + paint + "/>";
}

// Only the text is escaped; extra is put into the tag as raw attributes.
std::string Text(double x, double y, const std::string& text, const char* anchor, const char* extra = "") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           EscapeHtml(text) + "</text>\n";
}

}  // namespace

std::vector<double> SvgChart::Ticks(double lowest, double highest, int count) {
    std::vector<double> ticks;
    // No ticks for an empty or reversed range or a count below 1; the negated comparison also
    // catches NaN bounds.
    if (!(highest > lowest) || count < 1) return ticks;
    const double rough = (highest - lowest) / count;
    // Example: 0..37 with count 6 gives rough 6.17 and power 1; 1, 2 and 5 fall short, so the step
    // is 10 and the ticks are 0, 10, 20, 30.
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    }
    for (double t = std::ceil(lowest / step - 1e-9) * step; t <= highest + step * 1e-9; t += step) ticks.push_back(t);
    return ticks;
}

std::string SvgChart::ColourText(ChartColour colour) {
    // Example: 0x3366CC has red 0xCC, green 0x66 and blue 0x33, giving "#CC6633".
    const int red = colour & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = (colour >> 16) & 0xFF;
    return StringPrintf("#%02X%02X%02X", red, green, blue);
}

std::string SvgChart::Draw(const ChartFigure& figure) const {
    Range xs;
    Range ys;
    for (const FigureSeries& series : figure.Series) {
        for (const PagePoint& p : series.Points) {
            // Points that are not finite are kept out of the ranges, so they cannot stretch the
            // axes.
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
            xs.Take(p.X);
            ys.Take(p.Y);
        }
    }
    // With no finite point at all, both axes run from 0 to 1.
    if (!xs.Valid()) xs = {0, 1};
    if (!ys.Valid()) ys = {0, 1};
    // A date-time axis spans at least an hour; other axes at least a thousandth of the high end,
    // and the 1e-9 keeps that above 0 when the high end is 0.
    xs.Pad(figure.DateTimeX ? 1.0 / 24 : 1e-9 + std::abs(xs.High) * 1e-3);
    ys.Pad(1e-9 + std::abs(ys.High) * 1e-3);

    // 10 pixels above the title, 17 per title line and 8 below it: two title lines put the frame's
    // top at 52.
    const int top = 10 + kTitleLine * static_cast<int>(figure.Title.size()) + 8;
    const double plotWidth = width_ - kLeft - kRight;
    const double plotHeight = height_ - top - kBottom;
    // Pad left the span above 0, so these divisions are defined; py turns the axis round, since
    // SVG's y grows downward.
    auto px = [&](double x) { return kLeft + (x - xs.Low) / (xs.High - xs.Low) * plotWidth; };
    auto py = [&](double y) { return top + (ys.High - y) / (ys.High - ys.Low) * plotHeight; };

    // The doubled percent signs give a literal "%" through the format.
    std::string svg = StringPrintf(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
        "font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"#FFFFFF\"/>\n",
        width_, height_, width_, height_);
    // Title baselines at 23, 40 and so on; only the first line is bold.
    for (std::size_t line = 0; line < figure.Title.size(); ++line)
        svg += Text(width_ / 2.0, 10 + kTitleLine * (static_cast<double>(line) + 1) - 4, figure.Title[line], "middle",
                    line == 0 ? " font-weight=\"bold\"" : "");

    // Grid, ticks and their labels.
    const std::vector<double> xTicks = figure.DateTimeX ? TimeTicks(xs.Low, xs.High, 7) : Ticks(xs.Low, xs.High, 7);
    const std::vector<double> yTicks = Ticks(ys.Low, ys.High, 6);
    // The spacing of the first two ticks sets the label decimals; with fewer than two ticks the
    // step is taken as 1.
    const double xStep = xTicks.size() > 1 ? xTicks[1] - xTicks[0] : 1;
    const double yStep = yTicks.size() > 1 ? yTicks[1] - yTicks[0] : 1;
    svg += "<g stroke=\"#DDDDDD\">\n";
    for (const double t : xTicks)
        svg += "<line x1=\"" + Number(px(t)) + "\" y1=\"" + Number(top) + "\" x2=\"" + Number(px(t)) + "\" y2=\"" +
               Number(top + plotHeight) + "\"/>\n";
    for (const double t : yTicks)
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(py(t)) + "\" x2=\"" + Number(kLeft + plotWidth) +
               "\" y2=\"" + Number(py(t)) + "\"/>\n";
    svg += "</g>\n<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(top) + "\" width=\"" + Number(plotWidth) +
           "\" height=\"" + Number(plotHeight) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
    // X labels 14 pixels below the frame; y labels end 5 pixels left of it, 4 pixels down to sit
    // level with the grid line.
    for (const double t : xTicks) svg += Text(px(t), top + plotHeight + 14, TickLabel(t, xStep, figure.DateTimeX), "middle");
    for (const double t : yTicks) svg += Text(kLeft - 5, py(t) + 4, TickLabel(t, yStep, false), "end");
    svg += Text(kLeft + plotWidth / 2, top + plotHeight + 30, figure.XAxis, "middle");
    // The y axis title is turned a quarter to the left about a point 14 pixels from the left edge,
    // at mid-height of the frame.
    svg += "<text transform=\"translate(14 " + Number(top + plotHeight / 2) + ") rotate(-90)\" text-anchor=\"middle\">" +
           EscapeHtml(figure.YAxis) + "</text>\n";

    // The series, clipped to the frame.
    svg += "<defs><clipPath id=\"frame\"><rect x=\"" + Number(kLeft) + "\" y=\"" + Number(top) + "\" width=\"" +
           Number(plotWidth) + "\" height=\"" + Number(plotHeight) + "\"/></clipPath></defs>\n<g clip-path=\"url(#frame)\">\n";
    for (const FigureSeries& series : figure.Series) {
        // A line series is one polyline through its finite points in order, so a skipped point
        // joins its neighbours; every other series gets one marker per point.
        if (series.Kind == SeriesKind::Line) {
            std::string points;
            for (const PagePoint& p : series.Points) {
                if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
                points += (points.empty() ? "" : " ") + Number(px(p.X)) + "," + Number(py(p.Y));
            }
            if (!points.empty())
                svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + ColourText(series.Colour) +
                       "\" stroke-width=\"1.2\"/>\n";
            continue;
        }
        for (const PagePoint& p : series.Points) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
            svg += Marker(series, p, px(p.X), py(p.Y)) + "\n";
        }
    }
    svg += "</g>\n";

    // The legend, in one row below the axis title.
    double x = kLeft;
    // The legend's baseline is 12 pixels above the bottom edge.
    const double y = height_ - 12;
    for (const FigureSeries& series : figure.Series) {
        if (series.Legend.empty()) continue;
        if (series.Kind == SeriesKind::Line)
            svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(y - 4) + "\" x2=\"" + Number(x + 14) + "\" y2=\"" +
                   Number(y - 4) + "\" stroke=\"" + ColourText(series.Colour) + "\"/>\n";
        else
            svg += Marker(series, PagePoint{0, 0, series.Colour, -1}, x + 7, y - 4) + "\n";
        svg += Text(x + 18, y, series.Legend, "start");
        // The next legend item moves on by an estimate of the text width: a 10-character legend
        // takes 92 pixels; the row does not wrap.
        x += 30 + 6.2 * static_cast<double>(series.Legend.size());
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace quorvane
