// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/NumericUtils.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace quorvane {

namespace {

// Throws when a 1-based series of n values does not fit in `series`.
void RequireSeriesLength(std::size_t size, int n, const char* routine) {
    // n + 1 elements are needed because element 0 is unused. A span of 5 takes n up to 4, and n <=
    // 0 never throws.
    if (n > 0 && static_cast<std::size_t>(n) >= size) {
        throw std::out_of_range(std::string(routine) + ": series holds " + std::to_string(size) +
                                " elements, too few for " + std::to_string(n) + " values");
    }
}

struct SeriesSums {
    double sum = 0.0;
    double sumOfSquares = 0.0;
};

// Overflow or a NaN makes both sums 0, so MeanAndStd then returns mean 0 and deviation 0.
SeriesSums SumWithSquares(std::span<const double> values, int n) {
    SeriesSums sums;
    for (int i = 1; i <= n; ++i) {
        sums.sum += values[i];
        sums.sumOfSquares += values[i] * values[i];
    }
    if (!std::isfinite(sums.sum) || !std::isfinite(sums.sumOfSquares)) {
        return {};
    }
    return sums;
}

}  // namespace

MeanStd MeanAndStd(std::span<const double> values, int n) {
    RequireSeriesLength(values.size(), n, "MeanAndStd");
    if (n < 1) {
        return {};
    }
    if (n == 1) {
        // A single value has no spread, and this also avoids dividing by n - 1 = 0.
        return {values[1], 0.0};
    }
    const SeriesSums sums = SumWithSquares(values, n);
    MeanStd result;
    result.mean = sums.sum / n;
    // n·Σv² − (Σv)² equals n(n−1)·s². For 1, 2, 3 it is 3·14 − 36 = 6, and s = √(6/3/2) = 1.
    const double spread = n * sums.sumOfSquares - sums.sum * sums.sum;
    // Rounding can push the spread to 0 or below for equal values, and the deviation then stays 0.
    if (spread > 0.0 && std::isfinite(spread)) {
        result.std = std::sqrt(spread / n / (n - 1));
    }
    return result;
}

double HarmonicMean(std::span<const double> values, int n) {
    RequireSeriesLength(values.size(), n, "HarmonicMean");
    if (n <= 0) {
        return 0.0;
    }
    double sumOfReciprocals = 0.0;
    for (int i = 1; i <= n; ++i) {
        // For 2, 0, 4 the result is 3 / (0.5 + 0.25) = 4.
        if (values[i] != 0.0) {
            sumOfReciprocals += 1.0 / values[i];
        }
    }
    if (sumOfReciprocals == 0.0) {
        return 0.0;  // every value was 0 (or the reciprocals cancel): no meaningful mean
    }
    return n / sumOfReciprocals;
}

void FitLine(std::span<const double> x, std::span<const double> y, int n, LineFit& fit) {
    RequireSeriesLength(x.size(), n, "FitLine");
    RequireSeriesLength(y.size(), n, "FitLine");
    int used = 0;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == kMissingValue) {
            continue;
        }
        ++used;
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
        syy += y[i] * y[i];
    }
    if (used < 3) {
        fit.rSquared = 0.0;
        return;
    }
    const double m = used;
    const double cxx = sxx - sx * sx / m;
    const double cyy = syy - sy * sy / m;
    const double cxy = sxy - sx * sy / m;
    // r² comes from the centred sums. cxx·cyy is 0 when x or y has no spread among the used
    // points.
    fit.rSquared = (cxx * cyy != 0.0) ? cxy * cxy / (cxx * cyy) : -1.0;

    // den = −m·cxx, which is 0 only when all used x are equal. Slope and intercept then fall back
    // to 0.
    const double den = sx * sx - m * sxx;
    if (den != 0.0) {
        fit.slope = (sx * sy - m * sxy) / den;
        fit.intercept = (sy - fit.slope * sx) / m;
    } else {
        fit.slope = 0.0;
        fit.intercept = 0.0;
    }

    const double meanX = sx / m;
    const double meanY = sy / m;
    double squaredResiduals = 0.0, a = 0.0, b = 0.0, c = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == kMissingValue) {
            continue;
        }
        const double residual = fit.slope * x[i] + fit.intercept - y[i];
        squaredResiduals += residual * residual;
        a += (x[i] - meanX) * (y[i] - meanY);
        b += (x[i] - meanX) * (x[i] - meanX);
        c += (y[i] - meanY) * (y[i] - meanY);
    }
    fit.rmsResidual = std::sqrt(squaredResiduals / m);
    // Σ(y−ȳ)² − slope·Σ(x−x̄)(y−ȳ) is the residual sum of squares. Its root over m, divided by
    // √Σ(x−x̄)², gives the slope error, and divided by √m gives the intercept error.
    const double unexplained = c - fit.slope * a;
    const double v = unexplained > 0.0 ? std::sqrt(unexplained / m) : 0.0;
    if (b > 0.0) {
        fit.slopeError = v / std::sqrt(b);
        fit.interceptError = v / std::sqrt(m);
    } else {
        fit.slopeError = 0.0;
        fit.interceptError = 0.0;
    }
}

