// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"

namespace quorvane::cli {

namespace {

struct OptionLine {
    std::string name;
    std::string value;
    std::string source;
};

// One line for each name, in the order Options::Names() gives them, holding the current value and
// the text for its source.
std::vector<OptionLine> DescribeOptions(const Options& options) {
    std::vector<OptionLine> lines;
    for (const std::string& name : Options::Names()) {
        lines.push_back({name, options.GetByName(name), OptionSourceText(options.SourceOf(name))});
    }
    return lines;
}

// The widths are measured in a first pass and used to pad in a second. With names of 3 and 10
// characters, every name is padded to 10 and followed by two spaces, and the values are padded in
// the same way.
void PrintAligned(const std::vector<OptionLine>& lines, std::ostream& out) {
    std::size_t nameWidth = 0;
    std::size_t valueWidth = 0;
    for (const auto& line : lines) {
        nameWidth = std::max(nameWidth, line.name.size());
        valueWidth = std::max(valueWidth, line.value.size());
    }
    for (const auto& line : lines) {
        out << std::left << std::setw(static_cast<int>(nameWidth)) << line.name << "  "
            << std::setw(static_cast<int>(valueWidth)) << line.value << "  " << line.source << "\n";
    }
}

}  // namespace

void RegisterOptionsCommand(CLI::App& app, CliGlobals& globals) {
    auto* command = app.add_subcommand("options", "Print every option with its value and where it came from");
    // The session is opened only when the subcommand runs, and exitCode is set only after printing
    // has finished.
    command->callback([&globals] {
        CliSession session(globals);
        PrintAligned(DescribeOptions(session.Opt()), std::cout);
        globals.exitCode = kExitOk;
    });
}

}  // namespace quorvane::cli
