// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SunScanPageModel.h"

#include <algorithm>
#include <cstdio>

#include "bfile/SunScanCollections.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"

namespace quorvane {

namespace {

// Only instrument numbers from 1 to 499 reach the page's list; any other number in the collections
// is never offered.
constexpr int kFirstInstrument = 1;
constexpr int kLastInstrument = 499;
// Date-times count in days, so a difference times 1440 is minutes: a test 15 minutes after its
// scan lies 15/1440 of a day later.
constexpr double kMinutesPerDay = 1440;
// Times come from whole seconds; this absorbs the rounding of the date-time arithmetic, so a test
// eleven minutes after a scan is eleven minutes away.
constexpr double kMinuteTolerance = 1e-6;
// A point further from the first line than twice its rms residual is rejected.
constexpr double kRejectRmsMultiple = 2;
// With fewer than three points in the fit, no line is fitted or drawn.
constexpr int kFewestFitPoints = 3;
// The step axis is at least 8 steps wide, so a few close points do not fill the whole chart.
constexpr double kNarrowestStepRange = 8;
// The ozone axis always spans at least 400 to 1000, whatever the points.
constexpr double kOzoneAxisTop = 1000;
constexpr double kOzoneAxisBottom = 400;

// The step correction of a scan's mercury test: its value 2 less the calibration step.
double StepCorrectionOf(const SunScanRecord& scan, int calStep) {
    return scan.MercuryTest.Value[2] - calStep;
}

// The fit series start at element 1, so element 0 is skipped; a point counts while its x is not
// missing.
int CountUsable(const std::vector<double>& x) {
    return static_cast<int>(
        std::count_if(x.begin() + 1, x.end(), [](double v) { return v != kMissingValue; }));
}

}  // namespace

SunScanPageModel::SunScanPageModel(const SunScanCollections& scans) : scans_(scans) {}

bool SunScanPageModel::Refresh() {
    // Kept before the list is rebuilt so the same instrument can be chosen again.
    const int previous = instrument_;
    instruments_.clear();
    for (int number : scans_.Instruments()) {
        if (number >= kFirstInstrument && number <= kLastInstrument) instruments_.push_back(number);
    }
    // With instrument_ at 0, Shown() finds nothing, so an empty list leaves no scans reachable.
    instrument_ = 0;
    chart1Title_.clear();
    ClearCharts();
    if (instruments_.empty()) return false;
    const bool stillListed =
        std::find(instruments_.begin(), instruments_.end(), previous) != instruments_.end();
    // Choosing the instrument resets the used and Hg flags, so a refresh drops every right-click
    // choice.
    ScInstrNChange(stillListed ? previous : instruments_.front());
    return true;
}

std::vector<std::string> SunScanPageModel::InstrumentTexts() const {
    std::vector<std::string> texts;
    texts.reserve(instruments_.size());
    for (int number : instruments_) texts.push_back(FormatFloat("000", number));
    return texts;
}

void SunScanPageModel::ScInstrNChange(int instrument) {
    // Titles and both charts are emptied first, so an instrument without scans leaves the page
    // blank.
    instrument_ = instrument;
    chart1Title_.clear();
    ClearCharts();
    const SunScanForOneInstrument* shown = Shown();
    if (shown == nullptr || shown->Scans.empty()) {
        used_.clear();
        hgApplied_.clear();
        return;
    }
    chart1Title_ = "Instrument #" + FormatFloat("000", instrument) +
                   " current cal step = " + FormatFloat("###", shown->Scans.front().CalStep);
    // Every scan starts in the fit; whether its Hg correction applies is decided by
    // AnalyseSunScans.
    used_.assign(shown->Scans.size(), 1);
    hgApplied_.assign(shown->Scans.size(), 0);
    AnalyseSunScans(true);
    ShowScanDetail(0);
}

void SunScanPageModel::SetHgWindow(int minutes) {
    // A negative window becomes 0.
    hgWindow_ = std::max(0, minutes);
    // The instrument is chosen again, so the flags are reset and the Hg corrections are worked out
    // anew.
    if (instrument_ != 0) ScInstrNChange(instrument_);
}

void SunScanPageModel::ZeroNDClick(bool checked) {
    removeNd0_ = checked;
    AnalyseSunScans(true);
    ShowScanDetail(0);
}

void SunScanPageModel::AnalyseSunScans(bool reject) {
    results_.clear();
    resultsFit_.clear();
    stepAxis_.reset();
    ozoneAxis_.reset();
    const SunScanForOneInstrument* shown = Shown();
    const SunScanRecord* reference = Reference();
    if (shown == nullptr || shown->Scans.empty()) return;
    const int n = ScanCount();
    // Scans read after the instrument was chosen join the fit.
    used_.resize(static_cast<std::size_t>(n), 1);
    hgApplied_.resize(static_cast<std::size_t>(n), 0);
    const int calStep = shown->Scans.front().CalStep;

    // Series of the fit, from 1; the points and the scans they show.
    std::vector<double> x(static_cast<std::size_t>(n) + 1, kMissingValue);
    std::vector<double> y(static_cast<std::size_t>(n) + 1, 0.0);
    // The index in results_ of each scan's point; -1 for a scan without a point.
    std::vector<int> pointOfScan(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const SunScanRecord& scan = shown->Scans[static_cast<std::size_t>(i)];
        const auto ui = static_cast<std::size_t>(i);
        int colour = kScanUncorrectedColour;
        double k = 0;
        // Cleared each time so a changed window is taken into account on the next analysis.
        hgApplied_[ui] = 0;
        if (scan.HasMercuryTest()) {
            const double minutes = (scan.MercuryTest.Time - scan.Time) * kMinutesPerDay;
            // Only the upper bound is checked: with a 10-minute window, a test 11 minutes after
            // the scan leaves the scan uncorrected.
            if (minutes <= hgWindow_ + kMinuteTolerance) {
                hgApplied_[ui] = 1;
                // The point moves against the step correction: Value[2] 305 with cal step 300
                // gives k = -5.
                k = -StepCorrectionOf(scan, calStep);
                colour = kScanCorrectedColour;
            }
        }
        // A scan without a peak gets no point, and its x stays missing, so after rejection it is
        // also marked as not used.
        if (scan.BestO3Step == kMissingValue || reference == nullptr) continue;
        // While "Remove ND0" is checked no scan through filter position 0 is used, not even one a
        // right click brought back; unchecking it brings none back (choosing the instrument does).
        if (scan.FilterPosition == 0 && removeNd0_) used_[ui] = 0;
        const double slant = scan.O3AtBestStep * scan.Mu;
        if (used_[ui]) {
            // Both series are relative to the reference: with reference step 240 and slant 600, a
            // scan at step 246 with k = -5 and slant 630 gives x = 1, y = 30. A scan left out
            // keeps x missing, so it still has a point but no weight in the fit.
            x[ui + 1] = k + scan.BestO3Step - reference->BestO3Step;
        } else {
            colour = kScanNotUsedColour;
        }
        y[ui + 1] = slant - reference->O3AtBestStep * reference->Mu;
        pointOfScan[ui] = static_cast<int>(results_.size());
        // The chart point holds absolute values: the shifted step and the slant ozone.
        results_.push_back({k + scan.BestO3Step, slant, colour, i});
    }

    LineFit fit;
    bool fitted = CountUsable(x) >= kFewestFitPoints;
    if (fitted) FitLine(x, y, n, fit);
    // Scans exactly on the line leave no residual to judge by: nothing is rejected then.
    if (reject && fitted && fit.rmsResidual > 0) {
        // Afterwards every scan whose x is missing is marked not used. This includes scans already
        // left out and scans without a peak.
        RejectOutliers(x, y, n, fit.slope, fit.intercept, kRejectRmsMultiple * fit.rmsResidual);
        // When rejection leaves fewer than three points, fitted turns false and no line is drawn.
        fitted = CountUsable(x) >= kFewestFitPoints;
        if (fitted) FitLine(x, y, n, fit);
        for (int i = 0; i < n; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            if (x[ui + 1] != kMissingValue) continue;
            used_[ui] = 0;
            if (pointOfScan[ui] >= 0)
                results_[static_cast<std::size_t>(pointOfScan[ui])].Colour = kScanNotUsedColour;
        }
    }

    if (fitted && !results_.empty()) {
        // The line spans the step range of all points, used or not.
        const auto [lowest, highest] =
            std::minmax_element(results_.begin(), results_.end(),
                                [](const PagePoint& a, const PagePoint& b) { return a.X < b.X; });
        // reference is not null here, because points are only added while a reference exists.
        const double referenceSlant = reference->O3AtBestStep * reference->Mu;
        for (double end : {lowest->X, highest->X}) {
            const double a = end - reference->BestO3Step;
            // Back from relative to absolute values: end 246, reference step 240, slope 2,
            // intercept 10 and reference slant 600 give a = 6 and y = 622.
            resultsFit_.push_back({a + reference->BestO3Step, fit.slope * a + fit.intercept + referenceSlant,
                                   kScanFitColour, -1});
        }
    }
    ArrangeAxes();
}

void SunScanPageModel::ArrangeAxes() {
    if (results_.empty()) return;
    AxisRange steps{results_.front().X, results_.front().X};
    AxisRange ozone{results_.front().Y, results_.front().Y};
    for (const auto* series : {&results_, &resultsFit_}) {
        for (const PagePoint& point : *series) {
            steps.Min = std::min(steps.Min, point.X);
            steps.Max = std::max(steps.Max, point.X);
            ozone.Min = std::min(ozone.Min, point.Y);
            ozone.Max = std::max(ozone.Max, point.Y);
        }
    }
    // For steps 240 to 244 (range 4), the centre is 242 and the axis becomes 238 to 246.
    if (steps.Max - steps.Min < kNarrowestStepRange) {
        const double centre = (steps.Min + steps.Max) / 2;
        steps = {centre - kNarrowestStepRange / 2, centre + kNarrowestStepRange / 2};
    }
    ozone.Max = std::max(ozone.Max, kOzoneAxisTop);
    ozone.Min = std::min(ozone.Min, kOzoneAxisBottom);
    stepAxis_ = steps;
    ozoneAxis_ = ozone;
}

void SunScanPageModel::ShowScanDetail(int index) {
    scanData_.clear();
    scanDataFit_.clear();
    chart2Title_.clear();
    // Reset before the lookup so an index outside the scans leaves the lower chart empty and
    // DetailScan() at -1.
    detailScan_ = -1;
    const SunScanRecord* scan = Scan(index);
    if (scan == nullptr) return;
    detailScan_ = index;

    chart2Title_.push_back("Max ozone =" + FormatFloat(" ###.0", scan->O3AtBestStep) +
                           " mu =" + FormatFloat(" ##.000", scan->Mu) +
                           " Step# =" + FormatFloat(" ###.0", scan->BestO3Step) +
                           FormatFloat(" (###", scan->KeptCount) + " pts)");
    std::string when =
        FormatDateTime("mmm dd, yyyy", scan->Time) + " at " + FormatDateTime("hh:nn:ss", scan->Time);
    when += scan->HasMercuryTest() ? ", next hg at " + FormatDateTime("hh:nn:ss", scan->MercuryTest.Time)
                                   : " no Hg after that.";
    chart2Title_.push_back(when);
    if (scan->HasMercuryTest()) {
        // This uses the scan's own calibration step, while the upper chart uses the first scan's
        // step.
        const double d = StepCorrectionOf(*scan, scan->CalStep);
        std::string correction = d != 0 ? FormatFloat("##0.0#", d) + " step " : "No ";
        correction += "correction.";
        // The correction is named even when the test fell outside the Hg window.
        if (!HgApplied(index)) correction += " (not applied)";
        chart2Title_.push_back(correction);
    }
    if (!Used(index)) chart2Title_.push_back("*** CURRENTLY NOT USED ***");

    // Only as many records as both series hold are shown.
    const std::size_t n = std::min({scan->Steps.size(), scan->Ozone.size()});
    // The first half of the records is the way out and the rest is the way back: 9 records give 4
    // out and 5 back.
    const std::size_t outward = n / 2;
    for (std::size_t r = 0; r < n; ++r) {
        scanData_.push_back(
            {scan->Steps[r], scan->Ozone[r], r < outward ? kScanOutwardColour : kScanBackColour, index});
    }
    // The parabola at every step of the way out.
    for (std::size_t r = 0; r < outward; ++r) {
        // v counts from 1 at the first step: with steps 200 and 205, step 205 gives v = 6.
        const double v = scan->Steps[r] - scan->Steps[0] + 1;
        const double ozone = scan->MeanOzone + scan->O3Fit[0] + scan->O3Fit[1] * v + scan->O3Fit[2] * v * v;
        scanDataFit_.push_back({scan->Steps[r], ozone, kScanFitColour, index});
    }
}

void SunScanPageModel::Chart1ClickSeries(int point, bool rightButton) {
    const int scan = ScanOfPoint(point);
    if (scan < 0) return;
    if (!rightButton) {
        ShowScanDetail(scan);
        return;
    }
    // The toggle is followed by an analysis without rejection, so a scan brought back is not
    // rejected again at once. While Remove ND0 is checked, a filter-0 scan still stays out.
    used_[static_cast<std::size_t>(scan)] = !used_[static_cast<std::size_t>(scan)];
    AnalyseSunScans(false);
    // The scan in the lower chart says whether it is used.
    ShowScanDetail(detailScan_);
}

int SunScanPageModel::ScanCount() const {
    const SunScanForOneInstrument* shown = Shown();
    return shown == nullptr ? 0 : static_cast<int>(shown->Scans.size());
}

bool SunScanPageModel::Used(int scan) const {
    if (scan < 0 || scan >= ScanCount()) return false;
    // A scan newer than the flags counts as used, as AnalyseSunScans will add it.
    return static_cast<std::size_t>(scan) >= used_.size() || used_[static_cast<std::size_t>(scan)] != 0;
}

bool SunScanPageModel::HgApplied(int scan) const {
    // A scan newer than the flags counts as not corrected.
    if (scan < 0 || static_cast<std::size_t>(scan) >= hgApplied_.size()) return false;
    return hgApplied_[static_cast<std::size_t>(scan)] != 0;
}

int SunScanPageModel::ScanOfPoint(int point) const {
    if (point < 0 || static_cast<std::size_t>(point) >= results_.size()) return -1;
    return results_[static_cast<std::size_t>(point)].Index;
}

std::string SunScanPageModel::ProposedAverageFileName() const {
    return "*." + FormatFloat("000", instrument_);
}

std::string SunScanPageModel::AverageFileText() const {
    std::string text;
    // One line per scan, used or not; Scan(i) cannot be null while i is below ScanCount().
    for (int i = 0; i < ScanCount(); ++i) {
        const SunScanRecord& scan = *Scan(i);
        const bool test = scan.HasMercuryTest();
        text +=
            StringPrintf("%s %5.3f %5.1f %7.2f %7.2f %5.1f %7.2f %s %5.1f %2d\n",
                         FormatDateTime("yyyy mm dd hh:nn:ss", scan.Time).c_str(), scan.Mu, scan.O3AtBestStep,
                         scan.BestO3Step, scan.Mu * scan.O3AtBestStep, scan.SO2AtBestStep, scan.BestSO2Step,
                         test ? FormatDateTime("hh:nn:ss", scan.MercuryTest.Time).c_str() : " no test",
                         test ? StepCorrectionOf(scan, scan.CalStep) : 0.0, Used(i) ? 1 : 0);
    }
    return text;
}

bool SunScanPageModel::SaveAverageFile(const std::string& path) const {
    // Mode "w" empties an existing file.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    const std::string text = AverageFileText();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The file is closed even after a short write; the result is true only when the whole text was
    // written and the close succeeded.
    return std::fclose(file) == 0 && written;
}

const SunScanForOneInstrument* SunScanPageModel::Shown() const {
    // An instrument of 0 means none is shown.
    return instrument_ == 0 ? nullptr : scans_.Find(instrument_);
}

const SunScanRecord* SunScanPageModel::Scan(int scan) const {
    const SunScanForOneInstrument* shown = Shown();
    if (shown == nullptr || scan < 0 || static_cast<std::size_t>(scan) >= shown->Scans.size()) return nullptr;
    return &shown->Scans[static_cast<std::size_t>(scan)];
}

const SunScanRecord* SunScanPageModel::Reference() const {
    const SunScanForOneInstrument* shown = Shown();
    if (shown == nullptr) return nullptr;
    // The first scan in reading order with a peak step; the same scan serves every point and the
    // fit line.
    for (const SunScanRecord& scan : shown->Scans) {
        if (scan.BestO3Step != kMissingValue) return &scan;
    }
    return nullptr;
}

void SunScanPageModel::ClearCharts() {
    // The chart-1 title and the used and Hg flags are left as they are; each caller decides about
    // them.
    results_.clear();
    resultsFit_.clear();
    stepAxis_.reset();
    ozoneAxis_.reset();
    chart2Title_.clear();
    scanData_.clear();
    scanDataFit_.clear();
    detailScan_ = -1;
}

}  // namespace quorvane