int RejectOutliers(std::span<double> x, std::span<const double> y, int n, double slope,
                   double intercept, double limit) {
    RequireSeriesLength(x.size(), n, "RejectOutliers");
    RequireSeriesLength(y.size(), n, "RejectOutliers");
    int rejected = 0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == 0.0) {
            continue;
        }
        // Changing x in place lets a following FitLine over the same arrays skip the marked
        // points.
        if (std::fabs(y[i] - (slope * x[i] + intercept)) >= limit) {
            x[i] = kMissingValue;
            ++rejected;
        }
    }
    return rejected;
}

std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int first,
                                  int last, int k) {
    // Rows and columns run 1..k in a 12x12 array, so k above 11 would not fit.
    if (k < 1 || k > kMaxPolynomialCoefficients) {
        throw std::invalid_argument("FitPolynomial: " + std::to_string(k) +
                                    " coefficients requested, 1 to 11 possible");
    }
    // An empty range (last < first) passes and leaves all sums 0. Each pivot then becomes 0.0001
    // and every coefficient comes out 0.
    if (last >= first && (first < 0 || static_cast<std::size_t>(last) >= x.size() ||
                          static_cast<std::size_t>(last) >= y.size())) {
        throw std::out_of_range("FitPolynomial: points " + std::to_string(first) + " to " +
                                std::to_string(last) + " lie outside the series");
    }
    constexpr int kSize = kMaxPolynomialCoefficients + 1;
    std::array<std::array<double, kSize>, kSize> matrix{};
    std::array<double, kSize> rightSide{};

    // Normal equations.
    for (int i = first; i <= last; ++i) {
        if (x[i] == 0.0) {
            continue;
        }
        for (int row = 1; row <= k; ++row) {
            // Entry (row, column) accumulates x^(row+column−2), the power sums of the normal
            // equations.
            const double rowPower = std::pow(x[i], row - 1);
            for (int column = 1; column <= k; ++column) {
                matrix[row][column] += std::pow(x[i], column - 1) * rowPower;
            }
            rightSide[row] += rowPower * y[i];
        }
    }

    // Forward elimination without pivoting.
    for (int pivot = 1; pivot <= k; ++pivot) {
        // A zero pivot is set to 0.0001 before dividing, so the division never divides by zero.
        if (matrix[pivot][pivot] == 0.0) {
            matrix[pivot][pivot] = 0.0001;
        }
        const double divisor = matrix[pivot][pivot];
        // Each pivot row is scaled so its diagonal becomes 1, then subtracted from the rows below.
        rightSide[pivot] /= divisor;
        for (int column = pivot; column <= k; ++column) {
            matrix[pivot][column] /= divisor;
        }
        for (int row = pivot + 1; row <= k; ++row) {
            const double factor = matrix[row][pivot];
            for (int column = pivot; column <= k; ++column) {
                matrix[row][column] -= factor * matrix[pivot][column];
            }
            rightSide[row] -= factor * rightSide[pivot];
        }
    }

    // Back substitution (the diagonal is 1 after the elimination).
    std::vector<double> coefficients(k + 1, 0.0);
    for (int row = k; row >= 1; --row) {
        // Solves from the last row up, using the coefficients already found for higher columns.
        double value = rightSide[row];
        for (int column = row + 1; column <= k; ++column) {
            value -= matrix[row][column] * coefficients[column];
        }
        coefficients[row] = value;
    }
    return coefficients;
}

double RayleighOpticalDepth(double wavelength, double pressure, double temperature) {
    // Converts Angstrom to micrometres: 3200 Å is 0.32 µm.
    const double micrometres = wavelength * 0.0001;
    if (micrometres == 0.0) {
        return 0.0;
    }
    const double exponent = 3.6772 + 0.389 * micrometres + 0.09426 / micrometres;
    const double tau = 0.008659 * std::pow(micrometres, -exponent);
    // Divides by ln 10 and multiplies by 10000 to give log units, then scales by pressure over
    // 1013.25 hPa and by 288.15 K over temperature.
    return tau / std::log(10.0) * 10000.0 * pressure / 1013.25 * 288.15 / temperature;
}

}  // namespace quorvane
