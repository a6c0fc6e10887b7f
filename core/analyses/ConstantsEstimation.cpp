// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/ConstantsEstimation.h"

#include <cmath>

#include "analyses/MeasurementTable.h"
#include "evaluation/NumericUtils.h"

namespace quorvane {

namespace {

constexpr double kLogUnitsPerNeper = 10000 / 2.302585092994046;  // 10000 / ln 10
constexpr double kFirstPassStd = 10000;
constexpr double kRejectionStds = 3;
constexpr double kStopShare = 0.7;
// Accepted counts that swing back and forth never settle; the passes end here in any case.
constexpr int kMaxPasses = 100;

// One pair with everything the passes need, computed once.
struct PairEstimate {
    double X9 = 0;  // ozone ETC estimate
    double X8 = 0;  // SO2 ETC estimate
    double Mu = 0;
    double ReferenceOzone = 0;
    std::array<double, 7> Etc{};  // per slit 2..6
    bool HasEtc = false;          // false when the reference block has no aerosol optical depth
    double OzoneFitX = 0;
    double SO2FitX = 0;
    double MS9 = 0;
    double MS8 = 0;
};

struct MeanAndScatter {
    double Sum = 0;
    double SumOfSquares = 0;
    void Add(double v) {
        Sum += v;
        SumOfSquares += v * v;
    }
    double Mean(int n) const { return n > 0 ? Sum / n : 0; }
    // Sample standard deviation; 0 when n < 2.
    double Std(int n) const {
        if (n < 2) return 0;
        const double variance = (SumOfSquares - Sum * Sum / n) / (n - 1);
        return variance > 0 ? std::sqrt(variance) : 0;
    }
};

struct PassResult {
    int Accepted = 0;
    double X9Mean = 0;
    double X9Std = 0;
    double X8Mean = 0;
    double X8Std = 0;
    double OzoneMean = 0;
    double MinMu = 100;
    double MaxMu = 0;
    std::array<double, 7> EtcMean{};
    std::vector<double> OzoneX{0}, OzoneY{0}, SO2X{0}, SO2Y{0};  // 1-based fit points
};

// Each block goes with the constants it was evaluated with: its double ratios with its own
// absorption coefficients, the reference's SO2 with the reference block's A2.
PairEstimate EstimateOf(const DirectSunMeasurement& ref, const DirectSunMeasurement& inst,
                        const EstimationOptions& options) {
    const TransferConstants& c = inst.Constants;
    PairEstimate e;
    const double so2 = options.ZeroSO2 ? 0 : ref.SO2;
    const double ozone = ref.Ozone;
    e.Mu = inst.Mu;
    e.ReferenceOzone = ozone;
    e.MS9 = inst.MS9;
    e.MS8 = inst.MS8;
    e.X9 = inst.MS9 - 10 * c.A1 * inst.Mu * ozone;
    // The SO2 double ratio grows by A3 (ozone + A2 SO2) per unit of slant column, as the SO2
    // evaluation and the line fit below have it.
    e.X8 = inst.MS8 - 10 * inst.Mu * c.A3 * (ozone + c.A2 * so2);
    // A reference block without an aerosol optical depth (-999) cannot give absolute ETCs; the pair
    // still counts for the ozone and SO2 ETCs.
    e.HasEtc = options.AbsoluteEtcs && ref.Aerosol != kMissingValue;
    if (e.HasEtc) {
        for (int i = 2; i <= 6; ++i) {
            e.Etc[i] = inst.LogCountRate[i] + 10 * inst.Mu * (c.Alpha[i] * ozone + c.Beta[i] * so2) +
                       kLogUnitsPerNeper * inst.RayleighAirMass * ref.Aerosol;
        }
    }
    e.OzoneFitX = ozone * inst.Mu;
    e.SO2FitX = (ozone + ref.Constants.A2 * so2) * inst.Mu;
    return e;
}

PassResult RunPass(const std::vector<PairEstimate>& estimates, double mean, double std) {
    PassResult pass;
    MeanAndScatter x9, x8;
    double ozoneSum = 0;
    std::array<MeanAndScatter, 7> etc{};
    int withEtc = 0;
    for (const PairEstimate& e : estimates) {
        if (std::fabs(e.X9 - mean) > kRejectionStds * std) continue;
        ++pass.Accepted;
        x9.Add(e.X9);
        x8.Add(e.X8);
        ozoneSum += e.ReferenceOzone;
        if (e.HasEtc) {
            ++withEtc;
            for (int i = 2; i <= 6; ++i) etc[i].Add(e.Etc[i]);
        }
        if (e.Mu < pass.MinMu) pass.MinMu = e.Mu;
        if (e.Mu > pass.MaxMu) pass.MaxMu = e.Mu;
        pass.OzoneX.push_back(e.OzoneFitX);
        pass.OzoneY.push_back(e.MS9);
        pass.SO2X.push_back(e.SO2FitX);
        pass.SO2Y.push_back(e.MS8);
    }
    const int n = pass.Accepted;
    pass.X9Mean = x9.Mean(n);
    pass.X9Std = x9.Std(n);
    pass.X8Mean = x8.Mean(n);
    pass.X8Std = x8.Std(n);
    pass.OzoneMean = n > 0 ? ozoneSum / n : 0;
    for (int i = 2; i <= 6; ++i) pass.EtcMean[i] = withEtc < 2 ? 0 : etc[i].Mean(withEtc);
    return pass;
}

bool PassesSettled(int accepted, int acceptedBefore, std::size_t pairs) {
    return accepted <= kStopShare * static_cast<double>(pairs) || accepted == acceptedBefore;
}

void FitAbsorption(const PassResult& pass, const TransferConstants& c, EstimatedConstants& result) {
    LineFit ozone;
    ozone.slope = c.A1 * 10;
    ozone.intercept = c.B1;
    FitLine(pass.OzoneX, pass.OzoneY, pass.Accepted, ozone);
    LineFit so2;
    so2.slope = c.A3 * 10;
    so2.intercept = c.B2;
    FitLine(pass.SO2X, pass.SO2Y, pass.Accepted, so2);
    result.A1 = ozone.slope * 0.1;
    result.B1 = ozone.intercept;
    result.A3 = so2.slope * 0.1;
    result.B2 = so2.intercept;
}

}  // namespace

EstimatedConstants EstimateConstants(const std::vector<MeasurementPair>& pairs, const MeasurementTable& reference,
                                     const MeasurementTable& instrument, const EstimationOptions& options) {
    const TransferConstants& c = instrument.Constants;
    EstimatedConstants result;
    result.B1 = c.B1;
    result.B2 = c.B2;
    result.A1 = c.A1;
    result.A3 = c.A3;

    std::vector<PairEstimate> estimates;
    for (const MeasurementPair& pair : pairs) {
        const DirectSunMeasurement& inst = instrument.DirectSun[static_cast<std::size_t>(pair.Instrument)];
        if (inst.Mu > options.MaxMu) continue;
        const DirectSunMeasurement& ref = reference.DirectSun[static_cast<std::size_t>(pair.Reference)];
        estimates.push_back(EstimateOf(ref, inst, options));
    }
    if (estimates.empty()) return result;

    PassResult pass = RunPass(estimates, estimates.front().X9, kFirstPassStd);
    int acceptedBefore = -1;
    result.Passes = 1;
    while (result.Passes < kMaxPasses && !PassesSettled(pass.Accepted, acceptedBefore, estimates.size())) {
        acceptedBefore = pass.Accepted;
        pass = RunPass(estimates, pass.X9Mean, pass.X9Std);
        ++result.Passes;
    }

    const int n = pass.Accepted;
    if (n == 0) return result;  // nothing accepted: the instrument keeps its constants
    if (options.DoNotChangeAbs) {
        result.B1 = pass.X9Mean;
        result.B2 = pass.X8Mean;
    } else {
        FitAbsorption(pass, c, result);
    }
    result.NumberOfPoints = n;
    result.MinMu = pass.MinMu;
    result.MaxMu = pass.MaxMu;
    result.AvgOzone = n < 2 ? 0 : pass.OzoneMean;
    result.OzoneEtcStd = pass.X9Std;
    result.SO2EtcStd = pass.X8Std;
    if (options.AbsoluteEtcs) result.AbsEtc = pass.EtcMean;
    return result;
}

}  // namespace quorvane
