// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/CaseInsensitive.h"

#include <algorithm>
#include <cctype>

namespace quorvane {

namespace {

// The cast to unsigned char hands tolower bytes above 127 as 128..255 rather than as negative
// values, which tolower does not accept.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // An empty prefix matches any text; the size check keeps the walk within text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetter);
}

}  // namespace quorvane
