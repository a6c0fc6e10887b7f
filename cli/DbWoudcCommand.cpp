// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli db woudc N: sets the WOUDC station metadata of an instrument in the settings file.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "CliSession.h"
#include "DbWoudc.h"
#include "DecimalInteger.h"
#include "common/TextFormat.h"
#include "output/WoudcStation.h"
#include "output/WoudcText.h"

namespace quorvane::cli {

namespace {

// Highest instrument number RunWoudc accepts; numbers below 1 or above this are refused before the
// settings file is opened.
constexpr int kHighestInstrument = 500;

// CLI11 writes parsed values into the plain fields, and the Option pointers record whether each
// option was given. ApplyArguments relies on them so that a value given on purpose, such as an
// empty --gaw-id or a height of 0, still replaces the stored one, while options left out keep
// their stored values.
struct WoudcArguments {
    int number = 0;
    std::string agency, country, gawId, authority, version;
    int stationId = 0;
    double height = 0;
    CLI::Option* agencyOption = nullptr;
    CLI::Option* stationIdOption = nullptr;
    CLI::Option* countryOption = nullptr;
    CLI::Option* heightOption = nullptr;
    CLI::Option* gawIdOption = nullptr;
    CLI::Option* authorityOption = nullptr;
    CLI::Option* versionOption = nullptr;

