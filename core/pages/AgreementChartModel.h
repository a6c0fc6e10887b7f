// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calibration page's chart of one instrument as data: the ratio of its ozone to the reference
// instrument's over the pairs of the calibration transfer, before and after the new constants,
// once against time and once against slant ozone (air mass times the reference's ozone), with
// the mean and spread of the relative differences in the title.
#include <string>
#include <vector>

#include "analyses/TransferAgreement.h"
#include "charts/ChartSeries.h"
#include "pages/PagePoint.h"

namespace quorvane {

inline constexpr ChartColour kAgreementBeforeColour = kRed;
inline constexpr ChartColour kAgreementAfterColour = kBlue;

class AgreementChartModel {
public:
    // Shows nothing.
    void Clear();
    // The agreement of instrument (its text as the file names give it, "033") with the reference
    // instrument (its number as the options give it).
    void Show(const TransferAgreement& agreement, const std::string& instrumentText,
              const std::string& referenceInstrument);
    bool HasPoints() const { return !beforeByTime_.empty(); }

    // Index = the pair's position in the agreement. X: date-time for the time series, DU for the
    // slant-ozone series; Y: the instrument's ozone over the reference's.
    const std::vector<PagePoint>& BeforeByTime() const { return beforeByTime_; }
    const std::vector<PagePoint>& AfterByTime() const { return afterByTime_; }
    const std::vector<PagePoint>& BeforeBySlantOzone() const { return beforeBySlant_; }
    const std::vector<PagePoint>& AfterBySlantOzone() const { return afterBySlant_; }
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
    std::vector<PagePoint> beforeByTime_;
    std::vector<PagePoint> afterByTime_;
    std::vector<PagePoint> beforeBySlant_;
    std::vector<PagePoint> afterBySlant_;
    std::vector<PagePoint> unitByTime_;
    std::vector<PagePoint> unitBySlant_;
    std::vector<std::string> title_;
};

}  // namespace quorvane
