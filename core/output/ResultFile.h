// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One output text file, opened for the span of one writing step and closed when the object goes.
// A file that cannot be opened is reported once through the front end and then ignored: every
// write to it does nothing, and the run goes on with the next file.
#include <cstdio>
#include <string>
#include <string_view>

namespace quorvane {

class UserInterface;

class ResultFile {
  public:
    // mode: "a" to append, "w" to replace.
    ResultFile(std::string path, const char* mode, UserInterface& ui);
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    void Write(std::string_view text);

  private:
    void Warn(const std::string& text);

    std::string path_;
    UserInterface& ui_;
    std::FILE* file_ = nullptr;
};

}  // namespace quorvane
