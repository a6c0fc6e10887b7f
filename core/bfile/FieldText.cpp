// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/FieldText.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorvane {

namespace {

// Every byte up to the space counts as blank, so tabs, line ends and other control characters are
// trimmed too; the unsigned cast keeps bytes above 127 from comparing as negative and so as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TrimField(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Unlike TrimField, only spaces and tabs are skipped before the sign, and reading stops at the
// first non-digit, so "12:30" gives 12 and "abc" gives 0.
int LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the running value at INT_MAX + 1 keeps long digit runs from overflowing long
        // long and lets an overlong negative number negate to exactly INT_MIN, while a positive
        // one is clamped to INT_MAX below.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool ParseInteger(std::string_view text, int& value) {
    text = TrimField(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Empty text or a bare sign is not an integer.
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!IsDigit(text[j])) return false;
    // At most 10 digits can be accumulated without overflowing long long (9999999999 fits), so
    // longer texts are rejected here, leading zeros included, and the int range is checked after.
    if (text.size() - i > 10) return false;
    long long parsed = 0;
    for (std::size_t j = i; j < text.size(); ++j) parsed = parsed * 10 + (text[j] - '0');
    // The text is trimmed, so its first character is the sign if there is one.
    if (text[0] == '-') parsed = -parsed;
    if (parsed > INT_MAX || parsed < INT_MIN) return false;
    value = static_cast<int>(parsed);
    return true;
}

int IntegerOrThrow(std::string_view text) {
    int value = 0;
    if (!ParseInteger(text, value))
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

// The mantissa needs a digit on one side of the point: "5." and ".5" pass, "." fails; an exponent
// marker needs digits after it, so "1e" and "1e+" fail.
bool IsRealNumber(std::string_view text) {
    text = TrimField(text);
    if (text.empty()) return false;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool exponentDigits = false;
        while (i < text.size() && IsDigit(text[i])) ++i, exponentDigits = true;
        if (!exponentDigits) return false;
    }
    return i == text.size();
}

void LowerInPlace(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
}

}  // namespace quorvane
