// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Support of the tests that stop, overlap or starve processing runs: simulated days to process,
// every result option switched on, and the lines of an output directory by file.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace quorvane::cli_testing {

// Options that switch every per-kind, log and daily average file on, appending to per-kind files.
// Every block passes the quality control, so that a day writes more lines to its ds file than a
// stdio buffer holds (10 KB).
inline const std::string kEveryResultFile =
    "--set Recalculate=1 --set Append=1 --set SaveDsGraphFile=1 --set SaveZsGraphFile=1 --set SaveSLGraphFile=1 "
    "--set SaveHGGraphFile=1 --set SaveCoGraphFile=1 --set DhSum=1 --set Logs=1 --set SaveOzoneAvgFile=1 "
    "--set SaveSlAvgFile=1 --set SaveHgAvgFile=1 --set ETCs=1 --set GraphLimitedStd=0 --set OldStyle=1 "
    "--set GraphLimitedMu=0";

// Writes the simulated B-file of instrument 185 for date (YYYY-MM-DD) into directory; its path.
inline std::filesystem::path SimulateDay(const std::filesystem::path& directory, const std::string& date) {
    const CommandResult result = RunCommand(CliCommand(
        "simulate --instrument 185 --station Sim --latitude 40.4 --longitude 3.7 --pressure 940 --seed 7 --date " +
        date + " --output " + Quoted(directory.string()) + " 2>&1"));
    const std::string path = result.output.substr(0, result.output.find(':'));
    return result.status == 0 ? std::filesystem::path(path) : std::filesystem::path();
}

// The name under which a file's lines are compared: the per-B-file logs are named after their
// B-file, every other file after its instrument (and year).
inline std::string KindOf(const std::string& fileName) {
    for (const char* stem : {"logs_am_", "logs_pm_"}) {
        if (fileName.starts_with(stem)) return stem;
    }
    return fileName;
}

struct OutputLines {
    std::map<std::string, std::vector<std::string>> ByKind;  // the lines of each kind of file
    std::vector<std::string> CutShort;                      // files whose last line has no line end
};

// The lines of every file in directory, by kind.
inline OutputLines LinesIn(const std::filesystem::path& directory) {
    OutputLines lines;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const std::string text = ReadFile(entry.path());
        if (!text.empty() && text.back() != '\n') lines.CutShort.push_back(name);
        std::vector<std::string>& kind = lines.ByKind[KindOf(name)];
        for (std::string& line : Split(text, '\n')) kind.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quorvane::cli_testing
