// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Averaging a cross-section table over the band of one slit.
#include <optional>

namespace quorvane {

class CrossSectionTable;

// Number density of a gas at standard temperature and pressure (molecules per cm^3): turns a cross
// section into absorption per atm-cm.
inline constexpr double kLoschmidt = 2.686754e19;

// The table averaged over a trapezoidal slit centred at `centre` with half-width `halfWidth`
// (angstrom), as base-10 absorption per atm-cm. Rows below the window are passed over; the weight
// rises linearly from the window's lower edge to 0.87 at centre - 0.13 h, stays there up to
// centre + 0.13 h and falls linearly to the upper edge; the first row at or past the upper edge
// ends the walk (so does the end of the table). Works on any ascending grid. Nothing when no row
// carries weight (the window lies outside the table or the half-width is not positive).
std::optional<double> SlitAverage(const CrossSectionTable& table, double centre, double halfWidth);

}  // namespace quorvane
