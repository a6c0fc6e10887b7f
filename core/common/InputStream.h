// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input stream every parser of the system reads from: a whole file (or a text) held in memory,
// read character by character with push-back, field by field (B-file fields end at CR, LF or CR+LF)
// or token by token with fscanf-like conversions.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

class InputStream {
public:
    // Longest field ReadField stores; a longer line continues as the next field.
    static constexpr std::size_t kMaxFieldLength = 251;
    // Characters that can be pushed back at once (at least a whole field plus its end).
    static constexpr std::size_t kPushBackCapacity = 4096;

    InputStream() = default;
    // A stream over the given text (for tests and texts already in memory).
    explicit InputStream(std::string content, std::string name = {});
    // A stream over a copy of the bytes of a buffer: a file's content read elsewhere, or a fuzzer's
    // input, parsed without going through the file system.
    InputStream(const void* bytes, std::size_t size, std::string name = {});

    // Reads the whole file in binary into memory (ReadInputFile, which refuses what is not a regular
    // file or far too large); false (and an empty stream) when it cannot be read, with the reason in
    // OpenProblem. Line ends that are CRs alone are read as CR + LF (ReadCrOnlyLineEndsAsCrLf); so
    // are they in the content of a buffer.
    bool Open(const std::string& path);
    // Why the last Open failed, in words ("No such file or directory"); empty after a success.
    const std::string& OpenProblem() const { return openProblem_; }
    // Open reads into this room (a buffer an earlier stream gave back) instead of fresh memory.
    void ReuseRoom(std::string room) { content_ = std::move(room); }
    // Gives the content's memory back for a later stream to reuse; the stream is empty afterwards.
    std::string ReleaseRoom();
    bool IsOpen() const { return open_; }
    const std::string& Name() const { return name_; }

    // --- Characters -------------------------------------------------------------------------
    bool AtEnd() const { return pushBackCount_ == 0 && position_ >= content_.size(); }
    // The next character, or -1 at the end of the stream.
    int Get();
    int Peek() const { return PeekAt(0); }
    // Pushes one character back; false when the push-back room is full (the character is lost).
    bool Unget(char c);

    // --- B-file fields ----------------------------------------------------------------------
    // Reads characters up to a CR, an LF or the end of the stream (none of them is stored), at most
    // kMaxFieldLength of them; then one more character is read: an LF is consumed, anything else is
    // pushed back. So CR, LF and CR+LF each end one field, and a field longer than kMaxFieldLength
    // continues as the next field. The result lies in the stream's content, or in its field buffer
    // when it was read from pushed-back characters; either way it is valid until the next ReadField.
    std::string_view ReadField();
    std::size_t FieldLength() const { return fieldLength_; }
    // Whether the last field read was the last of its line: it ended at an LF, at a CR + LF, or at
    // the end of the stream.
    bool FieldEndedLine() const { return fieldEndedLine_; }
    // Pushes back a CR and then the field's characters, last one first, so the next ReadField sees
    // the field again. `field` may be the stream's own field buffer. False when the push-back room
    // is too small (nothing is pushed back then).
    bool UnreadField(std::string_view field);

    // --- Whitespace-separated tokens (as fscanf " %lf", " %d", " %hd", " %s") ------------------
    // Each skips leading whitespace (blank, tab, CR, LF, VT, FF) and converts the longest prefix of
    // the next token that forms a number. On success the converted characters are consumed; on
    // failure `value` is unchanged and the token stays unread. "12.5" read as an integer gives 12
    // and leaves ".5" in the stream.
    bool ScanReal(double& value);
    bool ScanInt(int& value);
    bool ScanShort(short& value);
    // Reads the next whitespace-delimited word. The whole word is consumed; at most capacity - 1
    // characters are stored, zero-terminated. False (buffer untouched) at the end of the stream.
    bool ScanWord(char* buffer, std::size_t capacity);
    bool ScanWord(std::string& word);
    // Consumes everything up to and including the next LF.
    void SkipRestOfLine();
    void SkipWhitespace();

    // --- Giving back ---------------------------------------------------------------------------
    // A place in the stream: the content position and what was pushed back there.
    struct Place {
        std::size_t Position = 0;
        std::string PushedBack;  // in push-back order, the next character to read last
    };
    Place Here() const;
    // Reads on from a place taken earlier: a parser that read past the end of its record gives back
    // what belongs to the next one.
    void GoBackTo(const Place& place);

    // --- Diagnostics ------------------------------------------------------------------------
    // Offset in the content of the next character to be read (pushed-back characters count as
    // not yet read, so after ReadField + UnreadField the offset is the field's own offset only
    // when the field was not changed).
    std::size_t Offset() const;
    // 1-based line number (counting LF) of the next character to be read.
    std::size_t LineNumber() const;
    std::size_t Size() const { return content_.size(); }

private:
    int PeekAt(std::size_t ahead) const;
    std::string_view ReadFieldFromContent();
    // The characters of the content from the current position up to the next whitespace, at most
    // maxLength of them (nothing pushed back).
    std::string_view TokenInContent(std::size_t maxLength) const;
    void Consume(std::size_t count);
    // Copies the next token's characters (after whitespace) into a small buffer without
    // consuming them; returns their number.
    std::size_t PeekToken(char* buffer, std::size_t capacity) const;

    std::string content_;
    std::string name_;
    std::string openProblem_;
    std::size_t position_ = 0;
    bool open_ = false;
    // Pushed-back characters; the next one to read is pushBack_[pushBackCount_ - 1].
    std::array<char, kPushBackCapacity> pushBack_{};
    std::size_t pushBackCount_ = 0;
    std::array<char, kMaxFieldLength + 1> field_{};
    std::size_t fieldLength_ = 0;
    bool fieldEndedLine_ = false;
};

// Whether a file's line ends are CRs alone, as an old transfer tool leaves a B-file whose records
// ended in CR + LF: judged over the whole content (far fewer LFs than a B-file has lines), since
// inside a record CRs separate the fields.
bool HasCrOnlyLineEnds(std::string_view content);
// In such a content, the LF comes back after the CRs that end a record: before a record keyword
// (a word beginning with a letter) that follows two or more CRs, or that is followed by the "a" of
// an observation or a time of day; the fields stay as they are. Nothing happens to other contents.
void ReadCrOnlyLineEndsAsCrLf(std::string& content);

}  // namespace quorvane
