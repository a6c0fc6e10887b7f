// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/UvScanFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/DateTime.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Header of a scan as the instrument writes it: CR between fields, CR LF at the end of the line,
// the pressure glued to the word dark.
std::string ScanHeader(const std::string& type, const std::string& date) {
    // The pressure field is written as "770dark", with no separator, so the reader must take the
    // leading number from it; the test of two scans expects Pressure 770 from this header, and the
    // date arrives as three CR-separated fields, day, month and two-digit year.
    return type + "\rIntegration time is 0.2294 seconds per sample\rdt  2.7E-08 \rcy 1\rdh\r" + date +
           "\rIzana\r 28.3081\r 16.4992\r 2.804185\rpr\r770dark\r 1.25 \r\n";
}

// count rows starting at the given minute, one every step minutes, wavelengths going up or down
std::string Rows(int count, double firstMinute, double step) {
    // Each row carries the minute with two decimals, the wavelength 2900 + 5i, a second integer
    // 562 + 66i and the count rate 4.25 + i; for i = 2, first minute 600 and step 0.04 it gives "
    // 600.08 \r 2910 \r 694\r 6.25 \r\n".
    std::string rows;
    char row[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(row, sizeof row, " %.2f \r %d \r %d\r %.2f \r\n", firstMinute + i * step, 2900 + 5 * i,
                      562 + 66 * i, 4.25 + i);
        rows += row;
    }
    return rows;
}

class UvScanFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory_.empty()) << "no temporary directory";
    }

    std::string Write(const std::string& name, const std::string& content) {
        return temporary_.Write(name, content);
    }

    const testing_support::TemporaryDirectory temporary_{"quorvane-uv"};
    const fs::path directory_ = temporary_.Path();
    UVFile file_;
    // Starts with one element; ReadUvFile stores the number of scans in element 0 and the mid-time
    // of scan k in element k, resizing the list to count + 1.
    UvTimeList times_ = UvTimeList(1, 0.0);
};

// The uv scan has a forward pass of 71 rows from minute 600 to 600 + 70 × 0.04 = 602.8, a dark
// line, and a return pass from 603; its mid-time uses only the forward pass, (600 + 602.8) / 2.
// The ux scan runs 154 rows to 700 + 153 × 0.05 = 707.65.
TEST_F(UvScanFileTest, MidTimesOfATwoPassAndAOnePassScan) {
    const std::string path = Write("UV17619.185", ScanHeader("uv", "25\r06\r19") + Rows(71, 600, 0.04) +
                                                      "dark\r 15.4 \r\n" + Rows(71, 603, 0.04) + "end\r\n" +
                                                      ScanHeader("ux", "25\r06\r19") + Rows(154, 700, 0.05) +
                                                      "end\r\n\x1a");
    ASSERT_TRUE(ReadUvFile(path, file_, times_));

    const DateTime day = EncodeDate(2019, 6, 25);
    EXPECT_EQ(times_[0], 2);
    EXPECT_NEAR(times_[1], day + (600 + 602.8) / 2 / 1440, 1e-9);
    EXPECT_NEAR(times_[2], day + (700 + 707.65) / 2 / 1440, 1e-9);
    EXPECT_EQ(times_.size(), 3u);  // sized to the scans

    ASSERT_EQ(file_.Count(), 2);
    const UVScan& uv = file_.Scans[0];
    EXPECT_TRUE(uv.TwoPasses);
    EXPECT_EQ(uv.Forward.size(), 71u);
    EXPECT_EQ(uv.ReturnCount, 71);
    // The first return row read (minute 603, wavelength 2900) ends up at the back and the last one
    // read (wavelength 2900 + 5 × 70 = 3250) at the front.
    EXPECT_NEAR(uv.Return.back().Time, day + 603.0 / 1440, 1e-9);  // return pass stored last to first
    EXPECT_EQ(uv.Return.front().Wavelength, 2900 + 5 * 70);
    EXPECT_DOUBLE_EQ(uv.Dark, 15.4);
    EXPECT_DOUBLE_EQ(uv.Pressure, 770);
    EXPECT_EQ(uv.Text, "Izana");
    EXPECT_EQ(file_.Scans[1].Forward.size(), 154u);
    EXPECT_DOUBLE_EQ(file_.Scans[1].Forward.back().CountRate, 4.25 + 153);
}

