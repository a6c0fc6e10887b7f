// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/InputStream.h"

#include "common/InputFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace quorvane {

namespace {

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Out-of-range numbers convert as the C library does (infinity or a denormal / zero), always with
// the point as decimal separator whatever the process locale.
double ConvertOutOfRange(const char* text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
}

// A token longer than this is not a number anyone writes; only its first characters are looked at.
constexpr std::size_t kTokenBufferSize = 512;

// A B-file has from about 5 to 25 fields a line; one whose CRLFs became CRs has hundreds.
constexpr std::size_t kFieldsPerLineOfCrOnlyFile = 100;

}  // namespace

InputStream::InputStream(std::string content, std::string name)
    : content_(std::move(content)), name_(std::move(name)), open_(true) {}

InputStream::InputStream(const void* bytes, std::size_t size, std::string name)
    : InputStream(size == 0 ? std::string() : std::string(static_cast<const char*>(bytes), size),
                  std::move(name)) {
    ReadCrOnlyLineEndsAsCrLf(content_);
}

bool HasCrOnlyLineEnds(std::string_view content) {
    const auto carriageReturns = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\r'));
    if (carriageReturns == 0) return false;
    const auto lineFeeds = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
    return lineFeeds * kFieldsPerLineOfCrOnlyFile < carriageReturns;
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The field that begins at `at`: up to the next CR or LF.
std::string_view FieldAt(std::string_view content, std::size_t at) {
    const std::size_t end = content.find_first_of("\r\n", at);
    return content.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

bool IsTimeOfDay(std::string_view field) {
    if (field.size() != 8 || field[2] != ':' || field[5] != ':') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
        if (!IsDigit(field[i])) return false;
    }
    return true;
}

// Whether a record begins at `at`, after a run of `crs` CRs: its keyword is a word that begins with
// a letter, and either the run is of two or more (the end of a record that ended in CR CR LF) or the
// keyword is followed by the "a" of an observation or by the time of day that most records begin
// with (the kind field of a summary line is followed by neither).
bool RecordBeginsAt(std::string_view content, std::size_t at, std::size_t crs) {
    const std::string_view keyword = FieldAt(content, at);
    if (keyword.empty() || !IsLetter(keyword[0])) return false;
    if (crs >= 2) return true;
    if (keyword.find(' ') != std::string_view::npos) return false;
    const std::size_t next = at + keyword.size();
    if (next >= content.size() || content[next] != '\r') return false;
    const std::string_view second = FieldAt(content, next + 1);
    return second == "a" || IsTimeOfDay(second);
}

}  // namespace

void ReadCrOnlyLineEndsAsCrLf(std::string& content) {
    if (!HasCrOnlyLineEnds(content)) return;
    std::string restored;
    restored.reserve(content.size() + content.size() / 32);
    const std::size_t size = content.size();
    std::size_t i = 0;
    while (i < size) {
        const char c = content[i++];
        restored += c;
        if (c != '\r') continue;
        std::size_t crs = 1;
        while (i < size && content[i] == '\r') {
            restored += content[i++];
            ++crs;
        }
        if (i < size && content[i] != '\n' && RecordBeginsAt(content, i, crs)) restored += '\n';
    }
    content = std::move(restored);
}

bool InputStream::Open(const std::string& path) {
    name_ = path;
    position_ = 0;
    pushBackCount_ = 0;
    fieldLength_ = 0;
    field_[0] = '\0';
    open_ = ReadInputFile(path, content_, openProblem_);
    if (open_) ReadCrOnlyLineEndsAsCrLf(content_);
    return open_;
}

std::string InputStream::ReleaseRoom() {
    std::string room = std::move(content_);
    content_.clear();
    position_ = 0;
    pushBackCount_ = 0;
    open_ = false;
    return room;
}

int InputStream::PeekAt(std::size_t ahead) const {
    if (ahead < pushBackCount_) return static_cast<unsigned char>(pushBack_[pushBackCount_ - 1 - ahead]);
    std::size_t index = position_ + (ahead - pushBackCount_);
    return index < content_.size() ? static_cast<unsigned char>(content_[index]) : -1;
}

void InputStream::Consume(std::size_t count) {
    std::size_t fromPushBack = count < pushBackCount_ ? count : pushBackCount_;
    pushBackCount_ -= fromPushBack;
    position_ += count - fromPushBack;
    if (position_ > content_.size()) position_ = content_.size();
}

int InputStream::Get() {
    if (pushBackCount_ > 0) return static_cast<unsigned char>(pushBack_[--pushBackCount_]);
    if (position_ < content_.size()) return static_cast<unsigned char>(content_[position_++]);
    return -1;
}

