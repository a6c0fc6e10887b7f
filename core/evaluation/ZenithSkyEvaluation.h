// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zenith-sky ozone and SO2: the empirical quadratic in the air mass for ozone, the direct-sun SO2
// formula without its range tests.
namespace quorvane {

struct EffectiveEtc;
struct EvaluationConstants;
struct Scans;

// Ozone from the zenith-sky coefficients Z1..Z9 with the plain ozone ETC (neither interpolation, SL,
// filter-as-ETC nor ND corrections enter); SO2 with the plain SO2 ETC less the SL and
// filter-as-ETC correction of `etc`. Both cut to one decimal.
void ComputeZenithSkyOzoneSO2(Scans& record, const EvaluationConstants& in, const EffectiveEtc& etc);

// The zenith-sky ozone in tenths of a DU for a double ratio MS9, air mass mu, ozone ETC and the
// nine coefficients; a negative discriminant counts as 0, and a vanishing quadratic term (P3 = 0)
// gives 0.
double ZenithSkyOzoneTenths(double ms9, double mu, double ozoneEtc, const double* coefficients);

}  // namespace quorvane
