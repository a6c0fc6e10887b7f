// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a WOUDC TotalOzone file (Extended CSV, level 1.0, form 1) as the tests check them,
// written apart from the writer so that a fault in one is not copied into the other.
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::woudc_testing {

struct ExtCsvTable {
    std::string Name;                              // without '#'
    std::vector<std::string> Header;               // column names
    std::vector<std::vector<std::string>> Rows;    // fields, quotes removed
};

// The tables of an Extended CSV text in file order; comment lines are skipped. Layout faults are
// the validator's business: this only reads what is there.
std::vector<ExtCsvTable> ParseExtCsv(const std::string& text);
// The table of that name (the second one for which = 1); throws std::out_of_range when absent.
const ExtCsvTable& TableNamed(const std::vector<ExtCsvTable>& tables, const std::string& name, int which = 0);

// Every rule the file breaks, one line each; empty when it keeps them all. fileName is the name
// without directory.
std::vector<std::string> WoudcViolations(const std::string& fileName, const std::string& text);

// The violations of the file at path joined by new lines: "" for a valid file, so that a test can
// write EXPECT_EQ(WoudcFileViolations(path), "").
std::string WoudcFileViolations(const std::filesystem::path& path);

}  // namespace quorvane::woudc_testing
