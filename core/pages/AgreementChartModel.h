// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calibration page's chart of one instrument as data: the ratio of its ozone to the reference
// instrument's over the pairs of the calibration transfer, before and after the new constants,
// once against time and once against slant ozone (air mass times the reference's ozone), with
// the mean and spread of the relative differences in the title.
#include <cstddef>
#include <string>
#include <vector>

#include "analyses/TransferAgreement.h"
#include "charts/ChartSeries.h"
#include "pages/PagePoint.h"

namespace quorvane {

inline constexpr ChartColour kAgreementBeforeColour = kRed;
inline constexpr ChartColour kAgreementAfterColour = kBlue;

// One set of ratios the chart compares (before the transfer, with the new constants, ...), drawn
// the same way on both charts and named in the legend.
struct AgreementSeries {
    std::string Name;
    ChartColour Colour = kBlack;
    MarkerStyle Marker = MarkerStyle::Circle;
    std::vector<PagePoint> ByTime;
    std::vector<PagePoint> BySlantOzone;
};

class AgreementChartModel {
public:
    AgreementChartModel();

    // Shows nothing.
    void Clear();
    // The agreement of instrument (its text as the file names give it, "033") with the reference
    // instrument (its number as the options give it).
    void Show(const TransferAgreement& agreement, const std::string& instrumentText,
              const std::string& referenceInstrument);
    bool HasPoints() const { return !series_.front().ByTime.empty(); }

    // Every series in the order of the legend; the first two are "before" and "after". Point
    // index = the pair's position in the agreement. X: date-time for the time series, DU for the
    // slant-ozone series; Y: the instrument's ozone over the reference's.
    const std::vector<AgreementSeries>& Series() const { return series_; }
    const std::vector<PagePoint>& BeforeByTime() const { return series_[kBeforeSeries].ByTime; }
    const std::vector<PagePoint>& AfterByTime() const { return series_[kAfterSeries].ByTime; }
    const std::vector<PagePoint>& BeforeBySlantOzone() const { return series_[kBeforeSeries].BySlantOzone; }
    const std::vector<PagePoint>& AfterBySlantOzone() const { return series_[kAfterSeries].BySlantOzone; }
    // The line at a ratio of 1 over the span of each chart (two points; none without points).
    const std::vector<PagePoint>& UnitByTime() const { return unitByTime_; }
    const std::vector<PagePoint>& UnitBySlantOzone() const { return unitBySlant_; }

    // Two lines: who is compared with whom, and the statistics before and after.
    const std::vector<std::string>& Title() const { return title_; }
    // Axis titles.
    static constexpr const char* kRatioAxis = "Ozone ratio to the reference";
    static constexpr const char* kTimeAxis = "Time (UT)";
    static constexpr const char* kSlantOzoneAxis = "Slant ozone (DU)";
    // Legend texts.
    static constexpr const char* kBefore = "Before the transfer";
    static constexpr const char* kAfter = "With the new constants";

private:
    static constexpr std::size_t kBeforeSeries = 0;
    static constexpr std::size_t kAfterSeries = 1;
    std::vector<AgreementSeries> series_;
    std::vector<PagePoint> unitByTime_;
    std::vector<PagePoint> unitBySlant_;
    std::vector<std::string> title_;
};

}  // namespace quorvane
