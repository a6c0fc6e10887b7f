// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One output text file of one writing step. The lines of the step are collected and reach the file
// in one write when the step closes it: appended to ("a", the file opened for appending), or
// replacing the file whole ("w", FileReplacement). Two runs appending to one file, or a run killed at
// any moment, so leave whole lines only, never one run's line torn by another's. A file that cannot
// be written is reported as an error with the system's reason, and the run goes on with the next
// file; a file to append to whose last line is incomplete gets a line end first, with a warning.
#include <string>
#include <string_view>

namespace quorvane {

class UserInterface;

class ResultFile {
  public:
    // mode: "a" to append, "w" to replace.
    ResultFile(std::string path, const char* mode, UserInterface& ui);
    // Closes the file (Close) when that was not done.
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void Write(std::string_view text) { text_ += text; }
    // Writes what was collected (also when it is nothing: the file is created, or emptied under
    // "w"); a failure is reported through the front end.
    void Close();

  private:
    std::string path_;
    bool append_;
    UserInterface& ui_;
    std::string text_;
    bool closed_ = false;
};

// What a front end hears when a result file could not be written, and when one ended in an
// incomplete line.
inline constexpr const char* kResultFileNotWrittenText = "the result file could not be written";
inline constexpr const char* kIncompleteLastLineText =
    "the file ended in an incomplete line; the new lines begin on a line of their own";

}  // namespace quorvane
