// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thing a run has to tell the operator: how grave it is, what happened in words, the file it
// concerns and the reason (the system's words, or the text found in a damaged file). The same Text
// stands for the same cause in every file, so that a front end can list a cause once with the files
// it concerns; the file and the reason are kept apart from it.
#include <string>

namespace quorvane {

enum class Severity { Error, Warning, Note };

struct RunMessage {
    Severity Level = Severity::Warning;
    std::string Text{};    // what happened: "the result file could not be written"
    std::string File{};    // the file it concerns (a path or a name); empty for the run as a whole
    std::string Reason{};  // why: "No space left on device"; may be empty
    // A damaged block of a B-file: its kind ("ds"). Such messages are counted per file and kind
    // ("B17019.033: 3 ds blocks cut short"); empty for every other message. (The members have
    // initializers, so that a message may leave out those it has not.)
    std::string Block{};
};

// The Text of a B-file that the run could not process: the file failed, the run went on.
inline constexpr const char* kFileNotProcessedText = "B-file not processed";

// "error", "warning", "note".
inline const char* SeverityWord(Severity level) {
    switch (level) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
        case Severity::Note: return "note";
    }
    return "";
}

// The message as one line of text: "File: Text: Reason", leaving out what is empty.
inline std::string MessageLine(const RunMessage& message) {
    std::string line = message.File.empty() ? message.Text : message.File + ": " + message.Text;
    if (!message.Reason.empty()) line += ": " + message.Reason;
    return line;
}

}  // namespace quorvane
