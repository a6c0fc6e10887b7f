// SPDX-License-Identifier: GPL-3.0-or-later
// Constant files read strictly: the number styles of the instruments' software pass, a damaged
// value, an empty row or a file cut short is refused with the file, the row and the text found, and
// every real constant file of the corpus reads exactly as the instrument's software reads it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "common/DateTime.h"
#include "common/InputStream.h"
#include "constants/CalibrationFileCheck.h"
#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileValues.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// An ICF whose values all differ, one a row, as WriteIcf writes it.
std::vector<std::string> IcfRows() {
    InstrumentConstants record;
    ResetConstants(record);
    for (int i = 2; i <= 6; ++i) record.TC[i] = 0.5 * i;
    record.O3Abs = 0.341;
    record.SO2Abs = 2.35;
    record.O3SO2Abs = 1.1495;
    record.O3ETC = 1620;
    record.SO2ETC = 80;
    record.DeadTime = 2.7e-8;
    record.CalStep = 1020;
    record.Model = "mkiii";
    record.Zero = 1733;
    std::vector<std::string> rows;
    std::string text = FormatIcf(record, EncodeDate(2018, 2, 14));
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n')) {
        rows.push_back(text.substr(0, end));
        text.erase(0, end + 1);
    }
    return rows;
}

std::string Joined(const std::vector<std::string>& rows, const std::string& lineEnd) {
    std::string text;
    for (const std::string& row : rows) text += row + lineEnd;
    return text;
}

// Rows 1-based, as the messages count them.
std::vector<std::string> WithRow(std::vector<std::string> rows, std::size_t row, const std::string& text) {
    rows[row - 1] = text;
    return rows;
}

TEST(ConstantFileValuesTest, NumberTokensAreWholeNumbersOrNothing) {
    struct Case {
        const char* token;
        bool real;
        bool whole;
        double value;
    };
    const Case cases[] = {
        {"1.1495", true, false, 1.1495},  {".0629", true, false, 0.0629},  {"-.7138", true, false, -0.7138},
        {"9.309999E-02", true, false, 0.09309999}, {"4E-08", true, false, 4e-8}, {"1.", true, false, 1.0},
        {"+14", true, true, 14},          {"-3", true, true, -3},          {"1020", true, true, 1020},
        {"162O", false, false, 0},        {"0,341", false, false, 0},      {"1.2.3", false, false, 0},
        {"1e", false, false, 0},          {"-", false, false, 0},          {".", false, false, 0},
        {"nan", false, false, 0},         {"inf", false, false, 0},        {"+-5", false, false, 0},
        {"", false, false, 0},            {"99999999999", true, false, 99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        double real = -1;
        int whole = -1;
        EXPECT_EQ(ParseRealToken(c.token, real), c.real);
        EXPECT_EQ(ParseIntToken(c.token, whole), c.whole);
        if (c.real) {
            EXPECT_DOUBLE_EQ(real, c.value);
        } else {
            EXPECT_EQ(real, -1) << "a refused token leaves the value alone";
        }
        if (c.whole) {
            EXPECT_EQ(whole, static_cast<int>(c.value));
        }
    }
}

// The damage the issue found in ICFs typed by hand, each refused with its row and text, so that
// no value after it can shift into the wrong field.
TEST(ConstantFileValuesTest, DamagedIcfIsRefusedWithTheRowAndTheTextFound) {
    const testing_support::TemporaryDirectory dir("quorvane-strict-icf");
    const std::vector<std::string> rows = IcfRows();
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // after "ICF file PATH"
    };
    const std::vector<Case> cases = {
        {"a letter in a number", Joined(WithRow(rows, 10, "162O"), "\r\n"), ", row 10: \"162O\" is not a number"},
        {"a decimal comma", Joined(WithRow(rows, 7, "0,341"), "\r\n"), ", row 7: \"0,341\" is not a number"},
        {"a blank row", Joined(WithRow(rows, 7, "   "), "\r\n"), ", row 7: the row is empty"},
        {"a row left out", Joined(std::vector<std::string>(rows.begin() + 1, rows.end()), "\n"),
         ", row 15: \"0.0000\" is not a whole number"},
        {"cut short", Joined(std::vector<std::string>(rows.begin(), rows.begin() + 39), "\r\n"),
         ", row 40: the file ends where a value belongs"},
        {"a real in a whole-number row", Joined(WithRow(rows, 13, "1020.5"), "\n"),
         ", row 13: \"1020.5\" is not a whole number"},
        {"empty", "", ": the file is empty"},
        {"nothing but blank rows", "\r\n\r\n  \r\n", ": the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("ICF04518.185", c.text);
        InstrumentConstants record;
        record.O3ETC = 3000;
        try {
            ReadIcfFile(record, path);
            ADD_FAILURE() << "read";
        } catch (const ConstantFileError& error) {
            EXPECT_EQ(std::string(error.what()), "ICF file " + path + c.expected);
        }
        EXPECT_EQ(record.O3ETC, 3000) << "a refused file changes nothing";
    }
}

// What the instruments' software writes reads: BASIC number styles, padding, CR + LF or LF alone
// or CR alone, a ^Z after the last row, bare LFs at the end, an ICF without its date row, and
// values spread over fewer rows.
TEST(ConstantFileValuesTest, FilesAsTheInstrumentsWriteThemRead) {
    const testing_support::TemporaryDirectory dir("quorvane-strict-styles");
    std::vector<std::string> rows = IcfRows();
    rows[1] = " 9.309999E-02 ";
    rows[6] = " .339        ";
    rows[11] = "4E-08";
    std::vector<std::string> noDate(rows.begin(), rows.end() - 1);
    std::vector<std::string> fewerRows = rows;
    fewerRows[0] += " " + fewerRows[1];
    fewerRows.erase(fewerRows.begin() + 1);
    const std::map<std::string, std::string> files = {
        {"CR LF, ^Z", Joined(rows, "\r\n") + "\x1a"},
        {"LF, a bare LF", Joined(rows, "\n") + "\n"},
        {"CR alone", Joined(rows, "\r")},
        {"no date row, no last line end", Joined(noDate, "\r\n").substr(0, Joined(noDate, "\r\n").size() - 2)},
        {"two values in the first row", Joined(fewerRows, "\r\n")},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        InstrumentConstants record;
        ASSERT_NO_THROW(ReadIcfFile(record, dir.Write("icf", text)));
        EXPECT_DOUBLE_EQ(record.TC[3], 0.09309999);
        EXPECT_DOUBLE_EQ(record.O3Abs, 0.339);
        EXPECT_DOUBLE_EQ(record.DeadTime, 4e-8);
        EXPECT_EQ(record.Model, "mkiii");
        EXPECT_EQ(record.Zero, 1733);
    }
    // An ICF written from constants without a model has an empty model row.
    InstrumentConstants withoutModel;
    ASSERT_NO_THROW(ReadIcfFile(withoutModel, dir.Write("icf", Joined(WithRow(rows, 23, ""), "\r\n"))));
    EXPECT_EQ(withoutModel.Model, "");
    EXPECT_EQ(withoutModel.Zero, 1733) << "the rows after it stay in place";
}

// The kind of a corpus file by its name, as the stations name them; empty for other files.
std::string KindOf(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.rfind("icf", 0) == 0) return "ICF";
    if (name.size() > 4 && name.substr(name.size() - 4) == ".dwl") return "DWL";
    if (name.rfind("dcf", 0) == 0) return "DCF";
    if (name.rfind("zsf", 0) == 0) return "ZC";
    if (name.rfind("etc", 0) == 0) return "ETC";
    if (name.rfind("uvr", 0) == 0) return "UVRES";
    return {};
}

