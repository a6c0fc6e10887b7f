// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting noise: the scatter of photon counts around their expected value, as a multiple of
// the Poisson scatter sqrt(expected). Level 0 rounds the expected value; the same seed always
// gives the same counts.
#include <random>

namespace quorvane {

class CountNoise {
public:
    CountNoise(double level, unsigned long long seed) : level_(level), engine_(seed) {}

    // One count for `expected` counts (never negative).
    int Draw(double expected);

private:
    double level_;
    std::mt19937_64 engine_;
    std::normal_distribution<double> gauss_{0.0, 1.0};
};

}  // namespace quorvane
