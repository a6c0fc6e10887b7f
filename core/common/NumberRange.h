// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions of numbers read from files to integers: a damaged file can hold any number, and a
// number beyond the integer range must not become an integer by undefined behaviour.
#include <climits>
#include <cmath>

namespace quorvane {

// Truncates towards zero; a value that is no number gives 0, one beyond the int range the limit.
inline int TruncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace quorvane
