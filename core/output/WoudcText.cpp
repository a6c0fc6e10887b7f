// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcText.h"

#include <charconv>

namespace quorvane {

namespace {

// The length of the UTF-8 sequence at the start of text; 0 when it is malformed.
std::size_t SequenceLength(std::string_view text) {
    // Reads bytes as unsigned so the range tests below compare 0x80..0xFF correctly.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The second byte is allowed 0x80..0xBF, narrowed after the leads 0xE0, 0xED, 0xF0 and 0xF4.
    // The leads 0xC0, 0xC1 and 0xF5 and above, and a stray continuation byte, give 0.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes before any continuation byte is read, so a sequence cut off at the end
    // of the text gives 0.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Each byte of 0x80 or above becomes two bytes. For example, 0xE9 becomes 0xC3 0xA9: 0xC0 | (0xE9
// >> 6) and 0x80 | (0xE9 & 0x3F).
std::string Latin1AsUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string WoudcText(std::string_view text) {
    // The choice is made for the whole text: one malformed sequence makes every high byte be read
    // as Latin-1.
    std::string utf8 = IsValidUtf8(text) ? std::string(text) : Latin1AsUtf8(text);
    for (char& c : utf8) {
        // Bytes of multi-byte sequences are 0x80 or above and never count as control, so only
        // ASCII controls become blanks.
        if (IsControl(static_cast<unsigned char>(c))) c = ' ';
    }
    const auto first = utf8.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trims blanks at both ends; a text of blanks alone becomes empty.
    return utf8.substr(first, utf8.find_last_not_of(' ') - first + 1);
}

// Only a comma or a double quote leads to quoting. For example, a,"b" becomes "a,""b""".
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string FileNamePiece(std::string_view text) {
    std::string piece(text);
    for (char& c : piece) {
        if (c == ' ' || c == '/' || c == '\\') c = '-';
    }
    return piece;
}

// Assigning 0 turns -0.0 into +0.0. to_chars then gives the shortest text that reads back to the
// same double, well within 64 bytes.
std::string ShortestNumber(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace quorvane
