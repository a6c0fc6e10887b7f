// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number picture patterns, printf-style formatting into strings, trimming and ASCII upper case.
#include <string>
#include <string_view>

namespace quorvane {

// Formats a number with a picture pattern: '0' a digit that is always shown, '#' an optional digit,
// '.' the decimal point, ',' thousands separators, "e+00"/"E-00" an exponent, ';' separates the
// patterns for positive, negative and zero values; other characters and quoted text are literal.
// Examples: "0.#####", "###0", "#.0", "##.0", "0.####e+00", "00", "####.0##".
// The decimal separator is always a point.
std::string FormatFloat(std::string_view picture, double value);

// The text without the spaces and tabs at its ends (a view into text).
std::string_view TrimmedBlanks(std::string_view text);

// The text with its ASCII letters in upper case ("mkiii" gives "MKIII"), whatever the locale.
std::string UpperCaseAscii(std::string text);

// printf into a std::string (always in the "C" numeric locale).
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quorvane
