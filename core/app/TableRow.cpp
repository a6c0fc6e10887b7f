// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TableRow.h"

#include "bfile/BFileContent.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

// No slash is doubled when Directory already ends in one: "d/" and "f" give "d/f", as do "d" and
// "f".
std::string PathOf(const BFileContent& content) {
    if (content.Directory.empty()) return content.FileName;
    if (content.Directory.back() == '/') return content.Directory + content.FileName;
    return content.Directory + "/" + content.FileName;
}

std::string IcfFileInForce(const BFileContent& content) {
    const DH* header = content.HeaderInForce();
    // The cell stays empty when no header is in force or that header carries no constants in
    // force.
    if (!header || !header->ConstantsInForce) return {};
    return content.DayConstants().IcfFile.Str();
}

}  // namespace

const TableRow::Cells& TableRow::Heading() {
    // Built once on first use and shared by every caller.
    static const Cells heading{"FileName", "DS Ozone", "DS So2", "SL", "ETC used", "ICF file used"};
    return heading;
}

TableRow TableRow::Of(const BFileContent& content) {
    const DayStatistics& day = content.DayStatistics;
    const DH* header = content.HeaderInForce();
    TableRow row;
    row.Cell[0] = content.FileName;
    row.Path = PathOf(content);
    // Fixed widths keep the columns aligned. Example: mean 301.24, std 2.5, 12 of 15 accepted
    // gives "301.2+ 2.5( 12/ 15)".
    row.Cell[1] = StringPrintf("%5.1f+%4.1f(%3d/%3d)", day.DsOzoneMean, day.DsOzoneStd, content.AcceptedDs,
                               content.DsCount());
    row.Cell[2] = StringPrintf("%5.1f+%4.1f", day.DsSO2Mean, day.DsSO2Std);
    row.Cell[3] = StringPrintf("%4.0f/%4.0f(%3d/%3d)", day.SlR6Mean, day.SlR5Mean, content.AcceptedSl,
                               content.SlCount());
    // Without a header in force, both ETCs print as 0, giving "   0/   0".
    row.Cell[4] = StringPrintf("%4.0f/%4.0f", header ? header->EffectiveO3ETC : 0.0,
                               header ? header->EffectiveSO2ETC : 0.0);
    row.Cell[5] = IcfFileInForce(content);
    return row;
}

TableRow TableRow::OfFailedFile(const std::string& path, const std::string& reason) {
    // When the path has no '/', the whole path is the shown name.
    const std::size_t separator = path.find_last_of('/');
    TableRow row;
    row.Cell[0] = separator == std::string::npos ? path : path.substr(separator + 1);
    row.Cell[1] = "failed: " + reason;
    row.FileFailed = true;
    row.Path = path;
    return row;
}

std::string TableRow::TabSeparated() const {
    std::string line;
    // The last cell also gets a tab, and the heading goes through the same function.
    for (const std::string& cell : Cell) line += cell + "\t";
    return line;
}

}  // namespace quorvane
