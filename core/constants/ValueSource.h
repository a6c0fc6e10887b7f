// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the parsers of instrument constants take their values from. The instrument blocks of a
// B-file are read as the instrument wrote them, token by token (a value that does not convert stops
// the block); a constant file on disk is read strictly (ConstantFileValues), so that a damaged file
// is refused instead of becoming constants.
#include <string>

namespace quorvane {

class InputStream;

class ValueSource {
public:
    virtual ~ValueSource() = default;
    // The next value, converted; false when it does not convert or is not there.
    virtual bool Real(double& value) = 0;
    virtual bool Int(int& value) = 0;
    // The next word, whatever it holds; false at the end.
    virtual bool Word(std::string& word) = 0;
    // A word that may be missing: false at the end.
    virtual bool OptionalWord(std::string& word) { return Word(word); }
    // The word of a row of its own, such as the model row of an ICF, which may be empty (word empty).
    virtual bool WordOfItsRow(std::string& word) { return Word(word); }
};

// Whitespace-separated tokens of a stream, converted as fscanf does: a value that fails to convert
// stays unread.
class StreamValues : public ValueSource {
public:
    explicit StreamValues(InputStream& stream) : stream_(stream) {}
    bool Real(double& value) override;
    bool Int(int& value) override;
    bool Word(std::string& word) override;

private:
    InputStream& stream_;
};

}  // namespace quorvane
