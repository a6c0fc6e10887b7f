// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of one processing run that several subsystems share: the options in force, the front
// end, and the values the processing keeps from file to file. One context per run, owned by the
// caller, so two runs in one process never share state by accident.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "run/UserInterface.h"

namespace quorvane {

class Options;
class AllInstruments;
class CrossSectionStore;
class RecordRoom;
class SunScanCollections;

class RunContext {
public:
    RunContext(Options& options, UserInterface& ui) : Opt(options), Ui(ui) {}

    Options& Opt;
    UserInterface& Ui;

    // Database warnings are shown only once the front end is ready for them.
    bool WarningsEnabled = false;
    // The constants in force for the current file have been loaded successfully.
    bool ConstantsReady = false;
    // The instruments the user has heard of, in this run, that their constants have no new ETCs
    // for the new weightings (the standard weights are used instead).
    std::set<std::string> InstrumentsOnStandardWeights;
    // Counts fz and fl records of the run: -1 before the first of each group of four.
    int FzFlRecordCounter = -1;
    // The run's sun-scan results by instrument; emptied when a run starts and by "Clear graph".
    // Created on first use (SunScansOf).
    std::shared_ptr<SunScanCollections> SunScans;
    // The instrument and calibration database; none while it is not loaded.
    AllInstruments* Database = nullptr;
    // Cross-section tables read so far and the missing ones already reported; created on first use.
    std::shared_ptr<CrossSectionStore> CrossSections;
    // Room of the records of complete days, for the blocks of the next files; created on first use
    // (RecordRoomOf).
    std::shared_ptr<RecordRoom> Records;
    // Run before a day's calibration is loaded from the database into the database's records:
    // a run that evaluates one file while it reads the next finishes the earlier file first, as
    // its evaluation reads those records. None when empty.
    std::function<void()> BeforeCalibrationLoad;
    // Room for the bytes of the B-file being read, kept from file to file so that reading a file
    // does not take fresh memory each time.
    std::string FileBytes;
};

}  // namespace quorvane
