// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of the dialogs' entries before anything is taken from them: the first text that does not
// convert names the edit that gets the focus and the message shown.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct InvalidEntry {
    std::string control;  // object name of the offending edit
    std::string message;
};

using TextLookup = std::function<std::string(std::string_view control)>;

// Checks, in this order, MaxStd, MaxMu, MaxSlantOzone and the slant-ozone limits of MKII/V, MKIII
// and MKIV; nothing when all of them are numbers (with a decimal point).
std::optional<InvalidEntry> FindInvalidLimit(const TextLookup& textOf);

// The entry when text is not a whole number (or not a number), for the edit `control` described
// by `what` ("ND1 ETC correction"); nothing when it converts.
std::optional<InvalidEntry> CheckWholeNumber(const std::string& control, const std::string& text,
                                             const std::string& what);
std::optional<InvalidEntry> CheckNumber(const std::string& control, const std::string& text,
                                        const std::string& what);

}  // namespace quorvane
