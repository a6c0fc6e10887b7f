// SPDX-License-Identifier: GPL-3.0-or-later
// The companion constant files of a calibration and the loader that reads all files of a record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "common/InputStream.h"
#include "constants/CalibrationLoader.h"
#include "constants/CompanionFileReaders.h"
#include "constants/InstrumentConstants.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Records every message and question; answers questions from a list (OK when it runs out).
class RecordingUi : public UserInterface {
public:
    std::vector<std::string> shown;  // "title|text", questions prefixed with "?"
    std::vector<Answer> answers;

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        shown.push_back(title + "|" + text);
    }
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon) override {
        shown.push_back("?" + title + "|" + text);
        if (answers.empty()) return Answer::Ok;
        const Answer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

class TempDir : public testing_support::TemporaryDirectory {
public:
    TempDir() : TemporaryDirectory("quorvane-calfiles") {}
};

InstrumentConstants FreshRecord() {
    InstrumentConstants record;
    ResetConstants(record);
    return record;
}

TEST(SlitWidthFileTest, RecognisesTwoOrThreeCoefficientsPerRow) {
    struct Case {
        const char* name;
        std::string text;
        bool quadratic;
    };
    // Slits 1..5 of SlitWidth, 1..5 of SlitWidth2, slit 0 of each.
    std::string three, two;
    for (int row = 0; row < 12; ++row) {
        three += std::to_string(10 + row) + " 0.001 0.0002\n";
        two += std::to_string(10 + row) + ".25 0.001\n";
    }
    for (const Case& c : {Case{"three per row", three, true}, Case{"two per row", two, false}}) {
        SCOPED_TRACE(c.name);
        auto record = FreshRecord();
        record.CalStep = 1000;
        record.Zero = 0;  // n = 1000
        InputStream stream(c.text);
        ASSERT_TRUE(ReadSlitWidths(record, stream));
        const double base = c.quadratic ? 10 : 10.25;
        const double square = c.quadratic ? 0.0002 * 1000 * 1000 : 0;
        for (int s = 1; s <= 5; ++s) {
            EXPECT_DOUBLE_EQ(record.SlitWidth[s][1], base + s - 1);
            EXPECT_DOUBLE_EQ(record.HalfWidth[s + 1], 0.5 * (base + s - 1 + 0.001 * 1000 + square));
        }
        EXPECT_DOUBLE_EQ(record.SlitWidth[1][3], c.quadratic ? 0.0002 : 0);
        EXPECT_DOUBLE_EQ(record.SlitWidth2[1][1], base + 5);
        EXPECT_DOUBLE_EQ(record.SlitWidth[0][1], base + 10);
        EXPECT_DOUBLE_EQ(record.SlitWidth2[0][1], base + 11);
        EXPECT_EQ(record.HalfWidth[1], 7.0);
        EXPECT_EQ(record.HalfWidth[0], 5.5);
        EXPECT_EQ(record.HalfWidth[7], 5.5);
    }
}

TEST(SlitWidthFileTest, StopsAtTheFirstNumberThatFails) {
    auto record = FreshRecord();
    record.CalStep = 10;
    InputStream stream("11 0.001 0.0002 12 0.002 x 13");
    EXPECT_FALSE(ReadSlitWidths(record, stream));
    EXPECT_DOUBLE_EQ(record.SlitWidth[2][2], 0.002);
    EXPECT_EQ(record.HalfWidth[3], 5.5) << "slit 2 was not complete";
    EXPECT_DOUBLE_EQ(record.HalfWidth[2], 0.5 * (11 + 0.001 * 10 + 0.0002 * 100));
}

TEST(EtcFileTest, ReadsFilterEtcsOnlyWhenExtended) {
    const std::string filters = " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30";
    struct Case {
        std::string text;
        bool extended;
    };
    for (const Case& c : {Case{"0 1 2 3 4 5 extended" + filters, true}, Case{"0 1 2 3 4 5 not-extended" + filters, true},
                          Case{"0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", false}, Case{"0 1 2 3 4 5 plain" + filters, false}}) {
        SCOPED_TRACE(c.text);
        auto record = FreshRecord();
        record.NdAbsETC[4][2] = 77;
        InputStream stream(c.text);
        EXPECT_TRUE(ReadEtc(record, stream));
        EXPECT_EQ(record.AbsETC[0], 0);
        EXPECT_EQ(record.AbsETC[2], 1);
        EXPECT_EQ(record.AbsETC[6], 5);
        EXPECT_EQ(record.NdAbsETC[2][0], c.extended ? 1 : 0);
        EXPECT_EQ(record.NdAbsETC[4][2], c.extended ? 15 : 0);
        EXPECT_EQ(record.NdAbsETC[6][5], c.extended ? 30 : 0);
    }
}

TEST(ActualAFFileTest, TakesTheFirstOfEachPair) {
    std::string text = "9 9";
    for (int f = 0; f < 6; ++f) {
        text += " 8 8 8";
        for (int j = 1; j <= 6; ++j) text += " " + std::to_string(1000 * f + j) + " -1";
    }
    auto record = FreshRecord();
    record.NdFilter[3].NdAtten[0] = 15000;
    InputStream stream(text);
    EXPECT_TRUE(ReadActualAF(record, stream));
    EXPECT_EQ(record.NdFilter[0].NdAtten[1], 1);
    EXPECT_EQ(record.NdFilter[3].NdAtten[4], 3004);
    EXPECT_EQ(record.NdFilter[5].NdAtten[6], 5006);
    EXPECT_EQ(record.NdFilter[3].NdAtten[0], 15000) << "slot 0 keeps the ICF value";
}

// A calibration whose files live in a temporary directory; files are named in upper case like the
// stations write them, and the record names them in lower case.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstrumentConstants icf = FreshRecord();
        icf.CalStep = 1000;
        icf.Zero = 0;
        icf.O3Abs = 0.341;
        icf.NdFilter[2].AF = 10250;
        icf.Model = "mkiii";
        ASSERT_TRUE(WriteIcfFile(icf, dir.Path("ICF04518.185")));
        std::string dcf;
        for (int row = 0; row < 12; ++row) dcf += std::to_string(3000 + 30 * row) + " 0.07 0\n";
        dir.Write("DCF17818.185", dcf);
        std::string dwl;
        for (int row = 0; row < 12; ++row) dwl += "11.2 -0.0001\n";
        dir.Write("DCF17818.185.DWL", dwl);
        dir.Write("ZSF17802.185", "1 2 3 4 5 6 7 8 9\n");
        dir.Write("ETC04.185", "0\n79754\n79098\n81361\n81697\n82137\n");
        std::string af = "0 0";
        for (int f = 0; f < 6; ++f) {
            af += " 0 0 0";
            for (int j = 1; j <= 6; ++j) af += " " + std::to_string(100 * f + j) + " 0";
        }
        dir.Write("AF.185", af);

        record = FreshRecord();
        record.IcfFile = dir.Path("icf04518.185");
        record.DcfFile = dir.Path("dcf17818.185");
        record.DwlFile = dir.Path("dcf17818.185.dwl");
        record.ZsFile = dir.Path("zsf17802.185");
        record.EtcFile = dir.Path("etc04.185");
        record.AfFile = dir.Path("af.185");
        run.WarningsEnabled = true;
    }

    TempDir dir;
    RecordingUi ui;
    Options opt;
    RunContext run{opt, ui};
    InstrumentConstants record;
};

