// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileTable.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "bfile/BFileContent.h"

namespace quorvane {

namespace {

// True only for instrument 0..499 and day 0..369, the bounds of the table; for example, day 370 or
// instrument -1 is outside.
bool InsideTable(int instrument, int day) {
    return instrument >= 0 && instrument < FileTable::kInstruments && day >= 0 && day < FileTable::kDays;
}

// Strips leading and trailing whitespace; the cast to unsigned char keeps std::isspace defined for
// bytes above 127. An all-blank text becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Accepts one leading '+', which std::from_chars does not, and requires the whole trimmed text to
// be consumed: " +42 " gives 42, while "12a", "", "+" or a value beyond int's range gives nullopt.
std::optional<int> ParseInteger(const std::string& text) {
    std::string_view digits = Trimmed(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    if (digits.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// Throwing counterpart of ParseInteger, used where a bad name must stop the entry.
int IntegerValueOf(const std::string& text) {
    const std::optional<int> value = ParseInteger(text);
    if (!value) throw std::invalid_argument("'" + text + "' is not a valid integer value");
    return *value;
}

// Rows are made only on first entry, so an untouched instrument, or every instrument after Clear,
// has an empty or missing row and yields nullptr.
BFileContent* FileTable::At(int instrument, int day) const {
    if (!InsideTable(instrument, day) || static_cast<std::size_t>(instrument) >= rows_.size()) return nullptr;
    const std::vector<BFileContent*>& row = rows_[static_cast<std::size_t>(instrument)];
    return row.empty() ? nullptr : row[static_cast<std::size_t>(day)];
}

// Callers must check the bounds first; this only makes room, creating the 500 empty rows and then
// the instrument's 370 null cells when they are first needed.
BFileContent*& FileTable::Cell(int instrument, int day) {
    if (rows_.empty()) rows_.resize(kInstruments);
    std::vector<BFileContent*>& row = rows_[static_cast<std::size_t>(instrument)];
    if (row.empty()) row.assign(kDays, nullptr);
    return row[static_cast<std::size_t>(day)];
}

// Both texts are parsed and the bounds checked before any cell is touched, so a throw leaves the
// table unchanged. Only the pointer is stored, and it replaces whatever was filed there.
void FileTable::Enter(BFileContent& content) {
    const int instrument = IntegerValueOf(content.InstrumentText);
    const int day = IntegerValueOf(content.DayText);
    if (!InsideTable(instrument, day)) {
        throw std::out_of_range("instrument " + std::to_string(instrument) + " or day " + std::to_string(day) +
                                " lies outside the table of files");
    }
    Cell(instrument, day) = &content;
}

// Compares the stored pointer with this content, so another content filed later at the same
// position is left in place.
bool FileTable::Remove(const BFileContent& content) {
    const std::optional<Position> position = PositionOf(content);
    if (!position || At(position->Instrument, position->Day) != &content) return false;
    Cell(position->Instrument, position->Day) = nullptr;
    return true;
}

// Drops all rows; At then returns nullptr everywhere until Cell rebuilds them.
void FileTable::Clear() { rows_.clear(); }

// Unlike Enter, it never throws: a non-numeric text or an out-of-table number gives nullopt.
std::optional<FileTable::Position> FileTable::PositionOf(const BFileContent& content) {
    const std::optional<int> instrument = ParseInteger(content.InstrumentText);
    const std::optional<int> day = ParseInteger(content.DayText);
    if (!instrument || !day || !InsideTable(*instrument, *day)) return std::nullopt;
    return Position{*instrument, *day};
}

}  // namespace quorvane
