// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pairs the direct-sun measurements of two instruments that observed at nearly the same time.
#include <span>
#include <vector>

#include "common/DateTime.h"

namespace quorvane {

struct MeasurementPair {
    int Reference = 0;   // index into the reference's times
    int Instrument = 0;  // index into the instrument's times
    bool operator==(const MeasurementPair&) const = default;
};

// Walks both time-ordered lists together: when the earlier of the two current times is less than
// `tolerance` (days) before the later one they form a pair and both lists move on; otherwise the
// list with the earlier time moves on. Each measurement is used at most once.
std::vector<MeasurementPair> PairMeasurements(std::span<const DateTime> referenceTimes,
                                              std::span<const DateTime> instrumentTimes, double tolerance);

}  // namespace quorvane
