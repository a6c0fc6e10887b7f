// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/ConstantFileWriter.h"

#include "common/FileReplacement.h"
#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileValues.h"
#include "common/TextFormat.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewConstantsTable.h"

namespace quorvane {

namespace {

std::string WithSeparator(const std::string& directory) {
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + "/";
}

}  // namespace

std::string FormatNewEtcFile(const std::array<std::string, 5>& absoluteEtcs) {
    std::string text = "0\n";
    for (const std::string& etc : absoluteEtcs) text += etc + "\n";
    return text;
}

void WriteNewEtcFile(const std::string& path, const std::array<std::string, 5>& absoluteEtcs) {
    const std::string text = FormatNewEtcFile(absoluteEtcs);
    // Read back as the calibration that takes it will read it, before anything is written.
    ConstantFileValues values("ETC", path, text);
    InstrumentConstants check;
    ReadEtc(check, values);
    ReplaceFile(path, text);
}

std::array<std::string, 5> AbsoluteEtcTexts(const InstrumentConstants& record) {
    std::array<std::string, 5> texts;
    // "0" for none (no ETC file, and no aerosol or temperature calculation): a row that reads, as no
    // file reads.
    for (std::size_t k = 0; k < 5; ++k) texts[k] = FormatFloat("0", record.AbsETC[k + 2]);
    return texts;
}

std::string NewConstantFileName(const std::string& prefix, DateTime day, const std::string& instrumentText) {
    const DateParts date = DecodeDate(day);
    const int dayOfYear = static_cast<int>(day - EncodeDate(date.year, 1, 1)) + 1;
    return prefix + StringPrintf("%03d%02d.", dayOfYear, date.year % 100) + instrumentText;
}

SavedConstantFiles SaveNewConstantFiles(const NewConstantsTable& table, int instrument,
                                        const std::string& directory) {
    SavedConstantFiles saved;
    const NewConstantsTable::Entry* entry = table.At(instrument);
    if (entry == nullptr) return saved;
    const std::string folder = WithSeparator(directory);
    const std::string icf = folder + NewConstantFileName("ICF", entry->LastDay, entry->InstrumentText);
    WriteIcfFile(entry->Constants, icf);
    saved.IcfPath = icf;

    // The absolute ETCs in the page's picture, whether or not the page shows them.
    const std::string etc = folder + NewConstantFileName("ETC", entry->LastDay, entry->InstrumentText);
    WriteNewEtcFile(etc, AbsoluteEtcTexts(entry->Constants));
    saved.EtcPath = etc;
    return saved;
}

}  // namespace quorvane
