// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts in WOUDC Extended CSV files: UTF-8 on one line, CSV fields, pieces of file names.
#include <string>
#include <string_view>

namespace quorvane {

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// A text from a B-file as UTF-8 on one line: kept when it is UTF-8 already, else read as Latin-1
// (what station computers write); control characters become blanks, and the ends are trimmed.
std::string WoudcText(std::string_view text);

// A field of a CSV row: the text itself, or in double quotes (inner quotes doubled) when it holds a
// comma or a double quote.
std::string CsvField(std::string_view text);

// A value as a piece of a file name: each blank becomes '-', and so does a path separator.
std::string FileNamePiece(std::string_view text);

// A number in its shortest exact form ("37.1", "-6.73", "41"); never "-0".
std::string ShortestNumber(double value);

}  // namespace quorvane
