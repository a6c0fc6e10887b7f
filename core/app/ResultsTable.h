// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the results table in processing order (a file processed twice has two rows), as the
// "Table" page shows them, and its export: the heading and every row appended to a text file, each
// cell followed by a tab. When watched files are processed again, each file's row takes its new
// values in place instead of a row being added.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/TableRow.h"

namespace quorvane {

class ResultsTable {
public:
    // Appends the row; returns its index.
    std::size_t Add(TableRow row);
    // A pass over the processed files again begins: each file's rows are renewed from its first on.
    void BeginRenewal() { renewed_.clear(); }
    // The file of the row processed again: its next row not yet renewed in this pass (the first, for
    // a file processed once) takes the row's cells; a file without such a row gets one at the end.
    // Rows are matched by the file's path. Returns the index of the row.
    std::size_t Renew(TableRow row);
    // "Clear table": only the heading is left.
    void Clear() {
        rows_.clear();
        renewed_.clear();
    }
    const std::vector<TableRow>& Rows() const { return rows_; }

    // The heading line and one line per row, each ended by "\n".
    std::string ExportText() const;
    // Appends ExportText() to the file at path (created when missing) in one write. Throws
    // FileWriteError when it cannot be written.
    void AppendTo(const std::string& path) const;

private:
    std::vector<TableRow> rows_;
    std::map<std::string, std::size_t> renewed_;  // per path, the rows renewed in this pass
};

}  // namespace quorvane
