// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of the per-kind result files and logs, each with its line end. Values are printed with
// printf formats and a point as the decimal separator; the columns are fixed because other
// programs read these files.
#include <string>

namespace quorvane {

class DH;
class Options;
class ScanMeasurement;
class TComment;
struct HG;

// A block of the ds, db, fm, fz or zs kind, or a standard-lamp block (kind "sl", any case), with
// the day of the given header. Empty for a block (other than sl) that fails quality control.
std::string BlockLine(const ScanMeasurement& block, const DH& header, const Options& opt);

// A block in the morning (azimuth up to 180 degrees) or afternoon (from 180 degrees) log. Empty when
// the block belongs to the other half of the day.
std::string LogLine(const ScanMeasurement& block, const DH& header, bool morning);

// A mercury-lamp test.
std::string HgLine(const HG& record);

// A comment, with the day of year and year of the given header.
std::string CommentLine(const TComment& comment, const DH& header);

// True when the comment's code is one of the diagnostic codes (mercury lamp, hp scan, reset,
// ...): a substring of "hg hp re fr az ze si sr". An empty code is not diagnostic.
bool IsDiagnosticComment(const TComment& comment);

}  // namespace quorvane
