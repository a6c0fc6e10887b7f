// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/LangleyAnalysis.h"

#include <cmath>
#include <vector>

#include "analyses/FilterEtcAnalysis.h"
#include "analyses/LangleyPagePass.h"
#include "bfile/BFileContent.h"
#include "bfile/BlockFilter.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/QualityControl.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Each half-day regression runs this many passes; the second keeps only blocks close to the first
// pass's ozone line.
constexpr int kHalfDayPasses = 2;
constexpr double kNoon = 180;  // mean azimuth, degrees
// A block enters a pass only when its ozone point lies less than this many rms residuals of the
// previous fit away from that fit's line.
constexpr double kUsedRmsMultiple = 2;
// Filter positions are divided by this with integer division: position 192 gives filter 3, and so
// does 200.
constexpr int kFilterStep = 64;
// Below this the line fits give nothing but r squared 0: the half keeps its other results and its
// line.
constexpr int kFewestFitPoints = 3;

// The part of a passing block's computed summary that the whole-day and half-day regressions use,
// with its filter number.
struct LangleyBlock {
    double Mu = 0;
    double MS8 = 0;
    double MS9 = 0;
    double Azimuth = 0;
    int Filter = 0;
};

// The record's log count rate with the temperature correction only.
FilterEtcRecord FilterRecordOf(const Scans& record, double rayleighAirMass, const InstrumentConstants& c) {
    FilterEtcRecord r;
    r.RayleighAirMass = rayleighAirMass;
    r.Filter = record.FilterPosition / kFilterStep;
    // Values 1..5 take slits 2..6; Values[0] keeps its default.
    for (int g = 1; g <= 5; ++g) {
        const int slit = g + 1;
        r.Values[static_cast<std::size_t>(g)] = record.UncorrectedLogCountRate[static_cast<std::size_t>(slit)] +
                                                c.TC[static_cast<std::size_t>(slit)] * record.Temperature;
    }
    return r;
}

// Each record's temperature correction is that of the constants its block was evaluated with.
void GatherPassingBlocks(const BFileContent& content, const Options& opt, std::vector<LangleyBlock>& blocks,
                         std::vector<FilterEtcRecord>& records) {
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        // A block failing quality control, judged with its computed ozone standard deviation, adds
        // neither a block nor any of its records.
        if (!PassesQualityControl(block, opt, block.Computed.OzoneStd)) continue;
        const BlockSummary& s = block.Computed;
        blocks.push_back({s.Mu, s.MS8, s.MS9, s.Azimuth, FilterNumberOf(block)});
        // The constants the block was evaluated with, which may differ from the day's constants
        // used later.
        const InstrumentConstants& c = ConstantsInForceFor(block);
        for (int r = 1; r <= block.RecordCount; ++r)
            records.push_back(FilterRecordOf(block.Record(r), s.RayleighAirMass, c));
    }
}

// Whole-day fits of MS8 and MS9 against mu give the day's SO2 and ozone intercepts with errors.
// The leading 0 entries keep index 0 free, so the blocks sit at 1..n.
void WholeDay(const std::vector<LangleyBlock>& blocks, DayLangleyResults& result) {
    std::vector<double> mu{0}, ms8{0}, ms9{0};
    for (const LangleyBlock& b : blocks) {
        mu.push_back(b.Mu);
        ms8.push_back(b.MS8);
        ms9.push_back(b.MS9);
    }
    const int n = static_cast<int>(blocks.size());
    LineFit so2;
    // The fit starts from the result's intercept and error, which LangleyAnalysis has just reset,
    // and whatever FitLine leaves there is written back.
    so2.intercept = result.SO2Etc;
    so2.interceptError = result.SO2EtcError;
    FitLine(mu, ms8, n, so2);
    LineFit ozone;
    ozone.intercept = result.OzoneEtc;
    ozone.interceptError = result.OzoneEtcError;
    FitLine(mu, ms9, n, ozone);
    result.SO2Etc = so2.intercept;
    result.SO2EtcError = so2.interceptError;
    result.OzoneEtc = ozone.intercept;
    result.OzoneEtcError = ozone.interceptError;
}

DayLangleyResults::Regression RegressionOf(const LineFit& fit) {
    return {fit.slope, fit.slopeError, fit.rmsResidual, fit.rSquared};
}

// Regresses one half of the day twice. s_, c_ and r_ hold the latest ozone fit: RunPass filters
// with them and replaces them after a fit, and ShowPass draws from them. Their starting values let
// the first pass keep nearly every block.
class HalfDayRegression {
public:
    HalfDayRegression(bool afternoon, double a1, const std::string& fileName)
        : afternoon_(afternoon), a1_(a1), fileName_(fileName) {}

