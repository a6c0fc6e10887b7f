// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "NDF" page as data: for every file shown, the ozone ETC the filter analysis found for each
// neutral-density filter in use, placed at the filter's number, so a filter whose attenuation is
// off stands out from the others of its instrument. Emptied by "Clear graph".
#include "charts/ChartSeries.h"
#include "charts/GraphAxes.h"

namespace quorvane {

class BFileContent;

class NdfChartModel {
public:
    NdfChartModel();

    ChartSeries Points{SeriesKind::Points};

    // Adds the file's filter results in the file's colour; filters without a result (the
    // analysis failed or the filter was not used that day) add nothing.
    void AddFile(const BFileContent& file, ChartColour colour);
    void Clear() { Points.Clear(); }
    // The value range of the points, or none.
    std::optional<AxisRange> ValueRange() const;
};

}  // namespace quorvane
