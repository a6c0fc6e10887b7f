// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResultsTable.h"

#include <cstdio>

namespace quorvane {

std::string ResultsTable::ExportText() const {
    TableRow heading;
    heading.Cell = TableRow::Heading();
    std::string text = heading.TabSeparated() + "\n";
    for (const TableRow& row : rows_) text += row.TabSeparated() + "\n";
    return text;
}

bool ResultsTable::AppendTo(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "a+");
    if (!file) return false;
    const std::string text = ExportText();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace quorvane
