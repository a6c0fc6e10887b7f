/*
 * Sun-scan results are grouped by instrument number. Find looks one up without creating it and
 * gives nullptr for an unknown number. ForInstrument creates an empty collection on first use, and
 * Instruments lists the numbers held, in the container's iteration order.
 */
#include "evaluation/SunScanCollections.h"

namespace quorvane {

SunScanForOneInstrument* SunScanCollections::Find(int instrumentNumber) {
    auto found = byInstrument_.find(instrumentNumber);
    return found == byInstrument_.end() ? nullptr : &found->second;
}

const SunScanForOneInstrument* SunScanCollections::Find(int instrumentNumber) const {
    auto found = byInstrument_.find(instrumentNumber);
    return found == byInstrument_.end() ? nullptr : &found->second;
}

SunScanForOneInstrument& SunScanCollections::ForInstrument(int instrumentNumber) {
    return byInstrument_[instrumentNumber];
}

std::vector<int> SunScanCollections::Instruments() const {
    std::vector<int> numbers;
    numbers.reserve(byInstrument_.size());
    for (const auto& entry : byInstrument_) numbers.push_back(entry.first);
    return numbers;
}

}  // namespace quorvane
