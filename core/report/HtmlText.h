// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text put into an HTML or SVG document: the characters that would be read as markup written as
// their entities.
#include <string>
#include <string_view>

namespace quorvane {

// &, <, >, " and ' as entities; everything else as it is.
std::string EscapeHtml(std::string_view text);

}  // namespace quorvane
