#include "bfile/ScanMeasurement.h"

#include "bfile/DH.h"

namespace quorvane {

ScanMeasurement::ScanMeasurement(int recordCount, DH* header, bool moon)
    : Header(header), Moon(moon ? 1 : 0) {
    if (recordCount < 0 || recordCount > kMaxRecords) recordCount = 0;
    RecordCount = recordCount;
    records_.resize(static_cast<std::size_t>(recordCount));
    for (Scans& record : records_) record.Block = this;
}

const InstrumentConstants& ConstantsInForceFor(const ScanMeasurement& block) {
    static const InstrumentConstants kNone{};
    const DH* header = block.Header;
    if (header != nullptr && header->CalibratedFromDatabase()) return *header->ConstantsInForce;
    if (block.CarriedSet != nullptr) return *block.CarriedSet;
    return header != nullptr ? header->CarriedConstants : kNone;
}

}  // namespace quorvane
