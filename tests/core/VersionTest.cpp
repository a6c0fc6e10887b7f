// SPDX-License-Identifier: GPL-3.0-or-later
// The version text both programs and the About box show.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "common/Version.h"

using namespace quorvane;

TEST(Version, ReleaseVersionThenTheCommitWhenKnown) {
    const std::string release = ReleaseVersion();
    const std::string commit = SourceCommit();
    EXPECT_TRUE(std::regex_match(release, std::regex(R"(\d+\.\d+\.\d+)"))) << release;
    EXPECT_EQ(ProgramVersion(), commit.empty() ? release : release + " (git " + commit + ")");
    if (!commit.empty()) {
        EXPECT_TRUE(std::regex_match(commit, std::regex("[0-9a-f]{7,40}"))) << commit;
    }
}
