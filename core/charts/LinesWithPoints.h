// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One plotted quantity: a line through its points (carrying the legend entry), a marker per point
// that may take a colour of its own, and an average line drawn four pixels wide. The points are
// kept once, with what the point information tells about each; the window draws them from here.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/ChartSeries.h"
#include "charts/GraphAxes.h"

namespace quorvane {

// The colour of a point drawn in its line's colour (the file's), whatever that colour becomes.
inline constexpr ChartColour kLineColour = -1;

// One point of a plotted quantity.
struct PlotPoint {
    static constexpr float kNone = NAN;

    double X = 0;
    double Y = 0;
    // Its own colour: its line's (kLineColour), lime for a leave-one-out mean, red for a mercury
    // test off its step, blue for a UV scan.
    ChartColour Colour = kLineColour;
    float Std = kNone;          // standard deviation of the value
    float Mu = kNone;           // ozone air mass of the block
    float Temperature = kNone;  // instrument temperature, C
    float Deviation = kNone;    // mercury tests: steps from the calibration step
    std::int8_t Filter = -1;    // ND filter of the block's first record; -1: its own colour always
    bool LeaveOneOut = false;   // the mean of a block failing quality control, shown with "avg4"
};

// What the labels beside the points say, when they are shown.
enum class PointLabels { None, LampTemperature, MercuryTest };

class LinesWithPoints {
public:
    LinesWithPoints();

    std::string Title;
    ChartColour Colour = kRed;  // of the line and of the legend entry
    PenStyle Pen = PenStyle::Solid;
    int PenWidth = 1;
    MarkerStyle Marker = MarkerStyle::Rectangle;
    int MarkerSize = 7;  // pixels across
    bool MarkersFilled = true;
    PointLabels Labels = PointLabels::None;
    bool MarksVisible = false;  // the points' labels are written beside them
    bool Active = false;        // the line and the points are shown (not the average)
    bool InLegend = false;      // only the line takes part in the legend
    bool DateTimeX = true;
    VerticalAxis Axis = VerticalAxis::Left;
    ChartSeries Average{SeriesKind::Line};

    const std::vector<PlotPoint>& Points() const { return points_; }
    int Count() const { return static_cast<int>(points_.size()); }
    bool Empty() const { return points_.empty(); }

    // Adds a point in its own colour; returns its index. The average is not touched.
    int AddPoint(const PlotPoint& point);
    // Adds (x, y) in the point colour (kLineColour: the line's); returns the index of the new point.
    int AddPoint(double x, double y, ChartColour pointColour = kLineColour);
    // Removes point i; an index outside the points does nothing.
    void DeletePoint(int index);
    void SetStyles(PenStyle pen, MarkerStyle marker);
    // Empties the points and the average.
    void Clear();
    // Gives back the room kept for points to come, its average's too: the file is drawn complete.
    void ReleaseSpareRoom();
    void SetActive(bool on) { Active = on; }
    bool IsActive() const { return Active; }
    void SetShowInLegend(bool on) { InLegend = on; }
    ChartColour LineColour() const { return Colour; }
    void SetTitle(const std::string& text);
    void SetDateTimeX(bool on);
    void SetColour(ChartColour colour);
    void SetVerticalAxis(VerticalAxis axis);

    // The label written beside point i ("27" for a lamp test at 27 C; "27  2" for a mercury test
    // 2 steps off); empty without labels.
    std::string Label(int index) const;

    // The extent of the points, those of leave-one-out means only when they are shown; none
    // without such points. Kept as points are added, so a year of files is not gone through.
    std::optional<AxisRange> XRange(bool withLeaveOneOut) const;
    std::optional<AxisRange> YRange(bool withLeaveOneOut) const;

private:
    struct Extent {
        std::optional<AxisRange> X;
        std::optional<AxisRange> Y;
    };
    void Recount() const;
    const Extent& ExtentOf(bool withLeaveOneOut) const;

    std::vector<PlotPoint> points_;
    mutable Extent regular_;      // without leave-one-out means
    mutable Extent all_;          // with them
    mutable bool recount_ = false;  // after a deletion: the extents are found again when asked for
};

}  // namespace quorvane
