// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "common/TextFormat.h"

namespace quorvane {
namespace {

// One row of a picture table: the picture string, the value formatted with it, and the exact text
// FormatFloat must return.
struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
};

// EXPECT_EQ does not stop the loop, so every row of [begin, end) is checked even after a failure;
// the message names the picture and value so the failing row can be found in its table.
void ExpectPictures(const PictureCase* begin, const PictureCase* end) {
    for (const PictureCase* c = begin; c != end; ++c) {
        EXPECT_EQ(FormatFloat(c->picture, c->value), c->expected)
            << "picture \"" << c->picture << "\" value " << c->value;
    }
}

TEST(FormatFloat, DigitPlaceholders) {
    const PictureCase cases[] = {
        {"0.#####", 0.0003, "0.0003"},   {"0.#####", 1.234567, "1.23457"}, {"0.#####", 2, "2"},
        {"0.#####", 0, "0"},             {"###0", 1234.4, "1234"},         {"###0", 0, "0"},
        {"###0", 123456, "123456"},      {"#.0", 0.5, ".5"},               {"#.0", 2.5, "2.5"},
        {"#.0", 0, ".0"},                {"##.0", 3.5, "3.5"},             {"##.0", 123.45, "123.5"},
        {"00", 7, "07"},                 {"000", 17, "017"},               {"000", 1234, "1234"},
        {"##", 0, ""},                   {"##", 0.4, ""},                  {"##", 12.4, "12"},
        {"###.#", 45.67, "45.7"},        {"###.#", 300, "300"},            {"#0.####", 0.12345, "0.1235"},
        {"#0.####", 12, "12"},           {"######", 123456, "123456"},     {"######", 1234567.5, "1234568"},
        {"####.0##", 1234.5, "1234.5"},  {"####.0##", 0.1234, ".123"},     {"####.0##", 2, "2.0"},
        {"0.###0", 0.5, "0.5000"},       {"0.###0", 1.23456, "1.2346"},    {"##0.00", -0.5, "-0.50"},
        {"0.", 5, "5"},                  {".00", 12.345, "12.35"},         {"#.###", 0.0004, ""},
    };
    ExpectPictures(std::begin(cases), std::end(cases));
}

// Halves round away from zero for both signs (2.5 gives 3, -2.5 gives -3), and a carry can add a
// digit: "0.0" with 9.96 gives "10.0", "###0" with 999.5 gives "1000".
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDigitsShown) {
    // The decimal digits of the value as written count, not its binary neighbour: 1.005 is shown
    // as 1.01 even though the nearest double lies a little below it.
    const PictureCase cases[] = {
        {"###0", 2.5, "3"},      {"###0", -2.5, "-3"},    {"###0", 0.5, "1"},     {"0.00", 0.125, "0.13"},
        {"0.00", 1.005, "1.01"}, {"0.00", 2.675, "2.68"}, {"#.0", 2.25, "2.3"},   {"0.0", 9.96, "10.0"},
        {"###0", 999.5, "1000"}, {"0.00", 0.005, "0.01"}, {"0.00", 0.0049, "0.00"},
    };
    ExpectPictures(std::begin(cases), std::end(cases));
}

// The second section after ';' formats negatives with no minus of its own ("(1.5)"). The third is
// used for any value that rounds to zero under the first, so 0.01 and -0.01 both give "zero". An
// empty second or third section falls back to the first, and the minus goes before a leading
// literal (" ###.0" gives "- 12.5").
TEST(FormatFloat, NegativeValuesAndSections) {
    const PictureCase cases[] = {
        {"0.0", -1.25, "-1.3"},
        {"0.0", -0.04, "0.0"},  // rounds to zero: no "-0.0"
        {"###0", -0.4, "0"},
        {"##", -0.3, ""},
        {"##0.0#", -2, "-2.0"},
        {" ###.0", -12.5, "- 12.5"},
        {"0.0;(0.0)", -1.5, "(1.5)"},
        {"0.0;(0.0)", 1.5, "1.5"},
        {"0.0;(0.0);zero", 0.01, "zero"},
        {"0.0;(0.0);zero", -0.01, "zero"},
        {"0.0;(0.0);zero", 0, "zero"},
        {"0.0;;zero", -1.5, "-1.5"},
        {"0.0;(0.0);", 0, "0.0"},
        {"0;'minus'", -3, "minus"},
        {"0.0", -0.0, "0.0"},
    };
    ExpectPictures(std::begin(cases), std::end(cases));
}

