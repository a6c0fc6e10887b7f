// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/InputStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "common/InputFile.h"

using quorvane::InputStream;

namespace {

std::vector<std::string> AllFields(const std::string& text) {
    InputStream stream(text);
    std::vector<std::string> fields;
    while (!stream.AtEnd()) fields.emplace_back(stream.ReadField());
    return fields;
}

}  // namespace

TEST(InputStreamFieldTest, LineEndsAndLengthLimit) {
    const std::string long300(300, 'x');
    const std::string exact251(251, 'y');
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"abc\r\ndef\n", {"abc", "def"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},   // CR, LF and CR+LF each end one field; no final end
        {"a\n\nb\n", {"a", "b"}},                  // two line feeds count as one end
        {"a\r\r\nb\r", {"a", "", "b"}},            // CR CR LF: an empty field between
        {"ds\r 1.5\r\r\n", {"ds", " 1.5", ""}},    // blanks are kept
        {long300 + "\r\n", {std::string(251, 'x'), std::string(49, 'x')}},
        {exact251 + "\r\nz", {exact251, "", "z"}},  // the end after a full field is a field of its own
        {"last\r\x1a", {"last", "\x1a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllFields(c.text), c.fields) << c.text.substr(0, 20);
}

TEST(InputStreamFieldTest, UnreadFieldGivesTheFieldBackFollowedByItsEnd) {
    InputStream stream("DS\r\n 349.01\r\r\nnext");
    std::string field(stream.ReadField());
    ASSERT_EQ(field, "DS");
    // Give the field back lowered, as the record reader does.
    for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(stream.UnreadField(field));
    EXPECT_EQ(stream.ReadField(), "ds");
    EXPECT_EQ(stream.ReadField(), " 349.01");
    EXPECT_EQ(stream.ReadField(), "");
    EXPECT_EQ(stream.ReadField(), "next");
    EXPECT_TRUE(stream.AtEnd());
}

TEST(InputStreamFieldTest, UnreadOwnBufferAndFullLengthField) {
    const std::string longField(251, 'q');
    InputStream stream(longField + "\r\n7");
    std::string_view field = stream.ReadField();
    ASSERT_EQ(field.size(), 251u);
    ASSERT_TRUE(stream.UnreadField(field));  // the stream's own buffer, 252 characters pushed back
    EXPECT_EQ(stream.ReadField(), longField);
    int value = 0;
    ASSERT_TRUE(stream.ScanInt(value));
    EXPECT_EQ(value, 7);
}

TEST(InputStreamScanTest, RealsInTheNumberStylesOfTheInstruments) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"9.309999E-02", 9.309999e-02}, {".0629", 0.0629}, {"-.7138 ", -0.7138}, {"4E-08", 4e-08},
        {"+5", 5.0},  {"  \r\n 6.73  ", 6.73}, {".000000031", 3.1e-08}, {"5.", 5.0},
        {"2.6E-08|", 2.6e-08}, {"1e", 1.0}, {"-0", 0.0}, {"11495.00", 11495.0},
    };
    for (const auto& c : cases) {
        InputStream stream(c.text);
        double value = -999;
        ASSERT_TRUE(stream.ScanReal(value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// Short decimals take a quicker way than long ones and ones with an exponent: every way gives
// the correctly rounded double, bit for bit, with the sign of a negative zero.
TEST(InputStreamScanTest, RealsAreTheCorrectlyRoundedDoublesWhateverTheirLength) {
    std::vector<std::string> texts = {"-0",     "-0.000", "0.1",   "0.3",    "123456789012345",
                                      "1234567890123456",   "9007199254740993",  ".1000000000000000055511151231257827",
                                      "0.0000000000000000000001", "0.00000000000000000000001", "4.35",
                                      "-2.675", "1e22",   "17.0e-1", "99999999999999.9"};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        const int point = static_cast<int>(random() % (digits + 1));
        std::string text = random() % 3 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        const char* begin = text.c_str();
        const auto result = std::from_chars(begin, begin + text.size(), expected);
        ASSERT_EQ(result.ec, std::errc()) << text;
        InputStream stream(text);
        double value = 0;
        ASSERT_TRUE(stream.ScanReal(value)) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(InputStreamScanTest, IntegerStopsAtTheFirstNonDigit) {
    InputStream stream(" 12.5 -3 +7 70000");
    int value = 0;
    ASSERT_TRUE(stream.ScanInt(value));
    EXPECT_EQ(value, 12);
    double rest = 0;
    ASSERT_TRUE(stream.ScanReal(rest));
    EXPECT_DOUBLE_EQ(rest, 0.5);
    ASSERT_TRUE(stream.ScanInt(value));
    EXPECT_EQ(value, -3);
    ASSERT_TRUE(stream.ScanInt(value));
    EXPECT_EQ(value, 7);
    short low = 0;
    ASSERT_TRUE(stream.ScanShort(low));
    EXPECT_EQ(low, static_cast<short>(70000));
    EXPECT_FALSE(stream.ScanInt(value));  // at the end
    EXPECT_EQ(value, 7);
}

TEST(InputStreamScanTest, AFailedTokenStaysUnread) {
    struct Case {
        const char* text;
        bool asInteger;
        const char* remainingWord;
    };
    const Case cases[] = {
        {"abc 5", false, "abc"}, {"-x", true, "-x"}, {"-.e5", false, "-.e5"},
        {".5", true, ".5"},      {"mkiii", true, "mkiii"}, {"+ 1", false, "+"},
    };
    for (const auto& c : cases) {
        InputStream stream(c.text);
        double real = 42;
        int integer = 42;
        const bool converted = c.asInteger ? stream.ScanInt(integer) : stream.ScanReal(real);
        EXPECT_FALSE(converted) << c.text;
        EXPECT_EQ(real, 42);
        EXPECT_EQ(integer, 42);
        std::string word;
        ASSERT_TRUE(stream.ScanWord(word));
        EXPECT_EQ(word, c.remainingWord);
    }
}

TEST(InputStreamScanTest, WordsAreCutToTheBufferButConsumedWhole) {
    InputStream stream("  mkiiiiiiiiiiii\r\n 42");
    char word[10];
    ASSERT_TRUE(stream.ScanWord(word, sizeof word));
    EXPECT_STREQ(word, "mkiiiiiii");
    int value = 0;
    ASSERT_TRUE(stream.ScanInt(value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(stream.ScanWord(word, sizeof word));
    EXPECT_STREQ(word, "mkiiiiiii");
}

TEST(InputStreamScanTest, RestOfLineAndPositions) {
    InputStream stream("first line\r\nsecond 2\nthird");
    std::string word;
    ASSERT_TRUE(stream.ScanWord(word));
    stream.SkipRestOfLine();
    EXPECT_EQ(stream.LineNumber(), 2u);
    EXPECT_EQ(stream.Offset(), 12u);
    ASSERT_TRUE(stream.ScanWord(word));
    EXPECT_EQ(word, "second");
    ASSERT_TRUE(stream.Unget('x'));
    EXPECT_EQ(stream.Offset(), 17u);
    EXPECT_EQ(stream.Get(), 'x');
}

TEST(InputStreamFileTest, ReadsFilesInBinaryAndReportsMissingOnes) {
    const auto path = std::filesystem::temp_directory_path() / ("quorvane_inputstream_test_" + std::to_string(getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << "inst\r\n0.5\r\r\n";
    }
    InputStream stream;
    ASSERT_TRUE(stream.Open(path.string()));
    EXPECT_EQ(stream.Size(), 12u);
    EXPECT_EQ(stream.ReadField(), "inst");
    double value = 0;
    ASSERT_TRUE(stream.ScanReal(value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    std::filesystem::remove(path);

    InputStream missing;
    EXPECT_FALSE(missing.Open((std::filesystem::temp_directory_path() / "quorvane_no_such_file").string()));
    EXPECT_TRUE(missing.AtEnd());
    EXPECT_FALSE(missing.Open(std::filesystem::temp_directory_path().string()));  // a directory
}

// What cannot be a day's file is refused before anything is read from it, each with its reason: a
// FIFO nobody writes to (reading it would wait for ever), a device that never ends, a sparse file
// of 2 GB (reading it would take 2 GB), a loop of links, a directory, a file that is not there.
TEST(InputFileTest, WhatCannotBeADaysFileIsRefusedWithItsReason) {
    namespace fs = std::filesystem;
    const quorvane::testing_support::TemporaryDirectory dir("quorvane-input-file");
    ASSERT_FALSE(dir.Path().empty());
    ASSERT_EQ(mkfifo(dir.Path("b17019.186").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.Path("b17119.186"));
    fs::create_symlink(dir.Path("b17219.186"), dir.Path("b17219.186"));
    std::ofstream(dir.Path("b17319.186"));
    fs::resize_file(dir.Path("b17319.186"), std::uintmax_t{2} << 30);
    const std::string good = dir.Write("b17419.186", "version=2\r\n");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.Path("b17019.186"), "not a regular file but a FIFO (a named pipe)"},
        {dir.Path("b17119.186"), "not a regular file but a character device"},
        {dir.Path("b17219.186"), "Too many levels of symbolic links"},
        {dir.Path("b17319.186"), "2147483648 bytes, more than the 256 MB an input file may have"},
        {dir.Path(""), "Is a directory"},
        {dir.Path("b17519.186"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string content = "room of an earlier file";
        std::string problem;
        EXPECT_FALSE(quorvane::ReadInputFile(c.path, content, problem));
        EXPECT_EQ(problem, c.reason);
        EXPECT_TRUE(content.empty());
        InputStream stream;
        EXPECT_FALSE(stream.Open(c.path));
        EXPECT_EQ(stream.OpenProblem(), c.reason);
        EXPECT_TRUE(stream.AtEnd());
    }
    InputStream stream;
    ASSERT_TRUE(stream.Open(good));
    EXPECT_EQ(stream.OpenProblem(), "");
    EXPECT_EQ(stream.ReadField(), "version=2");
}

// A B-file whose CR + LF line ends became CRs alone (an old transfer tool) is told from a B-file,
// whose fields are separated by CRs, by its whole content: it has next to no LFs. The LF comes back
// where a record begins: after the two or three CRs of a record's end, or before a keyword followed
// by the "a" of an observation or by a time of day, never before the kind field of a summary line.
// A B-file keeps its bytes.
TEST(InputStreamCrOnlyTest, LineEndsComeBackWhereRecordsBegin) {
    std::string manyFields;
    for (int i = 0; i < 150; ++i) manyFields += "f\r";
    struct Case {
        const char* name;
        std::string content;
        bool crOnly;
        std::string read;
    };
    const Case cases[] = {
        {"records that ended in two and three CRs", "ds\ra\r1\r\rsummary\r2\r\r\rco\rx\r", true,
         "ds\ra\r1\r\r\nsummary\r2\r\r\r\nco\rx\r"},
        {"records that ended in one CR",
         "summary\r12:03:02\r19\rdz\r 3\r.7\rco\r12:11:23\rtd: Running\rco\r12:11:25\rx\r\rds\ra\r0\r", true,
         "summary\r12:03:02\r19\rdz\r 3\r.7\r\nco\r12:11:23\rtd: Running\r\nco\r12:11:25\rx\r\r\nds\ra\r0\r"},
        {"empty fields inside a record", "hpscan\r12:18:26\r\r 0\r 7\r\rap\r2.28\r\r 19.35\r", true,
         "hpscan\r12:18:26\r\r 0\r 7\r\r\nap\r2.28\r\r 19.35\r"},
        {"a bare LF left among many CRs", "inst\r\n" + manyFields + "\r", true, "inst\r\n" + manyFields + "\r"},
        {"a B-file", "ds\ra\r1\r\r\nsummary\r2\r\r\nco\rx\r\x1a", false, "ds\ra\r1\r\r\nsummary\r2\r\r\nco\rx\r\x1a"},
        {"no CR at all", "a\nb\n", false, "a\nb\n"},
        {"nothing", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quorvane::HasCrOnlyLineEnds(c.content), c.crOnly);
        std::string content = c.content;
        quorvane::ReadCrOnlyLineEndsAsCrLf(content);
        EXPECT_EQ(content, c.read);
        InputStream stream(c.content.data(), c.content.size());  // a stream over the bytes reads them so
        std::string read;
        for (int ch = stream.Get(); ch >= 0; ch = stream.Get()) read += static_cast<char>(ch);
        EXPECT_EQ(read, c.read);
    }
}