TEST_F(LoaderTest, ReadsEveryFileWhateverTheCaseOfItsName) {
    record.O3Weight[4] = 9;
    EXPECT_TRUE(LoadCalibrationFiles(run, record));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(record.Model, "mkiii");
    EXPECT_DOUBLE_EQ(record.O3Abs, 0.341);
    EXPECT_DOUBLE_EQ(record.Wavelength[2], 3000 + 0.07 * 1000);
    EXPECT_DOUBLE_EQ(record.HalfWidth[2], 0.5 * (11.2 - 0.1));
    EXPECT_DOUBLE_EQ(record.ZsCoef[8], 9);
    EXPECT_EQ(record.AbsETC[2], 79754);
    EXPECT_EQ(record.O3Weight[4], 0.5) << "standard weights restored";
    EXPECT_EQ(record.NdFilter[2].NdAtten[3], 10250) << "without UseActualAF the AF file is ignored";

    opt.UseActualAF = true;
    EXPECT_TRUE(LoadCalibrationFiles(run, record));
    EXPECT_EQ(record.NdFilter[2].NdAtten[3], 203);
    EXPECT_EQ(record.NdFilter[2].NdAtten[0], 10250);
}

// Missing files are told as warnings, in order; none of them is a question that holds the run.
TEST_F(LoaderTest, ReportsMissingFilesInOrderAsWarnings) {
    for (auto* file : {&record.IcfFile, &record.DcfFile, &record.DwlFile, &record.ZsFile, &record.EtcFile}) *file = "---";
    record.AbsETC = {5, 6, 7, 8, 9, 10, 11, 12};
    opt.CalculateTemperature = true;
    opt.CrossSectionDir = dir.Path("no-xsec");
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(LoadCalibrationFiles(run, record));
    const std::vector<std::string> expected{
        "Warning!|Can't open ICF file ---",
        "Warning!|Can't open DCF file ---",
        "Warning!|Can't open DWL file ---. Will use 1.1 nm slit widths.",
        "Warning!|Can't open ZC file ---. Will use standard values.",
        "Warning!|Can't open ETC file ---. Will not calculate aerosol or temperature."};
    ASSERT_GE(ui.shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(ui.shown.begin(), ui.shown.begin() + 5), expected);
    EXPECT_EQ(ui.answers.size(), 1u);  // nothing was asked
    EXPECT_EQ(record.AbsETC[0], 5);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(record.AbsETC[i], 0);
    EXPECT_EQ(record.HalfWidth[2], 5.5);
    EXPECT_DOUBLE_EQ(record.ZsCoef[0], -0.0064);

    // Switched off, the DWL warning is not given.
    opt.DwlWarning = 0;
    ui.shown.clear();
    EXPECT_FALSE(LoadCalibrationFiles(run, record));
    for (const auto& message : ui.shown) EXPECT_EQ(message.find("DWL"), std::string::npos) << message;
    EXPECT_EQ(ui.shown.size(), 4u);
}

