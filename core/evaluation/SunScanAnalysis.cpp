// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/SunScanAnalysis.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "bfile/DH.h"
#include "bfile/ScanMeasurement.h"
#include "bfile/SunScanCollections.h"
#include "evaluation/NumericUtils.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

constexpr int kParabolaCoefficients = 3;

struct Peak {
    double Step = kMissingValue;
    double Value = kMissingValue;
};

// Vertex of the parabola c1 + c2 x + c3 x^2 as a micrometer step (x = 1 is the first step).
Peak PeakOf(const std::vector<double>& c, int firstStep, double offset) {
    // Without curvature there is no vertex, and both fields stay kMissingValue.
    if (c[3] == 0) return {};
    // Example: c2 = 4 and c3 = -1 give v = 2, hence step 301 for first step 300, and the value c1
    // + 4 plus the offset.
    const double v = -c[2] / (2 * c[3]);
    return {v - 1 + firstStep, c[3] * v * v + c[2] * v + c[1] + offset};
}

}  // namespace

SunScanRecord AnalyseSunScanBlock(const ScanMeasurement& block) {
    SunScanRecord result;
    const int n = block.RecordCount;
    result.RecordCount = n;
    if (n < 1) return result;

    // Positions from 1, out and back: record k and record n - k + 1 share a position.
    std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
    // n = 6 with increment 10 gives positions 1, 11, 21, 21, 11, 1.
    for (int k = 1; k <= n / 2; ++k) {
        const double position = (k - 1) * static_cast<double>(block.StepIncrement) + 1;
        x[static_cast<std::size_t>(k)] = position;
        x[static_cast<std::size_t>(n - k + 1)] = position;
    }
    // Ozone is fitted as its deviation from the mean: PeakOf adds the mean back to the peak value,
    // while O3Fit keeps the centred coefficients.
    double mean = 0;
    for (int k = 1; k <= n; ++k) mean += block.Record(k).Ozone;
    mean /= n;

    std::vector<double> centred(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) centred[static_cast<std::size_t>(k)] = block.Record(k).Ozone - mean;
    const std::vector<double> firstFit = FitPolynomial(x, centred, 1, n, kParabolaCoefficients);
    double squares = 0;
    std::vector<double> residual(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const double xk = x[uk];
        residual[uk] = centred[uk] - (firstFit[1] + firstFit[2] * xk + firstFit[3] * xk * xk);
        squares += residual[uk] * residual[uk];
    }
    const double rms = std::sqrt(squares / n);

    std::vector<double> keptX(1, 0.0);
    std::vector<double> keptOzone(1, 0.0);
    std::vector<double> keptSO2(1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        // Records whose first-fit residual exceeds twice the rms are left out of both second fits;
        // with rms 2, a residual of 4.5 is dropped. All-zero residuals keep every record.
        if (std::fabs(residual[uk]) > 2 * rms) continue;
        keptX.push_back(x[uk]);
        keptOzone.push_back(centred[uk]);
        keptSO2.push_back(block.Record(k).SO2);
    }
    // Index 0 of the kept vectors is a placeholder, matching the 1..kept range handed to
    // FitPolynomial.
    const int kept = static_cast<int>(keptX.size()) - 1;
    const std::vector<double> ozoneFit = FitPolynomial(keptX, keptOzone, 1, kept, kParabolaCoefficients);
    const std::vector<double> so2Fit = FitPolynomial(keptX, keptSO2, 1, kept, kParabolaCoefficients);

    const Peak ozonePeak = PeakOf(ozoneFit, block.FirstStep, mean);
    // SO2 is fitted uncentred, so its offset is 0.
    const Peak so2Peak = PeakOf(so2Fit, block.FirstStep, 0);
    result.MeanOzone = mean;
    result.BestO3Step = ozonePeak.Step;
    result.O3AtBestStep = ozonePeak.Value;
    result.BestSO2Step = so2Peak.Step;
    result.SO2AtBestStep = so2Peak.Value;
    // The fits' coefficients at 1..3 go to slots 0..2.
    for (std::size_t j = 0; j < 3; ++j) {
        result.O3Fit[j] = ozoneFit[j + 1];
        result.SO2Fit[j] = so2Fit[j + 1];
    }
    for (int k = 1; k <= n; ++k) {
        const Scans& record = block.Record(k);
        // Position 1 maps back to FirstStep.
        result.Steps.push_back(x[static_cast<std::size_t>(k)] - 1 + block.FirstStep);
        result.Ozone.push_back(record.Ozone);
        result.SO2.push_back(record.SO2);
    }
    // Air mass of the middle record: n = 7 gives record 3, and n = 1 gives record 1.
    const int middle = n / 2 >= 1 ? n / 2 : 1;
    result.Mu = block.Record(middle).Geometry.OzoneAirMass;
    result.FilterPosition = block.Record(n).FilterPosition;
    result.Time = block.Record(n).ObservationTime;
    result.KeptCount = kept;
    // CalStep keeps its default unless the header and its constants in force exist.
    if (block.Header != nullptr && block.Header->ConstantsInForce != nullptr)
        result.CalStep = ConstantsInForceFor(block).CalStep;
    return result;
}

void AppendSunScanResult(const ScanMeasurement& block, RunContext& run) {
    // Instrument text that is not a number, or no header at all, gives instrument 0.
    const int instrument =
        block.Header != nullptr ? std::atoi(std::string(block.Header->InstrumentText.View()).c_str()) : 0;
    // ForInstrument creates the instrument's collection on its first scan.
    SunScansOf(run).ForInstrument(instrument).Scans.push_back(AnalyseSunScanBlock(block));
}

}  // namespace quorvane
