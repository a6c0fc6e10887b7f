// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processed B-files by instrument number (0..499) and day of the year (0..369), as the
// calibration transfer looks them up. The table does not own the contents.
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class BFileContent;

class FileTable {
public:
    static constexpr int kInstruments = 500;
    static constexpr int kDays = 370;

    struct Position {
        int Instrument = 0;
        int Day = 0;
    };

    // The content filed at [instrument][day]; nullptr when none or outside the table.
    BFileContent* At(int instrument, int day) const;
    // Files the content at the integer values of its instrument and day texts, replacing the
    // previous entry. Throws std::invalid_argument when a text is not a number and
    // std::out_of_range when a number lies outside the table.
    void Enter(BFileContent& content);
    // Takes the content out of the table when it is filed at its own position (before it is
    // destroyed). True when it was there.
    bool Remove(const BFileContent& content);
    // Empties the table ("Clear graph").
    void Clear();

    // The position the content's name gives, if both texts are numbers inside the table.
    static std::optional<Position> PositionOf(const BFileContent& content);

private:
    BFileContent*& Cell(int instrument, int day);

    // By instrument, each row of kDays cells made on the instrument's first entry: a run of a few
    // instruments does not clear room for all five hundred.
    std::vector<std::vector<BFileContent*>> rows_;
};

// The integer value of a text of decimal digits with an optional sign (surrounding blanks
// allowed); throws std::invalid_argument naming the text otherwise.
int IntegerValueOf(const std::string& text);

}  // namespace quorvane
