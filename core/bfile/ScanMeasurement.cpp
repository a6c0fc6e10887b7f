// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/ScanMeasurement.h"

#include "bfile/DH.h"

namespace quorvane {

// An out-of-range count becomes 0, so reading the block fails; assign overwrites any old records
// in the given room with copies of fresh, each pointing back to this block through Block.
ScanMeasurement::ScanMeasurement(int recordCount, DH* header, bool moon, std::vector<Scans> room)
    : Header(header), Moon(moon ? 1 : 0), records_(std::move(room)) {
    if (recordCount < 0 || recordCount > kMaxRecords) recordCount = 0;
    RecordCount = recordCount;
    Scans fresh{};
    fresh.Block = this;
    records_.assign(static_cast<std::size_t>(recordCount), fresh);
}

// With one record SecondSlit6Count stays 0; with none every field keeps its default.
LeadingRecords ScanMeasurement::Leading() const {
    if (released_) return leading_;
    LeadingRecords leading;
    if (!records_.empty()) {
        const Scans& first = records_.front();
        leading.Kind = first.Kind;
        leading.FilterPosition = first.FilterPosition;
        leading.FirstSlit6Count = first.Counts[6];
    }
    if (records_.size() >= 2) leading.SecondSlit6Count = records_[1].Counts[6];
    return leading;
}

// Numbers are 1-based; while the records are held, number must lie in 1..RecordCount, and
// CountRate[0] holds slit 2.
LampReading ScanMeasurement::LampReadingOf(int number) const {
    const auto index = static_cast<std::size_t>(number - 1);
    if (released_) return index < lampReadings_.size() ? lampReadings_[index] : LampReading{};
    const Scans& record = records_[index];
    LampReading reading;
    reading.Temperature = record.Temperature;
    for (std::size_t slit = 2; slit <= 6; ++slit) reading.CountRate[slit - 2] = record.CountRate[slit];
    return reading;
}

// Lamp readings and leading values are captured before released_ is set, since Leading and
// LampReadingOf read the records only until then; a second call returns an empty list.
std::vector<Scans> ScanMeasurement::ReleaseRecords(bool keepLampReadings) {
    if (released_) return {};
    if (keepLampReadings) {
        lampReadings_.reserve(records_.size());
        for (int r = 1; r <= static_cast<int>(records_.size()); ++r) lampReadings_.push_back(LampReadingOf(r));
    }
    leading_ = Leading();
    released_ = true;
    return std::move(records_);
}

// kNone is static, so the reference returned for a block with neither header nor carried set stays
// valid.
const InstrumentConstants& ConstantsInForceFor(const ScanMeasurement& block) {
    static const InstrumentConstants kNone{};
    const DH* header = block.Header;
    if (header != nullptr && header->CalibratedFromDatabase()) return *header->ConstantsInForce;
    if (block.CarriedSet != nullptr) return *block.CarriedSet;
    return header != nullptr ? header->CarriedConstants : kNone;
}

}  // namespace quorvane
