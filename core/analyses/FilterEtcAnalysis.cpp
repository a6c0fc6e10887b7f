// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/FilterEtcAnalysis.h"

#include <cmath>

#include <newmat/newmat.h>
#include <newmat/newmatap.h>

namespace quorvane {

namespace {

// Each record yields five equations, one per group, i.e. per slit 2..6 value.
constexpr int kGroups = 5;
constexpr double kOutlierStds = 2;
// Singular values below this share of the largest belong to unknowns the equations do not
// determine; they are left out of the inverse (the offsets of groups 1 and 2 never occur).
constexpr double kSingularShare = 1e-10;

// Maps each filter number to its column index among the filters in use.
struct FilterColumns {
    std::array<int, DayLangleyResults::kFilterCount> IndexOf{};  // -1 when not in use
    std::vector<int> InUse;                                     // ascending
};

// For example, records with filters 3 and 1 give InUse {1, 3}, IndexOf[1] = 0 and IndexOf[3] = 1,
// and -1 for every other filter; filter numbers outside 0..kFilterCount-1 are ignored.
FilterColumns FiltersInUse(const std::vector<FilterEtcRecord>& records) {
    FilterColumns columns;
    std::array<bool, DayLangleyResults::kFilterCount> used{};
    for (const FilterEtcRecord& r : records) {
        if (r.Filter >= 0 && r.Filter < DayLangleyResults::kFilterCount) used[static_cast<std::size_t>(r.Filter)] = true;
    }
    columns.IndexOf.fill(-1);
    for (int f = 0; f < DayLangleyResults::kFilterCount; ++f) {
        if (!used[static_cast<std::size_t>(f)]) continue;
        columns.IndexOf[static_cast<std::size_t>(f)] = static_cast<int>(columns.InUse.size());
        columns.InUse.push_back(f);
    }
    return columns;
}

// The equations of every record, one per group; columns and rows are 1-based as in newmat.
class FilterEquations {
public:
    // m_ is the number of filters in use plus one: per group, one Rayleigh column followed by one
    // offset column per filter. With two filters, m_ = 3 and there are 15 unknowns, with five rows
    // per record.
    FilterEquations(const std::vector<FilterEtcRecord>& records, const FilterColumns& filters, double b1, double b2)
        : m_(static_cast<int>(filters.InUse.size()) + 1),
          a_(static_cast<int>(records.size()) * kGroups, kGroups * m_),
          b_(static_cast<int>(records.size()) * kGroups) {
        a_ = 0.0;
        b_ = 0.0;
        int row = 0;
        for (const FilterEtcRecord& r : records) {
            const int k = filters.IndexOf[static_cast<std::size_t>(r.Filter)];
            for (int g = 1; g <= kGroups; ++g) AddEquation(++row, g, k, r, b1, b2);
        }
    }

    NEWMAT::Matrix& A() { return a_; }
    NEWMAT::ColumnVector& B() { return b_; }
    // Group g's block of columns starts at (g-1) m_ + 1, the Rayleigh column, and the filter
    // offsets follow from there; with m_ = 3, group 4 and filter index 1, this gives 9 + 2 + 1 =
    // 12.
    int Offset(int group, int filterIndex) const { return (group - 1) * m_ + 2 + filterIndex; }

private:
    void AddEquation(int row, int g, int k, const FilterEtcRecord& r, double b1, double b2) {
        a_(row, (g - 1) * m_ + 1) = r.RayleighAirMass;
        const double value = r.Values[static_cast<std::size_t>(g)];
        // Groups 1 and 2 are written as fixed combinations of the group 3..5 offsets, with the
        // truncated SO2 or ozone ETC added to the right side, so their own offset columns stay
        // zero; groups 3..5 each use their own offset with weight 1.
        if (g == 1) {
            a_(row, Offset(4, k)) = 4.2;
            a_(row, Offset(5, k)) = -3.2;
            b_(row) = b2 + value;
        } else if (g == 2) {
            a_(row, Offset(3, k)) = 0.5;
            a_(row, Offset(4, k)) = 2.2;
            a_(row, Offset(5, k)) = -1.7;
            b_(row) = b1 + value;
        } else {
            a_(row, Offset(g, k)) = 1;
            b_(row) = value;
        }
    }