bool InputStream::Unget(char c) {
    if (pushBackCount_ >= kPushBackCapacity) return false;
    pushBack_[pushBackCount_++] = c;
    return true;
}

std::string_view InputStream::ReadField() {
    if (pushBackCount_ == 0) return ReadFieldFromContent();
    std::size_t length = 0;
    int end = 0;  // the character that ended the field: CR, LF, -1 at the end of the stream, 0 for none
    while (length < kMaxFieldLength) {
        end = Get();
        if (end < 0 || end == '\r' || end == '\n') break;
        field_[length++] = static_cast<char>(end);
        end = 0;
    }
    // One more character: a line feed is consumed, anything else goes back.
    int next = Get();
    if (next >= 0 && next != '\n') Unget(static_cast<char>(next));
    fieldEndedLine_ = end < 0 || end == '\n' || next == '\n' || next < 0;
    field_[length] = '\0';
    fieldLength_ = length;
    return {field_.data(), length};
}

// ReadField with nothing pushed back: the field is found with memchr and handed out where it lies
// in the content, not copied.
std::string_view InputStream::ReadFieldFromContent() {
    const char* const data = content_.data();
    const std::size_t size = content_.size();
    const std::size_t start = position_;
    const std::size_t room = std::min(size - start, kMaxFieldLength);
    const char* const begin = data + start;
    const char* stop = static_cast<const char*>(std::memchr(begin, '\r', room));
    const std::size_t beforeCr = stop == nullptr ? room : static_cast<std::size_t>(stop - begin);
    if (const void* lineFeed = std::memchr(begin, '\n', beforeCr)) stop = static_cast<const char*>(lineFeed);
    const std::size_t length = stop == nullptr ? room : static_cast<std::size_t>(stop - begin);
    // The character that ended the field: CR, LF, -1 at the end of the content, 0 for none (the
    // longest field stored).
    int end = 0;
    std::size_t pos = start + length;
    if (stop != nullptr) {
        end = *stop;
        ++pos;
    } else if (pos >= size) {
        end = -1;
    }
    // One more character: a line feed is consumed, anything else stays.
    int next = -1;
    if (pos < size) {
        next = static_cast<unsigned char>(data[pos]);
        if (next == '\n') ++pos;
    }
    position_ = pos;
    fieldEndedLine_ = end < 0 || end == '\n' || next == '\n' || next < 0;
    fieldLength_ = length;
    return {begin, length};
}

bool InputStream::UnreadField(std::string_view field) {
    if (pushBackCount_ + field.size() + 1 > kPushBackCapacity) return false;
    pushBack_[pushBackCount_++] = '\r';
    // Last character first, so the first one is read first again.
    for (std::size_t i = field.size(); i > 0; --i) pushBack_[pushBackCount_++] = field[i - 1];
    return true;
}

void InputStream::SkipWhitespace() {
    while (pushBackCount_ > 0 && IsBlank(PeekAt(0))) Get();
    if (pushBackCount_ > 0) return;
    const std::size_t size = content_.size();
    while (position_ < size && IsBlank(static_cast<unsigned char>(content_[position_]))) ++position_;
}

void InputStream::SkipRestOfLine() {
    while (pushBackCount_ > 0) {
        if (Get() == '\n') return;
    }
    const std::size_t size = content_.size();
    const void* lineFeed = std::memchr(content_.data() + position_, '\n', size - position_);
    position_ = lineFeed == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(lineFeed) - content_.data()) + 1;
}

std::string_view InputStream::TokenInContent(std::size_t maxLength) const {
    const std::size_t size = content_.size();
    const std::size_t last = position_ + std::min(maxLength, size - position_);
    std::size_t end = position_;
    while (end < last && !IsBlank(static_cast<unsigned char>(content_[end]))) ++end;
    return {content_.data() + position_, end - position_};
}

std::size_t InputStream::PeekToken(char* buffer, std::size_t capacity) const {
    if (pushBackCount_ == 0) {
        const std::string_view token = TokenInContent(capacity - 1);
        token.copy(buffer, token.size());
        buffer[token.size()] = '\0';
        return token.size();
    }
    std::size_t length = 0;
    for (int c = PeekAt(0); c >= 0 && !IsBlank(c) && length + 1 < capacity; c = PeekAt(length))
        buffer[length++] = static_cast<char>(c);
    buffer[length] = '\0';
    return length;
}

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

