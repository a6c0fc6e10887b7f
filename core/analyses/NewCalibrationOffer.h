// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calibration that a transfer's saved constant files make for the instrument and calibration
// database. An ICF and an ETC file hold the new ETCs and absorption coefficients, but a single's
// stray-light model has no place in them: it is kept with the calibration that takes the files.
// After the Calibration page saves a new ICF, the window offers this calibration; the user may move
// its start before it is added.
#include <string>
#include <utility>
#include <vector>

#include "constants/InstrumentConstants.h"

namespace quorvane {

class AllInstruments;
class NewConstantsTable;
struct SavedConstantFiles;

struct NewCalibrationOffer {
    int Instrument = 0;
    std::string InstrumentText;  // "033"
    // The database values: starting at midnight of the transfer's first day, the new ICF (and the new
    // ETC file when one was saved), the fitted stray-light model; the lamp ratios, the other files,
    // the time correction and the count conversion's stray-light coefficients of the calibration
    // the instrument was processed with.
    InstrumentConstants Record{};
    bool InstrumentInDatabase = false;
    std::string NoStrayLightFit;  // a single's transfer found no model: why

    // What the offer holds, as caption and value, in the order a person reads them.
    std::vector<std::pair<std::string, std::string>> Rows() const;
    // Once added: "Instrument 033: calibration from 2019-06-17 00:00 with /campaign/ICF17219.033 and
    // stray light a, b -93.45 3.612 added to the database".
    std::string AddedText() const;
};

// The offer for an instrument of the table whose new ICF was written to saved.IcfPath (and its ETC
// file to saved.EtcPath, when not empty). Throws std::invalid_argument when the instrument has no
// new constants, no ICF was saved, or a path is longer than the database keeps.
NewCalibrationOffer OfferNewCalibration(const NewConstantsTable& table, int instrument, const SavedConstantFiles& saved,
                                        const AllInstruments& database);

// The instrument's calibration that starts at the same moment as the offer's: the one adding
// replaces. Null when there is none.
const InstrumentConstants* CalibrationReplacedBy(AllInstruments& database, const NewCalibrationOffer& offer);

// Adds the offer's calibration to the database (the instrument first, when it is not there) in place
// of a calibration starting at the same moment, and marks the database changed; not saved.
InstrumentConstants& AddNewCalibration(AllInstruments& database, const NewCalibrationOffer& offer);

}  // namespace quorvane
