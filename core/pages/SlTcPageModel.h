// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "SL TC" page as data: the standard-lamp tests of the processed files of one instrument,
// their ratios R5 and R6 against the instrument temperature with a straight line through each
// (outliers at two rms residuals left out), and in the title the new temperature coefficients the
// lamp records give and their effect on the ozone ratio. A lamp whose ratios follow the
// temperature shows that the instrument's temperature coefficients need changing.
#include <map>
#include <string>
#include <vector>

#include "analyses/LampTemperatureCoefficients.h"
#include "charts/ChartSeries.h"
#include "pages/PagePoint.h"

namespace quorvane {

class FileTable;

inline constexpr ChartColour kSlTcR5Colour = kBlue;
inline constexpr ChartColour kSlTcR6Colour = kRed;
inline constexpr ChartColour kSlTcLeftOutColour = kWhite;  // outside two rms residuals

class SlTcPageModel {
public:
    // Gathers the lamp tests of every file in the table (days 1..366) by instrument and shows the
    // instrument shown before when it still has tests, else the first one. False when no
    // instrument has lamp tests.
    bool Refresh(const FileTable& files);
    void Clear();
    bool HasContent() const { return !byInstrument_.empty(); }

    // The combo box: the instruments with lamp tests ("000") and the one shown (0: none).
    std::vector<int> Instruments() const;
    std::vector<std::string> InstrumentTexts() const;
    int Instrument() const { return instrument_; }
    void SlTcSelectionChange(int instrument);

    // The chart: title lines, R5 (left axis) and R6 (right axis) against temperature with their
    // lines (two points each, none with fewer than three tests). Index = the test's number.
    const std::vector<std::string>& Title() const { return title_; }
    const std::vector<PagePoint>& R5() const { return r5_; }
    const std::vector<PagePoint>& R5Fit() const { return r5Fit_; }
    const std::vector<PagePoint>& R6() const { return r6_; }
    const std::vector<PagePoint>& R6Fit() const { return r6Fit_; }

private:
    struct LampTest {
        double Temperature = 0;
        double R5 = 0;
        double R6 = 0;
    };
    struct InstrumentLamp {
        std::vector<LampTest> Tests;
        LampTemperatureResult Coefficients;
        double Effect = 0;  // of the new coefficients on R6, DU per degree per unit air mass
    };

    void Show();

    std::map<int, InstrumentLamp> byInstrument_;
    int instrument_ = 0;
    std::vector<std::string> title_;
    std::vector<PagePoint> r5_;
    std::vector<PagePoint> r5Fit_;
    std::vector<PagePoint> r6_;
    std::vector<PagePoint> r6Fit_;
};

}  // namespace quorvane
