// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ResultFile.h"

#include <string_view>
#include <utility>

#include "common/FileReplacement.h"
#include "common/FileWrites.h"
#include "run/UserInterface.h"

namespace quorvane {

ResultFile::ResultFile(std::string path, const char* mode, UserInterface& ui)
    : path_(std::move(path)), append_(std::string_view(mode) == "a"), ui_(ui) {}

ResultFile::~ResultFile() {
    try {
        Close();
    } catch (...) {
        // A front end that fails while being told must not end the run from a destructor.
    }
}

void ResultFile::Close() {
    if (closed_) return;
    closed_ = true;
    try {
        if (!append_) {
            // Replaced whole: a write that fails leaves the earlier file as it was.
            ReplaceFile(path_, text_, SyncToDisk::No);
        } else if (AppendInOneWrite(path_, text_) == AppendOutcome::NewLineBegun) {
            ui_.Report(RunMessage{Severity::Warning, kIncompleteLastLineText, path_, ""});
        }
    } catch (const FileWriteError& error) {
        ui_.Report(RunMessage{Severity::Error, kResultFileNotWrittenText, path_, error.Reason()});
    }
}

}  // namespace quorvane
