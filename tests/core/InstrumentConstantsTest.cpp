// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/InstrumentConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/DateTime.h"
#include "common/FileWriteError.h"
#include "common/InputStream.h"
#include "constants/ConstantFileValues.h"

using quorvane::InputStream;
using quorvane::InstrumentConstants;

namespace {

// Lines 1-22 and 24-51 of an ICF with distinct values, and a model line.
const char* const kHead =
    "1\n2\n3\n4\n5\n"              // TC slots 2..6
    "0.5\n0.3420\n2.35\n1.1495\n"  // PC, O3Abs, SO2Abs, O3SO2Abs
    "1620\n80\n.000000027\n"       // O3ETC, SO2ETC, DeadTime
    "1020\n14\n2423\n"             // CalStep, lines 14, 15
    "0\n4370\n-3.9\n14150\n21800\n26400\n"  // AF of filters 0..5
    "2972\n";                                // line 22
const char* const kTail =
    "1\n0\n0\n3000\n3100\n3200\n3300\n3400\n"  // line 24, 25, 26, WlValues 2..6
    "0\n0\n242\n"                              // lines 32-34
    "0\n770\n740\n"                            // lines 35-37
    "8028\n178\n2526\n"                        // lines 38-40
    "0.9953\n8.2\n"                            // lines 41-42
    "-20\n250\n.4\n64\n256\n0\n0\n-20\n2194\n";  // Zero, 44, 45, 46, 47-50, 51

InstrumentConstants ReadIcfText(const std::string& text, InstrumentConstants record = {}) {
    InputStream stream(text);
    quorvane::ReadIcfHead(record, stream);
    quorvane::ReadIcfModel(record, stream);
    quorvane::ReadIcfTail(record, stream, false);
    return record;
}

// Splits on '\n' with getline, so a final newline adds no empty entry. A 51-value ICF plus its
// date line therefore gives exactly 52 entries, and lines[k] holds file line k+1.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every ICF value with the number of decimals its line is written with.
struct IcfValue {
    const char* name;
    double value;
    int decimals;
};

// Lists the values in file order, each with the decimals FormatIcf writes it with. For example, PC
// uses 1 decimal (12.34 is written as "12.3"), DeadTime uses 10 and AF uses 4. The model word is
// left out because it is compared exactly by the caller.
std::vector<IcfValue> IcfValues(const InstrumentConstants& r) {
    std::vector<IcfValue> v;
    for (int i = 2; i <= 6; ++i) v.push_back({"TC", r.TC[i], 5});
    v.push_back({"PC", r.PC, 1});
    v.push_back({"O3Abs", r.O3Abs, 5});
    v.push_back({"SO2Abs", r.SO2Abs, 5});
    v.push_back({"O3SO2Abs", r.O3SO2Abs, 5});
    v.push_back({"O3ETC", r.O3ETC, 0});
    v.push_back({"SO2ETC", r.SO2ETC, 0});
    v.push_back({"DeadTime", r.DeadTime, 10});
    v.push_back({"CalStep", double(r.CalStep), 0});
    v.push_back({"IcfLine14", double(r.IcfLine14), 0});
    v.push_back({"IcfLine15", double(r.IcfLine15), 0});
    for (const auto& f : r.NdFilter) v.push_back({"AF", f.AF, 4});
    v.push_back({"IcfLine22", double(r.IcfLine22), 0});
    v.push_back({"IcfLine24", double(r.IcfLine24), 0});
    v.push_back({"IcfLine25", r.IcfLine25, 0});
    v.push_back({"IcfLine26", r.IcfLine26, 0});
    for (int i = 2; i <= 6; ++i) v.push_back({"WlValues", r.WlValues[i], 0});
    for (int x : r.IcfLines32to34) v.push_back({"IcfLines32to34", double(x), 0});
    v.push_back({"IcfLines35to37[0]", r.IcfLines35to37[0], 5});
    v.push_back({"IcfLines35to37[1]", r.IcfLines35to37[1], 0});
    v.push_back({"IcfLines35to37[2]", r.IcfLines35to37[2], 0});
    for (int x : r.IcfLines38to40) v.push_back({"IcfLines38to40", double(x), 0});
    for (double x : r.IcfLines41to42) v.push_back({"IcfLines41to42", x, 5});
    v.push_back({"Zero", double(r.Zero), 0});
    v.push_back({"IcfLine44", double(r.IcfLine44), 0});
    v.push_back({"Line45", r.IcfLines45to51.Line45, 3});
    v.push_back({"Line46", double(r.IcfLines45to51.Line46), 0});
    for (int x : r.IcfLines45to51.Lines47to50) v.push_back({"Lines47to50", double(x), 0});
    v.push_back({"Line51", double(r.IcfLines45to51.Line51), 0});
    return v;
}

// Written and read back, every value agrees to the precision of its write format.
void ExpectSameToWritePrecision(const InstrumentConstants& original, const InstrumentConstants& readBack,
                                const std::string& context) {
    const auto expected = IcfValues(original);
    const auto actual = IcfValues(readBack);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The tolerance is half a unit in the last written decimal, widened by a factor of 1+1e-9
        // so a value rounded exactly at the half still passes. A relative 1e-12 term is added for
        // large values. For PC 12.34 with 1 decimal it is 0.05(1+1e-9) + 1.2e-11; the value read
        // back, 12.3, is off by 0.04 and passes.
        const double tolerance = 0.5 * std::pow(10.0, -expected[i].decimals) * (1 + 1e-9) +
                                 1e-12 * std::fabs(expected[i].value);
        EXPECT_NEAR(actual[i].value, expected[i].value, tolerance)
            << context << ": " << expected[i].name << " (value " << i + 1 << ")";
    }
    EXPECT_EQ(readBack.Model, original.Model) << context;
}