    int m_;
    NEWMAT::Matrix a_;
    NEWMAT::ColumnVector b_;
};

// Least squares x = V D^-1 U^T b, undetermined directions left at 0.
NEWMAT::ColumnVector Solve(const NEWMAT::Matrix& a, const NEWMAT::ColumnVector& b) {
    NEWMAT::DiagonalMatrix d;
    NEWMAT::Matrix u;
    NEWMAT::Matrix v;
    NEWMAT::SVD(a, d, u, v);
    const double largest = d.MaximumAbsoluteValue();
    NEWMAT::DiagonalMatrix inverse(d.Nrows());
    // Directions with a zeroed singular value get no component in x, so the offset columns of
    // groups 1 and 2, which no equation touches, come out as 0.
    for (int i = 1; i <= d.Nrows(); ++i) inverse(i) = std::fabs(d(i)) > kSingularShare * largest ? 1 / d(i) : 0.0;
    NEWMAT::ColumnVector x = v * inverse * u.t() * b;
    return x;
}

// Sets the equations whose residual is at least twice the residuals' standard deviation to 0.
void RemoveOutliers(NEWMAT::Matrix& a, NEWMAT::ColumnVector& b, const NEWMAT::ColumnVector& x) {
    // The residuals run over every row; rows zeroed by this function add a residual of 0.
    const NEWMAT::ColumnVector e = b - a * x;
    const int n = e.Nrows();
    double sum = 0;
    double sumOfSquares = 0;
    for (int i = 1; i <= n; ++i) {
        sum += e(i);
        sumOfSquares += e(i) * e(i);
    }
    // This is the population variance (dividing by n), not the sample variance.
    const double variance = sumOfSquares / n - (sum / n) * (sum / n);
    const double s = variance > 0 ? std::sqrt(variance) : 0;
    if (s == 0) return;  // an exact solution has no outliers
    for (int i = 1; i <= n; ++i) {
        // Rows with |e| >= 2 s are zeroed rather than removed, so the matrix keeps its shape and
        // those rows weigh nothing in the next solve.
        if (std::fabs(e(i)) < kOutlierStds * s) continue;
        a.Row(i) = 0.0;
        b(i) = 0;
    }
}

// Every filter is set to -1, including filters not in use.
void Fail(FilterEtcValues& result) {
    for (auto& filter : result) filter.fill(-1);
}

}  // namespace

bool FilterEtcAnalysis(const std::vector<FilterEtcRecord>& records, double b1, double b2, FilterEtcValues& result) {
    // Truncation is toward zero, e.g. 1650.7 becomes 1650.
    const double ozoneEtc = std::trunc(b1);
    const double so2Etc = std::trunc(b2);
    const FilterColumns filters = FiltersInUse(records);
    std::vector<FilterEtcRecord> usable;
    for (const FilterEtcRecord& r : records) {
        // Records with an out-of-range filter are dropped here as well, matching FiltersInUse, so
        // each remaining record has a valid column index.
        if (r.Filter >= 0 && r.Filter < DayLangleyResults::kFilterCount) usable.push_back(r);
    }
    const int unknowns = kGroups * (static_cast<int>(filters.InUse.size()) + 1);
    // With one filter in use there are 10 unknowns, so at least two records (10 equations) are
    // needed.
    if (usable.empty() || static_cast<int>(usable.size()) * kGroups < unknowns) {
        Fail(result);
        return false;
    }
    try {
        FilterEquations equations(usable, filters, ozoneEtc, so2Etc);
        NEWMAT::ColumnVector x = Solve(equations.A(), equations.B());
        // There is a single outlier pass, after which the reduced system is solved again.
        RemoveOutliers(equations.A(), equations.B(), x);
        x = Solve(equations.A(), equations.B());
        for (std::size_t k = 0; k < filters.InUse.size(); ++k) {
            const int index = static_cast<int>(k);
            const double o3 = x(equations.Offset(3, index));
            const double o4 = x(equations.Offset(4, index));
            const double o5 = x(equations.Offset(5, index));
            if (!std::isfinite(o3) || !std::isfinite(o4) || !std::isfinite(o5)) {
                Fail(result);
                return false;
            }
            auto& values = result[static_cast<std::size_t>(filters.InUse[k])];
            // The first two values rebuild the group 1 and 2 combinations minus their ETCs; for
            // example, o3 = 10, o4 = 20 and o5 = 30 give an SO2 result of 84 - 96 - so2Etc.
            values = {4.2 * o4 - 3.2 * o5 - so2Etc, 0.5 * o3 + 2.2 * o4 - 1.7 * o5 - ozoneEtc, o3, o4, o5};
        }
        return true;
    } catch (const NEWMAT::BaseException&) {
        Fail(result);
        return false;
    } catch (const std::exception&) {
        Fail(result);
        return false;
    }
}

}  // namespace quorvane
