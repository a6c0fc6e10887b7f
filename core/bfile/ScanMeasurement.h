#pragma once
// One observation block: a run of records of one kind with the summary line that follows them,
// as read and as recomputed. The block owns its records; the day header is not owned.
#include <cstdint>
#include <vector>

#include "bfile/BlockSummary.h"
#include "bfile/Scans.h"
#include "common/FixedText.h"

namespace quorvane {

class DH;
struct InstrumentConstants;

class ScanMeasurement {
public:
    // Largest record count a block accepts; a block asked for more (or for a negative count)
    // gets none, so reading it fails instead of allocating without bound.
    static constexpr int kMaxRecords = 9999;

    ScanMeasurement(int recordCount, DH* header, bool moon);
    ScanMeasurement(const ScanMeasurement&) = delete;
    ScanMeasurement& operator=(const ScanMeasurement&) = delete;

    // Records are numbered 1..RecordCount; the block holds just these.
    Scans& Record(int number) { return records_[static_cast<std::size_t>(number - 1)]; }
    const Scans& Record(int number) const { return records_[static_cast<std::size_t>(number - 1)]; }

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
};

// The constants the block is evaluated with: a database calibration in force for the whole day,
// else the carried set the block remembers, else the header's carried constants.
const InstrumentConstants& ConstantsInForceFor(const ScanMeasurement& block);

}  // namespace quorvane
