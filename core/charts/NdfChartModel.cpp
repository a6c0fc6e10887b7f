// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/NdfChartModel.h"

#include <algorithm>

#include "bfile/BFileContent.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

constexpr int kOzoneResult = 1;  // the second of the five values kept per filter
constexpr double kFailed = -1;

}  // namespace

NdfChartModel::NdfChartModel() {
    Points.Title = "Ozone ETC by ND filter";
    Points.Active = true;
    Points.Marker = MarkerStyle::Circle;
}

void NdfChartModel::AddFile(const BFileContent& file, ChartColour colour) {
    const auto& filters = file.DayStatistics.Langley.FilterEtc;
    for (int filter = 0; filter < DayLangleyResults::kFilterCount; ++filter) {
        const auto& values = filters[static_cast<std::size_t>(filter)];
        // Every value is tested, so a filter with only some values zero or equal to kFailed is
        // still plotted.
        const bool unused = std::all_of(values.begin(), values.end(), [](double v) { return v == 0; });
        const bool failed = std::all_of(values.begin(), values.end(), [](double v) { return v == kFailed; });
        if (unused || failed) continue;
        const double ozone = values[kOzoneResult];
        // The filter number is the x position, and the hover text names the instrument, the day,
        // the filter and the ozone value with at most one decimal.
        Points.Add(filter, ozone,
                   file.InstrumentText + " day " + file.DayText + ", ND" + std::to_string(filter) + ": " +
                       FormatFloat("0.#", ozone),
                   colour);
    }
}

std::optional<AxisRange> NdfChartModel::ValueRange() const {
    if (Points.Empty()) return std::nullopt;
    // The range is seeded from the first point, so a single point gives Min equal to Max.
    AxisRange range{Points.Points().front().Y, Points.Points().front().Y};
    for (const ChartPoint& point : Points.Points()) {
        range.Min = std::min(range.Min, point.Y);
        range.Max = std::max(range.Max, point.Y);
    }
    return range;
}

}  // namespace quorvane
