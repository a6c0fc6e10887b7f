// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace quorvane {

namespace {

// A non-negative number as decimal digits: value = 0.digits x 10^exponent. Zero has no digits.
struct DecimalDigits {
    // Digits carry no leading zero and no trailing zeros. For example 123.45 is "12345" with
    // exponent 3, and 0.05 is "5" with exponent -1.
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }

    // The digit at a position counted from the decimal point (0 = first digit after it; negative
    // positions are in front of it).
    char DigitAfterPoint(int position) const {
        // With "12345" and exponent 3, position -3 is index 0 ('1') and position 0 is index 3
        // ('4'). Positions outside the digits read as '0', which pads 1200 ("12", exponent 4) and
        // leading decimals.
        const int index = exponent + position;
        return (index >= 0 && index < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(index)]
                                                                      : '0';
    }
};

// The shortest digits that read back as the same double, so 2.675 counts as 2.675 and not as the
// binary neighbour 2.67499999...
DecimalDigits ToDecimalDigits(double magnitude) {
    DecimalDigits result;
    if (magnitude == 0) {
        return result;
    }
    char buffer[64];
    // Shortest round-trip scientific text, e.g. "2.675e+00" or "1e+02".
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(converted.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            result.digits += c;
        }
    }
    // Scientific text has one digit before the point, so its exponent e becomes e+1 for the
    // 0.digits form: "2.675e+00" gives "2675" with exponent 1. atoi reads the signed part such as
    // "+00" or "-05".
    result.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundToDigits(DecimalDigits& number, int keep) {
    // Already no more digits than asked for: nothing to round.
    if (keep >= static_cast<int>(number.digits.size())) {
        return;
    }
    // The value lies wholly beyond the kept positions: 0.0004 to two decimals has exponent -3, so
    // keep is -1 and it becomes zero.
    if (keep < 0) {
        number.digits.clear();
        number.exponent = 0;
        return;
    }
    // Only the first dropped digit decides. The digits are a magnitude, so rounding up is away
    // from zero for either sign.
    const bool roundUp = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        // Trailing 9s carry. For 0.995 to two decimals ("995", exponent 0, keep 2), "99" becomes
        // "00" and a '1' goes in front with exponent 1, giving 1.0. With keep 0, 0.006 to two
        // decimals becomes "1" with exponent -1, i.e. 0.01.
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<std::size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    // Zeros left by a carry are dropped to keep the digit form, and an empty result is the zero
    // with exponent 0.
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.exponent = 0;
    }
}