    void Run(const std::vector<LangleyBlock>& blocks, DayLangleyResults::HalfDay& half, UserInterface& ui) {
        std::vector<const LangleyBlock*> mine;
        for (const LangleyBlock& b : blocks) {
            // A block at an azimuth of exactly 180 belongs to both halves.
            if (afternoon_ ? b.Azimuth >= kNoon : b.Azimuth <= kNoon) mine.push_back(&b);
        }
        half.PointsStarted = static_cast<int>(mine.size());
        for (int pass = 1; pass <= kHalfDayPasses; ++pass) RunPass(mine, pass, half, ui);
    }

private:
    void RunPass(const std::vector<const LangleyBlock*>& blocks, int pass, DayLangleyResults::HalfDay& half,
                 UserInterface& ui) {
        std::vector<double> x{0}, y8{0}, y9{0};
        std::vector<int> filters{0};
        for (const LangleyBlock* b : blocks) {
            // The halves regress on 1/mu: a block without an air mass has no point there.
            if (b->Mu == 0) continue;
            // The ozone line is evaluated at x = 1/mu. With the starting values the bound is
            // 200000; after a fit with rms 0.5, only residuals below 1 pass. The negated test also
            // drops a NaN residual.
            if (!(std::fabs(s_ / b->Mu + c_ - b->MS9 / b->Mu) < kUsedRmsMultiple * r_)) continue;
            x.push_back(1 / b->Mu);
            y8.push_back(b->MS8 / b->Mu);
            y9.push_back(b->MS9 / b->Mu);
            filters.push_back(b->Filter);
        }
        const int n = static_cast<int>(x.size()) - 1;
        half.PointsKept = n;
        // With too few points the half keeps its earlier slopes and errors, and s_, c_ and r_ stay
        // as they were, so pass 2 filters with pass 1's line or the starting values.
        if (n >= kFewestFitPoints) {
            LineFit so2;
            LineFit ozone;
            FitLine(x, y8, n, so2);
            FitLine(x, y9, n, ozone);
            half.SO2 = RegressionOf(so2);
            half.Ozone = RegressionOf(ozone);
            s_ = ozone.slope;
            c_ = ozone.intercept;
            r_ = ozone.rmsResidual;
        } else {
            half.SO2.RSquared = 0;
            half.Ozone.RSquared = 0;
        }
        // Shown after the update, so residuals and mean ozone use this pass's fit when there was
        // one.
        ShowPass(x, y9, filters, pass, ui);
    }

    void ShowPass(const std::vector<double>& x, const std::vector<double>& y9, const std::vector<int>& filters,
                  int pass, UserInterface& ui) const {
        LangleyPagePass page;
        page.FileName = fileName_;
        page.Afternoon = afternoon_;
        page.Pass = pass;
        // Without a1_, every residual is 0 and the mean ozone is empty, so nothing is divided by
        // zero. With a1_ 0.3, a miss of 0.03 gives 0.03 / 0.3 * 0.1 = 0.01.
        const bool scaled = a1_ != 0;
        for (std::size_t i = 1; i < x.size(); ++i) {
            const double residual = scaled ? (y9[i] - c_ - s_ * x[i]) / a1_ * 0.1 : 0;
            page.Points.push_back({x[i], residual, filters[i]});
        }
        page.MeanOzone = scaled ? FormatFloat("###.#", c_ / a1_ * 0.1) : "";
        page.Etc = s_;
        ui.ShowLangleyPass(page);
    }

    bool afternoon_;
    double a1_;
    std::string fileName_;
    double s_ = 1;
    double c_ = 1;
    double r_ = 100000;
};

}  // namespace

// Always resets the results, gathers the passing blocks and runs the whole-day fits. Only with the
// ETCs option does it add the filter ETC analysis and the half-day regressions, afternoon first,
// both on the day's constants.
void LangleyAnalysis(BFileContent& content, RunContext& run) {
    DayLangleyResults& result = content.DayStatistics.Langley;
    result = {};
    std::vector<LangleyBlock> blocks;
    std::vector<FilterEtcRecord> records;
    GatherPassingBlocks(content, run.Opt, blocks, records);
    WholeDay(blocks, result);
    if (!run.Opt.ETCs) return;

    const InstrumentConstants& c = content.DayConstants();
    FilterEtcAnalysis(records, c.O3ETC, c.SO2ETC, result.FilterEtc);
    HalfDayRegression(true, c.O3Abs, content.FileName).Run(blocks, result.Afternoon, run.Ui);
    HalfDayRegression(false, c.O3Abs, content.FileName).Run(blocks, result.Morning, run.Ui);
}

}  // namespace quorvane
