// SPDX-License-Identifier: GPL-3.0-or-later
// The results table's rows and its export: heading and rows appended, each cell followed by a tab.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/ResultsTable.h"
#include "common/FileWriteError.h"

namespace quorvane {
namespace {

TableRow Row(const std::string& name, const std::string& ozone) {
    TableRow row;
    row.Cell = {name, ozone, "  1.0+ 0.5", " 328/ 542(  3/  3)", "3120/2350", "icf17224.301"};
    return row;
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

}  // namespace
}  // namespace quorvane
