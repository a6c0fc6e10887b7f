// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/TComment.h"

#include "bfile/DH.h"
#include "bfile/FieldText.h"
#include "common/InputStream.h"

namespace quorvane {

namespace {

// "h:mm", "hh:mm" or "hh:mm:ss" as a fraction of a day; false for anything else.
bool ParseTimeOfDay(std::string_view text, DateTime& timeOfDay) {
    text = TrimField(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        const std::size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        if (part.empty() || part.size() > 2 || !ParseInteger(part, parts[count]) || part[0] == '-' ||
            part[0] == '+')
            return false;
        ++count;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
        if (count == 3) return false;
    }
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
    timeOfDay = EncodeTime(parts[0], parts[1], parts[2]);
    return true;
}

}  // namespace

namespace {

// Calls visit(number, word) for the words of the text in order, as long as it returns true; the
// number of words. The words are separated by blanks; when the text has no blank the first word
// is empty and the text is the second; the last of kMaxWords words takes the rest of the text.
template <typename Visit>
int VisitWords(std::string_view text, Visit visit) {
    std::string_view rest = TrimField(text);
    int count = 0;
    std::size_t blank = rest.find(' ');
    do {
        if (count == TComment::kMaxWords - 1) break;  // the rest of the text becomes the last word
        if (!visit(++count, blank == std::string_view::npos ? std::string_view() : rest.substr(0, blank))) return count;
        if (blank != std::string_view::npos) rest = TrimField(rest.substr(blank + 1));
        blank = rest.find(' ');
    } while (blank != std::string_view::npos);
    visit(++count, rest);
    return count;
}

}  // namespace

std::string_view TComment::Word(int number) const {
    if (number < 1 || number > WordCount) return {};
    std::string_view found;
    VisitWords(Text, [number, &found](int n, std::string_view word) {
        if (n != number) return true;
        found = word;
        return false;
    });
    return found;
}

void TComment::Clear() {
    Code = {};
    TimeText = {};
    Text.clear();
    WordCount = 0;
    Time = 0;
    Header = nullptr;
}

void TComment::SplitWords() {
    WordCount = VisitWords(Text, [](int, std::string_view) { return true; });
}

bool ReadComment(TComment& comment, InputStream& stream) {
    const std::string_view timeField = stream.ReadField();
    if (timeField.empty()) return false;
    comment.TimeText = timeField;
    DateTime timeOfDay = 0;
    if (!ParseTimeOfDay(timeField, timeOfDay)) return false;
    comment.Time = (comment.Header != nullptr ? comment.Header->Date : 0) + timeOfDay;

    const std::string_view line = stream.ReadField();
    comment.Code = line.substr(0, 2);
    comment.Text.assign(TrimField(line.size() > 3 ? line.substr(3) : std::string_view()));
    comment.SplitWords();
    return true;
}

}  // namespace quorvane
