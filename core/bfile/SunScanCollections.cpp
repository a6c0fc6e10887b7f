// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/SunScanCollections.h"

#include "run/RunContext.h"

namespace quorvane {

// A pointer into the map stays valid while other instruments are added, until Clear.
SunScanForOneInstrument* SunScanCollections::Find(int instrumentNumber) {
    auto found = byInstrument_.find(instrumentNumber);
    return found == byInstrument_.end() ? nullptr : &found->second;
}

const SunScanForOneInstrument* SunScanCollections::Find(int instrumentNumber) const {
    auto found = byInstrument_.find(instrumentNumber);
    return found == byInstrument_.end() ? nullptr : &found->second;
}

// operator[] creates an empty collection for a number not yet seen.
SunScanForOneInstrument& SunScanCollections::ForInstrument(int instrumentNumber) {
    return byInstrument_[instrumentNumber];
}

// Ascending because std::map keeps its keys in order.
std::vector<int> SunScanCollections::Instruments() const {
    std::vector<int> numbers;
    numbers.reserve(byInstrument_.size());
    for (const auto& entry : byInstrument_) numbers.push_back(entry.first);
    return numbers;
}

// The collections live in the run, shared, so every file of the run adds to the same ones.
SunScanCollections& SunScansOf(RunContext& run) {
    if (!run.SunScans) run.SunScans = std::make_shared<SunScanCollections>();
    return *run.SunScans;
}

}  // namespace quorvane
