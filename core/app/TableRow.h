// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of the results table: a processed B-file's key results as the grid shows them, or the
// reason a selected file failed.
#include <array>
#include <string>

namespace quorvane {

class BFileContent;

class TableRow {
public:
    static constexpr int kColumns = 6;
    using Cells = std::array<std::string, kColumns>;

    // "FileName", "DS Ozone", "DS So2", "SL", "ETC used", "ICF file used".
    static const Cells& Heading();

    // The cells of a processed file: name; day ozone mean + std (accepted/ds blocks); day SO2
    // mean + std; lamp R6/R5 means (accepted/sl blocks); the effective ozone/SO2 ETCs of the day
    // header; the ICF file of the constants in force.
    static TableRow Of(const BFileContent& content);
    // The row of a selected file that could not be processed: its name (without the directory),
    // then "failed: " and the reason; the other cells are empty.
    static TableRow OfFailedFile(const std::string& path, const std::string& reason);

    Cells Cell{};
    // The file the row is of, with its directory; neither shown nor exported.
    std::string Path;
    // The file failed: the window draws the row apart from the others.
    bool FileFailed = false;

    // The cells joined by tabs, each followed by a tab (as the table export writes a row).
    std::string TabSeparated() const;
};

}  // namespace quorvane
