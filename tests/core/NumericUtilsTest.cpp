// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "evaluation/NumericUtils.h"

namespace quorvane {
namespace {

// Builds a 1-based series: element 0 is a filler that must never be read.
std::vector<double> Series(std::initializer_list<double> values) {
    // The 123456.0 filler sits at index 0. Any function that read index 0 would get results far
    // from the expected values.
    std::vector<double> series{123456.0};
    series.insert(series.end(), values);
    return series;
}

// Count gives the number of real values, which is the series size minus the filler.
int Count(const std::vector<double>& series) { return static_cast<int>(series.size()) - 1; }

struct MeanStdCase {
    const char* name;
    std::vector<double> series;
    int n;
    double mean;
    double std;
};

// A count of zero or less gives mean 0 and std 0. So does a sum that overflows (two doubles at
// max) or a NaN value. Values past the count are ignored, so the 1000.0 does not change 2.0 and
// 1.0.
TEST(MeanAndStd, KnownSeriesAndDegenerateCounts) {
    const double huge = std::numeric_limits<double>::max();
    const std::vector<MeanStdCase> cases = {
        {"one value", Series({5.0}), 1, 5.0, 0.0},
        {"two equal values", Series({7.5, 7.5}), 2, 7.5, 0.0},
        {"one two three", Series({1.0, 2.0, 3.0}), 3, 2.0, 1.0},
        {"only the first n values count", Series({1.0, 2.0, 3.0, 1000.0}), 3, 2.0, 1.0},
        {"zero values", Series({4.0}), 0, 0.0, 0.0},
        {"negative count", Series({4.0}), -2, 0.0, 0.0},
        {"overflowing sum counts as zero", Series({huge, huge}), 2, 0.0, 0.0},
        {"not a number counts as zero", Series({1.0, std::nan("")}), 2, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeanStd result = MeanAndStd(c.series, c.n);
        EXPECT_DOUBLE_EQ(result.mean, c.mean);
        EXPECT_NEAR(result.std, c.std, 1e-12);
    }
}

// The deviations from 5 are -3, -1, -1, -1, 0, 0, 2 and 4. Their squares sum to 32, which is
// divided by n - 1 = 7.
TEST(MeanAndStd, SampleStandardDeviation) {
    const auto series = Series({2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0});
    const MeanStd result = MeanAndStd(series, Count(series));
    EXPECT_DOUBLE_EQ(result.mean, 5.0);
    EXPECT_NEAR(result.std, std::sqrt(32.0 / 7.0), 1e-12);
}

// In "zero in the middle", the reciprocals 0.5 + 0.5 = 1 are divided into the count of 3, giving
// 3. In "plain", 1 + 0.5 + 0.25 = 1.75 gives 3/1.75. When every value is zero the result is 0.
TEST(HarmonicMean, ZerosAreSkippedButCounted) {
    struct Case {
        const char* name;
        std::vector<double> series;
        int n;
        double expected;
    };
    const std::vector<Case> cases = {
        {"zero in the middle", Series({2.0, 0.0, 2.0}), 3, 3.0},
        {"plain", Series({1.0, 2.0, 4.0}), 3, 3.0 / 1.75},
        {"no values", Series({}), 0, 0.0},
        {"all zero gives zero, not infinity", Series({0.0, 0.0}), 2, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(HarmonicMean(c.series, c.n), c.expected);
    }
}

// Points whose x is -999 are skipped, so the 1e9 never enters the sums. The four points left lie
// exactly on the line, so every error and the rms are zero.
TEST(FitLine, ExactLineWithSkippedPoints) {
    // y = 2x + 1, with one point carrying -999 and an absurd y that must not enter the fit.
    const auto x = Series({1.0, 2.0, -999.0, 3.0, 4.0});
    const auto y = Series({3.0, 5.0, 1e9, 7.0, 9.0});
    LineFit fit;
    FitLine(x, y, Count(x), fit);
    EXPECT_NEAR(fit.slope, 2.0, 1e-12);
    EXPECT_NEAR(fit.intercept, 1.0, 1e-12);
    EXPECT_NEAR(fit.rSquared, 1.0, 1e-12);
    EXPECT_NEAR(fit.rmsResidual, 0.0, 1e-9);
    EXPECT_NEAR(fit.slopeError, 0.0, 1e-9);
    EXPECT_NEAR(fit.interceptError, 0.0, 1e-9);
}

TEST(FitLine, StatisticsOfANoisyLine) {
    const auto x = Series({1.0, 2.0, 3.0});
    const auto y = Series({1.0, 3.0, 2.0});
    LineFit fit;
    FitLine(x, y, Count(x), fit);
    // Sx=6 Sy=6 Sxx=14 Sxy=13 Syy=14: slope 0.5, intercept 1, r^2 = 0.25.
    EXPECT_DOUBLE_EQ(fit.slope, 0.5);
    EXPECT_DOUBLE_EQ(fit.intercept, 1.0);
    EXPECT_DOUBLE_EQ(fit.rSquared, 0.25);
    // Residuals -0.5, 1, -0.5: rms sqrt(1.5/3); A=1, B=2, C=2, v = sqrt((2 - 0.5)/3).
    EXPECT_DOUBLE_EQ(fit.rmsResidual, std::sqrt(0.5));
    // The 2 is Sxx - Sx²/n = 14 - 36/3. The 3 under the intercept error is the point count.
    EXPECT_DOUBLE_EQ(fit.slopeError, std::sqrt(0.5) / std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(fit.interceptError, std::sqrt(0.5) / std::sqrt(3.0));
}

// The -999 points are skipped, which leaves two points at x = 1 and 2. This is below the three the
// fit needs.
TEST(FitLine, FewerThanThreeUsablePointsKeepsThePreviousFit) {
    const auto x = Series({1.0, -999.0, 2.0, -999.0});
    const auto y = Series({10.0, 0.0, 20.0, 0.0});
    // Each field starts with a distinct value, so the checks below show which fields are left
    // alone. Only rSquared is reset, to 0.
    LineFit fit{.slope = 7.0, .intercept = 8.0, .slopeError = 9.0, .interceptError = 10.0,
                .rmsResidual = 11.0, .rSquared = 0.9};
    FitLine(x, y, Count(x), fit);
    EXPECT_EQ(fit.slope, 7.0);
    EXPECT_EQ(fit.intercept, 8.0);
    EXPECT_EQ(fit.slopeError, 9.0);
    EXPECT_EQ(fit.interceptError, 10.0);
    EXPECT_EQ(fit.rmsResidual, 11.0);
    EXPECT_EQ(fit.rSquared, 0.0);
}

// All x are 4, so Sxx - Sx²/n = 48 - 144/3 = 0. Slope and intercept come out zero, and rSquared is
// -1 instead of a division by zero.
TEST(FitLine, SingleXValueGivesZeroLineAndNegativeRSquared) {
    const auto x = Series({4.0, 4.0, 4.0});
    const auto y = Series({1.0, 2.0, 3.0});
    LineFit fit{.slope = 5.0, .intercept = 5.0};
    FitLine(x, y, Count(x), fit);
    EXPECT_EQ(fit.slope, 0.0);
    EXPECT_EQ(fit.intercept, 0.0);
    EXPECT_EQ(fit.rSquared, -1.0);
    EXPECT_EQ(fit.slopeError, 0.0);
    EXPECT_EQ(fit.interceptError, 0.0);
}

// The series holds 3 values, but the count asks for 4.
TEST(FitLine, SeriesShorterThanCountIsRefused) {
    const auto x = Series({1.0, 2.0, 3.0});
    LineFit fit;
    EXPECT_THROW(FitLine(x, x, 4, fit), std::out_of_range);
}

TEST(RejectOutliers, MarksEveryPointAtOrBeyondTheLimitIncludingTheLast) {
    // Line y = x; residuals 0, 0.5, 1 (exactly the limit), 0 at x = 0 (never examined), 3.
    auto x = Series({1.0, 2.0, 3.0, 0.0, 5.0});
    const auto y = Series({1.0, 2.5, 4.0, 100.0, 8.0});
    // The arguments are slope 1, intercept 0 and limit 1. The residual at x = 3 is 4 - 3 = 1,
    // exactly the limit, and at x = 5 it is 8 - 5 = 3. Both are marked, so the count is 2.
    EXPECT_EQ(RejectOutliers(x, y, Count(x), 1.0, 0.0, 1.0), 2);
    // A marked point has its x replaced by -999. The x = 0 point keeps its x even though its
    // residual is about 100.
    EXPECT_EQ(x, Series({1.0, 2.0, -999.0, 0.0, -999.0}));
}

TEST(RejectOutliers, MarkedPointsAreCountedAgainAndRefitWithoutThem) {
    auto x = Series({1.0, 2.0, 3.0, 4.0, 5.0});
    const auto y = Series({1.0, 2.0, 30.0, 4.0, 5.0});
    LineFit fit;
    FitLine(x, y, Count(x), fit);
    // The first fit is pulled by the 30. With twice its rms as the limit, only point 3 is marked.
    // The refit on the other four points gives y = x exactly.
    EXPECT_EQ(RejectOutliers(x, y, Count(x), fit.slope, fit.intercept, 2 * fit.rmsResidual), 1);
    FitLine(x, y, Count(x), fit);
    EXPECT_NEAR(fit.slope, 1.0, 1e-12);
    EXPECT_NEAR(fit.intercept, 0.0, 1e-12);
    // The -999 point lies far off the new line and is counted once more.
    EXPECT_EQ(RejectOutliers(x, y, Count(x), fit.slope, fit.intercept, 1.0), 1);
}

// The six points other than x = 0 determine y = 1 + 2x + 3x². The result is 1-based: element 0 is
// unused, so three coefficients give size 4.
TEST(FitPolynomial, RecoversExactQuadraticAndIgnoresXZero) {
    std::vector<double> x{0.0}, y{0.0};
    for (double v : {-2.0, -1.0, 0.0, 0.5, 1.0, 2.0, 3.0}) {
        x.push_back(v);
        y.push_back(v == 0.0 ? 50.0 : 1.0 + 2.0 * v + 3.0 * v * v);  // the x = 0 point is wrong on purpose
    }
    const auto c = FitPolynomial(x, y, 1, Count(x), 3);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NEAR(c[1], 1.0, 1e-9);
    EXPECT_NEAR(c[2], 2.0, 1e-9);
    EXPECT_NEAR(c[3], 3.0, 1e-9);
}

TEST(FitPolynomial, UsesOnlyTheGivenRange) {
    // Points 1..3 lie on y = 4 - x; points 4..5 do not and lie outside the range.
    const auto x = Series({1.0, 2.0, 3.0, 4.0, 5.0});
    const auto y = Series({3.0, 2.0, 1.0, 90.0, -90.0});
    // The range 1..3 with two coefficients gives c[1] as the constant and c[2] as the slope.
    const auto c = FitPolynomial(x, y, 1, 3, 2);
    EXPECT_NEAR(c[1], 4.0, 1e-9);
    EXPECT_NEAR(c[2], -1.0, 1e-9);
}

TEST(FitPolynomial, ZeroPivotIsReplacedInsteadOfDividingByZero) {
    // No usable point: every pivot is 0 and becomes 0.0001; the solution is all zeros.
    const auto x = Series({0.0, 0.0});
    const auto y = Series({5.0, 6.0});
    const auto c = FitPolynomial(x, y, 1, 2, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(c[i], 0.0);
    }
}

// Twelve coefficients and zero coefficients are refused as invalid arguments, while 11 is
// accepted. A range end of 3 over a two-value series is out_of_range.
TEST(FitPolynomial, CoefficientCountIsLimited) {
    const auto x = Series({1.0, 2.0});
    EXPECT_THROW(FitPolynomial(x, x, 1, 2, 12), std::invalid_argument);
    EXPECT_THROW(FitPolynomial(x, x, 1, 2, 0), std::invalid_argument);
    EXPECT_THROW(FitPolynomial(x, x, 1, 3, 2), std::out_of_range);
    EXPECT_NO_THROW(FitPolynomial(x, x, 1, 2, 11));
}

TEST(RayleighOpticalDepth, LogUnitsScaledByPressureAndTemperature) {
    struct Case {
        double wavelength, pressure, temperature, expected;
    };
    // The 850 hPa case is the 1013.25 hPa case scaled by (850/1013.25)·(288.15/273.15) ≈ 0.88495:
    // 4002.0061 × 0.88495 ≈ 3541.58. A wavelength of 0 gives 0.
    const std::vector<Case> cases = {
        {3063.0, 1013.25, 288.15, 4832.2579},
        {3200.0, 1013.25, 288.15, 4002.0061},
        {3200.0, 850.0, 273.15, 3541.5834},
        {0.0, 1013.25, 288.15, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wavelength);
        EXPECT_NEAR(RayleighOpticalDepth(c.wavelength, c.pressure, c.temperature), c.expected, 1e-3);
    }
}

}  // namespace
}  // namespace quorvane
