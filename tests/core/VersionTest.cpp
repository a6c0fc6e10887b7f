#include <gtest/gtest.h>

#include <string>

#include "common/Version.h"

TEST(Version, IsNotEmpty) { EXPECT_FALSE(std::string(quorvane::ProgramVersion()).empty()); }
