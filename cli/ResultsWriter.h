// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a processing run on the command line puts out per file: the results-table row, one CSV
// row per observation block (when asked for), and the failed files on standard error.
#include <iosfwd>
#include <string>

#include "app/ProcessingSteps.h"

namespace quorvane::cli {

class ProcessConsole;

class ResultsWriter : public ProcessingSteps {
public:
    // blocks may be nullptr (no block rows). Writes the headings at once.
    ResultsWriter(std::ostream& table, std::ostream* blocks, ProcessConsole& console);

    void AddTableRow(const BFileContent& content, RunContext& run) override;
    void BlockDropped(const std::string& line) override;
    void FileFailed(const std::string& path, const std::string& logLine, const std::string& reason) override;

    static const char* BlocksHeading();

private:
    void WriteBlockRows(const BFileContent& content, RunContext& run);

    std::ostream& table_;
    std::ostream* blocks_;
    ProcessConsole& console_;
};

}  // namespace quorvane::cli
