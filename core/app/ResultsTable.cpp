// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsTable.h"

#include "common/FileWrites.h"

namespace quorvane {

std::size_t ResultsTable::Add(TableRow row) {
    rows_.push_back(std::move(row));
    return rows_.size() - 1;
}

// renewed_[row.Path] counts this path's rows already renewed in this pass, starting at 0 for a
// path not yet seen. The loop skips that many rows of the path and overwrites the next one.
// Example: a file with two rows has its first row renewed while done is 0 and its second while
// done is 1; a third call finds no row left and appends.
std::size_t ResultsTable::Renew(TableRow row) {
    std::size_t& done = renewed_[row.Path];
    std::size_t seen = 0;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // seen counts only rows of this path, because || skips seen++ for rows of other paths.
        if (rows_[index].Path != row.Path || seen++ < done) continue;
        rows_[index] = std::move(row);
        ++done;
        return index;
    }
    ++done;
    return Add(std::move(row));
}

std::string ResultsTable::ExportText() const {
    TableRow heading;
    heading.Cell = TableRow::Heading();
    std::string text = heading.TabSeparated() + "\n";
    for (const TableRow& row : rows_) text += row.TabSeparated() + "\n";
    return text;
}

void ResultsTable::AppendTo(const std::string& path) const { AppendInOneWrite(path, ExportText()); }

}  // namespace quorvane
