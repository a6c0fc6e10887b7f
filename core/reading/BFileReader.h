#pragma once
// Reading a B-file record by record into its content.
namespace quorvane {

class BFileContent;
class InputStream;
class RunContext;

// Reads the B-file named by the content (Directory + FileName) into it: the day header, the
// instrument blocks, the observation blocks, comments, mercury tests, hp scans and Umkehr records.
// False only when the B-file cannot be opened. Exceptions of the parsers (a day text that is not a
// number, an invalid date) pass through.
bool ReadBFile(BFileContent& content, RunContext& run);

// The same over a B-file's bytes already in a stream (the content still names the file, for the
// files written beside it).
void ReadBFile(BFileContent& content, RunContext& run, InputStream& stream);

}  // namespace quorvane
