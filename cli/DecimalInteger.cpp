// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalInteger.h"

#include <cctype>
#include <string>

namespace quorvane::cli {

namespace {

// True only when at least one character follows digitsFrom and every one of them is a digit; "",
// "-" and "1a" all give false.
bool IsDecimalNumber(const std::string& text, std::size_t digitsFrom) {
    if (digitsFrom >= text.size()) return false;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

CLI::Validator DecimalInteger() {
    return CLI::Validator(
        [](std::string& text) {
            // A leading sign is kept and the zeros after it are dropped: "-007" becomes "-7", and
            // "000" becomes "0". Text that is not a decimal number is left as it is, and the empty
            // return means no error.
            const std::size_t digitsFrom = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
            if (!IsDecimalNumber(text, digitsFrom)) return std::string();
            const std::size_t firstSignificant = text.find_first_not_of('0', digitsFrom);
            const std::string digits =
                firstSignificant == std::string::npos ? "0" : text.substr(firstSignificant);
            text = text.substr(0, digitsFrom) + digits;
            return std::string();
        },
        "", "DECIMAL");
}

}  // namespace quorvane::cli