// The two-digit year 59 maps to 2059 and 60 to 1960, so the century switches between them.
TEST_F(UvScanFileTest, TwoDigitYearsFrom60AreOfThe1900s) {
    const std::string path = Write("uv00159.185", ScanHeader("ua", "01\r01\r59") + Rows(154, 0, 1) + "end\r\n" +
                                                      ScanHeader("ua", "01\r01\r60") + Rows(154, 0, 1) + "end\r\n");
    ASSERT_TRUE(ReadUvFile(path, file_, times_));
    ASSERT_EQ(times_[0], 2);
    EXPECT_EQ(file_.Scans[0].Date, EncodeDate(2059, 1, 1));
    EXPECT_EQ(file_.Scans[1].Date, EncodeDate(1960, 1, 1));
}

// 147 rows from minute 100 in steps of 0.1 end at 114.6, and the three uv rows at minutes 200, 201
// and 202 put that scan's mid-time at 201.
TEST_F(UvScanFileTest, ScansShorterThanTheirKindEndAtTheirEndWord) {
    // Many instruments write 147 rows for ux and ua scans; the next scan must still be found.
    const std::string path = Write("uv17019.117", ScanHeader("ux", "19\r06\r19") + Rows(147, 100, 0.1) +
                                                      "end\r\n" + ScanHeader("uv", "19\r06\r19") +
                                                      Rows(3, 200, 1) + "end\r\n");
    ASSERT_TRUE(ReadUvFile(path, file_, times_));
    ASSERT_EQ(times_[0], 2);
    const DateTime day = EncodeDate(2019, 6, 19);
    EXPECT_NEAR(times_[1], day + (100 + 114.6) / 2 / 1440, 1e-9);
    EXPECT_NEAR(times_[2], day + 201.0 / 1440, 1e-9);
}

TEST_F(UvScanFileTest, EmptyMissingAndBrokenFiles) {
    // A file that is empty, or holds only the 0x1A end-of-file byte, still reads as a success with
    // no scans.
    ASSERT_TRUE(ReadUvFile(Write("uv00119.185", ""), file_, times_));
    EXPECT_EQ(times_[0], 0);
    ASSERT_TRUE(ReadUvFile(Write("uv00219.185", "\x1a"), file_, times_));
    EXPECT_EQ(times_[0], 0);

    times_[0] = 7;  // a file that is not there leaves the list as it was
    EXPECT_FALSE(ReadUvFile((directory_ / "uv00319.185").string(), file_, times_));
    EXPECT_EQ(times_[0], 7);

    // a scan whose header does not read ends the file; the scans before it are kept
    ASSERT_TRUE(ReadUvFile(Write("uv00419.185", ScanHeader("ux", "02\r01\r19") + Rows(154, 10, 1) + "end\r\n" +
                                                    "garbage\rof\ra\rbroken\rwrite\r\n"),
                           file_, times_));
    EXPECT_EQ(times_[0], 1);
}

// An existing companion file is found under its upper-case name from either case of the B-file
// name; when none exists the lower-case "uv" path in the directory is returned.
TEST_F(UvScanFileTest, CompanionFileIsFoundWhateverTheCaseOfItsName) {
    const std::string upper = Write("UV17019.033", "");
    EXPECT_EQ(FindUvFile(directory_.string(), "b17019.033"), upper);
    EXPECT_EQ(FindUvFile(directory_.string(), "B17019.033"), upper);
    EXPECT_EQ(FindUvFile(directory_.string(), "b17119.033"), (directory_ / "uv17119.033").string());
}

TEST(UvScanFileCorpus, EveryRealUvFileReads) {
    const fs::path root = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "uv";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no corpus at " << root;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::string content = testing_support::ReadAll(entry.path());
        int scansInFile = 0;
        // Every scan header holds the words "Integration time" once, so their count in the raw
        // text is the number of scans the reader must report.
        for (auto at = content.find("Integration time"); at != std::string::npos;
             at = content.find("Integration time", at + 1))
            ++scansInFile;

        UVFile file;
        UvTimeList times{};
        ASSERT_NO_THROW(ASSERT_TRUE(ReadUvFile(entry.path().string(), file, times)));
        EXPECT_EQ(times[0], scansInFile);
        // every mid-time lies on the day the file name gives (UVdddyy.nnn)
        const std::string name = entry.path().filename().string();
        // The name is read as "UVdddyy.nnn": characters 2 to 4 give the day of the year and
        // characters 5 and 6 the year, taken as 20yy.
        const DateTime day = DateFromDayOfYear(2000 + std::stoi(name.substr(5, 2)), std::stoi(name.substr(2, 3)));
        for (int k = 1; k <= scansInFile; ++k) {
            EXPECT_GE(times[k], day);
            EXPECT_LT(times[k], day + 1);
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quorvane
