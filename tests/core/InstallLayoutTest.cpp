// SPDX-License-Identifier: GPL-3.0-or-later
// The installed data directory is found beside the installed programs, whatever the prefix.
#include <gtest/gtest.h>

#include "common/InstallLayout.h"

using quorvane::InstalledDataDirectoryFor;

TEST(InstallLayout, DataDirectoryFollowsTheProgramsPrefix) {
    const struct {
        const char* executable;
        const char* data;
    } cases[] = {
        {"/usr/bin/quorvane-cli", "/usr/share/quorvane"},
        {"/usr/local/bin/quorvane", "/usr/local/share/quorvane"},
        {"/home/op/stage/opt/q/bin/quorvane-cli", "/home/op/stage/opt/q/share/quorvane"},
        {"/opt/q/bin/../bin/quorvane", "/opt/q/share/quorvane"},
    };
    for (const auto& c : cases) EXPECT_EQ(InstalledDataDirectoryFor(c.executable), c.data) << c.executable;
}
