// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/MeasurementPairing.h"

namespace quorvane {

namespace {

// Record times carry hundredths of a minute; a difference closer than this to the tolerance is
// taken as equal to it, so that rounding of the date-time values cannot make a pair.
constexpr double kTimeResolution = 1e-9;  // days

}  // namespace

std::vector<MeasurementPair> PairMeasurements(std::span<const DateTime> referenceTimes,
                                              std::span<const DateTime> instrumentTimes, double tolerance) {
    std::vector<MeasurementPair> pairs;
    std::size_t r = 0;
    std::size_t v = 0;
    while (r < referenceTimes.size() && v < instrumentTimes.size()) {
        const DateTime reference = referenceTimes[r];
        const DateTime instrument = instrumentTimes[v];
        const DateTime later = reference > instrument ? reference : instrument;
        const DateTime earlier = reference > instrument ? instrument : reference;
        if (later - earlier < tolerance - kTimeResolution) {
            pairs.push_back({static_cast<int>(r), static_cast<int>(v)});
            ++r;
            ++v;
        } else if (reference < instrument) {
            ++r;
        } else {
            ++v;
        }
    }
    return pairs;
}

}  // namespace quorvane
