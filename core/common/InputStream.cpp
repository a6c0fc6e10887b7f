#include "common/InputStream.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

InputStream::InputStream(std::string content, std::string name)
    : content_(std::move(content)), name_(std::move(name)), open_(true) {}

InputStream::InputStream(const void* bytes, std::size_t size, std::string name)
    : InputStream(size == 0 ? std::string() : std::string(static_cast<const char*>(bytes), size),
                  std::move(name)) {}

bool InputStream::Open(const std::string& path) {
    content_.clear();
    name_ = path;
    position_ = 0;
    pushBackCount_ = 0;
    fieldLength_ = 0;
    field_[0] = '\0';
    open_ = false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[65536];
    bool failed = false;
    for (;;) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        content_.append(chunk, got);
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {  // e.g. a directory
        content_.clear();
        return false;
    }
    open_ = true;
    return true;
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
    std::size_t length = 0;
    int end = 0;  // the character that ended the field: CR, LF, -1 at the end of the stream, 0 for none
    if (pushBackCount_ == 0) {
        // Fast path straight over the content.
        const char* data = content_.data();
        const std::size_t size = content_.size();
        std::size_t pos = position_;
        end = -1;
        while (pos < size) {
            if (length == kMaxFieldLength) {
                end = 0;
                break;
            }
            char ch = data[pos++];
            if (ch == '\r' || ch == '\n') {
                end = ch;
                break;
            }
            field_[length++] = ch;
        }
        position_ = pos;
    } else {
        while (length < kMaxFieldLength) {
            end = Get();
            if (end < 0 || end == '\r' || end == '\n') break;
            field_[length++] = static_cast<char>(end);
            end = 0;
        }
    }
    // One more character: a line feed is consumed, anything else goes back.
    int next = Get();
    if (next >= 0 && next != '\n') Unget(static_cast<char>(next));
    fieldEndedLine_ = end < 0 || end == '\n' || next == '\n' || next < 0;
    field_[length] = '\0';
    fieldLength_ = length;
    return {field_.data(), length};
}

bool InputStream::UnreadField(std::string_view field) {
    if (pushBackCount_ + field.size() + 1 > kPushBackCapacity) return false;
    pushBack_[pushBackCount_++] = '\r';
    // Last character first, so the first one is read first again.
    for (std::size_t i = field.size(); i > 0; --i) pushBack_[pushBackCount_++] = field[i - 1];
    return true;
}

void InputStream::SkipWhitespace() {
    while (IsBlank(PeekAt(0))) Get();
}

void InputStream::SkipRestOfLine() {
    for (int c = Get(); c >= 0 && c != '\n'; c = Get()) {
    }
}

std::size_t InputStream::PeekToken(char* buffer, std::size_t capacity) const {
    std::size_t length = 0;
    for (int c = PeekAt(0); c >= 0 && !IsBlank(c) && length + 1 < capacity; c = PeekAt(length))
        buffer[length++] = static_cast<char>(c);
    buffer[length] = '\0';
    return length;
}

bool InputStream::ScanReal(double& value) {
    SkipWhitespace();
    char token[kTokenBufferSize];
    const std::size_t length = PeekToken(token, sizeof token);
    // Longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    std::size_t i = 0;
    if (i < length && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < length && IsDigit(token[i])) ++i, ++digits;
    if (i < length && token[i] == '.') {
        ++i;
        while (i < length && IsDigit(token[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < length && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < length && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < length && IsDigit(token[j])) {
            while (j < length && IsDigit(token[j])) ++j;
            i = j;
        }
    }
    token[i] = '\0';
    const char* begin = token[0] == '+' ? token + 1 : token;
    double result = 0;
    auto [end, error] = std::from_chars(begin, token + i, result);
    if (error == std::errc::result_out_of_range)
        result = ConvertOutOfRange(token);
    else if (error != std::errc() || end != token + i)
        return false;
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
