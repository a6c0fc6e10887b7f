// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A comment record ("co"): a time and a free text line whose first two characters are a code.
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/FixedText.h"

namespace quorvane {

class DH;
class InputStream;

class TComment {
public:
    static constexpr int kMaxWords = 29;

    FixedText<3> Code;        // the first two characters of the comment line, e.g. "si"
    FixedText<16> TimeText;   // the time field as read
    std::string Text;         // the line from its fourth character on, trimmed
    int WordCount = 0;
    DateTime Time = 0;        // the header's date plus the time of day
    DH* Header = nullptr;     // the day header in force when the comment was read; not owned

    // Words 1..WordCount of the text (an empty view outside that range), found in the text when
    // asked for: a day holds hundreds of comments, and only a few are ever split.
    std::string_view Word(int number) const;
    // Counts the words of Text (the first word is empty when Text has no blank).
    void SplitWords();
    // As a new comment, keeping the room of the text for the next one.
    void Clear();
};

bool ReadComment(TComment& comment, InputStream& stream);

}  // namespace quorvane
