// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a save dialog proposes, and the front end's way of asking the user for a file to write.
#include <string>

namespace quorvane {

struct SaveFileRequest {
    std::string Title;
    std::string ProposedName;      // a file name or a path
    std::string FilterCaption;     // "ETC files for Brewer #033"
    std::string FilterPattern;     // "etc*.033"; names match it without regard to case
    std::string DefaultExtension;  // ".033"; added to a name typed without one
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The path the user chose (after agreeing to replace an existing file); empty when cancelled.
    virtual std::string ChooseSaveFile(const SaveFileRequest& request) = 0;
};

}  // namespace quorvane
