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
#include "constants/ConstantFileValues.h"
#include "constants/InstrumentConstants.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Records every message and question; answers questions from a list (OK when it runs out).
class RecordingUi : public UserInterface {
public:
    // Each entry is "title|text", and questions carry a leading "?", so a test can tell messages
    // from questions in one list.
    std::vector<std::string> shown;  // "title|text", questions prefixed with "?"
    std::vector<Answer> answers;

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        shown.push_back(title + "|" + text);
    }
    // Answers are taken from the front of the list, in the order the questions arrive.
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

// ResetConstants gives the standard values that later tests expect to survive, such as HalfWidth
// 5.5, ZsCoef[0] −0.0064 and O3Weight[4] 0.5.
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
    // Row r holds 10 + r or 10.25 + r first, so every slit's value shows which row it came from.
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
        // HalfWidth[s + 1] is 0.5 × (a + b·n + c·n²). For row 0 with three numbers this is 0.5 ×
        // (10 + 1 + 200) = 105.5. With two numbers, c counts as 0 and it is 0.5 × (10.25 + 1) =
        // 5.625.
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
        // Indices 0, 1 and 7 of HalfWidth are not computed from the file and keep the values
        // ResetConstants gave them.
        EXPECT_EQ(record.HalfWidth[1], 7.0);
        EXPECT_EQ(record.HalfWidth[0], 5.5);
        EXPECT_EQ(record.HalfWidth[7], 5.5);
    }
}

// Slit 1 reads whole, and slit 2 stops at "x" after 12 and 0.002. Values are stored as they are
// read, but a half width is computed only for a complete slit. The expected value for slit 1 shows
// n is 10 here.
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
    // The first value goes to AbsETC[0] and the next five to AbsETC[2..6]. The thirty filter ETCs
    // are read slit by slit, six filters each: value v lands at [2 + (v − 1) / 6][(v − 1) % 6], so
    // value 15 goes to [4][2]. A "not-extended" marker is read as extended too, and CRLF rows read
    // like spaces.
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
        // Without filter ETCs the table is cleared, including the 77 set above.
        EXPECT_EQ(record.NdAbsETC[4][2], c.extended ? 15 : 0);
        EXPECT_EQ(record.NdAbsETC[6][5], c.extended ? 30 : 0);
    }
}

