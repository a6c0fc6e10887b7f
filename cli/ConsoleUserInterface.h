// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front end of the short commands: every message goes to standard error with its title, and
// questions are answered OK (nobody is there to answer them).
#include "run/UserInterface.h"

namespace quorvane::cli {

class ConsoleUserInterface : public UserInterface {
public:
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) override;
};

}  // namespace quorvane::cli
