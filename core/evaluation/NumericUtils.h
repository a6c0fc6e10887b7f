// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small numeric routines shared by the evaluation, the daily statistics, the calibration analyses
// and the sun-scan page.
//
// Series are 1-based like the record lists: element 0 of every array is unused and the values
// occupy elements 1..n. The spans passed in must therefore hold at least n + 1 elements; a shorter
// span is a programming error and throws std::out_of_range instead of reading past its end.
#include <span>
#include <vector>

namespace quorvane {

// Marks a point that the straight-line fit skips (the outlier marker writes it into x).
inline constexpr double kMissingValue = -999.0;

// The largest number of coefficients FitPolynomial solves for.
inline constexpr int kMaxPolynomialCoefficients = 11;

struct MeanStd {
    double mean = 0.0;
    double std = 0.0;  // sample standard deviation (n - 1 in the denominator)
};

// Mean and sample standard deviation of values[1..n]. n = 1 gives (value, 0), n < 1 gives (0, 0).
// A sum that overflows (or meets a non-finite value) is taken as 0.
MeanStd MeanAndStd(std::span<const double> values, int n);

// n divided by the sum of 1/v over the values of values[1..n] that are not exactly 0 (zeros still
// count in n). n = 0 gives 0; when every value is 0 the result is 0 as well.
double HarmonicMean(std::span<const double> values, int n);

struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
    double slopeError = 0.0;
    double interceptError = 0.0;
    double rmsResidual = 0.0;
    double rSquared = 0.0;  // -1 when x or y does not vary
};

// Least-squares line y = slope * x + intercept over the points of 1..n whose x is not -999.
// With fewer than 3 such points only fit.rSquared is written (as 0); every other member keeps
// what the caller had in it, so a caller can keep its previous fit.
void FitLine(std::span<const double> x, std::span<const double> y, int n, LineFit& fit);

// Marks every point of 1..n whose x is not exactly 0 and whose residual |y - (slope*x + intercept)|
// is at least `limit` by writing -999 into its x, and returns how many were marked. A point marked
// by an earlier call is examined and counted again.
int RejectOutliers(std::span<double> x, std::span<const double> y, int n, double slope,
                   double intercept, double limit);

// Least-squares polynomial y = c1 + c2 x + ... + ck x^(k-1) over the points first..last whose x is
// not exactly 0 (normal equations, Gaussian elimination without pivoting; a zero pivot is replaced
// by 0.0001). Returns k + 1 values: element 0 unused, c1..ck in elements 1..k.
// Throws std::invalid_argument when k is outside 1..11.
std::vector<double> FitPolynomial(std::span<const double> x, std::span<const double> y, int first,
                                  int last, int k);

// Rayleigh optical depth of air at `wavelength` (Angstrom) for `pressure` (hPa) and `temperature`
// (K), in log units (10000 x log10). A wavelength of 0 gives 0.
double RayleighOpticalDepth(double wavelength, double pressure, double temperature);

}  // namespace quorvane
