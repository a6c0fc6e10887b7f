// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of laboratory absorption cross sections: rows of wavelength (angstrom) and cross section
// (cm^2 per molecule) in ascending wavelength. The text form has '#' comment lines, then one row
// per line, the two numbers separated by white space.
#include <cstddef>
#include <string>
#include <vector>

namespace quorvane {

class CrossSectionTable {
public:
    CrossSectionTable() = default;
    CrossSectionTable(std::vector<double> wavelengths, std::vector<double> crossSections);

    // Reads a table file. False (and the table left as it was) when the file cannot be read, holds
    // a row that is not two numbers, holds no row, or its wavelengths do not ascend; `problem` then
    // says why.
    bool Load(const std::string& path, std::string& problem);
    // The same from text (for tests and texts already in memory).
    bool Parse(const std::string& text, std::string& problem);

    std::size_t Size() const { return wavelengths_.size(); }
    bool Empty() const { return wavelengths_.empty(); }
    double WavelengthAt(std::size_t row) const { return wavelengths_[row]; }
    double CrossSectionAt(std::size_t row) const { return crossSections_[row]; }

private:
    std::vector<double> wavelengths_;
    std::vector<double> crossSections_;
};

}  // namespace quorvane