bool IsIntegerLine(int line) {
    return (line >= 13 && line <= 15) || line == 22 || line == 24 || (line >= 32 && line <= 34) ||
           (line >= 38 && line <= 40) || line == 43 || line == 44 || line >= 46;
}

// Appending the process id keeps parallel test runs from sharing a file. The stem is joined with
// std::filesystem's operator/, so an absolute stem replaces the temporary directory entirely.
std::string TempPath(const std::string& stem) {
    return (std::filesystem::temp_directory_path() / (stem + std::to_string(getpid()))).string();
}

}  // namespace

TEST(InstrumentConstantsTest, FreshAndResetRecordsHoldTheDefaults) {
    InstrumentConstants record;
    EXPECT_EQ(record.Rayleigh[2], 4870);
    EXPECT_EQ(record.NominalAF[5], 25000);
    EXPECT_DOUBLE_EQ(record.ZsCoef[8], -0.04506);
    EXPECT_EQ(record.O3Weight[3], -1);
    EXPECT_EQ(record.SO2Weight[5], 4.2);
    EXPECT_EQ(record.HalfWidth[7], 5.5);
    EXPECT_EQ(record.IcfFile, "bfile");
    EXPECT_EQ(record.AfFile, "--");
    EXPECT_EQ(record.CalStep, 0);

    InstrumentConstants changed = record;
    changed.ZsCoef[0] = 1;
    changed.NewO3Weight[4] = 9;
    changed.AfFile = "x.af";
    changed.StartingDate = 40000;
    changed.CalStep = 1020;
    changed.Model = "mkiv";
    // ResetConstants restores the default tables, file names and starting date. As the checks
    // below show, it leaves CalStep and Model, which come from the ICF, as they were.
    quorvane::ResetConstants(changed);
    EXPECT_EQ(changed.ZsCoef, record.ZsCoef);
    EXPECT_EQ(changed.NewO3Weight, record.NewO3Weight);
    EXPECT_EQ(changed.AfFile, "--");
    EXPECT_EQ(changed.StartingDate, 0);
    EXPECT_EQ(changed.CalStep, 1020);  // not a default: kept
    EXPECT_EQ(changed.Model, "mkiv");
}

