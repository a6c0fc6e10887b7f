#pragma once
// Reading observation blocks: the block's records and its closing summary line or comment.
namespace quorvane {

class InputStream;
class RunContext;
class ScanMeasurement;

// Reads the block's records and its summary line, dates the records, copies the read summary into
// the computed one and, with Recalculate on and the constants ready, evaluates the block. False
// when a record or the summary line fails, or the summary's date is not a date.
bool ReadSummaryBlock(ScanMeasurement& block, InputStream& stream, RunContext& run);

// Reads the records of a sun scan and its closing "sc: end" comment, dates the records, evaluates
// the block and analyses the scan. Only with Recalculate on; false otherwise, for a block without
// records, and when a record, the closing comment, its temperature or the scan's date fails.
bool ReadSunScanBlock(ScanMeasurement& block, InputStream& stream, RunContext& run);

}  // namespace quorvane
