// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CrossSectionTable.h"

#include "common/InputFile.h"
#include "constants/ConstantFileValues.h"

#include <sstream>
#include <utility>

namespace quorvane {

namespace {

// The whitespace-separated tokens of a line.
std::vector<std::string> TokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream words(line);
    // >> splits on any white space, including the CR that getline leaves at the end of a CR+LF
    // line.
    for (std::string token; words >> token;) tokens.push_back(token);
    return tokens;
}

bool IsBlank(const std::string& line) {
    // An empty line also counts as blank.
    return line.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

bool IsComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    // Only spaces and tabs may come before the '#'; a '#' after the numbers does not start a
    // comment and gives a row of more than two tokens.
    return first != std::string::npos && line[first] == '#';
}

}  // namespace

CrossSectionTable::CrossSectionTable(std::vector<double> wavelengths, std::vector<double> crossSections)
    : wavelengths_(std::move(wavelengths)), crossSections_(std::move(crossSections)) {}

bool CrossSectionTable::Load(const std::string& path, std::string& problem) {
    std::string text;
    if (!ReadInputFile(path, text, problem)) {
        // The path is put in front so the message names the file, as it does for parse problems
        // below.
        problem = path + ": " + problem;
        return false;
    }
    if (!Parse(text, problem)) {
        problem = path + ": " + problem;
        return false;
    }
    return true;
}

bool CrossSectionTable::Parse(const std::string& text, std::string& problem) {
    std::vector<double> wavelengths;
    std::vector<double> crossSections;
    std::istringstream lines(text);
    std::string line;
    // Every line is counted, comments and blank lines included, so "row N" is the line number in
    // the file.
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (IsBlank(line) || IsComment(line)) continue;
        const std::string row = "row " + std::to_string(lineNumber) + ": ";
        const std::vector<std::string> tokens = TokensOf(line);
        if (tokens.size() != 2) {
            // The quoted line is cut to its first 60 characters.
            problem = row + "a wavelength and a cross section are needed, not \"" + line.substr(0, 60) + "\"";
            return false;
        }
        double wavelength = 0;
        double crossSection = 0;
        // The token and its target are paired by pointer, so one loop parses both numbers and
        // names the token that fails.
        for (const auto& [token, value] : {std::pair{&tokens[0], &wavelength}, std::pair{&tokens[1], &crossSection}}) {
            // The point is the decimal separator whatever the locale.
            if (!ParseRealToken(*token, *value)) {
                problem = row + "\"" + *token + "\" is not a number";
                return false;
            }
        }
        // Wavelengths must strictly ascend: 3000 followed by 3000 is refused, just as 3000
        // followed by 2990 is.
        if (!wavelengths.empty() && wavelength <= wavelengths.back()) {
            problem = row + "wavelengths do not ascend";
            return false;
        }
        wavelengths.push_back(wavelength);
        crossSections.push_back(crossSection);
    }
    // A text with only comments and blank rows is refused here.
    if (wavelengths.empty()) {
        problem = "no rows";
        return false;
    }
    // The members are replaced only after the whole text has parsed, so a failure leaves the
    // earlier table in place.
    wavelengths_ = std::move(wavelengths);
    crossSections_ = std::move(crossSections);
    return true;
}

}  // namespace quorvane
