// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/ConstantFileValues.h"

#include <charconv>
#include <utility>

#include "common/InputFile.h"
#include "common/InputStream.h"

namespace quorvane {

namespace {

// Everything from the first such mark on is dropped in the constructor, so bytes after it are
// never read as values.
constexpr char kEndOfFileMark = '\x1a';  // ^Z: DOS files end there
constexpr std::size_t kLongestTextShown = 40;

// These are the six characters that isspace treats as blanks in the "C" locale, tested directly so
// that no locale is looked up.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips digits from i; their number.
std::size_t SkipDigits(std::string_view text, std::size_t& i) {
    // i is left on the first non-digit, so the caller goes on scanning from there.
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - first;
}

// The text as the message shows it: quoted, cut when long.
std::string Shown(std::string_view token) {
    // A 50-character token shows as its first 40 characters followed by ... inside the quotes.
    if (token.size() > kLongestTextShown) return "\"" + std::string(token.substr(0, kLongestTextShown)) + "...\"";
    return "\"" + std::string(token) + "\"";
}

std::string WithoutEndOfFileMark(std::string text) {
    const std::size_t mark = text.find(kEndOfFileMark);
    if (mark != std::string::npos) text.resize(mark);
    return text;
}

std::string ReadWhole(const std::string& kind, const std::string& path) {
    std::string content;
    std::string problem;
    // The message takes the form "ICF file PATH: problem", with ReadInputFile's own text as the
    // problem.
    if (!ReadInputFile(path, content, problem)) throw ConstantFileError(kind + " file " + path + ": " + problem);
    return content;
}

}  // namespace

bool ParseRealToken(std::string_view token, double& value) {
    std::size_t i = 0;
    // The grammar is checked by hand before from_chars, so "inf" and "nan", which from_chars would
    // take, fail here.
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t sign = i;
    std::size_t digits = SkipDigits(token, i);
    if (i < token.size() && token[i] == '.') {
        ++i;
        digits += SkipDigits(token, i);
    }
    // There must be a digit before or after the point: ".5" and "5." pass, while "-." and "e5"
    // fail.
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        if (SkipDigits(token, i) == 0) return false;
    }
    // Anything left over, such as the x of "1.5x", refuses the whole token.
    if (i != token.size()) return false;
    // from_chars takes no plus sign; the sign of a minus is its own.
    const char* begin = token.data() + (token[0] == '+' ? sign : 0);
    double result = 0;
    const auto [end, error] = std::from_chars(begin, token.data() + token.size(), result);
    // An out-of-range token such as "1e999" makes from_chars report result_out_of_range, so the
    // token is refused and value is left unchanged.
    if (error != std::errc() || end != token.data() + token.size()) return false;
    value = result;
    return true;
}

bool ParseIntToken(std::string_view token, int& value) {
    // from_chars takes a leading minus but no plus, so one plus is stripped here; "++5" and "+-5"
    // are then refused, and "+" alone leaves nothing to parse.
    const bool plus = !token.empty() && token[0] == '+';
    if (plus) token.remove_prefix(1);
    if (token.empty() || token[0] == '+' || (plus && token[0] == '-')) return false;
    int result = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), result);
    // "12a" stops at the a and fails; "99999999999" is out of range for an int and fails.
    if (error != std::errc() || end != token.data() + token.size()) return false;
    value = result;
    return true;
}

// These pass the stream's own result through, so a failure comes back as false instead of a throw.
bool StreamValues::Real(double& value) { return stream_.ScanReal(value); }
bool StreamValues::Int(int& value) { return stream_.ScanInt(value); }
bool StreamValues::Word(std::string& word) { return stream_.ScanWord(word); }

// ReadWhole throws before the delegated constructor runs, so no object is built for an unreadable
// file.
ConstantFileValues::ConstantFileValues(std::string kind, const std::string& path)
    : ConstantFileValues(kind, path, ReadWhole(kind, path)) {}

ConstantFileValues::ConstantFileValues(std::string kind, std::string name, std::string text)
    : kind_(std::move(kind)), name_(std::move(name)), text_(WithoutEndOfFileMark(std::move(text))) {}

