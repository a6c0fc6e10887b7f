// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/NewCalibrationOffer.h"

#include <cmath>
#include <stdexcept>

#include "analyses/ConstantFileWriter.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/ConstantFileLookup.h"
#include "constants/NewConstantsTable.h"
#include "constants/OneInstrument.h"

namespace quorvane {

namespace {

// Rejects a path longer than the stored name can hold instead of cutting it.
InstrumentConstants::FileNameText SavedFileName(const std::string& path) {
    if (path.size() > InstrumentConstants::FileNameText::kMaxLength)
        throw std::invalid_argument("the path " + path + " is longer than the database keeps (" +
                                    std::to_string(InstrumentConstants::FileNameText::kMaxLength) + " characters)");
    return InstrumentConstants::FileNameText(path);
}

// The database values of the calibration the instrument was processed with, in a fresh record.
InstrumentConstants DatabaseValuesOf(const InstrumentConstants& previous) {
    // After the reset only the listed fields carry over; OfferNewCalibration then sets the start,
    // the new ICF and ETC names and the stray-light fit.
    InstrumentConstants record;
    ResetConstants(record);
    record.CalR5 = previous.CalR5;
    record.CalR6 = previous.CalR6;
    record.NewO3ETC = previous.NewO3ETC;
    record.NewSO2ETC = previous.NewSO2ETC;
    record.TimeCorrection = previous.TimeCorrection;
    record.DcfFile = previous.DcfFile;
    record.DwlFile = previous.DwlFile;
    record.ZsFile = previous.ZsFile;
    record.UvResFile = previous.UvResFile;
    record.EtcFile = previous.EtcFile;
    record.AfFile = previous.AfFile;
    record.StrayLight = previous.StrayLight;
    return record;
}

// "none" when the stored name names no file, else the name as stored.
std::string FileText(const InstrumentConstants::FileNameText& name) {
    return NamesNoFile(name.View()) ? "none" : name.Str();
}

}  // namespace

// Five fixed rows, then one stray-light row: the fitted model's a and b, or no correction, with
// the reason when the transfer gave one.
std::vector<std::pair<std::string, std::string>> NewCalibrationOffer::Rows() const {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Instrument", InstrumentText + (InstrumentInDatabase ? "" : " (added to the database)")},
        {"Starts", FormatDateTime("yyyy-mm-dd hh:nn", Record.StartingDate)},
        {"ICF file", FileText(Record.IcfFile)},
        {"ETC file", FileText(Record.EtcFile)},
        {"Lamp ratios R6, R5", std::to_string(Record.CalR6) + ", " + std::to_string(Record.CalR5)}};
    if (Record.StrayLightFit.Present()) {
        rows.emplace_back("Stray light a, b", StrayLightModelText(Record.StrayLightFit, ", "));
    } else {
        rows.emplace_back("Stray light", NoStrayLightFit.empty() ? "no correction" : "no correction: " + NoStrayLightFit);
    }
    return rows;
}

std::string NewCalibrationOffer::AddedText() const {
    // The ICF name is used as stored, without the "none" of FileText.
    std::string text = "Instrument " + InstrumentText + ": calibration from " +
                       FormatDateTime("yyyy-mm-dd hh:nn", Record.StartingDate) + " with " + Record.IcfFile.Str();
    if (Record.StrayLightFit.Present()) {
        text += " and stray light a, b " + StrayLightModelText(Record.StrayLightFit, " ");
    }
    return text + " added to the database";
}

NewCalibrationOffer OfferNewCalibration(const NewConstantsTable& table, int instrument, const SavedConstantFiles& saved,
                                        const AllInstruments& database) {
    const NewConstantsTable::Entry* entry = table.At(instrument);
    // A missing entry is reported before a missing ICF path.
    if (entry == nullptr) throw std::invalid_argument("instrument " + std::to_string(instrument) + " has no new constants");
    if (saved.IcfPath.empty()) throw std::invalid_argument("no new ICF file was saved");
    NewCalibrationOffer offer;
    offer.Instrument = instrument;
    offer.InstrumentText = entry->InstrumentText;
    // Whether the instrument is already there only changes the Instrument row's text; adding
    // creates it.
    offer.InstrumentInDatabase = database.Contains(instrument);
    offer.NoStrayLightFit = entry->NoStrayLightFit;
    offer.Record = DatabaseValuesOf(entry->Previous);
    // Flooring the day-valued time drops the fraction: a first day of 43600.62 starts at 43600.0.
    offer.Record.StartingDate = std::floor(entry->FirstDay);  // midnight of the first day
    offer.Record.IcfFile = SavedFileName(saved.IcfPath);
    // Without a saved ETC file, the previous calibration's ETC file stays.
    if (!saved.EtcPath.empty()) offer.Record.EtcFile = SavedFileName(saved.EtcPath);
    offer.Record.StrayLightFit = entry->Constants.StrayLightFit;
    return offer;
}

const InstrumentConstants* CalibrationReplacedBy(AllInstruments& database, const NewCalibrationOffer& offer) {
    // Starting dates are compared for exact equality, and the first match is returned.
    if (!database.Contains(offer.Instrument)) return nullptr;
    const OneInstrument& instrument = database.FindInstrument(offer.Instrument);
    for (int j = 0; j < instrument.CalibrationCount(); ++j) {
        if (instrument.CalibrationAt(j).StartingDate == offer.Record.StartingDate) return &instrument.CalibrationAt(j);
    }
    return nullptr;
}

InstrumentConstants& AddNewCalibration(AllInstruments& database, const NewCalibrationOffer& offer) {
    if (!database.Contains(offer.Instrument)) database.AddInstrument(offer.Instrument);
    OneInstrument& instrument = database.FindInstrument(offer.Instrument);
    // Walking backwards keeps the indices of unvisited calibrations valid as each match is
    // removed, so every calibration with the same start goes.
    for (int j = instrument.CalibrationCount() - 1; j >= 0; --j) {
        if (instrument.CalibrationAt(j).StartingDate == offer.Record.StartingDate) instrument.RemoveCalibration(j);
    }
    InstrumentConstants& added = instrument.AddCalibration(offer.Record, true);
    // Both flags mark unsaved changes; writing the database is left to the caller.
    instrument.Saved = false;
    database.Unchanged = false;
    return added;
}

}  // namespace quorvane
