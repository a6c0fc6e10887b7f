// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/LampTemperatureCoefficients.h"

#include <cmath>

#include "analyses/MeasurementTable.h"
#include "common/FileWrites.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"

namespace quorvane {

namespace {

constexpr int kPasses = 10;
// A start residual of 1e6 gives a first-pass limit of 2e6, far above the 10000 log10 values of
// ordinary rates.
constexpr double kStartRms = 1000000;
constexpr double kKeptRmsMultiple = 2;
constexpr double kDoubleRatioScale = 0.1 * 3.0303030303;

struct SlitFit {
    LineFit Line;
    int Kept = 0;
};

// Each of the 10 passes refits using only the records within twice the previous pass's rms
// residual of the previous line; there is no early stop when the set settles.
SlitFit FitSlit(const std::vector<LampMeasurement>& records, int slit) {
    SlitFit fit;
    fit.Line.rmsResidual = kStartRms;
    // x and y are 1-based for FitLine, so index 0 is unused and the buffers have one extra slot.
    std::vector<double> x(records.size() + 1);
    std::vector<double> y(records.size() + 1);
    for (int pass = 1; pass <= kPasses; ++pass) {
        const double limit = kKeptRmsMultiple * fit.Line.rmsResidual;
        int kept = 0;
        for (const LampMeasurement& record : records) {
            const double rate = record.CountRate[static_cast<std::size_t>(slit)];
            // Non-positive rates are skipped because their logarithm is undefined.
            if (rate <= 0) continue;
            const double f = 10000 * std::log10(rate);
            if (std::fabs(fit.Line.slope * record.Temperature + fit.Line.intercept - f) > limit) continue;
            ++kept;
            x[static_cast<std::size_t>(kept)] = record.Temperature;
            y[static_cast<std::size_t>(kept)] = f;
        }
        FitLine(x, y, kept, fit.Line);
        fit.Kept = kept;
    }
    return fit;
}

}  // namespace

LampTemperatureResult FitLampTemperatureCoefficients(const std::vector<LampMeasurement>& records) {
    LampTemperatureResult result;
    result.Records = static_cast<int>(records.size());
    for (const LampMeasurement& record : records) {
        if (record.Temperature < result.LowestTemperature) result.LowestTemperature = record.Temperature;
        if (record.Temperature > result.HighestTemperature) result.HighestTemperature = record.Temperature;
    }
    for (int slit = 2; slit <= 6; ++slit) {
        const SlitFit fit = FitSlit(records, slit);
        // The coefficient is the negated slope of 10000 log10(rate) against temperature.
        result.TC[slit] = -fit.Line.slope;
        result.TCError[slit] = fit.Line.slopeError;
        result.RSquared[slit] = fit.Line.rSquared;
        // PointsUsed comes from the slit-6 fit only; the other slits may keep different counts.
        if (slit == 6) result.PointsUsed = fit.Kept;
    }
    return result;
}

double EffectOnOzoneRatio(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                          const std::array<double, 8>& ozoneWeight) {
    double effect = 0;
    // Sums the change of each slit's coefficient, weighted by that slit's ozone weight (indices
    // 2..6).
    for (int k = 2; k <= 6; ++k) effect += (result.TC[k] - oldTC[k]) * ozoneWeight[k];
    return effect * kDoubleRatioScale;
}

std::string FormatLampTemperatureReport(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                                        const std::array<double, 8>& ozoneWeight) {
    std::string text = "------------------------------------------------------\n";
    text += StringPrintf(
        "\n%d points (of %d) ( %.0fC -> %.0fC )\nFormat: temperature coefficients, standard deviation, "
        "(TC normalized to 0 for slit 1).\n",
        result.PointsUsed, result.Records, result.LowestTemperature, result.HighestTemperature);
    for (int k = 2; k <= 6; ++k) {
        // Slit index k is printed as k - 1, and the last column is the coefficient relative to
        // slit index 2, printed as slit 1.
        text += StringPrintf("slit %d: %9.5f %+9.5f/%6.4f  (%9.5f)\n", k - 1, result.TC[k], result.TCError[k],
                             result.RSquared[k], result.TC[k] - result.TC[2]);
    }
    const double effect = EffectOnOzoneRatio(result, oldTC, ozoneWeight);
    text += StringPrintf("\nThe effect of new TC vs old TC on R6=%.1f DU per degree per unit airmass\n", effect);
    text += StringPrintf("For example,\n at 20C and m2=2, the effect is the above value times 20 and divided by 2 = %.0f DU\n",
                         effect * 20 / 2);
    return text;
}

// For example, instrument 33 gives "sl-tc.033".
std::string LampTemperatureReportName(int instrument) { return StringPrintf("sl-tc.%03d", instrument); }

void WriteLampTemperatureReport(const LampTemperatureResult& result, const std::array<double, 7>& oldTC,
                                const std::array<double, 8>& ozoneWeight, int instrument,
                                const std::string& directory) {
    // The report is appended, not replaced, and the directory is joined to the name as given.
    AppendInOneWrite(directory + LampTemperatureReportName(instrument),
                     FormatLampTemperatureReport(result, oldTC, ozoneWeight));
}

}  // namespace quorvane
