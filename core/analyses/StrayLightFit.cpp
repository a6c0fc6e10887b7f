// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/StrayLightFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "common/TextFormat.h"
#include "evaluation/StrayLightCorrection.h"

namespace quorvane {

namespace {

// Slant ozone is divided by this before the exponent is applied: 1500 DU becomes 1.5.
constexpr double kDobsonPerSlantUnit = 1000;
constexpr double kRejectionStds = 3;
// At most this many fit-and-reject rounds; a round whose rejection changes nothing ends the loop
// earlier.
constexpr int kMaxPasses = 20;
// The exponent is searched over this range, first coarsely, then around the best coarse value.
constexpr double kLowestExponent = 0.2;
constexpr double kHighestExponent = 12;
constexpr double kCoarseStep = 0.05;
constexpr double kFineStep = 0.001;
// A, B and C: a fit needs more bins than this.
constexpr int kParameters = 3;

// An infinite squared error marks no fit, so any finite fit beats a default Curve.
struct Curve {
    StrayLightModel Model{};
    double SquaredError = std::numeric_limits<double>::infinity();
};

// Takes a copy so nth_element may reorder it; empty gives 0. For an even count, the middle element
// is averaged with the largest of the lower half: {4, 1, 3, 2} gives (3 + 2) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

double ModelValue(const StrayLightModel& model, double slantOzone) {
    return model.C + model.A * std::pow(slantOzone / kDobsonPerSlantUnit, model.B);
}

// The bins of slant ozone over the accepted pairs: mean slant ozone, median residual.
std::vector<StrayLightBin> BinsOf(const std::vector<StrayLightPair>& pairs, const std::vector<bool>& accepted,
                                  const StrayLightFitOptions& options) {
    // Pairs are keyed by floor(slant / BinWidth), so with a width of 100 a slant of 250 falls in
    // bin 2. The map yields bins in ascending slant, and bins with fewer than MinBinPairs pairs
    // are dropped.
    std::map<long, std::vector<std::size_t>> members;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (accepted[k]) members[std::lround(std::floor(pairs[k].SlantOzone / options.BinWidth))].push_back(k);
    }
    std::vector<StrayLightBin> bins;
    for (const auto& [index, inBin] : members) {
        if (static_cast<int>(inBin.size()) < options.MinBinPairs) continue;
        StrayLightBin bin;
        std::vector<double> residuals;
        for (const std::size_t k : inBin) {
            bin.SlantOzone += pairs[k].SlantOzone;
            residuals.push_back(pairs[k].Residual);
        }
        bin.Pairs = static_cast<int>(inBin.size());
        bin.SlantOzone /= bin.Pairs;
        bin.Residual = Median(residuals);
        bins.push_back(bin);
    }
    return bins;
}

// C and A by least squares for one exponent.
Curve FitWithExponent(const std::vector<StrayLightBin>& bins, double exponent) {
    // Each bin weighs the same: the residual is fitted as C + A x, with x the scaled slant ozone
    // raised to the exponent.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const StrayLightBin& bin : bins) {
        const double x = std::pow(bin.SlantOzone / kDobsonPerSlantUnit, exponent);
        n += 1;
        sx += x;
        sy += bin.Residual;
        sxx += x * x;
        sxy += x * bin.Residual;
    }
    Curve curve;
    const double det = n * sxx - sx * sx;
    // A determinant that is tiny against n times sxx, as when all bins share one x, or one that is
    // NaN, leaves the curve unfitted.
    if (!(std::fabs(det) > 1e-12 * n * sxx)) return curve;
    curve.Model.A = (n * sxy - sx * sy) / det;
    curve.Model.C = (sy - curve.Model.A * sx) / n;
    curve.Model.B = exponent;
    curve.SquaredError = 0;
    for (const StrayLightBin& bin : bins) {
        const double miss = bin.Residual - ModelValue(curve.Model, bin.SlantOzone);
        curve.SquaredError += miss * miss;
    }
    return curve;
}

Curve BestOver(const std::vector<StrayLightBin>& bins, double lowest, double highest, double step, Curve best) {
    // The coarse search spans (12 - 0.2) / 0.05 = 236 steps, so 237 exponents. Only a strictly
    // smaller error replaces best, so ties keep the earlier curve.
    const int steps = static_cast<int>(std::lround((highest - lowest) / step));
    for (int k = 0; k <= steps; ++k) {
        const Curve curve = FitWithExponent(bins, lowest + k * step);
        if (curve.SquaredError < best.SquaredError) best = curve;
    }
    return best;
}

Curve FitCurve(const std::vector<StrayLightBin>& bins) {
    const Curve coarse = BestOver(bins, kLowestExponent, kHighestExponent, kCoarseStep, Curve{});
    if (!std::isfinite(coarse.SquaredError)) return coarse;
    // The fine search covers the coarse best plus or minus one coarse step, clipped to the range:
    // at most 101 exponents. It starts from the coarse curve, so it cannot do worse.
    return BestOver(bins, std::max(kLowestExponent, coarse.Model.B - kCoarseStep),
                    std::min(kHighestExponent, coarse.Model.B + kCoarseStep), kFineStep, coarse);
}

