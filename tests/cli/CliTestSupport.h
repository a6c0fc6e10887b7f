// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Support shared by the command-line tests: a temporary directory, running a shell command through
// popen with its exit status and standard output, and small text helpers.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../core/TestSupport.h"

namespace quorvane::cli_testing {

using testing_support::TemporaryDirectory;

struct CommandResult {
    int status = -1;     // the exit status, -1 when the command did not exit normally or did not start
    std::string output;  // what it wrote to standard output (add 2>&1 to the command for standard error)
};

// Runs shellCommand with /bin/sh and collects its standard output.
inline CommandResult RunCommand(const std::string& shellCommand) {
    CommandResult result;
    FILE* pipe = popen(shellCommand.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The text in single quotes, for a shell command.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The built quorvane-cli, quoted, followed by arguments.
inline std::string CliCommand(const std::string& arguments) { return Quoted(QUORVANE_CLI_PATH) + " " + arguments; }

// The whole content of a file, byte for byte.
inline std::string ReadFile(const std::filesystem::path& path) { return testing_support::ReadAll(path); }

// The pieces of text between separators (a last empty piece is dropped).
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
    return pieces;
}

// The transfer as quorvane-cli prints it: the "  Caption:   value" lines under each
// "Instrument NNN: ..." heading, by instrument and caption.
inline std::map<std::string, std::map<std::string, std::string>> PrintedPages(const std::string& out) {
    std::map<std::string, std::map<std::string, std::string>> pages;
    std::string instrument;
    for (const std::string& line : Split(out, '\n')) {
        if (line.rfind("Instrument ", 0) == 0) {
            instrument = line.substr(11, line.find(':') - 11);
        } else if (!instrument.empty() && line.rfind("  ", 0) == 0) {
            const auto colon = line.find(':');
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            pages[instrument][line.substr(2, colon - 2)] = value;
        }
    }
    return pages;
}

}  // namespace quorvane::cli_testing
