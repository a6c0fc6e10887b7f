// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file read from memory: the options and the instrument and calibration database, the
// calibration chosen for a few days, then both written back into the document. What the database
// held must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "constants/AllInstruments.h"
#include "options/Options.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"

namespace quorvane {
namespace {

// Instrument numbers with their calibration counts.
std::vector<std::pair<int, int>> Shape(const AllInstruments& database) {
    std::vector<std::pair<int, int>> shape;
    for (int p = 0; p < database.Count(); ++p) {
        const OneInstrument& instrument = database.InstrumentAt(p);
        shape.emplace_back(instrument.Number, instrument.CalibrationCount());
    }
    return shape;
}

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    SettingsFile settings;
    settings.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    Options options;
    LoadOptions(options, settings);
    SilentUserInterface ui;
    AllInstruments database;
    database.LoadDatabase(settings, ui);
    for (int p = 0; p < database.Count(); ++p) {
        for (const double day : {0.0, 20000.0, 43600.5, 45000.0, 1e9})
            database.SelectCalibration(database.NumberAt(p), day);
    }

    database.SaveAll = true;
    database.WriteDatabase(settings, ui);
    WriteOptions(options, settings);
    SettingsFile written;
    written.LoadText(settings.ToText());
    AllInstruments reloaded;
    reloaded.LoadDatabase(written, ui);
    if (Shape(reloaded) != Shape(database)) std::abort();  // the database lost or gained something
    return 0;
}
