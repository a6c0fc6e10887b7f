// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the results table in processing order (a file processed twice has two rows), as the
// "Table" page shows them, and its export: the heading and every row appended to a text file, each
// cell followed by a tab.
#include <string>
#include <vector>

#include "app/TableRow.h"

namespace quorvane {

class ResultsTable {
public:
    void Add(TableRow row) { rows_.push_back(std::move(row)); }
    // "Clear table": only the heading is left.
    void Clear() { rows_.clear(); }
    const std::vector<TableRow>& Rows() const { return rows_; }

    // The heading line and one line per row, each ended by "\n".
    std::string ExportText() const;
    // Appends ExportText() to the file at path (created when missing) in one write. Throws
    // FileWriteError when it cannot be written.
    void AppendTo(const std::string& path) const;

private:
    std::vector<TableRow> rows_;
};

}  // namespace quorvane
