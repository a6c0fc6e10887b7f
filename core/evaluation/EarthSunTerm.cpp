// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/EarthSunTerm.h"

#include <cmath>

namespace quorvane {

double EarthSunTerm(int dayNumber) {
    // The day number is taken as an angle in degrees and converted to radians.
    const double b = dayNumber * 3.1415926 / 180;
    const double e = 1.00011 + 0.034221 * std::cos(b) + 0.00128 * std::sin(b) + 0.000719 * std::cos(2 * b) +
                     0.000077 * std::sin(2 * b);
    // Gives 10000·log10(1/e²), negative when e exceeds 1.
    return 10000 * std::log10((1 / e) * (1 / e));
}

}  // namespace quorvane
