// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts compared without regard to case, as stations write file names (B17019.033, icf04518.185)
// and as the settings file knows its section and key names. Letters are ASCII; other bytes compare
// as they are.
#include <string>

namespace quorvane {

std::string Lowered(std::string text);
bool EqualIgnoringCase(const std::string& a, const std::string& b);
bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix);

}  // namespace quorvane
