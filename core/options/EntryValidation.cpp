// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/EntryValidation.h"

#include <climits>

#include "options/OptionTable.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Object name of an edit, paired with the description the error message uses.
struct LimitEdit {
    const char* control;
    const char* meaning;
};

// Checked in this order and the first failure wins; the three per-model slant-ozone edits share
// one description.
constexpr LimitEdit kLimitEdits[] = {
    {"MaxStd", "maximum allowed ozone std"},
    {"MaxMu", "maximum allowed ozone air mass"},
    {"MaxSlantOzone", "maximum allowed slant ozone"},
    {"MKIISO", "maximum allowed slant ozone"},
    {"MKIIISO", "maximum allowed slant ozone"},
    {"MKIVSO", "maximum allowed slant ozone"},
};

// Any text ParseOptionReal rejects counts as no number, including empty, trailing junk, inf and
// nan; the empty option name only shapes the discarded message.
bool IsNumber(const std::string& text) {
    try {
        ParseOptionReal("", text);
        return true;
    } catch (const OptionError&) {
        return false;
    }
}

}  // namespace

// textOf is called once per edit in array order until one fails, so at most one entry is reported.
std::optional<InvalidEntry> FindInvalidLimit(const TextLookup& textOf) {
    for (const LimitEdit& edit : kLimitEdits) {
        const std::string text = textOf(edit.control);
        if (!IsNumber(text)) {
            return InvalidEntry{edit.control, "\"" + text + "\"is not a valid value for " + edit.meaning +
                                                  ". Please enter a valid number."};
        }
    }
    return std::nullopt;
}

// The INT_MIN..INT_MAX range makes both a fraction such as "3.5" and a value too large for int,
// such as "2147483648", fail.
std::optional<InvalidEntry> CheckWholeNumber(const std::string& control, const std::string& text,
                                             const std::string& what) {
    try {
        ParseOptionInt(control, text, INT_MIN, INT_MAX);
        return std::nullopt;
    } catch (const OptionError&) {
        return InvalidEntry{control, "\"" + text + "\" is not a valid value for " + what +
                                         ". Please enter a whole number."};
    }
}

// The same conversion as the limit edits, so "5" passes as well as "5.0".
std::optional<InvalidEntry> CheckNumber(const std::string& control, const std::string& text,
                                        const std::string& what) {
    if (IsNumber(text)) return std::nullopt;
    return InvalidEntry{control, "\"" + text + "\" is not a valid value for " + what +
                                     ". Please enter a number with a decimal point."};
}

}  // namespace quorvane
