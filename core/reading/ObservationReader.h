// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading one observation record and one summary line of a B-file, token by token.
namespace quorvane {

class InputStream;
class RunContext;
struct BlockSummary;
struct Scans;

// Reads one observation record (kind, "a", filter, minutes, slits, cycles, counts, "rat" and the
// four ratios). False when a value is out of range, a marker word is missing or the record's filter
// is excluded by the options; the stream then stays where reading stopped. fz and fl records use
// the run's record counter: the first of every four has no ratio section.
bool ReadObservation(Scans& record, InputStream& stream, RunContext& run);

// Reads a summary line ("summary", nine values, then means and standard deviations). False when
// the first word is not "summary" or the first nine values do not all scan.
bool ReadSummaryLine(BlockSummary& summary, InputStream& stream);

// Month number of a month name ("JUN" -> 6); 1 for a name that is not a month.
int MonthOfName(const char* name);

}  // namespace quorvane