TEST(InstrumentConstantsTest, HeadAndTailDerivations) {
    const InstrumentConstants r = ReadIcfText(std::string(kHead) + "mkiii\n" + kTail);
    EXPECT_NEAR(r.TC[0], 0.2, 1e-12);  // SO2TC = 1 - 4 - 3.2 (4 - 5)
    EXPECT_NEAR(r.TC[1], 0.2, 1e-12);  // O3TC = 2 - 4 - 0.5 (3 - 4) - 1.7 (4 - 5)
    // With no other data, each effective absorption coefficient is a copy of the value read from
    // its ICF line.
    EXPECT_EQ(r.O3AbsEff, r.O3Abs);
    EXPECT_EQ(r.SO2AbsEff, 2.35);
    EXPECT_EQ(r.O3SO2AbsEff, 1.1495);
    EXPECT_EQ(r.DeadTime, 2.7e-8);
    // CalStepComplement is 148 minus CalStep, here 148 − 1020 = −872.
    EXPECT_EQ(r.CalStepComplement, 148 - 1020);
    for (int i = 0; i <= 6; ++i) {
        // All seven attenuation slots of a filter are filled from that filter's single AF value,
        // so the same number is expected for every i.
        EXPECT_EQ(r.NdFilter[2].NdAtten[i], 3) << i;  // AF -3.9
        EXPECT_EQ(r.NdFilter[1].NdAtten[i], 4370) << i;
    }
    EXPECT_EQ(r.Model, "mkiii");
    // WlValues[0] combines wavelength slots 2, 5 and 6 with the same factor of 3.2 as SO2TC. Here
    // that gives 3000 − 3300 + 320 = 20.
    EXPECT_NEAR(r.WlValues[0], 3000 - 3300 - 3.2 * (3300 - 3400), 1e-9);
    EXPECT_NEAR(r.WlValues[1], 0.1 * 3000 - 0.59 * 3100 + 0.11 * 3200 + 1.2 * 3300 - 0.82 * 3400, 1e-9);
    EXPECT_EQ(r.IcfLines35to37[0], 1);  // read as 0, stored as 1
    EXPECT_EQ(r.IcfLines35to37[1], 770);
    EXPECT_EQ(r.Zero, -20);
    EXPECT_EQ(r.IcfLines45to51.Line45, 0.4);
    EXPECT_EQ(r.IcfLines45to51.Lines47to50[3], -20);
    EXPECT_EQ(r.IcfLines45to51.Line51, 2194);
}

TEST(InstrumentConstantsTest, OnlyTheOrderOfTokensMatters) {
    const InstrumentConstants perLine = ReadIcfText(std::string(kHead) + "mkiii\n" + kTail + "March 05/2003\n");
    std::string spread = std::string(kHead) + "mkiii\n" + kTail;
    for (char& c : spread)
        if (c == '\n') c = ' ';
    // The first "1020 " is CalStep, since no earlier token starts with 1020. Replacing its space
    // with CR-LF pairs and blanks checks that carriage returns, empty lines and extra spaces are
    // all skipped as separators.
    spread.replace(spread.find("1020 "), 5, "1020\r\n\r\n  ");
    EXPECT_EQ(ReadIcfText(spread), perLine);            // values spread over other lines
    EXPECT_EQ(ReadIcfText(std::string(kHead) + "mkiii\n" + kTail), perLine);  // 51 lines
}

TEST(InstrumentConstantsTest, BFileTailHasNoLine51) {
    InstrumentConstants record;
    record.IcfLines45to51.Line51 = 77;
    InputStream stream(std::string(kTail) + "disp\n");
    EXPECT_TRUE(quorvane::ReadIcfTail(record, stream, true));
    EXPECT_EQ(record.IcfLines45to51.Lines47to50[3], -20);
    EXPECT_EQ(record.IcfLines45to51.Line51, 77);
    std::string next;
    ASSERT_TRUE(stream.ScanWord(next));
    EXPECT_EQ(next, "2194");
}

