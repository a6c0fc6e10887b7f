// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calibration page's chart of one instrument as data: the ratio of its ozone to the reference
// instrument's over the pairs of the calibration transfer, before and after the new constants,
// once against time and once against slant ozone (air mass times the reference's ozone), with
// the mean and spread of the relative differences in the title; for a single whose transfer fitted
// a stray-light model, also its relative difference to the reference against slant ozone before and
// after the stray-light correction.
#include <string>
#include <vector>

#include "analyses/TransferAgreement.h"
#include "charts/ChartSeries.h"
#include "pages/ChartFigure.h"
#include "pages/PagePoint.h"

namespace quorvane {

inline constexpr ChartColour kAgreementBeforeColour = kRed;
inline constexpr ChartColour kAgreementAfterColour = kBlue;
inline constexpr ChartColour kStrayLightUncorrectedColour = 0x0060D0;  // orange
inline constexpr ChartColour kStrayLightCorrectedColour = 0x704000;    // dark blue

// The slant ozone (DU) above which the stray-light figures compare a single with the reference.
inline constexpr double kLargeSlantOzone = 1300;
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

    // Singles whose transfer fitted a stray-light model: the relative difference to the reference in
    // % against slant ozone without and with the correction, and the line at 0 over their span.
    bool HasStrayLight() const { return !uncorrectedBySlant_.empty(); }
    const std::vector<PagePoint>& UncorrectedBySlantOzone() const { return uncorrectedBySlant_; }
    const std::vector<PagePoint>& StrayLightCorrectedBySlantOzone() const { return correctedBySlant_; }
    const std::vector<PagePoint>& ZeroBySlantOzone() const { return zeroBySlant_; }
    // Two lines: the model's a and b, and the median difference above kLargeSlantOzone without and
    // with the correction; empty without a model.
    const std::vector<std::string>& StrayLightTitle() const { return strayLightTitle_; }

    // The charts as figures: by time, by slant ozone and, with a stray-light model, the stray-light
    // chart; none without points.
    std::vector<ChartFigure> Figures() const;

    // Two lines: who is compared with whom, and the statistics before and after.
    const std::vector<std::string>& Title() const { return title_; }
    // Axis titles.
    static constexpr const char* kRatioAxis = "Ozone ratio to the reference";
    static constexpr const char* kTimeAxis = "Time (UT)";
    static constexpr const char* kSlantOzoneAxis = "Slant ozone (DU)";
    // Legend texts.
    static constexpr const char* kBefore = "Before the transfer";
    static constexpr const char* kAfter = "With the new constants";
    static constexpr const char* kDifferenceAxis = "Difference to the reference (%)";
    static constexpr const char* kUncorrected = "Without the stray-light correction";
    static constexpr const char* kStrayLightCorrected = "With the stray-light correction";

private:
    std::vector<PagePoint> beforeByTime_;
    std::vector<PagePoint> afterByTime_;
    std::vector<PagePoint> beforeBySlant_;
    std::vector<PagePoint> afterBySlant_;
    std::vector<PagePoint> unitByTime_;
    std::vector<PagePoint> unitBySlant_;
    std::vector<PagePoint> uncorrectedBySlant_;
    std::vector<PagePoint> correctedBySlant_;
    std::vector<PagePoint> zeroBySlant_;
    std::vector<std::string> title_;
    std::vector<std::string> strayLightTitle_;

    void ShowStrayLight(const TransferAgreement& agreement, const std::string& instrumentText);
};

}  // namespace quorvane
