// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading observation blocks: the block's records and its closing summary line or comment.
#include <string>

namespace quorvane {

class InputStream;
class RunContext;
class ScanMeasurement;

// Why a block was not read.
struct BlockProblem {
    std::string Reason;   // empty when the block is not read by design (a sun scan without recalculation)
    int RecordsRead = 0;  // the block's records read before it failed
    bool CutShort = false;  // the instrument ended the block before all its records
};

// What the block reader evaluates of a block it has read, with Recalculate on and the constants
// ready.
enum class EvaluationWhileReading {
    Whole,          // every record and the block statistics
    DayValuesOnly,  // the caller evaluates the block again after reading: only what the evaluation
                    // leaves in the day header (EvaluateBlockDayValues)
};

// Reads the block's records and its summary line, dates the records, copies the read summary into
// the computed one and, with Recalculate on and the constants ready, evaluates the block. False
// when a record or the summary line fails, or the summary's date is not a date. A block cut short
// (the instrument wrote a summary line, a comment or another record before the block had all its
// records) gives back what it read of the next record: the stream goes back to where that record
// begins, or, when the first record fails, to just after the block's keyword field, which the
// caller has pushed back.
bool ReadSummaryBlock(ScanMeasurement& block, InputStream& stream, RunContext& run,
                      BlockProblem* problem = nullptr,
                      EvaluationWhileReading evaluation = EvaluationWhileReading::Whole);

// Reads the records of a sun scan and its closing "sc: end" comment, dates the records, evaluates
// the block and analyses the scan. Only with Recalculate on; false otherwise, for a block without
// records, and when a record, the closing comment, its temperature or the scan's date fails. What
// follows a scan cut short, or a scan without its closing comment, is given back as above.
bool ReadSunScanBlock(ScanMeasurement& block, InputStream& stream, RunContext& run,
                      BlockProblem* problem = nullptr);

}  // namespace quorvane
