// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FileMask.h"

#include <algorithm>
#include <cctype>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

// The character goes through unsigned char because std::tolower expects values in that range.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameIgnoringCase(char a, char b) { return Lower(a) == Lower(b); }

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one back-tracking point: the last '*' seen.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameIgnoringCase(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The position of the star is remembered, together with the name position where the
            // star first matches nothing.
            starAt = p++;
            nameAtStar = n;
        } else if (starAt != std::string_view::npos) {
            // After a mismatch, the last star takes one more name character and the pattern
            // resumes just after it. Against "b12705.185", the star of "b*.185" grows until it
            // covers "12705" and '.' matches.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    while (true) {
        const auto separator = mask.find(';');
        // Each piece is trimmed and empty pieces are skipped, so "b*.185; ;b*.186" tries two
        // patterns.
        const std::string_view pattern = TrimmedBlanks(mask.substr(0, separator));
        if (!pattern.empty() && MatchesPattern(name, pattern)) return true;
        if (separator == std::string_view::npos) return false;
        mask.remove_prefix(separator + 1);
    }
}

bool ContainsIgnoringCase(std::string_view text, std::string_view needle) {
    // std::search returns the start for an empty needle, so an empty needle is found in any
    // non-empty text.
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), SameIgnoringCase) != text.end();
}

}  // namespace quorvane
