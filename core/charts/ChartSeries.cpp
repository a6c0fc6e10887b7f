// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartSeries.h"

#include <atomic>
#include <utility>

namespace quorvane {

namespace {

std::uint64_t NextRevision() {
    // One counter serves every series and starts at 1. It is atomic, so series created on
    // different threads still get distinct revisions.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

// Each new series takes a fresh revision, so two empty series never share one.
ChartSeries::ChartSeries(SeriesKind kind) : Kind(kind), revision_(NextRevision()) {}

void ChartSeries::Touch() { revision_ = NextRevision(); }

int ChartSeries::Add(ChartPoint point) {
    points_.push_back(std::move(point));
    Touch();
    return Count() - 1;
}

int ChartSeries::Add(double x, double y, std::string label, ChartColour colour) {
    return Add(ChartPoint{x, y, std::move(label), colour, 0});
}

void ChartSeries::Clear() {
    // Clearing an empty series keeps its revision, so a drawing that holds it stays current.
    if (points_.empty()) return;
    points_.clear();
    Touch();
}

void ChartSeries::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    points_.erase(points_.begin() + index);
    Touch();
}

void ChartSeries::MoveAll(double y) {
    for (ChartPoint& point : points_) point.Y = y;
    // The revision changes even when the series has no points.
    Touch();
}

void ChartSeries::SetRadius(int index, double radius) {
    if (index < 0 || index >= Count()) return;
    points_[static_cast<std::size_t>(index)].Radius = radius;
    Touch();
}

}  // namespace quorvane