// A record with the step numbers of #185, at which the dispersion and slit widths are evaluated.
InstrumentConstants StepsOf185() {
    InstrumentConstants record;
    ResetConstants(record);
    record.CalStep = 1020;
    record.Zero = 1733;
    return record;
}

// Every real constant file gives, read strictly, exactly what the token reader of the instruments'
// software gives; the UV responsivity files pass the calibration's check.
TEST(ConstantFileValuesCorpusTest, EveryRealConstantFileReadsAsBefore) {
    const fs::path root = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "constants";
    if (!fs::is_directory(root)) GTEST_SKIP() << "no corpus at " << root;
    using Read = std::function<void(InstrumentConstants&, ValueSource&)>;
    const std::map<std::string, Read> readers = {
        {"ICF",
         [](InstrumentConstants& r, ValueSource& v) {
             ReadIcfHead(r, v);
             ReadIcfModel(r, v);
             ReadIcfTail(r, v, false);
         }},
        {"DCF", [](InstrumentConstants& r, ValueSource& v) { ReadDispersion(r, v); }},
        {"DWL", [](InstrumentConstants& r, ValueSource& v) { ReadSlitWidths(r, v); }},
        {"ZC", [](InstrumentConstants& r, ValueSource& v) { ReadZenithCoefficients(r, v); }},
        {"ETC", [](InstrumentConstants& r, ValueSource& v) { ReadEtc(r, v); }},
    };
    const std::string anIcf = (root / "eubrew-configs" / "185" / "ICF04518.185").string();
    std::map<std::string, int> counted;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string kind = KindOf(entry.path().filename().string());
        if (!entry.is_regular_file() || kind.empty()) continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        ++counted[kind];
        if (kind == "UVRES") {
            InstrumentConstants calibration = StepsOf185();
            calibration.IcfFile = anIcf;
            calibration.UvResFile = path;
            const auto problem = CheckCalibrationFiles(calibration);
            EXPECT_FALSE(problem) << problem->Message;
            continue;
        }
        InstrumentConstants strict = StepsOf185();
        InstrumentConstants tokens = StepsOf185();
        try {
            ConstantFileValues values(kind, path);
            readers.at(kind)(strict, values);
        } catch (const ConstantFileError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        InputStream stream;
        ASSERT_TRUE(stream.Open(path));
        StreamValues lenient(stream);
        readers.at(kind)(tokens, lenient);
        EXPECT_EQ(strict, tokens);
    }
    EXPECT_GT(counted["ICF"], 40);
    EXPECT_GE(counted["DCF"], 5);
    EXPECT_GE(counted["DWL"], 3);
    EXPECT_GE(counted["ZC"], 2);
    EXPECT_GE(counted["ETC"], 3);
    EXPECT_GT(counted["UVRES"], 30);
}

}  // namespace
}  // namespace quorvane
