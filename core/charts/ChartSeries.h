// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One series of a chart as data: its points with their labels and colours, how it is drawn and on
// which vertical axis. The desktop window draws it; nothing here knows about a window.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// Colours are 24-bit values 0xBBGGRR.
using ChartColour = int;

inline constexpr ChartColour kWhite = 0xFFFFFF;
inline constexpr ChartColour kYellow = 0x00FFFF;
inline constexpr ChartColour kGreen = 0x008000;
inline constexpr ChartColour kBlue = 0xFF0000;
inline constexpr ChartColour kRed = 0x0000FF;
inline constexpr ChartColour kBlack = 0x000000;
inline constexpr ChartColour kPurple = 0x800080;
inline constexpr ChartColour kNavy = 0x800000;
inline constexpr ChartColour kLime = 0x00FF00;

// Pen styles by their stored codes.
enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5, InsideFrame = 6 };
// Point marker styles by their stored codes.
enum class MarkerStyle {
    Rectangle = 0,
    Circle = 1,
    Triangle = 2,
    DownTriangle = 3,
    Cross = 4,
    DiagCross = 5,
    Star = 6,
    Diamond = 7,
    SmallDot = 8
};
enum class VerticalAxis { Left = 0, Right = 1 };
// Line: a pen through the points (markers when set visible); Points: markers only; Bubble: circles
// of a radius in vertical-axis units.
enum class SeriesKind { Line, Points, Bubble };

struct ChartPoint {
    double X = 0;
    double Y = 0;
    std::string Label;
    ChartColour Colour = kBlack;
    double Radius = 0;  // bubbles only, in vertical-axis units
};

class ChartSeries {
public:
    explicit ChartSeries(SeriesKind kind = SeriesKind::Line);

    SeriesKind Kind;
    std::string Title;
    ChartColour Colour = kRed;
    PenStyle Pen = PenStyle::Solid;
    int PenWidth = 1;
    MarkerStyle Marker = MarkerStyle::Rectangle;
    int MarkerSize = 3;           // half the marker's width in pixels
    bool MarkersVisible = false;  // line series: markers at the points
    bool LineVisible = true;      // line series: false draws no pen (only markers or marks)
    bool MarksVisible = false;    // the points' labels are written beside them
    bool Active = false;          // shown
    bool InLegend = false;
    bool DateTimeX = false;
    VerticalAxis Axis = VerticalAxis::Left;

    const std::vector<ChartPoint>& Points() const { return points_; }
    int Count() const { return static_cast<int>(points_.size()); }
    bool Empty() const { return points_.empty(); }
    // Adds a point; returns its index.
    int Add(ChartPoint point);
    int Add(double x, double y, std::string label, ChartColour colour);
    void Clear();
    // Gives back the room kept for points to come: a series that is complete holds only its points.
    void ReleaseSpareRoom() { points_.shrink_to_fit(); }
    // Removes the point at an index; an index outside the series does nothing.
    void Delete(int index);
    // Sets every point's value to y.
    void MoveAll(double y);
    void SetRadius(int index, double radius);

    // Changes whenever the points change, and differs between series, so a drawing can tell
    // whether the points it holds are still those of the series.
    std::uint64_t Revision() const { return revision_; }

private:
    void Touch();

    std::vector<ChartPoint> points_;
    std::uint64_t revision_ = 0;
};

}  // namespace quorvane
