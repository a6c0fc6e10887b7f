// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleUserInterface.h"

#include <iostream>

namespace quorvane::cli {

// The icon is ignored; title and text go on one line of standard error.
void ConsoleUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon) {
    std::cerr << title << " " << text << "\n";
}

// The question is shown like a message and always answered Ok.
Answer ConsoleUserInterface::AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) {
    ShowMessage(title, text, icon);
    return Answer::Ok;
}

}  // namespace quorvane::cli
