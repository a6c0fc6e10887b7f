// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/UmkehrExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/FileWriteError.h"
#include "common/InputStream.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The fields of a um record after its keyword, CR-separated as the instrument writes them.
std::string UmBody(const std::string& intensities, const std::string& range = "1\r6") {
    return "05\r07\r03\rEl Arenosillo\r 37.1\r 6.73\r 1.234\rpr\r1000\r0\r 1\r" + range + "\r40\r" +
           intensities + "\rrat\r 11200.13\r 6605.84\r 2242.422\r 913.7539\r\n";
}

using testing_support::ReadAll;

class UmkehrExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(directory_.empty()) << "no temporary directory"; }

    const testing_support::TemporaryDirectory temporary_{"quorvane-umkehr"};
    const fs::path directory_ = temporary_.Path();
};

TEST_F(UmkehrExportTest, WritesTheLineOfEachRecordAndEndsTheFileInTheOutputDirectory) {
    InputStream stream(UmBody(" 1\r 10\r 100\r 1000\r 10000\r 100000") + "ds\r");
    ASSERT_NO_THROW(WriteUmkehrLine(stream, directory_.string(), "b12705.185"));
    EXPECT_EQ(stream.ReadField(), "ds");  // the whole record was read, nothing more
    ASSERT_NO_THROW(EndUmkehrFile(directory_.string(), "b12705.185"));

    EXPECT_EQ(ReadAll(directory_ / "u12705.185"),
              "050703 124 0 100000 40 100000 200000 300000 400000 500000 600000\nef\n");
}

TEST_F(UmkehrExportTest, RealRecordGivesItsLine) {
    // um record of instrument 186 on 20 June 2019
    InputStream stream(
        "20\r06\r19\rEl Arenosillo\r 37.1\r 6.73\r 3.233369\rpr\r1000\r0\r 1044.9\r1\r6\r40\r 843\r 167508\r"
        " 478853\r 1292361\r 2140588\r 2624247\rrat\r 11200.13\r 6605.84\r 2242.422\r 913.7539\r\n");
    const UmkehrRecord record = ReadUmkehrRecord(stream);
    EXPECT_EQ(FormatUmkehrLine(record), "200619 324 0 401907 40 392583 622404 668020 711138 733053 741900");
    EXPECT_TRUE(stream.AtEnd());
}

TEST(UmkehrLogIntensity, CountsBelowOneCountAsOne) {
    EXPECT_EQ(UmkehrLogIntensity(1), 100000);
    EXPECT_EQ(UmkehrLogIntensity(0), 100000);
    EXPECT_EQ(UmkehrLogIntensity(-50), 100000);
    EXPECT_EQ(UmkehrLogIntensity(1000), 400000);
}

TEST(UmkehrRecord, IntensitiesOutsideOneToSixAreReadButNotKept) {
    // first 0, last 7: eight fields, index 0 and 7 are dropped; the record still ends in step
    InputStream narrow(UmBody("5\r10\r100\r1000\r1\r1\r1\r5", "0\r7") + "next\r");
    UmkehrRecord record = ReadUmkehrRecord(narrow);
    EXPECT_EQ(record.Intensity[1], 10);
    EXPECT_EQ(record.Intensity[6], 1);
    EXPECT_EQ(narrow.ReadField(), "next");

    // first 3, last 4: indexes 1, 2, 5 and 6 stay 0 and give 100000
    InputStream partial(UmBody("100\r1000", "3\r4"));
    record = ReadUmkehrRecord(partial);
    EXPECT_EQ(FormatUmkehrLine(record), "050703 124 0 100000 40 100000 100000 300000 400000 100000 100000");

    // a last index far beyond the record is cut, so the reader does not run through the file
    std::string manyFields;
    for (int i = 0; i < 100; ++i) manyFields += "x\r";
    InputStream wide(UmBody("1", "1\r999999999") + manyFields);
    ReadUmkehrRecord(wide);
    EXPECT_FALSE(wide.AtEnd());
}

TEST_F(UmkehrExportTest, UnwritableOutputDirectoryDropsTheLineButReadsTheRecord) {
    const fs::path missing = directory_ / "no-such-directory";
    InputStream stream(UmBody(" 1\r 10\r 100\r 1000\r 10000\r 100000") + "ds\r");
    EXPECT_THROW(WriteUmkehrLine(stream, missing.string(), "b12705.185"), FileWriteError);
    EXPECT_EQ(stream.ReadField(), "ds");
    EXPECT_THROW(EndUmkehrFile(missing.string(), "b12705.185"), FileWriteError);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists("u12705.185"));  // nothing falls back to the current directory
}

TEST(UmkehrFilePath, NamesTheFileAfterTheBFileInTheOutputDirectory) {
    EXPECT_EQ(UmkehrFilePath("/data/out", "b12705.185"), "/data/out/u12705.185");
    EXPECT_EQ(UmkehrFilePath("/data/out/", "B17119.186"), "/data/out/u17119.186");
}

}  // namespace
}  // namespace quorvane
