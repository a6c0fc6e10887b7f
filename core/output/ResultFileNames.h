// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the result, log and daily average files of one B-file: the output directory D, the
// instrument text N, the B-file name without its first letter F and the weighting letter w.
#include <string>
#include <string_view>

namespace quorvane {

class BFileContent;
class Options;

class ResultFileNames {
  public:
    ResultFileNames(const BFileContent& content, const Options& opt);

    // The per-kind files: under Append D + appendStem [+ w] + "." + N, collecting every B-file;
    // under CreateNew D + shortStem [+ w] + F, one file per B-file. w only when weighted.
    std::string PerKind(std::string_view appendStem, std::string_view shortStem, bool weighted) const;
    // D + stem + N, whatever the mode ("sl_logs.", "dh-graph.").
    std::string ByInstrument(std::string_view stem) const;
    // D + stem + F, whatever the mode ("logs_am_", "ls_pm_", ...).
    std::string ByBFile(std::string_view stem) const;
    // D + stem + year [+ w] + "." + N ("ozoavg2005w.185").
    std::string YearlyAverage(std::string_view stem, int year, bool weighted) const;

    // The open mode of the per-kind files: "a" under Append, "w" under CreateNew.
    const char* PerKindMode() const { return append_ ? "a" : "w"; }

    const std::string& Directory() const { return directory_; }

  private:
    std::string WeightingFor(bool weighted) const { return weighted ? weighting_ : std::string(); }

    std::string directory_;   // D, with its trailing separator
    std::string instrument_;  // N
    std::string nameTail_;    // F
    std::string weighting_;   // "w" or empty
    bool append_ = false;
};

}  // namespace quorvane
