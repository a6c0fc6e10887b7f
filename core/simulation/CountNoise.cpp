// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/CountNoise.h"

#include <cmath>

namespace quorvane {

int CountNoise::Draw(double expected) {
    // Returns without drawing, so the random sequence does not advance for non-positive
    // expectations.
    if (expected <= 0) return 0;
    double value = expected;
    // At level 1, an expectation of 10000 scatters by 100.
    if (level_ > 0) value += level_ * std::sqrt(expected) * gauss_(engine_);
    return value <= 0 ? 0 : static_cast<int>(std::lround(value));
}

}  // namespace quorvane
