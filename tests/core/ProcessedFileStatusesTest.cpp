// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/ProcessedFileStatuses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TestSupport.h"

namespace quorvane {
namespace {

// Shared fake file sizes: FakeSize answers from this map, and a path absent from it counts as
// missing (no size). SetUp resets it before each test, since it lives outside the fixture.
std::map<std::string, std::uintmax_t> sizes;

std::optional<std::uintmax_t> FakeSize(const std::string& path) {
    const auto found = sizes.find(path);
    if (found == sizes.end()) return std::nullopt;
    return found->second;
}

class ProcessedFileStatusesTest : public ::testing::Test {
protected:
    // Every test starts from the three files at 100, 200 and 300 bytes.
    void SetUp() override { sizes = {{"/d/b1", 100}, {"/d/b2", 200}, {"/d/b3", 300}}; }
    ProcessedFileStatuses statuses_{&FakeSize};
    std::vector<std::string> paths_{"/d/b1", "/d/b2", "/d/b3"};
};

// The change of b2 before the first call is not reported, because that call only records sizes;
// 250 to 260 then gives index 1 in paths_.
TEST_F(ProcessedFileStatusesTest, FirstNotificationOnlyRemembers) {
    sizes["/d/b2"] = 250;
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::nullopt);
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::nullopt);
    sizes["/d/b2"] = 260;
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::optional<std::size_t>(1));
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::nullopt);  // remembered
}

// b1 and b3 both grow, yet one call returns only index 0; b3 (index 2) is reported on the next
// call and nothing after that.
TEST_F(ProcessedFileStatusesTest, OnlyTheFirstChangedFileIsRememberedPerPass) {
    statuses_.DirChangeChangeNotify(paths_);
    sizes["/d/b1"] = 101;
    sizes["/d/b3"] = 301;
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::optional<std::size_t>(0));
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::optional<std::size_t>(2));
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::nullopt);
}

// b4 newly in slot 1, a different path in that slot and a missing size all give no result; b4
// returning at its earlier 10 bytes is no change, while 10 to 20 gives 1.
TEST_F(ProcessedFileStatusesTest, NewlyProcessedAndMissingFilesDoNotCount) {
    statuses_.DirChangeChangeNotify({"/d/b1"});
    sizes["/d/b4"] = 10;
    EXPECT_EQ(statuses_.DirChangeChangeNotify({"/d/b1", "/d/b4"}), std::nullopt);
    EXPECT_EQ(statuses_.DirChangeChangeNotify({"/d/b2", "/d/b4"}), std::nullopt);  // another file in slot 1

    sizes.erase("/d/b4");  // being replaced
    EXPECT_EQ(statuses_.DirChangeChangeNotify({"/d/b2", "/d/b4"}), std::nullopt);
    sizes["/d/b4"] = 10;
    EXPECT_EQ(statuses_.DirChangeChangeNotify({"/d/b2", "/d/b4"}), std::nullopt);
    sizes["/d/b4"] = 20;
    EXPECT_EQ(statuses_.DirChangeChangeNotify({"/d/b2", "/d/b4"}), std::optional<std::size_t>(1));
}

TEST_F(ProcessedFileStatusesTest, ForgetMakesTheNextNotificationRememberAgain) {
    statuses_.DirChangeChangeNotify(paths_);
    statuses_.Forget();
    EXPECT_TRUE(statuses_.Remembering());
    sizes["/d/b1"] = 1;
    EXPECT_EQ(statuses_.DirChangeChangeNotify(paths_), std::nullopt);
    EXPECT_FALSE(statuses_.Remembering());
}

// Without a size function the statuses read real file sizes: appending a line makes the file grow.
TEST(ProcessedFileStatuses, SizeOfRealFiles) {
    testing_support::TemporaryDirectory dir("quorvane-watch");
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = dir.Write("b12705.185", "dh\n");
    ProcessedFileStatuses statuses;
    statuses.DirChangeChangeNotify({path});
    std::ofstream(path, std::ios::app) << "ds 1 2 3\n";
    EXPECT_EQ(statuses.DirChangeChangeNotify({path}), std::optional<std::size_t>(0));
    EXPECT_EQ(ProcessedFileStatuses::FileSize(dir.Path("missing")), std::nullopt);
}

}  // namespace
}  // namespace quorvane