TEST_F(LoaderTest, WithoutAerosolOrTemperatureNoDwlOrEtcMessage) {
    record.DwlFile = "---";
    record.EtcFile = "--";
    record.ZsFile = dir.Path("missing.zsf");
    EXPECT_FALSE(LoadCalibrationFiles(run, record));
    EXPECT_EQ(ui.shown, std::vector<std::string>{"Warning!|Can't open ZC file " + dir.Path("missing.zsf") +
                                                 ". Will use standard values."});
    EXPECT_EQ(opt.DwlWarning, 1);
}

TEST_F(LoaderTest, WithWarningsOffNothingIsShown) {
    run.WarningsEnabled = false;
    opt.CalculateAerosol = true;
    record.IcfFile = "---";
    record.DwlFile = "---";
    EXPECT_FALSE(LoadCalibrationFiles(run, record));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(record.Model, "") << "a missing ICF leaves the ICF fields as they were";
    EXPECT_EQ(record.AbsETC[2], 79754) << "the other files are still read";
}

TEST(LoaderCorpusTest, LoadsTheCalibrationOf185FromItsRealFiles) {
    const std::string dir = std::string(QUORVANE_SHARED_DIR) + "/corpus/constants/eubrew-configs/185/";
    if (!fs::exists(dir + "ICF04518.185")) GTEST_SKIP() << "shared corpus not available";
    RecordingUi ui;
    Options opt;
    opt.CalculateAerosol = true;
    opt.CalculateTemperature = true;
    opt.CrossSectionDir = std::string(QUORVANE_SHARED_DIR) + "/xsec";
    RunContext run(opt, ui);
    run.WarningsEnabled = true;
    InstrumentConstants record = FreshRecord();
    record.IcfFile = dir + "icf04518.185";
    record.DcfFile = dir + "dcf17818.185";
    record.DwlFile = dir + "dcf17818.185.dwl";
    record.ZsFile = dir + "zsf17802.185";
    record.EtcFile = dir + "etc04.185";
    EXPECT_TRUE(LoadCalibrationFiles(run, record));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_EQ(record.Model, "mkiii");
    EXPECT_EQ(record.CalStep, 1020);
    EXPECT_EQ(record.Zero, 1733);
    EXPECT_DOUBLE_EQ(record.O3Abs, 0.341);
    EXPECT_NEAR(record.Wavelength[2], 3062.98, 0.01);
    EXPECT_NEAR(record.Wavelength[6], 3199.93, 0.01);
    EXPECT_NEAR(record.HalfWidth[2], 5.4842, 0.0001);
    EXPECT_DOUBLE_EQ(record.ZsCoef[3], 0.166522);
    EXPECT_EQ(record.AbsETC[2], 79754);
    EXPECT_EQ(record.AbsETC[6], 82137);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_GT(record.O3XSec[i], 0.2);
        EXPECT_GT(record.SO2XSec[i], 0.5);
        EXPECT_NE(record.XSecTempCoef[1][i], 0);
    }
}

}  // namespace
}  // namespace quorvane