TEST(InstrumentConstantsTest, MalformedAndTruncatedInputKeepsTheRemainingValues) {
    InstrumentConstants before;
    before.O3Abs = -1;
    before.SO2Abs = -2;
    before.CalStep = 999;
    before.NdFilter[5].AF = 1234;
    // Line 8 is not a number: lines 1-7 are taken, the rest keep their values, the text stays.
    InputStream stream("1 2 3 4 5 0.5 0.3420 n/a 1.1495 1620");
    InstrumentConstants r = before;
    EXPECT_TRUE(quorvane::ReadIcfHead(r, stream));
    EXPECT_EQ(r.O3Abs, 0.342);
    EXPECT_EQ(r.SO2Abs, -2);
    EXPECT_EQ(r.O3ETC, 0);
    EXPECT_EQ(r.CalStep, 999);
    // The derived values are recomputed even though reading stopped. CalStepComplement comes from
    // the CalStep that was kept, 148 − 999, and the filter 5 attenuations come from its kept AF of
    // 1234.
    EXPECT_EQ(r.CalStepComplement, 148 - 999);
    EXPECT_EQ(r.NdFilter[5].NdAtten[6], 1234);
    std::string word;
    ASSERT_TRUE(stream.ScanWord(word));
    EXPECT_EQ(word, "n/a");

    // An integer line written as a real stops there as fscanf would: 1020 then ".7" fails as an int.
    InputStream realForInt("1 2 3 4 5 0 0 0 0 0 0 0 1020.7 14");
    r = before;
    // ScanInt takes 1020 and stops at ".7". The next integer scan then fails on ".7", so IcfLine14
    // keeps its default of 0 and reading ends.
    quorvane::ReadIcfHead(r, realForInt);
    EXPECT_EQ(r.CalStep, 1020);
    EXPECT_EQ(r.IcfLine14, 0);

    // Truncated files never crash; nothing to read leaves everything as it was, derived values aside.
    r = before;
    InputStream empty("");
    quorvane::ReadIcfHead(r, empty);
    quorvane::ReadIcfModel(r, empty);
    quorvane::ReadIcfTail(r, empty, false);
    EXPECT_EQ(r.SO2Abs, -2);
    EXPECT_EQ(r.IcfLines35to37[0], 1);
    InstrumentConstants half = ReadIcfText(std::string(kHead).substr(0, 40));
    EXPECT_EQ(half.TC[6], 5);
}

TEST(InstrumentConstantsTest, ModelWordIsCutToNineCharacters) {
    InstrumentConstants r;
    InputStream stream("  mkiiiiiiiiiiii 1");
    ASSERT_TRUE(quorvane::ReadIcfModel(r, stream));
    EXPECT_EQ(r.Model, "mkiiiiiii");
    int next = 0;
    // The model reader consumes the whole word even though it stores only nine characters. The
    // next token is therefore the 1, not the rest of the word.
    ASSERT_TRUE(stream.ScanInt(next));
    EXPECT_EQ(next, 1);
}

TEST(InstrumentConstantsTest, WriteFormatsAndRoundTrip) {
    InstrumentConstants r = ReadIcfText(std::string(kHead) + "mkiii\n" + kTail);
    r.PC = 12.34;
    r.O3ETC = 3175.6;
    r.DeadTime = 2.9e-8;
    r.NdFilter[0].AF = 10250.12344;
    r.IcfLines35to37[0] = 0;  // written as 0, read back as 1
    r.IcfLines35to37[2] = -740.4;
    r.IcfLines45to51.Line45 = 0.12345;
    // FormatIcf writes the 51 values and then a date line built from the given date. In the checks
    // below, lines[k] is file line k+1: O3ETC 3175.6 is rounded to "3176" with no decimals, and
    // −740.4 becomes "−740".
    const std::string text = quorvane::FormatIcf(r, quorvane::EncodeDate(2003, 3, 5));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "1.00000");
    EXPECT_EQ(lines[5], "12.3");
    EXPECT_EQ(lines[9], "3176");
    EXPECT_EQ(lines[11], "0.0000000290");
    EXPECT_EQ(lines[12], "1020");
    EXPECT_EQ(lines[15], "10250.1234");
    EXPECT_EQ(lines[17], "-3.9000");
    EXPECT_EQ(lines[22], "mkiii");
    EXPECT_EQ(lines[34], "0.00000");
    EXPECT_EQ(lines[36], "-740");
    EXPECT_EQ(lines[42], "-20");
    EXPECT_EQ(lines[44], "0.123");
    EXPECT_EQ(lines[50], "2194");
    EXPECT_EQ(lines[51], "March 05/2003");

    const InstrumentConstants back = ReadIcfText(text);
    InstrumentConstants expected = r;
    expected.IcfLines35to37[0] = 1;
    ExpectSameToWritePrecision(expected, back, "round trip");
    EXPECT_EQ(back.IcfLines35to37[0], 1);
    // Once written, reading and writing again gives the same text.
    const std::string again = quorvane::FormatIcf(back, quorvane::EncodeDate(2003, 3, 5));
    // After one write, values are already at write precision. Reading and writing again must
    // therefore give identical text.
    EXPECT_EQ(quorvane::FormatIcf(ReadIcfText(again), quorvane::EncodeDate(2003, 3, 5)), again);
}