int LargeSlantPairs(const std::vector<StrayLightPair>& pairs, const std::vector<bool>& accepted, double limit) {
    int count = 0;
    for (std::size_t k = 0; k < pairs.size(); ++k) count += accepted[k] && pairs[k].SlantOzone > limit;
    return count;
}

// Accepts the pairs within three standard deviations of the curve; true when that changed anything.
bool RejectOutliers(const std::vector<StrayLightPair>& pairs, const StrayLightModel& model, std::vector<bool>& accepted) {
    double sum = 0, sumOfSquares = 0;
    int n = 0;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (!accepted[k]) continue;
        const double miss = pairs[k].Residual - ModelValue(model, pairs[k].SlantOzone);
        sum += miss;
        sumOfSquares += miss * miss;
        ++n;
    }
    if (n < 2) return false;
    const double mean = sum / n;
    const double std = std::sqrt(std::max(0.0, (sumOfSquares - sum * sum / n) / (n - 1)));
    bool changed = false;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const double miss = pairs[k].Residual - ModelValue(model, pairs[k].SlantOzone);
        const bool keep = std::fabs(miss - mean) <= kRejectionStds * std;
        changed = changed || keep != accepted[k];
        accepted[k] = keep;
    }
    return changed;
}

std::string TooFewPairs(int count, double limit) {
    return StringPrintf("only %d pairs above %.0f DU", count, limit);
}

}  // namespace

StrayLightFitResult FitStrayLight(const std::vector<StrayLightPair>& pairs, const StrayLightFitOptions& options) {
    StrayLightFitResult result;
    result.Pairs = static_cast<int>(pairs.size());
    std::vector<bool> accepted(pairs.size());
    // Only pairs with positive slant ozone start accepted.
    for (std::size_t k = 0; k < pairs.size(); ++k) accepted[k] = pairs[k].SlantOzone > 0;

    Curve curve;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        result.LargeSlantPairs = LargeSlantPairs(pairs, accepted, options.LargeSlantOzone);
        // Too few accepted pairs above the large-slant limit ends the fit with no model.
        if (result.LargeSlantPairs < options.MinLargeSlantPairs) {
            result.NoFitReason = TooFewPairs(result.LargeSlantPairs, options.LargeSlantOzone);
            return result;
        }
        result.Bins = BinsOf(pairs, accepted, options);
        // With three or fewer usable bins, the three parameters cannot be fitted.
        if (static_cast<int>(result.Bins.size()) <= kParameters) {
            result.NoFitReason = StringPrintf("only %zu bins of %.0f DU slant ozone with %d pairs or more",
                                              result.Bins.size(), options.BinWidth, options.MinBinPairs);
            return result;
        }
        curve = FitCurve(result.Bins);
        // The loop refits after each rejection that changed the accepted set, and stops on an
        // unfitted curve or a rejection that changed nothing.
        if (!std::isfinite(curve.SquaredError) || !RejectOutliers(pairs, curve.Model, accepted)) break;
    }
    // The counts reflect the acceptance after the last rejection.
    result.PairsUsed = static_cast<int>(std::count(accepted.begin(), accepted.end(), true));
    result.LargeSlantPairs = LargeSlantPairs(pairs, accepted, options.LargeSlantOzone);
    // A model is kept only when A is negative, so the curve falls as slant ozone grows.
    if (!std::isfinite(curve.SquaredError) || !(curve.Model.A < 0)) {
        result.NoFitReason = "the ozone double ratio does not fall short as the slant column grows";
        return result;
    }
    result.Model = curve.Model;
    result.Fitted = true;
    return result;
}

std::vector<StrayLightAgreementPoint> StrayLightAgreement(const std::vector<StrayLightPair>& pairs,
                                                          const StrayLightModel& model) {
    std::vector<StrayLightAgreementPoint> points;
    points.reserve(pairs.size());
    for (const StrayLightPair& pair : pairs) {
        // Pairs without a positive reference ozone, NaN included, give no point.
        if (!(pair.ReferenceOzone > 0)) continue;
        const double corrected = StrayLightCorrectedOzone(model, pair.Ozone, pair.Mu, pair.A1);
        // Both differences are percent of the reference: ozone 303 against 300 gives 1.
        points.push_back({pair.SlantOzone, (pair.Ozone - pair.ReferenceOzone) / pair.ReferenceOzone * 100,
                          (corrected - pair.ReferenceOzone) / pair.ReferenceOzone * 100});
    }
    return points;
}

double MedianAgreement(const std::vector<StrayLightAgreementPoint>& points, double lowest, double highest,
                       bool afterCorrection) {
    std::vector<double> values;
    for (const StrayLightAgreementPoint& point : points) {
        // The range is half-open, and an empty range gives the 0 of Median.
        if (point.SlantOzone >= lowest && point.SlantOzone < highest)
            values.push_back(afterCorrection ? point.After : point.Before);
    }
    return Median(std::move(values));
}

}  // namespace quorvane