bool InputStream::ScanReal(double& value) {
    SkipWhitespace();
    char buffer[kTokenBufferSize];
    // The token where it lies in the content, or copied when characters were pushed back.
    const char* token = buffer;
    std::size_t length = 0;
    if (pushBackCount_ == 0) {
        const std::string_view inContent = TokenInContent(kTokenBufferSize - 1);
        token = inContent.data();
        length = inContent.size();
    } else {
        length = PeekToken(buffer, sizeof buffer);
    }
    // Longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    std::size_t i = 0;
    const bool negative = i < length && token[i] == '-';
    if (i < length && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    std::uint64_t mantissa = 0;  // of the first 19 digits
    const auto takeDigit = [&](char digit) {
        if (++digits <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
    };
    while (i < length && IsDigit(token[i])) takeDigit(token[i++]);
    if (i < length && token[i] == '.') {
        ++i;
        while (i < length && IsDigit(token[i])) takeDigit(token[i++]), ++fractionDigits;
    }
    if (digits == 0) return false;
    bool exponent = false;
    if (i < length && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < length && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < length && IsDigit(token[j])) {
            while (j < length && IsDigit(token[j])) ++j;
            i = j;
            exponent = true;
        }
    }
    // Most numbers of a B-file are short decimals: with at most 15 digits the digits make an exact
    // double, and so does 10^k for k up to 22, so their quotient is the correctly rounded value,
    // the one from_chars gives.
    if (!exponent && digits <= 15 && fractionDigits <= 22) {
        const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
        value = negative ? -magnitude : magnitude;
        Consume(i);
        return true;
    }
    const char* begin = token[0] == '+' ? token + 1 : token;
    double result = 0;
    auto [end, error] = std::from_chars(begin, token + i, result);
    if (error == std::errc::result_out_of_range) {
        std::string number(token, i);
        result = ConvertOutOfRange(number.c_str());
    } else if (error != std::errc() || end != token + i) {
        return false;
    }
    value = result;
    Consume(i);
    return true;
}

bool InputStream::ScanInt(int& value) {
    SkipWhitespace();
    std::size_t i = 0;
    bool negative = false;
    int c = PeekAt(0);
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }
    long long magnitude = 0;
    std::size_t digits = 0;
    for (c = PeekAt(i); IsDigit(c); c = PeekAt(++i), ++digits)
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (c - '0');
    if (digits == 0) return false;
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) signedValue = INT_MAX;
    if (signedValue < INT_MIN) signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    Consume(i);
    return true;
}

bool InputStream::ScanShort(short& value) {
    int wide = 0;
    if (!ScanInt(wide)) return false;
    value = static_cast<short>(wide);  // as the C library does for %hd: the low 16 bits
    return true;
}

bool InputStream::ScanWord(char* buffer, std::size_t capacity) {
    SkipWhitespace();
    if (PeekAt(0) < 0) return false;
    if (pushBackCount_ == 0) {
        const std::string_view word = TokenInContent(content_.size());
        const std::size_t length = capacity > 0 ? std::min(word.size(), capacity - 1) : 0;
        word.copy(buffer, length);
        if (capacity > 0) buffer[length] = '\0';
        position_ += word.size();
        return true;
    }
    std::size_t length = 0;
    for (int c = PeekAt(0); c >= 0 && !IsBlank(c); c = PeekAt(0)) {
        Get();
        if (length + 1 < capacity) buffer[length++] = static_cast<char>(c);
    }
    if (capacity > 0) buffer[length] = '\0';
    return true;
}

bool InputStream::ScanWord(std::string& word) {
    SkipWhitespace();
    if (PeekAt(0) < 0) return false;
    if (pushBackCount_ == 0) {
        const std::string_view token = TokenInContent(content_.size());
        word.assign(token.data(), token.size());
        position_ += token.size();
        return true;
    }
    word.clear();
    for (int c = PeekAt(0); c >= 0 && !IsBlank(c); c = PeekAt(0)) {
        Get();
        word.push_back(static_cast<char>(c));
    }
    return true;
}

InputStream::Place InputStream::Here() const {
    return {position_, std::string(pushBack_.data(), pushBackCount_)};
}

void InputStream::GoBackTo(const Place& place) {
    position_ = place.Position < content_.size() ? place.Position : content_.size();
    pushBackCount_ =
        place.PushedBack.size() < kPushBackCapacity ? place.PushedBack.size() : kPushBackCapacity;
    place.PushedBack.copy(pushBack_.data(), pushBackCount_);
}

std::size_t InputStream::Offset() const {
    return position_ >= pushBackCount_ ? position_ - pushBackCount_ : 0;
}

std::size_t InputStream::LineNumber() const {
    const std::size_t offset = Offset();
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < content_.size(); ++i)
        if (content_[i] == '\n') ++line;
    return line;
}

}  // namespace quorvane
