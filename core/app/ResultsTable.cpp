// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsTable.h"

#include "common/FileWrites.h"

namespace quorvane {

std::string ResultsTable::ExportText() const {
    TableRow heading;
    heading.Cell = TableRow::Heading();
    std::string text = heading.TabSeparated() + "\n";
    for (const TableRow& row : rows_) text += row.TabSeparated() + "\n";
    return text;
}

void ResultsTable::AppendTo(const std::string& path) const { AppendInOneWrite(path, ExportText()); }

}  // namespace quorvane