TEST(InstrumentConstantsTest, IcfFilesOnDisk) {
    const InstrumentConstants original = ReadIcfText(std::string(kHead) + "mkiv\n" + kTail);
    const std::string path = TempPath("quorvane_icf_test_");
    // WriteIcfFile stamps today's date as the final line, in the form "mmmm dd/yyyy", instead of
    // taking a date from the caller.
    ASSERT_NO_THROW(quorvane::WriteIcfFile(original, path));
    InstrumentConstants back;
    ASSERT_NO_THROW(quorvane::ReadIcfFile(back, path));
    EXPECT_EQ(back, original);
    const std::string today = quorvane::FormatDateTime("mmmm dd/yyyy", quorvane::Today());
    InputStream written;
    ASSERT_TRUE(written.Open(path));
    std::string lastLine;
    // Each non-empty field read replaces lastLine, so the loop ends holding the last one. The
    // expected date contains a space, so these fields are whole lines rather than words.
    while (!written.AtEnd()) {
        std::string_view field = written.ReadField();
        if (!field.empty()) lastLine = field;
    }
    EXPECT_EQ(lastLine, today);
    std::filesystem::remove(path);

    InstrumentConstants untouched = original;
    // The file was removed above, so reading fails. The failed read must leave every field of the
    // record as it was.
    EXPECT_THROW(quorvane::ReadIcfFile(untouched, path), quorvane::ConstantFileError);
    EXPECT_EQ(untouched, original);
    // The stem is absolute, so the path becomes /no/such/dir/icf plus the pid. Its directory does
    // not exist, so the write must throw FileWriteError.
    EXPECT_THROW(quorvane::WriteIcfFile(original, TempPath("/no/such/dir/icf")), quorvane::FileWriteError);
}

TEST(InstrumentConstantsTest, DispersionBlocks) {
    InstrumentConstants r;
    r.CalStep = 1000;
    r.Zero = 20;
    std::string block;
    for (int i = 1; i <= 36; ++i) block += std::to_string(i) + ".5 ";
    InputStream full(block);
    ASSERT_TRUE(quorvane::ReadDispersion(r, full));
    // Wavelengths are evaluated at CalStep + Zero, here 1000 + 20 = 1020. The next test uses 1000
    // − 30 = 970.
    const double n = 1020;
    for (int slit = 1; slit <= 5; ++slit) {
        // Slit s takes tokens 3(s−1)+1 to 3(s−1)+3, and token i holds i + 0.5. For example, slit 2
        // gets 4.5, 5.5 and 6.5, and its wavelength goes into Wavelength[3].
        const double c0 = 3 * (slit - 1) + 1.5, c1 = c0 + 1, c2 = c0 + 2;
        EXPECT_DOUBLE_EQ(r.Dispersion[slit][1], c0);
        EXPECT_DOUBLE_EQ(r.Wavelength[slit + 1], c0 + c1 * n + c2 * n * n) << slit;
    }
    EXPECT_EQ(r.Wavelength[1], 7.0);
    // After the five slit rows, token 16 (16.5) starts the slit-0 row of Dispersion. Tokens 19 to
    // 36 fill Dispersion2, ending with 36.5.
    EXPECT_EQ(r.Dispersion[0][1], 16.5);
    EXPECT_EQ(r.Dispersion2[1][1], 19.5);
    EXPECT_EQ(r.Dispersion2[0][3], 36.5);
    EXPECT_EQ(r.Wavelength[0], 0);  // the slit-0 row gives no wavelength

    // A block ending after 10 numbers: slits 1..3 stored with wavelengths, slit 4 has its new c0 only.
    InstrumentConstants s;
    s.CalStep = 1000;
    s.Zero = 20;
    s.Dispersion[4] = {0, -1, -2, -3, 0, 0, 0};
    s.Wavelength[5] = -9;
    // Ten numbers cover slits 1-3 (nine tokens) plus the first coefficient of slit 4. The word
    // after them stops reading, and the function returns false.
    InputStream shortBlock("1 2 3 4 5 6 7 8 9 10\r\nzeni");
    EXPECT_FALSE(quorvane::ReadDispersion(s, shortBlock));
    EXPECT_DOUBLE_EQ(s.Wavelength[4], 7 + 8 * n + 9 * n * n);
    EXPECT_EQ(s.Dispersion[4][1], 10);
    // Slit 4's other coefficients keep their earlier −2 and −3. Its wavelength, Wavelength[5], is
    // not recomputed from a partial row and stays −9.
    EXPECT_EQ(s.Dispersion[4][2], -2);
    EXPECT_EQ(s.Wavelength[5], -9);
}

