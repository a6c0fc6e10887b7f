// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of a constant file on disk, read strictly. Constant files hold one value a row (the
// ICF, DCF, DWL, ZC and ETC files of the instruments' software), padded with blanks, with CR + LF
// or LF line ends and often a ^Z after the last row. Values are taken in order whatever the rows
// (as the instrument's software reads them), but each must be a whole number token of the kind
// asked for, no empty row may stand between two values, and the file must not end before the last
// value the format needs. What follows the last value read (the date row of an ICF, the step
// numbers of a DCF) is not looked at.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "constants/ValueSource.h"

namespace quorvane {

// A constant file that cannot be read or does not hold its values: the message names the file, the
// row and the text found, as in: ICF file /data/ICF17419.166, row 7: "162O" is not a number
class ConstantFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConstantFileValues : public ValueSource {
public:
    // Reads the file; throws ConstantFileError ("ICF file PATH: No such file or directory") when it
    // cannot be read. kind names the file in messages: "ICF", "DCF", ...
    ConstantFileValues(std::string kind, const std::string& path);
    // The same over a file's text (tests and texts already in memory); name stands for its path.
    ConstantFileValues(std::string kind, std::string name, std::string text);

    // Each throws ConstantFileError when the value is not there or is not of its kind; true otherwise.
    bool Real(double& value) override;
    bool Int(int& value) override;
    bool Word(std::string& word) override;
    // False at the end of the file (blank rows before it included).
    bool OptionalWord(std::string& word) override;
    // The word of the row after the last value; an empty row gives an empty word.
    bool WordOfItsRow(std::string& word) override;

    // Nothing but blanks and empty rows is left.
    bool AtEnd();

private:
    // Moves position over blanks, counting the rows it passes in row.
    void SkipBlanks(std::size_t& position, int& row) const;
    // Moves over blanks to the next token; false at the end. Throws when an empty row lies between
    // the last value and that token.
    bool ToNextToken();
    std::string_view TokenHere() const;
    void Take(std::string_view token);
    // The token that must be there: throws at the end.
    std::string_view RequiredToken();
    [[noreturn]] void Fail(int row, const std::string& what) const;

    std::string kind_;
    std::string name_;
    std::string text_;
    std::size_t position_ = 0;
    int row_ = 1;           // the row at position_
    int lastValueRow_ = 0;  // the row of the last value taken; 0 before the first
};

// Whether a token is a number in the forms the instruments' software writes ("1.1495", ".0629",
// "-2.0641", "9.309999E-02", "4E-08"), and its value. Neither a decimal comma nor a letter passes.
bool ParseRealToken(std::string_view token, double& value);
// Whether a token is a whole number (an optional sign and digits) that fits an int, and its value.
bool ParseIntToken(std::string_view token, int& value);

}  // namespace quorvane
