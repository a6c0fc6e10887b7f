// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cross-section tables of a run: found in the cross-section directory, read on first use and
// kept for the rest of the run. Remembers which missing tables the user has been told about.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "constants/CrossSectionTable.h"

namespace quorvane {

class RunContext;
struct CrossSectionTables;

enum class CrossSectionKind { OzoneBassPaur, OzoneBrion, Ozone218K, Ozone228K, Ozone243K, SO2 };

// The Text of the run's message for a table that no directory holds.
inline constexpr const char* kCrossSectionNotFoundText = "cross-section table not found";

// The file name of each table ("o3_bass_paur_228K.txt", ..., "so2_brewer_295K.txt").
const char* CrossSectionFileName(CrossSectionKind kind);

// The directories searched, in order: configuredDir when it is not empty; else
// $XDG_DATA_HOME/quorvane/xsec (XDG_DATA_HOME defaulting to ~/.local/share), then xsec/ in the
// installed data directory (/usr/share/quorvane/xsec for the package).
std::vector<std::string> CrossSectionDirectories(const std::string& configuredDir);

class CrossSectionStore {
public:
    // The table from the first directory that holds its file; null when none does or the file cannot
    // be read, with `problem` saying which file was looked for where.
    const CrossSectionTable* Find(CrossSectionKind kind, const std::vector<std::string>& directories,
                                  std::string& problem);

    // True the first time a problem is passed in, false after that.
    bool FirstReport(const std::string& problem) { return reported_.insert(problem).second; }
    // A run begins: its missing tables are told of again.
    void ForgetReported() { reported_.clear(); }

    // The file names of those kinds whose table the last look-up found missing or unreadable, in
    // the order of kinds.
    std::vector<std::string> NotAvailable(const std::vector<CrossSectionKind>& kinds) const;
    // The directories of the last look-up: "DIR" or "DIR1 or DIR2".
    const std::string& DirectoriesSearched() const { return searched_; }

private:
    const CrossSectionTable* Look(CrossSectionKind kind, const std::vector<std::string>& directories,
                                  std::string& problem);

    std::map<std::string, std::unique_ptr<CrossSectionTable>> tables_;  // by file path
    std::set<std::string> reported_;
    std::set<CrossSectionKind> notAvailable_;
    std::string searched_;
};

// The run's store, created on first use.
CrossSectionStore& CrossSectionsOf(RunContext& run);

// The tables the run's options ask for (the ozone table by BassNPaur, SO2, the three temperature
// tables), from the options' cross-section directory. A table that is missing or unreadable is
// left null; when aerosol, ozone temperature or new weightings need it, the run reports once
// (with the warnings switch on) which file was looked for in which directory, as a warning whose
// file is the table's name: the missing tables of a run are one cause.
CrossSectionTables CrossSectionTablesForRun(RunContext& run);

}  // namespace quorvane
