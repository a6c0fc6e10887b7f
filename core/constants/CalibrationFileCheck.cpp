// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CalibrationFileCheck.h"

#include <exception>
#include <functional>

#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileLookup.h"
#include "constants/ConstantFileValues.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

namespace {

// A UV responsivity file: rows of a wavelength and a responsivity, at least one.
void ReadUvResponsivity(ConstantFileValues& values) {
    // The numbers are read only to prove that they convert, and are then thrown away. The do-while
    // demands at least one row, even from an empty file.
    double wavelength = 0;
    double responsivity = 0;
    do {
        values.Real(wavelength);
        values.Real(responsivity);
    } while (!values.AtEnd());
}

struct FileToCheck {
    ConstantFileKind Kind;
    const char* Name;  // in messages
    // A pointer to member that picks which of the record's file names this entry checks.
    const InstrumentConstants::FileNameText InstrumentConstants::*Path;
    std::function<void(InstrumentConstants&, ConstantFileValues&)> Read;
};

// In the order of the calibration dialog; the ICF first, as the others are read with its step numbers.
const FileToCheck kFiles[] = {
    {ConstantFileKind::Icf, "ICF", &InstrumentConstants::IcfFile,
     [](InstrumentConstants& r, ConstantFileValues& v) {
         ReadIcfHead(r, v);
         ReadIcfModel(r, v);
         ReadIcfTail(r, v, false);
     }},
    {ConstantFileKind::Dcf, "DCF", &InstrumentConstants::DcfFile,
     [](InstrumentConstants& r, ConstantFileValues& v) { ReadDispersion(r, v); }},
    {ConstantFileKind::Dwl, "DWL", &InstrumentConstants::DwlFile,
     [](InstrumentConstants& r, ConstantFileValues& v) { ReadSlitWidths(r, v); }},
    {ConstantFileKind::Zs, "ZC", &InstrumentConstants::ZsFile,
     [](InstrumentConstants& r, ConstantFileValues& v) { ReadZenithCoefficients(r, v); }},
    {ConstantFileKind::UvRes, "UVRES", &InstrumentConstants::UvResFile,
     [](InstrumentConstants&, ConstantFileValues& v) { ReadUvResponsivity(v); }},
    {ConstantFileKind::Etc, "ETC", &InstrumentConstants::EtcFile,
     [](InstrumentConstants& r, ConstantFileValues& v) { ReadEtc(r, v); }},
    {ConstantFileKind::Af, "AF", &InstrumentConstants::AfFile,
     [](InstrumentConstants& r, ConstantFileValues& v) { ReadActualAF(r, v); }},
};

}  // namespace

std::optional<ConstantFileProblem> CheckCalibrationFiles(const InstrumentConstants& calibration) {
    // The readers fill a scratch copy, so values the ICF puts in, such as its step numbers, reach
    // the files read after it while calibration stays untouched.
    InstrumentConstants scratch = calibration;
    for (const FileToCheck& file : kFiles) {
        const std::string named = (calibration.*file.Path).Str();
        if (NamesNoFile(named)) {
            // Only the ICF must be named; any other kind with no file is skipped.
            if (file.Kind == ConstantFileKind::Icf) return ConstantFileProblem{file.Kind, "a calibration needs an ICF file"};
            continue;
        }
        const std::string found = FindConstantFile(named);
        try {
            // With no case-insensitive match, the name itself is opened, so the reader's error
            // tells why the file is not there.
            ConstantFileValues values(file.Name, found.empty() ? named : found);
            file.Read(scratch, values);
        } catch (const std::exception& error) {
            // The first failure is returned and no later file is read.
            return ConstantFileProblem{file.Kind, error.what()};
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