    // Decides between showing and updating: true as soon as any one of the seven metadata options
    // appeared. Every pointer must already be set by RegisterDbWoudc, because each one is
    // dereferenced.
    bool AnyGiven() const {
        for (const CLI::Option* option : {agencyOption, stationIdOption, countryOption, heightOption, gawIdOption,
                                          authorityOption, versionOption}) {
            if (option->count() > 0) return true;
        }
        return false;
    }
};

// An empty problem text means the value passed its check; otherwise it throws a UsageError such as
// "--country 'XX' " followed by the problem text.
void Require(const std::string& problem, const char* flag, const std::string& value) {
    if (!problem.empty()) throw UsageError(std::string(flag) + " '" + value + "' " + problem);
}

// A text value as given, trimmed, after checking that it is printable UTF-8 on one line.
std::string CheckedText(const std::string& value, const char* flag) {
    Require(WoudcTextProblem(value), flag, value);
    return WoudcText(value);
}

// Upper-cases byte by byte, casting to unsigned char so that bytes above 0x7f never reach toupper
// as negative values; "esp" becomes "ESP".
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The stored metadata with the values given on the command line put in.
void ApplyArguments(const WoudcArguments& args, WoudcStation& station) {
    // Each field changes only when its option was given. A check that fails throws at that point,
    // so the partly changed station is never saved.
    if (args.agencyOption->count() > 0) station.Agency = CheckedText(args.agency, "--agency");
    if (args.stationIdOption->count() > 0) {
        Require(WoudcStationIdProblem(args.stationId), "--station-id", std::to_string(args.stationId));
        station.StationId = args.stationId;
    }
    if (args.countryOption->count() > 0) {
        // The text is checked, trimmed and upper-cased before the country check, so "esp" passes
        // as "ESP"; the error message still shows the value exactly as typed.
        const std::string country = UpperCase(CheckedText(args.country, "--country"));
        Require(WoudcCountryProblem(country), "--country", args.country);
        station.Country = country;
    }
    if (args.heightOption->count() > 0) {
        Require(WoudcHeightProblem(args.height), "--height", ShortestNumber(args.height));
        station.Height = args.height;
    }
    if (args.gawIdOption->count() > 0) station.GawId = CheckedText(args.gawId, "--gaw-id");
    if (args.authorityOption->count() > 0) station.ScientificAuthority = CheckedText(args.authority, "--authority");
    if (args.versionOption->count() > 0) {
        Require(WoudcVersionProblem(args.version), "--version", args.version);
        station.Version = args.version;
    }
}

// Joins the names from MissingValues with ", ", so {"agency", "country"} becomes "agency,
// country". It throws before SaveWoudcStation, so an incomplete station is never stored.
void RequireComplete(const WoudcStation& station, int number) {
    const std::vector<std::string> missing = station.MissingValues();
    if (missing.empty()) return;
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
    throw UsageError(StringPrintf("instrument %03d: the WOUDC %s must be given too (--agency NAME --station-id NNN "
                                  "--country ISO3 --height M)",
                                  number, names.c_str()));
}

void RunWoudc(const CliGlobals& globals, const WoudcArguments& args) {
    if (args.number < 1 || args.number > kHighestInstrument) {
        throw UsageError("instrument number " + std::to_string(args.number) + " is not within 1..500");
    }
    // Changing a value holds the settings file's lock from reading the stored values to the save.
    CliSession session(globals, args.AnyGiven() ? SettingsAccess::Update : SettingsAccess::Read);
    const std::optional<WoudcStation> stored = LoadWoudcStation(session.Settings(), args.number);
    // Without options nothing is written. When nothing is stored, the "no metadata" line is the
    // only output, because PrintWoudcStation prints nothing then.
    if (!args.AnyGiven()) {
        if (!stored) std::cout << StringPrintf("instrument %03d has no WOUDC station metadata\n", args.number);
        PrintWoudcStation(std::cout, session.Settings(), args.number);
        return;
    }
    // When no station is stored, the new one starts from default values, so the command line must
    // supply everything RequireComplete asks for.
    WoudcStation station = stored.value_or(WoudcStation{});
    ApplyArguments(args, station);
    RequireComplete(station, args.number);
    SaveWoudcStation(session.Settings(), args.number, station);
    std::cout << "saved " << session.SettingsPath() << "\n";
}

}  // namespace

// A StationId of 0 and an absent Height print as empty text. For example, StationId 7 prints as
// "007" and Height 650 as "650 m". The main line is followed by one "missing:" line for each value
// MissingValues names.
void PrintWoudcStation(std::ostream& out, const SettingsFile& settings, int instrument) {
    const std::optional<WoudcStation> station = LoadWoudcStation(settings, instrument);
    if (!station) return;
    out << "     WOUDC: agency " << station->Agency << ", station id "
        << (station->StationId != 0 ? StringPrintf("%03d", station->StationId) : std::string()) << ", country "
        << station->Country << ", GAW id " << station->GawId << ", height "
        << (station->Height ? ShortestNumber(*station->Height) + " m" : std::string()) << ", scientific authority "
        << station->ScientificAuthority << ", version " << station->Version << "\n";
    const std::vector<std::string> missing = station->MissingValues();
    for (const std::string& name : missing) out << "            missing: " << name << "\n";
}

void RegisterDbWoudc(CLI::App& db, CliGlobals& globals) {
    // The arguments live in a shared_ptr captured by the callback, so the fields the options write
    // into stay alive for as long as the CLI app keeps the callback.
    auto args = std::make_shared<WoudcArguments>();
    auto* command = db.add_subcommand("woudc", "WOUDC station metadata of an instrument (shown without options)");
    // DecimalInteger strips leading zeros, so "033" is read as 33 and not as an octal number.
    command->add_option("N", args->number, "Instrument number 1..500")->required()->transform(DecimalInteger());
    args->agencyOption = command->add_option("--agency", args->agency, "Agency submitting the data (e.g. AEMET)");
    args->stationIdOption = command->add_option("--station-id", args->stationId, "WOUDC station id, 1..999")
                                ->transform(DecimalInteger());
    args->countryOption = command->add_option("--country", args->country, "ISO 3166 alpha-3 country code (e.g. ESP)");
    args->heightOption = command->add_option("--height", args->height, "Station height, metres above sea level");
    args->gawIdOption = command->add_option("--gaw-id", args->gawId, "GAW station id (may be empty)");
    args->authorityOption = command->add_option("--authority", args->authority, "Scientific authority (may be empty)");
    args->versionOption = command->add_option("--version", args->version, "Data version major.minor (default 1.0)");
    // exitCode is set only when RunWoudc returns; a UsageError thrown inside it skips the
    // assignment.
    command->callback([&globals, args] { RunWoudc(globals, *args); globals.exitCode = kExitOk; });
}

}  // namespace quorvane::cli
