// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/HtmlText.h"

namespace quorvane {

// Reserves the input's length, the least the result can be; each markup character grows it, e.g.
// "a<b" (3 characters) becomes "a&lt;b" (6).
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // The numeric reference is read the same in HTML and in SVG.
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace quorvane
