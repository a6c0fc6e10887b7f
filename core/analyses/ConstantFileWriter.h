// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New ETC and ICF files of an instrument from the constants a calibration transfer computed.
#include <array>
#include <string>

#include "common/DateTime.h"

namespace quorvane {

class NewConstantsTable;
struct InstrumentConstants;

// The six lines of an ETC file: "0", then the five absolute ETCs as given (the page's texts).
std::string FormatNewEtcFile(const std::array<std::string, 5>& absoluteEtcs);
// Writes the ETC file, replacing it whole. Throws ConstantFileError, writing nothing, when a row
// would not read as a whole number (an empty or mistyped ETC), and FileWriteError when it cannot be
// written (an earlier file of that name is then left as it was in both cases).
void WriteNewEtcFile(const std::string& path, const std::array<std::string, 5>& absoluteEtcs);
// The record's absolute ETCs of slits 2..6 as rows of an ETC file ("0" where it has none).
std::array<std::string, 5> AbsoluteEtcTexts(const InstrumentConstants& record);

// prefix + day of the year (three digits) + two-digit year + "." + instrument text,
// e.g. "ICF17819.033".
std::string NewConstantFileName(const std::string& prefix, DateTime day, const std::string& instrumentText);

struct SavedConstantFiles {
    std::string IcfPath;  // empty when the instrument has no new constants
    std::string EtcPath;
};

// Writes the instrument's new ICF and ETC files into directory, named in the conventional way
// ICFdddyy.nnn and ETCdddyy.nnn after the date of its last file in the transfer. The ETC lines are the absolute ETCs in the Calibration page's picture.
// Throws FileWriteError at the first file that cannot be written.
SavedConstantFiles SaveNewConstantFiles(const NewConstantsTable& table, int instrument,
                                        const std::string& directory);

}  // namespace quorvane
