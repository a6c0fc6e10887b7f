// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One observation block: a run of records of one kind with the summary line that follows them,
// as read and as recomputed. The block owns its records; the day header is not owned.
#include <array>
#include <cstdint>
#include <vector>

#include "bfile/BlockSummary.h"
#include "bfile/Scans.h"
#include "common/FixedText.h"

namespace quorvane {

class DH;
struct InstrumentConstants;

// What the quality control and the filter colour of the graph page read of a block's first two
// records; it stays when the records are released.
struct LeadingRecords {
    FixedText<8> Kind;        // of the first record, lower case
    int FilterPosition = 0;   // of the first record
    int FirstSlit6Count = 0;  // slit 6 count of the first record
    int SecondSlit6Count = 0; // slit 6 count of the second record
};

// What the lamp temperature coefficients and the calibration transfer read of an sl record.
struct LampReading {
    double Temperature = 0;
    std::array<double, 5> CountRate{};  // of slits 2..6, after the dead-time correction
};

class ScanMeasurement {
public:
    // Largest record count a block accepts; a block asked for more (or for a negative count)
    // gets none, so reading it fails instead of allocating without bound.
    static constexpr int kMaxRecords = 9999;

    // room: a list whose room the records may take (RecordRoom); its records are overwritten.
    ScanMeasurement(int recordCount, DH* header, bool moon, std::vector<Scans> room = {});
    ScanMeasurement(const ScanMeasurement&) = delete;
    ScanMeasurement& operator=(const ScanMeasurement&) = delete;

    // Records are numbered 1..RecordCount; the block holds just these until they are released.
    Scans& Record(int number) { return records_[static_cast<std::size_t>(number - 1)]; }
    const Scans& Record(int number) const { return records_[static_cast<std::size_t>(number - 1)]; }

    // Once a day is complete, nothing reads the records of most kinds of blocks again: their room
    // goes back for the next file to use. The count, the summaries and the leading records' values
    // stay, and with keepLampReadings the records' lamp readings; Record() must not be called any
    // more. Gives back the records' room.
    std::vector<Scans> ReleaseRecords(bool keepLampReadings = false);
    bool RecordsReleased() const { return released_; }
    // From the records while the block holds them, else as they were when they were released.
    LeadingRecords Leading() const;
    // Of record 1..RecordCount: from the record while the block holds it, else as kept when the
    // records were released (nothing kept: zeros).
    LampReading LampReadingOf(int number) const;

    DH* Header = nullptr;
    // The set of constants the file carried when the block's first record was read, the set the
    // instrument measured it with; owned by the file's content. nullptr when the block came before
    // the file's first complete set.
    const InstrumentConstants* CarriedSet = nullptr;
    std::uint8_t Moon = 0;  // 1 for moon blocks: the geometry is the moon's
    int RecordCount = 0;
    // Sun scans: micrometer steps and date from the opening comment.
    int FirstStep = 0;
    int LastStep = 0;
    int StepIncrement = 0;
    short Day = 0;
    short Month = 0;
    short Year = 0;  // as given: two digits for sun scans, four digits for summary blocks
    BlockSummary Computed{};
    BlockSummary Read{};
    FixedText<8> Kind;  // lower case, from the summary line ("sc" for sun scans)

private:
    std::vector<Scans> records_;
    LeadingRecords leading_{};
    std::vector<LampReading> lampReadings_;
    bool released_ = false;
};

// The constants the block is evaluated with: a database calibration in force for the whole day,
// else the carried set the block remembers, else the header's carried constants.
const InstrumentConstants& ConstantsInForceFor(const ScanMeasurement& block);

}  // namespace quorvane
