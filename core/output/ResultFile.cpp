// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ResultFile.h"

#include <utility>

#include "run/UserInterface.h"

namespace quorvane {

ResultFile::ResultFile(std::string path, const char* mode, UserInterface& ui)
    : path_(std::move(path)), ui_(ui) {
    file_ = std::fopen(path_.c_str(), mode);
    if (file_ == nullptr) Warn("Cannot open the result file " + path_ + "; it is skipped.");
}

ResultFile::~ResultFile() {
    if (file_ == nullptr) return;
    const bool failed = std::ferror(file_) != 0;
    if (std::fclose(file_) == 0 && !failed) return;
    try {
        Warn("The result file " + path_ + " could not be written completely.");
    } catch (...) {
        // A front end that fails while warning must not end the run from a destructor.
    }
}

void ResultFile::Write(std::string_view text) {
    if (file_ != nullptr && !text.empty()) std::fwrite(text.data(), 1, text.size(), file_);
}

void ResultFile::Warn(const std::string& text) {
    ui_.ShowMessage("Warning!", text, MessageIcon::Warning);
}

}  // namespace quorvane
