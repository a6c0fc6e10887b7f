// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/LinesWithPoints.h"

#include <algorithm>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

// SetStyles restores this width as well.
constexpr int kAveragePenWidth = 4;

// An empty range starts as the single value, and later values only widen it.
void Extend(std::optional<AxisRange>& range, double value) {
    if (!range) {
        range = AxisRange{value, value};
        return;
    }
    range->Min = std::min(range->Min, value);
    range->Max = std::max(range->Max, value);
}

}  // namespace

LinesWithPoints::LinesWithPoints() {
    Average.PenWidth = kAveragePenWidth;
    SetDateTimeX(true);
}

int LinesWithPoints::AddPoint(const PlotPoint& point) {
    points_.push_back(point);
    // While a recount is pending the extents are stale, and Recount will go through every point,
    // this one included, so widening them here is skipped.
    if (!recount_) {
        for (Extent* extent : {&all_, &regular_}) {
            // A leave-one-out mean widens only the extent that includes such means.
            if (extent == &regular_ && point.LeaveOneOut) continue;
            Extend(extent->X, point.X);
            Extend(extent->Y, point.Y);
        }
    }
    return Count() - 1;
}

int LinesWithPoints::AddPoint(double x, double y, ChartColour pointColour) {
    PlotPoint point;
    point.X = x;
    point.Y = y;
    point.Colour = pointColour;
    return AddPoint(point);
}

void LinesWithPoints::DeletePoint(int index) {
    if (index < 0 || index >= Count()) return;
    points_.erase(points_.begin() + index);
    // Removing a point may shrink the extents, which cannot be undone step by step, so they are
    // found again at the next ExtentOf.
    recount_ = true;
}

void LinesWithPoints::Recount() const {
    regular_ = {};
    all_ = {};
    for (const PlotPoint& point : points_) {
        for (Extent* extent : {&all_, &regular_}) {
            if (extent == &regular_ && point.LeaveOneOut) continue;
            Extend(extent->X, point.X);
            Extend(extent->Y, point.Y);
        }
    }
    recount_ = false;
}

// Both range getters come through here, so a run of deletions costs a single pass over the points
// at the first query after them.
const LinesWithPoints::Extent& LinesWithPoints::ExtentOf(bool withLeaveOneOut) const {
    if (recount_) Recount();
    return withLeaveOneOut ? all_ : regular_;
}

std::optional<AxisRange> LinesWithPoints::XRange(bool withLeaveOneOut) const { return ExtentOf(withLeaveOneOut).X; }

std::optional<AxisRange> LinesWithPoints::YRange(bool withLeaveOneOut) const { return ExtentOf(withLeaveOneOut).Y; }

void LinesWithPoints::SetStyles(PenStyle pen, MarkerStyle marker) {
    Average.Pen = pen;
    // The average takes the line's pen style but keeps its own width, whatever it was set to
    // before.
    Average.PenWidth = kAveragePenWidth;
    Pen = pen;
    Marker = marker;
}

void LinesWithPoints::Clear() {
    points_.clear();
    regular_ = {};
    all_ = {};
    // With no points the emptied extents are already right, so no recount is owed.
    recount_ = false;
    Average.Clear();
}

void LinesWithPoints::ReleaseSpareRoom() {
    points_.shrink_to_fit();
    Average.ReleaseSpareRoom();
}

void LinesWithPoints::SetTitle(const std::string& text) {
    Title = text;
    // The average's title follows the line's: "X" gives "X avg".
    Average.Title = text + " avg";
}

void LinesWithPoints::SetDateTimeX(bool on) {
    DateTimeX = on;
    Average.DateTimeX = on;
}

void LinesWithPoints::SetColour(ChartColour colour) {
    Colour = colour;
    Average.Colour = colour;
}

void LinesWithPoints::SetVerticalAxis(VerticalAxis axis) {
    Axis = axis;
    Average.Axis = axis;
}

std::string LinesWithPoints::Label(int index) const {
    if (index < 0 || index >= Count()) return {};
    const PlotPoint& point = points_[static_cast<std::size_t>(index)];
    // The fields come from the Labels setting; a mercury test gives the temperature followed by
    // the deviation.
    switch (Labels) {
        case PointLabels::None: return {};
        case PointLabels::LampTemperature: return FormatFloat("##", point.Temperature);
        case PointLabels::MercuryTest: return FormatFloat("###", point.Temperature) + FormatFloat(" ##", point.Deviation);
    }
    return {};
}

}  // namespace quorvane
