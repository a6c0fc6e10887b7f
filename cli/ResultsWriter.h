// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a processing run on the command line puts out per file: the results-table row and one CSV
// row per observation block (when asked for). Failed files and damaged blocks reach standard error
// as the run's messages (ProcessConsole); the table lists the files processed.
#include <iosfwd>
#include <string>

#include "app/ProcessingSteps.h"

namespace quorvane::cli {

class ResultsWriter : public ProcessingSteps {
public:
    // blocks may be nullptr (no block rows). Writes the headings at once.
    ResultsWriter(std::ostream& table, std::ostream* blocks);

    void AddTableRow(const BFileContent& content, RunContext& run) override;

    static const char* BlocksHeading();

private:
    void WriteBlockRows(const BFileContent& content, RunContext& run);

    std::ostream& table_;
    std::ostream* blocks_;
};

}  // namespace quorvane::cli
