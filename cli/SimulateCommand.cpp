// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "CliCommands.h"
#include "CliSession.h"
#include "DecimalInteger.h"
#include "OutputDirectoryOption.h"
#include "common/DateTime.h"
#include "simulation/BFileSimulator.h"

namespace quorvane::cli {

namespace {

// The two-value options are collected in these vectors first and copied into the request only when
// both values are present.
struct SimulateArguments {
    SimulationRequest request;
    std::string date;
    std::vector<double> etcOffset;
    std::vector<double> strayLight;
};

DateTime ParseDay(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char rest = 0;
    // A trailing character fills rest and makes four conversions, so "YYYY-MM-DDx" is rejected;
    // fewer than three numbers are rejected too. %4d also accepts shorter fields such as a
    // one-digit month.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3) {
        throw UsageError("--date wants YYYY-MM-DD, not '" + text + "'");
    }
    DateTime value = 0;
    // Whether the day exists is left to TryEncodeDate; its refusal becomes a usage error.
    if (!TryEncodeDate(year, month, day, value)) throw UsageError("no such day: " + text);
    return value;
}

void Simulate(SimulateArguments& arguments, CliGlobals& globals) {
    SimulationRequest& request = arguments.request;
    request.Date = ParseDay(arguments.date);
    // Only exactly two values are copied; otherwise the request keeps its own values.
    if (arguments.etcOffset.size() == 2) {
        request.TrueEtcOffsetO3 = arguments.etcOffset[0];
        request.TrueEtcOffsetSO2 = arguments.etcOffset[1];
    }
    if (arguments.strayLight.size() == 2) {
        request.StrayLightA = arguments.strayLight[0];
        request.StrayLightB = arguments.strayLight[1];
    }
    std::unique_ptr<BFileSimulator> simulator;
    try {
        // The simulator's invalid_argument becomes a usage error before the output directory is
        // prepared, so a rejected request creates no directory.
        simulator = std::make_unique<BFileSimulator>(request);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    PrepareOutputDirectory("--output", request.OutputDirectory);
    // The counts of what was written are printed on standard output, one line per run.
    const SimulatedDay day = simulator->Run();
    std::cout << day.FilePath << ": " << day.DsBlocks << " ds, " << day.ZsBlocks << " zs, " << day.SlBlocks
              << " sl blocks, " << day.HgRecords << " hg tests, " << day.Comments << " comments\n";
    globals.exitCode = kExitOk;
}

}  // namespace

void RegisterSimulateCommand(CLI::App& app, CliGlobals& globals) {
    // Shared so the callback keeps the arguments alive after registration returns; the options
    // write into the request through r.
    auto arguments = std::make_shared<SimulateArguments>();
    SimulationRequest& r = arguments->request;
    auto* command = app.add_subcommand("simulate", "Write a simulated B-file of one instrument and day");
    command->add_option("--instrument", r.Instrument, "Instrument number, 0..999")
        ->required()
        ->transform(DecimalInteger());
    command->add_option("--date", arguments->date, "Day, YYYY-MM-DD")->required();
    command->add_option("--station", r.Station, "Station name")->required();
    command->add_option("--latitude", r.Latitude, "Latitude, degrees north positive")->required();
    command->add_option("--longitude", r.Longitude, "Longitude, degrees WEST positive as in B-files")->required();
    command->add_option("--pressure", r.Pressure, "Station pressure, hPa")->required();
    auto* ozone = command->add_option("--ozone", r.Ozone, "Total ozone, DU (default 300)");
    command->add_option("--ozone-profile", r.OzoneProfileFile, "File of 'time DU' lines (time: hours or hh:mm UT)")
        ->check(CLI::ExistingFile)
        ->excludes(ozone);
    command->add_option("--so2", r.SO2, "Total SO2, DU (default 0)");
    command->add_option("--model", r.Model, "Instrument model")
        ->check(CLI::IsMember({"mkii", "mkiii", "mkiv"}));
    command->add_option("--icf", r.IcfFile, "ICF whose constants the instrument carries")->check(CLI::ExistingFile);
    command->add_option("--noise", r.Noise, "Counting noise in units of the Poisson scatter; 0 writes exact counts");
    command->add_option("--seed", r.Seed, "Seed of the counting noise");
    command->add_option("--etc-offset", arguments->etcOffset,
                        "The instrument's real ozone and SO2 ETCs minus the carried ones")
        ->expected(2);
    command->add_option("--stray-light", arguments->strayLight,
                        "A single's stray light: its ozone double ratio falls short by A X^B at X thousand DU of "
                        "slant ozone (A negative, B positive)")
        ->delimiter(',')
        ->expected(2);
    command->add_option("--lamp-r5", r.LampR5, "Standard-lamp reference R5 at 20 degrees C");
    command->add_option("--lamp-r6", r.LampR6, "Standard-lamp reference R6 at 20 degrees C");
    command->add_option("--output", r.OutputDirectory, "Directory the B-file is written into")->required();
    // The arguments are used only once parsing has filled them; Simulate sets the exit code.
    command->callback([arguments, &globals] { Simulate(*arguments, globals); });
}

}  // namespace quorvane::cli