TEST(InstrumentConstantsTest, DispersionWithZeroAndZenithCoefficients) {
    InstrumentConstants r;
    r.CalStep = 1000;
    std::string block;
    for (int i = 1; i <= 15; ++i) block += std::to_string(i) + " ";
    InputStream stream(block + "-30 rest");
    // Here the token after the 15 slit coefficients is a new Zero, −30. It is stored before the
    // wavelengths are evaluated, so they use 1000 − 30 = 970.
    ASSERT_TRUE(quorvane::ReadDispersionWithZero(r, stream));
    EXPECT_EQ(r.Zero, -30);
    EXPECT_DOUBLE_EQ(r.Wavelength[6], 13 + 14 * 970.0 + 15 * 970.0 * 970.0);
    EXPECT_EQ(r.Wavelength[1], 7.0);

    InstrumentConstants t;
    InputStream truncated("1 2 3 4 5 6 7 8 9 10 11 12 13 14 x");
    // Fourteen numbers fill slit 5 up to its second coefficient, then "x" stops the read, so the
    // function returns false.
    EXPECT_FALSE(quorvane::ReadDispersionWithZero(t, truncated));
    EXPECT_EQ(t.Dispersion[5][2], 14);

    InstrumentConstants z;
    const auto standard = z.ZsCoef;
    InputStream zenith("0.1 0.2 0.3 0.4 0.5 bad 0.7");
    // "bad" stops the read at the sixth coefficient. The five values before it replace the
    // standard ones and the rest keep theirs, yet the function still returns true.
    EXPECT_TRUE(quorvane::ReadZenithCoefficients(z, zenith));
    EXPECT_EQ(z.ZsCoef[4], 0.5);
    EXPECT_EQ(z.ZsCoef[5], standard[5]);
    EXPECT_EQ(z.ZsCoef[8], standard[8]);
}

// Every ICF of the corpus reads completely, and writing and reading it back keeps its values to the
// precision of the write formats.
TEST(InstrumentConstantsCorpusTest, EveryIcfReadsAndRoundTrips) {
    // QUORVANE_SHARED_DIR comes from the build. Without a corpus the test is skipped rather than
    // failed.
    const std::filesystem::path root = std::filesystem::path(QUORVANE_SHARED_DIR) / "corpus" / "constants";
    if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no corpus at " << root;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // The file name is lower-cased so that names starting with ICF in any case count. rfind
        // with position 0 only tests for a prefix.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.rfind("icf", 0) != 0) continue;
        ++files;
        const std::string path = entry.path().string();

        // The first 51 values (the model word aside) are whole numeric tokens: nothing is left
        // half-read and no value falls out of step.
        InputStream tokens;
        ASSERT_TRUE(tokens.Open(path));
        for (int line = 1; line <= 51; ++line) {
            std::string token;
            ASSERT_TRUE(tokens.ScanWord(token)) << path << " ends before line " << line;
            if (line == 23) continue;
            InputStream one(token);
            double real = 0;
            int integer = 0;
            // A token passes only if the scan succeeds and consumes the whole token. For example,
            // "1020.7" on an integer line fails because ScanInt stops after 1020.
            const bool whole = IsIntegerLine(line) ? one.ScanInt(integer) && one.AtEnd()
                                                   : one.ScanReal(real) && one.AtEnd();
            EXPECT_TRUE(whole) << path << " line " << line << ": " << token;
        }

        InstrumentConstants record;
        ASSERT_NO_THROW(quorvane::ReadIcfFile(record, path)) << path;
        // A non-empty model and a non-zero CalStep show that both the head and the model word were
        // actually read.
        EXPECT_FALSE(record.Model.Empty()) << path;
        EXPECT_NE(record.CalStep, 0) << path;
        const InstrumentConstants back = ReadIcfText(quorvane::FormatIcf(record, quorvane::Today()));
        ExpectSameToWritePrecision(record, back, path);
    }
    // More than 40 ICFs are required, so a corpus that is nearly empty cannot pass this test
    // quietly.
    EXPECT_GT(files, 40);
}