void ConstantFileValues::Fail(int row, const std::string& what) const {
    // The message takes the form "DCF file NAME, row 4: what".
    throw ConstantFileError(kind_ + " file " + name_ + ", row " + std::to_string(row) + ": " + what);
}

void ConstantFileValues::SkipBlanks(std::size_t& position, int& row) const {
    const std::size_t size = text_.size();
    while (position < size && IsBlank(text_[position])) {
        const char c = text_[position++];
        // A row ends at an LF (with any CRs before it), or at CRs alone.
        const bool moreOfTheLineEnd = position < size && (text_[position] == '\n' || text_[position] == '\r');
        // Traced: "\r\n" counts one row, because the CR sees an LF next; "\r\r\n" also counts one;
        // a lone "\r" before text counts one; "\n\r" followed by text counts two.
        if (c == '\n' || (c == '\r' && !moreOfTheLineEnd)) ++row;
    }
}

bool ConstantFileValues::ToNextToken() {
    // position_ and row_ themselves are moved, so later reads start after these blanks.
    SkipBlanks(position_, row_);
    if (position_ >= text_.size()) return false;
    // For example, text "\n5" reaches row 2 before any value is taken, and this is reported as an
    // empty row 1.
    if (lastValueRow_ == 0 && row_ > 1) Fail(1, "the row is empty");
    // With a value on row 3 and the next token on row 5, this fails naming row 4; padding on the
    // same row, or a single line end, passes.
    if (lastValueRow_ > 0 && row_ > lastValueRow_ + 1) Fail(lastValueRow_ + 1, "the row is empty");
    return true;
}

std::string_view ConstantFileValues::TokenHere() const {
    std::size_t end = position_;
    while (end < text_.size() && !IsBlank(text_[end])) ++end;
    return std::string_view(text_).substr(position_, end - position_);
}

void ConstantFileValues::Take(std::string_view token) {
    // Taking row_ as the value's row holds because a token contains no blanks and so never spans
    // rows.
    position_ += token.size();
    lastValueRow_ = row_;
}

std::string_view ConstantFileValues::RequiredToken() {
    if (ToNextToken()) return TokenHere();
    // This separates a file with nothing in it from one that stops too early.
    if (lastValueRow_ == 0) throw ConstantFileError(kind_ + " file " + name_ + ": the file is empty");
    Fail(lastValueRow_ + 1, "the file ends where a value belongs");
}

bool ConstantFileValues::Real(double& value) {
    const std::string_view token = RequiredToken();
    if (!ParseRealToken(token, value)) Fail(row_, Shown(token) + " is not a number");
    Take(token);
    return true;
}

bool ConstantFileValues::Int(int& value) {
    const std::string_view token = RequiredToken();
    if (!ParseIntToken(token, value)) {
        double ignored = 0;
        // "1.5" is reported as not a whole number, while "1,5" is reported as not a number at all.
        Fail(row_, Shown(token) + (ParseRealToken(token, ignored) ? " is not a whole number" : " is not a number"));
    }
    Take(token);
    return true;
}

bool ConstantFileValues::Word(std::string& word) {
    const std::string_view token = RequiredToken();
    word.assign(token);
    Take(token);
    return true;
}

bool ConstantFileValues::OptionalWord(std::string& word) {
    // AtEnd only peeks with copies, so trailing empty rows give false here instead of the
    // empty-row error.
    if (AtEnd()) return false;
    return Word(word);
}

bool ConstantFileValues::WordOfItsRow(std::string& word) {
    std::size_t position = position_;
    int row = row_;
    SkipBlanks(position, row);
    // For example, with the last value on row 22, row 23 empty and the next token on row 24: the
    // word is empty and lastValueRow_ becomes 23, so the next read on row 24 passes the empty-row
    // check. A second empty row would still fail.
    if (lastValueRow_ > 0 && position < text_.size() && row > lastValueRow_ + 1) {
        // The row is there but holds nothing: the word is empty, and the row counts as read.
        word.clear();
        ++lastValueRow_;
        return true;
    }
    return Word(word);
}

bool ConstantFileValues::AtEnd() {
    // The skip works on copies, so nothing moves and the empty-row check is not applied.
    std::size_t position = position_;
    int row = row_;
    SkipBlanks(position, row);
    return position >= text_.size();
}

}  // namespace quorvane
