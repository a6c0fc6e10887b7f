// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small conversions of B-file field texts.
#include <string_view>

namespace quorvane {

// Blanks and control characters at both ends removed.
std::string_view TrimField(std::string_view text);
// The C conversion of leading digits (atoi): blanks skipped, an optional sign, then digits;
// 0 when there are none. Values beyond the int range are clamped.
int LeadingInteger(std::string_view text);
// The whole text (blanks at both ends allowed) is a decimal integer: true and the value.
bool ParseInteger(std::string_view text, int& value);
// Like ParseInteger, but throws std::invalid_argument naming the text when it is not an integer.
int IntegerOrThrow(std::string_view text);
// The whole text (blanks at both ends allowed) is a decimal real number ("349.01", ".0629",
// "9.309999E-02", "-5").
bool IsRealNumber(std::string_view text);
// Lower-cases ASCII letters in place.
void LowerInPlace(char* text, std::size_t length);

}  // namespace quorvane