// Splits at each ';' outside quotes, so "0.0;(0.0);'zero'" gives three sections. A picture with no
// ';' gives one section, an empty picture one empty section, and an unclosed quote runs to the
// end.
std::vector<std::string_view> SplitSections(std::string_view picture) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (quote != 0) {
            quote = (c == quote) ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

// An 'e' or 'E' is an exponent only when a sign follows. The i + 1 test keeps section[i + 1] in
// range, and a lone 'e' stays literal.
bool IsExponentAt(std::string_view section, std::size_t i) {
    return (section[i] == 'e' || section[i] == 'E') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

// What one section of a picture asks for.
struct SectionLayout {
    int digitCount = 0;     // '0' and '#' placeholders in front of the exponent
    int decimalIndex = -1;  // placeholders in front of the decimal point
    int firstZero = -1;     // placeholder index of the first '0'
    int lastZero = -1;      // placeholder index of the last '0'
    bool thousands = false;
    bool scientific = false;
    int exponentDigits = 0;

    // For "#,##0.0#": digitCount 6, decimalIndex 4, firstZero 3, lastZero 4. That gives at most 2
    // decimals, at least 1, and at least 1 integer digit.
    int MaxDecimals() const { return digitCount - decimalIndex; }
    int MinDecimals() const { return std::max(0, lastZero + 1 - decimalIndex); }
    int MinIntegerDigits() const { return firstZero >= 0 ? std::max(0, decimalIndex - firstZero) : 0; }
};

SectionLayout ScanSection(std::string_view section) {
    SectionLayout layout;
    char quote = 0;
    // Scanning stops right after the exponent marker, so placeholders after it are not counted.
    // exponentDigits is the run of '0's straight after the sign.
    for (std::size_t i = 0; i < section.size() && !layout.scientific; ++i) {
        const char c = section[i];
        if (quote != 0) {
            quote = (c == quote) ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (c == '0') {
                layout.firstZero = layout.firstZero < 0 ? layout.digitCount : layout.firstZero;
                layout.lastZero = layout.digitCount;
            }
            ++layout.digitCount;
        } else if (c == '.') {
            // Only the first '.' splits the placeholders; later ones change nothing here.
            layout.decimalIndex = layout.decimalIndex < 0 ? layout.digitCount : layout.decimalIndex;
        } else if (c == ',') {
            layout.thousands = true;
        } else if (IsExponentAt(section, i)) {
            layout.scientific = true;
            for (std::size_t j = i + 2; j < section.size() && section[j] == '0'; ++j) {
                ++layout.exponentDigits;
            }
        }
    }
    // Without a point every placeholder is an integer one, so MaxDecimals is 0.
    if (layout.decimalIndex < 0) {
        layout.decimalIndex = layout.digitCount;
    }
    return layout;
}

// The digits a section will show.
struct ShownNumber {
    std::string integerDigits;
    std::string fractionDigits;
    int exponent = 0;
    bool isZero = true;
};

// Drops decimals that came out as zeros down to the count of '0' placeholders: 1.5 with "0.0#" has
// fraction "50" and shows "5".
void TrimFraction(std::string& fraction, int minDecimals) {
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
}

ShownNumber ShapeNumber(const SectionLayout& layout, double magnitude) {
    DecimalDigits number = ToDecimalDigits(magnitude);
    ShownNumber shown;
    if (layout.scientific) {
        // Scientific form rounds to as many significant digits as there are placeholders (at least
        // one). It then moves the exponent so decimalIndex digits stand before the point: 12345
        // with "0.##e+00" keeps "123" with exponent 5, shows exponent 4, and writes "1.23e+04".
        RoundToDigits(number, std::max(layout.digitCount, 1));
        if (!number.IsZero()) {
            shown.exponent = number.exponent - layout.decimalIndex;
            number.exponent = layout.decimalIndex;
        }
    } else {
        // Fixed form keeps the digits up to MaxDecimals after the point: 2.675 with "0.00" keeps 1
        // + 2 = 3 digits, and "2675" rounds to "268".
        RoundToDigits(number, number.exponent + layout.MaxDecimals());
    }
    shown.isZero = number.IsZero();
    // Integer digits are positions -exponent..-1, so a value below 1 has none. Zeros are then
    // padded up to MinIntegerDigits, so 0.5 with "0.0" shows a leading "0".
    for (int position = -number.exponent; position < 0; ++position) {
        shown.integerDigits += number.DigitAfterPoint(position);
    }
    if (static_cast<int>(shown.integerDigits.size()) < layout.MinIntegerDigits()) {
        shown.integerDigits.insert(0, static_cast<std::size_t>(layout.MinIntegerDigits()) - shown.integerDigits.size(),
                                   '0');
    }
    for (int position = 0; position < layout.MaxDecimals(); ++position) {
        shown.fractionDigits += number.DigitAfterPoint(position);
    }
    TrimFraction(shown.fractionDigits, layout.MinDecimals());
    return shown;
}

// Writes one section with the shown digits put into its placeholders.
class SectionWriter {
public:
    // Holds references to layout and number; each must outlive the writer, as FormatSection's
    // temporaries do for the Write call.
    SectionWriter(std::string_view section, const SectionLayout& layout, const ShownNumber& number)
        : section_(section), layout_(layout), number_(number) {}

    std::string Write() {
        // Each step may consume several characters (a quoted run, an exponent) and returns the
        // index to continue from.
        for (std::size_t i = 0; i < section_.size();) {
            i = WriteAt(i);
        }
        return out_;
    }

private:
    std::size_t WriteAt(std::size_t i) {
        const char c = section_[i];
        if (c == '\'' || c == '"') {
            // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
            // section.
            const std::size_t close = section_.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section_.size() : close;
            out_ += section_.substr(i + 1, end - i - 1);
            return end == section_.size() ? end : end + 1;
        }
        // After the exponent every character, '0' and '#' included, is literal.
        if (exponentWritten_) {
            out_ += c;
            return i + 1;
        }
        if (c == '0' || c == '#') {
            WritePlaceholder();
        } else if (c == '.') {
            WritePoint();
        } else if (IsExponentAt(section_, i)) {
            return WriteExponent(i);
        } else if (c != ',') {
            out_ += c;
        }
        return i + 1;
    }

    void WriteIntegerDigit(std::size_t k) {
        const std::size_t n = number_.integerDigits.size();
        out_ += number_.integerDigits[k];
        // A separator follows whenever a nonzero multiple of three digits remain: "1234567" gets
        // one after '1' and one after '4'.
        const std::size_t remaining = n - 1 - k;
        if (layout_.thousands && remaining > 0 && remaining % 3 == 0) {
            out_ += ',';
        }
    }

    // Integer digits beyond the placeholders go to the first one; with no integer placeholder
    // at all they go in front of the decimal point.
    void WriteRemainingIntegerDigits() {
        while (nextIntegerDigit_ < number_.integerDigits.size()) {
            WriteIntegerDigit(nextIntegerDigit_++);
        }
    }

    void WritePlaceholder() {
        const int index = placeholder_++;
        // Fraction placeholder: first any unwritten integer digits are flushed. One past the
        // trimmed fraction writes nothing, which is how dropped '#' decimals vanish.
        if (index >= layout_.decimalIndex) {
            WriteRemainingIntegerDigits();
            const auto j = static_cast<std::size_t>(index - layout_.decimalIndex);
            if (j < number_.fractionDigits.size()) {
                out_ += number_.fractionDigits[j];
            }
            return;
        }
        // Integer digits align right against the point. With "12345" and "##0.0" (decimalIndex 3)
        // the offset is 2, so the first placeholder writes "123" and the next two one digit each;
        // a negative offset makes leading '#'s write nothing.
        const long long offset =
            static_cast<long long>(number_.integerDigits.size()) - static_cast<long long>(layout_.decimalIndex);
        const long long last = offset + index;  // the digit this placeholder stands for
        while (static_cast<long long>(nextIntegerDigit_) <= last) {
            WriteIntegerDigit(nextIntegerDigit_++);
        }
    }

    void WritePoint() {
        WriteRemainingIntegerDigits();
        // The point is written once and only when fraction digits remain: 3.0 with "#.##" gives
        // "3".
        if (!pointWritten_ && !number_.fractionDigits.empty()) {
            out_ += '.';
        }
        pointWritten_ = true;
    }

    std::size_t WriteExponent(std::size_t i) {
        WriteRemainingIntegerDigits();
        out_ += section_[i];
        // A negative exponent always shows its minus, a positive one its '+' only when the picture
        // has '+'. Digits are padded to exponentDigits but never cut, so 123 with "e+00" gives
        // "e+123".
        const int exponent = number_.exponent;
        if (exponent < 0) {
            out_ += '-';
        } else if (section_[i + 1] == '+') {
            out_ += '+';
        }
        std::string digits = std::to_string(std::abs(exponent));
        if (static_cast<int>(digits.size()) < layout_.exponentDigits) {
            digits.insert(0, static_cast<std::size_t>(layout_.exponentDigits) - digits.size(), '0');
        }
        out_ += digits;
        exponentWritten_ = true;
        // Skips the marker, its sign and the '0's ScanSection counted.
        return i + 2 + static_cast<std::size_t>(layout_.exponentDigits);
    }

    std::string_view section_;
    const SectionLayout& layout_;
    const ShownNumber& number_;
    int placeholder_ = 0;
    std::size_t nextIntegerDigit_ = 0;
    bool pointWritten_ = false;
    bool exponentWritten_ = false;
    std::string out_;
};

std::string FormatSection(std::string_view section, double magnitude, bool negative) {
    const SectionLayout layout = ScanSection(section);
    const ShownNumber number = ShapeNumber(layout, magnitude);
    // A section without placeholders is pure literal text (e.g. "'zero'") and is written without
    // number or minus sign.
    if (layout.digitCount == 0) {
        return SectionWriter(section, layout, ShownNumber{}).Write();
    }
    // The minus goes in front of the whole section, literals included.
    return (negative ? "-" : "") + SectionWriter(section, layout, number).Write();
}

// Judged at the section's own precision: 0.004 with "0.00" counts as zero.
bool RoundsToZero(std::string_view section, double magnitude) {
    const SectionLayout layout = ScanSection(section);
    return ShapeNumber(layout, magnitude).isZero;
}

// Maps -0.0 to 0.0 so no "-0" is printed.
std::string FormatGeneral(double value) { return StringPrintf("%.15g", value == 0 ? 0.0 : value); }

// Restores the calling thread's locale when it goes out of scope.
class NumericLocaleGuard {
public:
    NumericLocaleGuard() {
        // One "C" locale object is created once and shared. uselocale switches only the calling
        // thread, and if newlocale fails nothing is switched or restored.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (cLocale != static_cast<locale_t>(nullptr)) {
            previous_ = uselocale(cLocale);
        }
    }
    ~NumericLocaleGuard() {
        if (previous_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
        }
    }
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

}  // namespace

std::string FormatFloat(std::string_view picture, double value) {
    if (std::isnan(value)) {
        // NaN and infinities ignore the picture.
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const std::vector<std::string_view> sections = SplitSections(picture);
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    // A non-empty second section formats negatives and carries its own sign text, so no minus is
    // added in the final call. Otherwise the first section gets a '-'.
    const bool useNegativeSection = negative && sections.size() >= 2 && !sections[1].empty();
    const std::string_view section = useNegativeSection ? sections[1] : sections[0];
    // An empty chosen section (empty picture or empty first section) falls back to %.15g of the
    // signed value.
    if (section.empty()) {
        return FormatGeneral(value);
    }
    // A value that rounds to zero uses the third section, or else the first, formatted as unsigned
    // 0: -0.001 with "0.0" gives "0.0".
    if (RoundsToZero(section, magnitude)) {
        const bool hasZeroSection = sections.size() >= 3 && !sections[2].empty();
        const std::string_view zeroSection = hasZeroSection ? sections[2] : sections[0];
        return zeroSection.empty() ? FormatGeneral(0.0) : FormatSection(zeroSection, 0.0, false);
    }
    return FormatSection(section, magnitude, negative && !useNegativeSection);
}

std::string StringPrintf(const char* format, ...) {
    NumericLocaleGuard cLocale;
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    va_copy(measureArgs, args);
    // First pass with a null buffer only measures; args is copied because each pass consumes its
    // va_list. A length of zero or a negative result leaves the string empty.
    const int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    std::string result;
    if (length > 0) {
        result.resize(static_cast<std::size_t>(length));
        // size() + 1 lets vsnprintf put its terminating null in the string's trailing null slot
        // rather than cutting off the last character.
        std::vsnprintf(result.data(), result.size() + 1, format, args);
    }
    va_end(args);
    return result;
}

std::string_view TrimmedBlanks(std::string_view text) {
    // Only spaces and tabs are trimmed. Empty or all-blank text gives an empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string UpperCaseAscii(std::string text) {
    for (char& c : text) {
        // Bytes outside 'a'..'z', non-ASCII UTF-8 bytes included, stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace quorvane
