#include "bfile/ScanMeasurement.h"

namespace quorvane {

ScanMeasurement::ScanMeasurement(int recordCount, DH* header, bool moon)
    : Header(header), Moon(moon ? 1 : 0) {
    if (recordCount < 0 || recordCount > kMaxRecords) recordCount = 0;
    RecordCount = recordCount;
    records_.resize(static_cast<std::size_t>(recordCount) + 3);
    for (Scans& record : records_) record.Block = this;
}

}  // namespace quorvane