// "e+" always writes the exponent's sign and "E-" writes it only when negative ("1.23E3" against
// "1.23E-2"). The zeros after the letter set its least width. Mantissa rounding can raise the
// exponent (9.99996 gives "1E+01"), and two integer zeros keep two mantissa digits ("12.3E+03").
TEST(FormatFloat, Exponents) {
    const PictureCase cases[] = {
        {"0.####e+00", 12345.678, "1.2346e+04"}, {"0.####e+00", 0.00012345, "1.2345e-04"},
        {"0.####e+00", 1, "1e+00"},              {"0.####e+00", 0, "0e+00"},
        {"0.####e+00", -2.5e-7, "-2.5e-07"},     {"0.####E+00", 9.99996, "1E+01"},
        {"0.00E-0", 1234, "1.23E3"},             {"0.00E-0", 0.01234, "1.23E-2"},
        {"0.0e+000", 6.02e23, "6.0e+023"},       {"00.0E+00", 12345, "12.3E+03"},
        {"0.####e+00 nm", 5e-9, "5e-09 nm"},
    };
    ExpectPictures(std::begin(cases), std::end(cases));
}

// ',' groups thousands. Single or double quotes make literals, and a ';' inside quotes does not
// start a section. A literal between zeros splits the digits ("00-00" with 1234 gives "12-34"),
// and a picture with no placeholders comes back as it is.
TEST(FormatFloat, SeparatorsAndLiterals) {
    const PictureCase cases[] = {
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999, "999"},
        {"#,##0", -1000, "-1,000"},
        {"#,##0", 0, "0"},
        {" ##", 3, " 3"},
        {" (###", 12, " (12"},
        {"'#'0", 5, "#5"},
        {"\"pts: \"0", 5, "pts: 5"},
        {"\"a;b\"0", 5, "a;b5"},
        {"00-00", 1234, "12-34"},
        {"0 kg", 5, "5 kg"},
        {"0.0.0", 1.25, "1.25"},  // the first point is the decimal point
        {"nothing", 5, "nothing"},
    };
    ExpectPictures(std::begin(cases), std::end(cases));
}

// An empty picture gives the shortest form and drops the sign of negative zero. NaN and the
// infinities are upper-case words whatever the picture. 1e20 is written out in all 21 digits, not
// with an exponent.
TEST(FormatFloat, EmptyPictureAndSpecialValues) {
    EXPECT_EQ(FormatFloat("", 1.5), "1.5");
    EXPECT_EQ(FormatFloat("", -0.0), "0");
    EXPECT_EQ(FormatFloat("0.0", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.0", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.0", -std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatFloat("0", 1e20), "100000000000000000000");
}

TEST(StringPrintf, FormatsLikePrintf) {
    EXPECT_EQ(StringPrintf("%03d %4d %s", 7, 2005, "ds"), "007 2005 ds");
    EXPECT_EQ(StringPrintf("%5.3f %7.2f", 1.2345, -3.14159), "1.234   -3.14");
    EXPECT_EQ(StringPrintf("%s", ""), "");
    // The 5000-character argument must come back whole, so the result is not cut to any fixed
    // buffer size.
    const std::string longText(5000, 'x');
    EXPECT_EQ(StringPrintf("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(StringPrintf, UsesAPointWhateverTheNumericLocale) {
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    const char* chosen = nullptr;
    // setlocale returns null for a locale that is not installed and then leaves the current one in
    // place, so the first candidate that is accepted becomes the numeric locale.
    for (const char* candidate : candidates) {
        if (std::setlocale(LC_NUMERIC, candidate) != nullptr) {
            chosen = candidate;
            break;
        }
    }
    // When no candidate is accepted, the locale was never changed, so skipping needs no restore.
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string text = StringPrintf("%.2f", 3.14159);
    const std::string picture = FormatFloat("0.00", 3.14159);
    // The locale is restored before the checks so that the tests run after this one keep the
    // previous numeric locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(text, "3.14");
    EXPECT_EQ(picture, "3.14");
}

}  // namespace
}  // namespace quorvane
