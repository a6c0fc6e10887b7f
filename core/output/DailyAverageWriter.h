// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Appends the day's line of one processed B-file to each enabled yearly daily average file, in the
// order ozoavg, fmoavg, etc, sloavg, hgoavg. These files are always appended to, whatever the
// Append/CreateNew choice of the per-kind files.
#include <string>

namespace quorvane {

class BFileContent;
class DH;
class ResultFileNames;
class RunContext;

class DailyAverageWriter {
  public:
    DailyAverageWriter(const BFileContent& content, const DH& header, const ResultFileNames& names,
                       RunContext& run);
    void WriteAll();

  private:
    void AppendLine(const char* stem, bool weighted, const std::string& line);

    const BFileContent& content_;
    const DH& header_;
    const ResultFileNames& names_;
    RunContext& run_;
};

}  // namespace quorvane
