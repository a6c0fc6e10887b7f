// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Earth-Sun distance correction of extraterrestrial constants.

namespace quorvane {

// 10000 x log10 of the squared ratio of the mean to the actual Earth-Sun distance on the given
// day of the year (the day number used as an angle in degrees), in the units of log count rates.
double EarthSunTerm(int dayNumber);

}  // namespace quorvane
