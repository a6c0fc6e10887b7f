// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File masks of the file list: wildcards '*' (any run of characters) and '?' (one character), several
// masks separated by ';', matched without regard to case ("b*.185" takes B12705.185 too).
#include <string>
#include <string_view>

namespace quorvane {

// True when name fits one of the ';'-separated masks of mask. Blanks around each mask are ignored;
// a mask without any pattern matches nothing.
bool MatchesMask(std::string_view name, std::string_view mask);

// True when name fits the single pattern (no ';').
bool MatchesPattern(std::string_view name, std::string_view pattern);

// True when needle occurs in text, compared without regard to case.
bool ContainsIgnoringCase(std::string_view text, std::string_view needle);

}  // namespace quorvane
