// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SlTcPageModel.h"

#include <algorithm>

#include "analyses/MeasurementCollection.h"
#include "analyses/MeasurementTable.h"
#include "bfile/BFileContent.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"
#include "files/FileTable.h"

namespace quorvane {

namespace {

// The day range covers a leap year.
constexpr int kFirstDay = 1;
constexpr int kLastDay = 366;
constexpr double kRejectRmsMultiple = 2;
constexpr int kFewestFitPoints = 3;

struct RatioLine {
    LineFit Line;
    bool Fitted = false;
    std::vector<bool> Kept;  // per test
};

// Element 0 is the dummy slot, so counting starts at 1. A value still present here is one that the
// rejection left in.
int CountUsable(const std::vector<double>& x) {
    return static_cast<int>(
        std::count_if(x.begin() + 1, x.end(), [](double v) { return v != kMissingValue; }));
}

// A line of the ratio against temperature; a second fit leaves out the tests at two rms residuals
// or more from the first.
RatioLine FitRatio(const std::vector<double>& temperature, const std::vector<double>& ratio) {
    const int n = static_cast<int>(temperature.size());
    // The fit routines take 1-based arrays, so a dummy 0 is placed in front of the n values.
    std::vector<double> x{0};
    std::vector<double> y{0};
    x.insert(x.end(), temperature.begin(), temperature.end());
    y.insert(y.end(), ratio.begin(), ratio.end());
    RatioLine result;
    // With fewer than three tests there is no line, and every test counts as kept.
    result.Fitted = n >= kFewestFitPoints;
    if (result.Fitted) FitLine(x, y, n, result.Line);
    // A zero rms means every test lies on the line, so there is nothing to reject and the first
    // fit stands.
    if (result.Fitted && result.Line.rmsResidual > 0) {
        RejectOutliers(x, y, n, result.Line.slope, result.Line.intercept,
                       kRejectRmsMultiple * result.Line.rmsResidual);
        // Rejection can leave too few tests. For example, with four tests and two rejected, 2 < 3,
        // so Fitted turns false and the title says too few tests.
        result.Fitted = CountUsable(x) >= kFewestFitPoints;
        if (result.Fitted) FitLine(x, y, n, result.Line);
    }
    // Kept is 0-based per test: a test counts as kept when its temperature was not marked missing
    // by the rejection.
    for (int i = 1; i <= n; ++i) result.Kept.push_back(x[static_cast<std::size_t>(i)] != kMissingValue);
    return result;
}

// Every test is plotted, and left-out tests are drawn in kSlTcLeftOutColour. Index is the test's
// 0-based position.
void AddSeries(const std::vector<double>& temperature, const std::vector<double>& ratio, const RatioLine& fit,
               ChartColour colour, std::vector<PagePoint>& points, std::vector<PagePoint>& line) {
    for (std::size_t i = 0; i < temperature.size(); ++i) {
        points.push_back(
            {temperature[i], ratio[i], fit.Kept[i] ? colour : kSlTcLeftOutColour, static_cast<int>(i)});
    }
    // When fitted, the line gets two points, at the coldest and the warmest test.
    if (!fit.Fitted || temperature.empty()) return;
    const auto [coldest, warmest] = std::minmax_element(temperature.begin(), temperature.end());
    for (double t : {*coldest, *warmest})
        line.push_back({t, fit.Line.slope * t + fit.Line.intercept, colour, -1});
}

std::string LineText(const char* name, const RatioLine& fit) {
    if (!fit.Fitted) return std::string(name) + ": too few tests for a line";
    // The slope is signed with three decimals, followed by its error. For example, a slope of
    // 0.0123 with error 0.004 gives "R5 +0.012/C (0.004)".
    return StringPrintf("%s %+.3f/C (%.3f)", name, fit.Line.slope, fit.Line.slopeError);
}

}  // namespace

// The model is rebuilt from scratch. Instrument numbers start at 1, so 0 is never a key and can
// stand for "none".
bool SlTcPageModel::Refresh(const FileTable& files) {
    byInstrument_.clear();
    for (int number = 1; number < FileTable::kInstruments; ++number) {
        InstrumentLamp lamp;
        MeasurementTable table;
        for (int day = kFirstDay; day <= kLastDay; ++day) {
            const BFileContent* content = files.At(number, day);
            if (content == nullptr) continue;
            // Standard-lamp blocks are indexed 1..SlCount. MS8 and MS9 become the test's R5 and
            // R6.
            for (int b = 1; b <= content->SlCount(); ++b) {
                const BlockSummary& s = content->SlBlocks[b].Computed;
                lamp.Tests.push_back({s.Temperature, s.MS8, s.MS9});
            }
            // The measurements of all the instrument's days go into one table, which feeds the
            // coefficient fit below.
            CollectMeasurements(table, *content);
        }
        // An instrument without lamp tests gets no entry, even if its files had other
        // measurements.
        if (lamp.Tests.empty()) continue;
        lamp.Coefficients = FitLampTemperatureCoefficients(table.Lamp);
        // The effect is taken against the current TC and ozone weight held in the table's
        // constants.
        lamp.Effect = EffectOnOzoneRatio(lamp.Coefficients, table.Constants.TC, table.Constants.OzoneWeight);
        byInstrument_.emplace(number, std::move(lamp));
    }
    // The previous choice is saved before the reset, so it can be shown again if it still has
    // tests.
    const int previous = instrument_;
    instrument_ = 0;
    if (byInstrument_.empty()) {
        Show();
        return false;
    }
    // std::map is ordered, so the fallback is the lowest instrument number.
    SlTcSelectionChange(byInstrument_.count(previous) != 0 ? previous : byInstrument_.begin()->first);
    return true;
}

void SlTcPageModel::Clear() {
    byInstrument_.clear();
    instrument_ = 0;
    Show();
}

std::vector<int> SlTcPageModel::Instruments() const {
    std::vector<int> numbers;
    for (const auto& entry : byInstrument_) numbers.push_back(entry.first);
    return numbers;
}

std::vector<std::string> SlTcPageModel::InstrumentTexts() const {
    std::vector<std::string> texts;
    // The number is padded to three digits, so 33 becomes "033".
    for (const auto& entry : byInstrument_) texts.push_back(FormatFloat("000", entry.first));
    return texts;
}

void SlTcPageModel::SlTcSelectionChange(int instrument) {
    // An unknown number selects 0, which shows an empty chart.
    instrument_ = byInstrument_.count(instrument) != 0 ? instrument : 0;
    Show();
}

void SlTcPageModel::Show() {
    title_.clear();
    r5_.clear();
    r5Fit_.clear();
    r6_.clear();
    r6Fit_.clear();
    const auto found = byInstrument_.find(instrument_);
    // Everything is already cleared, so an instrument without an entry leaves an empty title and
    // chart.
    if (found == byInstrument_.end()) return;
    const InstrumentLamp& lamp = found->second;

    std::vector<double> temperature, r5, r6;
    for (const LampTest& test : lamp.Tests) {
        temperature.push_back(test.Temperature);
        r5.push_back(test.R5);
        r6.push_back(test.R6);
    }
    const RatioLine r5Line = FitRatio(temperature, r5);
    const RatioLine r6Line = FitRatio(temperature, r6);
    AddSeries(temperature, r5, r5Line, kSlTcR5Colour, r5_, r5Fit_);
    AddSeries(temperature, r6, r6Line, kSlTcR6Colour, r6_, r6Fit_);

    // The tests are never empty here, because Refresh only stores instruments with tests, so
    // dereferencing the extremes is valid.
    const auto [coldest, warmest] = std::minmax_element(temperature.begin(), temperature.end());
    title_.push_back(StringPrintf("Instrument #%03d: %d standard-lamp tests, %.0fC to %.0fC", instrument_,
                                  static_cast<int>(lamp.Tests.size()), *coldest, *warmest));
    title_.push_back(LineText("R5", r5Line) + "    " + LineText("R6", r6Line));
    const LampTemperatureResult& c = lamp.Coefficients;
    // The five entries TC[2]..TC[6] are printed under the label slits 1-5, together with how many
    // lamp records the fit used out of all.
    title_.push_back(StringPrintf("New TC, slits 1-5: %.4f %.4f %.4f %.4f %.4f (%d of %d records)", c.TC[2],
                                  c.TC[3], c.TC[4], c.TC[5], c.TC[6], c.PointsUsed, c.Records));
    title_.push_back(StringPrintf("Effect of the new TC on R6: %.1f DU per degree per unit air mass", lamp.Effect));
}

}  // namespace quorvane
