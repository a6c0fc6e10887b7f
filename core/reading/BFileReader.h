// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a B-file record by record into its content.
#include <string>

namespace quorvane {

class BFileContent;
class InputStream;
class RunContext;

// Who evaluates the ds, zs and sl blocks with Recalculate on: the reader as it reads them, or the
// caller, which evaluates them again after reading (the processing driver), so that the reader
// leaves them to it.
enum class DsZsSlEvaluation { WhileReading, AfterReading };

// Reads the B-file named by the content (Directory + FileName) into it: the day header, the
// instrument blocks, the observation blocks, comments, mercury tests, hp scans and Umkehr records.
// False only when the B-file cannot be read (missing, not a regular file, far too large), with the
// reason in *openProblem when it is given. Exceptions of the parsers (a day text that is not a
// number, an invalid date, constant files of the day's calibration that do not read) pass through.
bool ReadBFile(BFileContent& content, RunContext& run,
               DsZsSlEvaluation evaluation = DsZsSlEvaluation::WhileReading, std::string* openProblem = nullptr);

// The same over a B-file's bytes already in a stream (the content still names the file, for the
// files written beside it).
void ReadBFile(BFileContent& content, RunContext& run, InputStream& stream,
               DsZsSlEvaluation evaluation = DsZsSlEvaluation::WhileReading);

}  // namespace quorvane
