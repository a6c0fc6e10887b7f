// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sun-scan results of a run, one collection per instrument number.
#include <map>
#include <vector>

#include "bfile/SunScanRecord.h"

namespace quorvane {

struct SunScanForOneInstrument {
    std::vector<SunScanRecord> Scans;  // in the order the scans were read
};

class SunScanCollections {
public:
    // The collection of the instrument, or nullptr when the run has none for it.
    SunScanForOneInstrument* Find(int instrumentNumber);
    const SunScanForOneInstrument* Find(int instrumentNumber) const;
    // The collection of the instrument, created empty on first use.
    SunScanForOneInstrument& ForInstrument(int instrumentNumber);
    // Instrument numbers that have a collection, ascending.
    std::vector<int> Instruments() const;
    bool Empty() const { return byInstrument_.empty(); }
    void Clear() { byInstrument_.clear(); }

private:
    std::map<int, SunScanForOneInstrument> byInstrument_;
};

class RunContext;
// The run's sun-scan collections, created empty on first use.
SunScanCollections& SunScansOf(RunContext& run);

}  // namespace quorvane
