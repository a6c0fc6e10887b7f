// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CrossSectionTable.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace quorvane {

namespace {

// Converts the next number of a row; false when there is none.
bool NextNumber(const char*& cursor, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(cursor, &end);
    if (end == cursor || errno == ERANGE) return false;
    cursor = end;
    return true;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

bool IsComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '#';
}

}  // namespace

CrossSectionTable::CrossSectionTable(std::vector<double> wavelengths, std::vector<double> crossSections)
    : wavelengths_(std::move(wavelengths)), crossSections_(std::move(crossSections)) {}

bool CrossSectionTable::Load(const std::string& path, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), problem)) {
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
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (IsBlank(line) || IsComment(line)) continue;
        const char* cursor = line.c_str();
        double wavelength = 0;
        double crossSection = 0;
        if (!NextNumber(cursor, wavelength) || !NextNumber(cursor, crossSection) || !IsBlank(cursor)) {
            problem = "line " + std::to_string(lineNumber) + " is not a wavelength and a cross section";
            return false;
        }
        if (!wavelengths.empty() && wavelength <= wavelengths.back()) {
            problem = "line " + std::to_string(lineNumber) + ": wavelengths do not ascend";
            return false;
        }
        wavelengths.push_back(wavelength);
        crossSections.push_back(crossSection);
    }
    if (wavelengths.empty()) {
        problem = "no rows";
        return false;
    }
    wavelengths_ = std::move(wavelengths);
    crossSections_ = std::move(crossSections);
    return true;
}

}  // namespace quorvane
