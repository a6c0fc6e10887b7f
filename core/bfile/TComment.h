#pragma once
// A comment record ("co"): a time and a free text line whose first two characters are a code.
#include <array>
#include <cstdint>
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
    FixedText<252> Text;      // the line from its fourth character on, trimmed
    int WordCount = 0;
    DateTime Time = 0;        // the header's date plus the time of day
    DH* Header = nullptr;     // the day header in force when the comment was read; not owned

    // Words 1..WordCount of the text (an empty view outside that range).
    std::string_view Word(int number) const;
    // Splits Text into words (the first word is empty when Text has no blank).
    void SplitWords();

private:
    struct WordSpan {
        std::uint16_t Start = 0;
        std::uint16_t Length = 0;
    };
    std::array<WordSpan, kMaxWords + 1> words_{};  // slot 0 unused
};

bool ReadComment(TComment& comment, InputStream& stream);

}  // namespace quorvane
