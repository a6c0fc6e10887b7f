// SPDX-License-Identifier: GPL-3.0-or-later
// The results table's rows and its export: heading and rows appended, each cell followed by a tab.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/ResultsTable.h"
#include "common/FileWriteError.h"

namespace quorvane {
namespace {

TableRow Row(const std::string& name, const std::string& ozone, const std::string& directory = "/data") {
    TableRow row;
    row.Cell = {name, ozone, "  1.0+ 0.5", " 328/ 542(  3/  3)", "3120/2350", "icf17224.301"};
    row.Path = directory + "/" + name;
    return row;
}

// Column 0 and 1 of every row: the file and its ozone.
std::vector<std::string> NamesAndOzone(const ResultsTable& table) {
    std::vector<std::string> cells;
    for (const TableRow& row : table.Rows()) cells.push_back(row.Cell[0] + " " + row.Cell[1] + " " + row.Path);
    return cells;
}

constexpr const char* kHeading = "FileName\tDS Ozone\tDS So2\tSL\tETC used\tICF file used\t\n";

TEST(ResultsTableTest, ExportAppendsHeadingAndRowsAndClearLeavesTheHeading) {
    const testing_support::TemporaryDirectory temporary("quorvane-table");
    const std::string path = (temporary.Path() / "table.txt").string();

    ResultsTable table;
    table.Add(Row("b17224.301", "310.2+ 1.5( 10/ 12)"));
    table.Add(Row("b17224.301", "311.0+ 1.1( 11/ 12)"));  // processed twice: two rows
    ASSERT_EQ(table.Rows().size(), 2u);
    ASSERT_NO_THROW(table.AppendTo(path));
    const std::string twoRows = std::string(kHeading) +
                                "b17224.301\t310.2+ 1.5( 10/ 12)\t  1.0+ 0.5\t 328/ 542(  3/  3)\t3120/2350\ticf17224.301\t\n"
                                "b17224.301\t311.0+ 1.1( 11/ 12)\t  1.0+ 0.5\t 328/ 542(  3/  3)\t3120/2350\ticf17224.301\t\n";
    EXPECT_EQ(testing_support::ReadAll(path), twoRows);

    table.Clear();
    EXPECT_TRUE(table.Rows().empty());
    ASSERT_NO_THROW(table.AppendTo(path));
    EXPECT_EQ(testing_support::ReadAll(path), twoRows + kHeading);

    EXPECT_THROW(table.AppendTo((temporary.Path() / "missing" / "table.txt").string()), FileWriteError);
}

// Watched files processed again: each file's row takes its new values where it stands, a file
// processed twice renews its rows in order, a file of the same name elsewhere is another file, and
// a file without a row gets one at the end.
TEST(ResultsTableTest, FilesProcessedAgainRenewTheirOwnRows) {
    ResultsTable table;
    table.Add(Row("b17224.301", "300.0"));
    table.Add(Row("b17224.302", "301.0"));
    table.Add(Row("b17224.301", "302.0", "/other"));
    table.Add(Row("b17224.301", "303.0"));  // processed twice

    table.BeginRenewal();
    EXPECT_EQ(table.Renew(Row("b17224.301", "310.0")), 0u);
    EXPECT_EQ(table.Renew(Row("b17224.302", "311.0")), 1u);
    EXPECT_EQ(table.Renew(Row("b17224.301", "313.0")), 3u);  // its second row
    EXPECT_EQ(table.Renew(Row("b17324.301", "314.0")), 4u);  // new to the table
    EXPECT_EQ(NamesAndOzone(table), (std::vector<std::string>{
                                        "b17224.301 310.0 /data/b17224.301", "b17224.302 311.0 /data/b17224.302",
                                        "b17224.301 302.0 /other/b17224.301", "b17224.301 313.0 /data/b17224.301",
                                        "b17324.301 314.0 /data/b17324.301"}));

    // The next pass starts at each file's first row again; a failed file's row is renewed too.
    table.BeginRenewal();
    TableRow failed = TableRow::OfFailedFile("/data/b17224.302", "not found");
    EXPECT_EQ(table.Renew(failed), 1u);
    EXPECT_TRUE(table.Rows()[1].FileFailed);
    EXPECT_EQ(table.Rows().size(), 5u);
    EXPECT_EQ(table.Renew(Row("b17224.302", "315.0")), 5u);  // its one row is renewed already
}

}  // namespace
}  // namespace quorvane