// Two leading values are skipped, then for each filter three more values. After those come six
// pairs, of which only the first number of each pair goes to NdAtten[1..6]. Filter 3, pair 4 thus
// gives 3004.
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
    // Files are written under upper-case names while the record names them in lower case. The DCF
    // row r holds 3000 + 30r, so row 4 holds 3090 for the damaged-file case. The AF file gives
    // filter f, slot j the value 100f + j.
    void SetUp() override {
        InstrumentConstants icf = FreshRecord();
        icf.CalStep = 1000;
        icf.Zero = 0;
        icf.O3Abs = 0.341;
        icf.NdFilter[2].AF = 10250;
        icf.Model = "mkiii";
        ASSERT_NO_THROW(WriteIcfFile(icf, dir.Path("ICF04518.185")));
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

// Weights altered before the load are reset to the standard ones. Wavelength[2] is 3000 + 0.07 ×
// 1000 from DCF row 0, and HalfWidth[2] comes from the DWL file with n = 1000.
TEST_F(LoaderTest, ReadsEveryFileWhateverTheCaseOfItsName) {
    record.O3Weight[4] = 9;
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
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
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
    // Filter 2, slot 3 reads 100 × 2 + 3 = 203 from the AF file, while slot 0 keeps the ICF's AF.
    EXPECT_EQ(record.NdFilter[2].NdAtten[3], 203);
    EXPECT_EQ(record.NdFilter[2].NdAtten[0], 10250);
}

// A companion file the calibration does not name is no file: nothing is said about it, and the
// values it would give stay the standard ones.
TEST_F(LoaderTest, AFileNamedAsNoFileIsSilentAndKeepsTheStandardValues) {
    // Mixed case, runs of dashes and an empty name all count as no file. The ICF is still read, as
    // Model shows.
    record.DcfFile = "NoFileAssigned";
    record.DwlFile = "---";
    record.ZsFile = "";
    record.EtcFile = "nofileassigned";
    record.AfFile = "--";
    record.AbsETC = {5, 6, 7, 8, 9, 10, 11, 12};
    opt.UseActualAF = true;
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_EQ(record.Model, "mkiii");
    EXPECT_EQ(record.HalfWidth[2], 5.5);
    EXPECT_DOUBLE_EQ(record.ZsCoef[0], -0.0064);
    // Without an ETC file, AbsETC[1..6] are cleared to 0 while AbsETC[0] keeps its value.
    EXPECT_EQ(record.AbsETC[0], 5);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(record.AbsETC[i], 0);
    EXPECT_EQ(record.NdFilter[2].NdAtten[3], 10250) << "no AF file: the ICF's attenuation";
}

// Every file the calibration names must read: one that is missing, is no regular file or holds a
// damaged value stops the load, naming the file, the row and the text found, and the record keeps
// the values it had.
TEST_F(LoaderTest, ANamedFileThatDoesNotReadStopsTheLoad) {
    // Each case starts from a fully loaded record and changes one file name. A copy taken before
    // the load must equal the record afterwards, so a failed load writes nothing. The error goes
    // through the exception, so the UI stays silent.
    opt.UseActualAF = true;
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
    const InstrumentConstants loaded = record;
    const std::string dcf = testing_support::ReadAll(dir.Path("DCF17818.185"));
    struct Case {
        const char* name;
        InstrumentConstants::FileNameText InstrumentConstants::*file;
        std::string path;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"missing ICF", &InstrumentConstants::IcfFile, dir.Path("icf99999.185"),
         "ICF file " + dir.Path("icf99999.185") + ": No such file or directory"},
        {"ICF that is a directory", &InstrumentConstants::IcfFile, dir.Path(""), ": Is a directory"},
        {"DCF with a letter in a number", &InstrumentConstants::DcfFile,
         dir.Write("dcf-letter", dcf.substr(0, dcf.find("3090")) + "3O90" + dcf.substr(dcf.find("3090") + 4)),
         "DCF file " + dir.Path("dcf-letter") + ", row 4: \"3O90\" is not a number"},
        {"DWL cut short", &InstrumentConstants::DwlFile, dir.Write("dwl-short", "11.2 -0.0001\n11.3 -0.0001\n"),
         "DWL file " + dir.Path("dwl-short") + ", row 3: the file ends where a value belongs"},
        {"ZC with a decimal comma", &InstrumentConstants::ZsFile, dir.Write("zc-comma", "1\n2\n0,5\n"),
         "ZC file " + dir.Path("zc-comma") + ", row 3: \"0,5\" is not a number"},
        {"ETC with a blank row", &InstrumentConstants::EtcFile, dir.Write("etc-blank", "0\r\n79754\r\n\r\n81361\r\n"),
         "ETC file " + dir.Path("etc-blank") + ", row 3: the row is empty"},
        {"empty AF file", &InstrumentConstants::AfFile, dir.Write("af-empty", ""),
         "AF file " + dir.Path("af-empty") + ": the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = loaded;
        record.*c.file = c.path;
        const InstrumentConstants before = record;
        try {
            LoadCalibrationFiles(run, record);
            ADD_FAILURE() << "loaded";
        } catch (const ConstantFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
        EXPECT_EQ(record, before);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// Model stays at its reset value, which shows the load stops before reading anything.
TEST_F(LoaderTest, ACalibrationWithoutAnIcfIsNeverLoaded) {
    record.IcfFile = "NoFileAssigned";
    EXPECT_THROW(LoadCalibrationFiles(run, record), ConstantFileError);
    EXPECT_EQ(record.Model, "") << "nothing was read";
}

// The new weightings belong to a calibration with new ETCs; without them (0 = none) the standard
// weights stay and nothing needs the cross sections, with them the weights must be computed.
TEST_F(LoaderTest, NewWeightingsAreComputedOnlyForACalibrationWithNewEtcs) {
    // NewO3ETC is 0 after the reset, so the load passes even though the cross-section directory
    // does not exist. The new weights equal the standard ones, and O3AbsEff equals O3Abs.
    opt.UseNewWeightings = true;
    opt.CrossSectionDir = dir.Path("no-xsec");
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
    EXPECT_EQ(record.NewO3Weight, record.O3Weight);
    EXPECT_DOUBLE_EQ(record.O3AbsEff, 0.341);

    // With new ETCs the weights must be computed, and the missing cross sections stop the load
    // with an error that names them.
    record.NewO3ETC = 1630;
    try {
        LoadCalibrationFiles(run, record);
        ADD_FAILURE() << "new weightings without cross sections";
    } catch (const ConstantFileError& error) {
        EXPECT_NE(std::string(error.what()).find("cross sections"), std::string::npos) << error.what();
    }
}

// The test is skipped when the shared corpus is absent. No AF file is named, and UseActualAF keeps
// its default.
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
    ASSERT_NO_THROW(LoadCalibrationFiles(run, record));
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
    // Loading the cross sections gives every slit from 2 to 6 positive O3 and SO2 values and a
    // non-zero temperature coefficient.
    for (int i = 2; i <= 6; ++i) {
        EXPECT_GT(record.O3XSec[i], 0.2);
        EXPECT_GT(record.SO2XSec[i], 0.5);
        EXPECT_NE(record.XSecTempCoef[1][i], 0);
    }
}

}  // namespace
}  // namespace quorvane
