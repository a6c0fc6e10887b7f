// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli db: the instrument and calibration database kept in the settings file.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"
#include "ConsoleUserInterface.h"
#include "DbWoudc.h"
#include "DecimalInteger.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "constants/AllInstruments.h"
#include "constants/CalibrationFileCheck.h"
#include "constants/ConstantFileLookup.h"
#include "output/WoudcStation.h"
#include "run/UserInterface.h"

namespace quorvane::cli {

namespace {

// Stands for "no file": AbsoluteFileName returns it unchanged, and the optional files of
// NewCalibration default to it.
constexpr const char* kNoFile = "---";
constexpr const char* kMomentPattern = "yyyy-mm-dd hh:nn";


// A failure the user must hear about (exit status 1).
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number outside 1..kMaxNumber is a usage error (exit status 2), not a CommandFailure.
void CheckInstrumentNumber(int number) {
    if (number < 1 || number > AllInstruments::kMaxNumber) {
        throw UsageError("instrument number " + std::to_string(number) + " is not within 1..500");
    }
}

// "YYYY-MM-DD" or "YYYY-MM-DD hh:mm" as a date-time value.
DateTime ParseMoment(const std::string& text, bool timeAllowed) {
    // The number of fields sscanf fills picks the form: "2023-05-01" gives 3, "2023-05-01 12:30"
    // gives 5. "2023-05-01 12" gives 4 and any character after the minutes gives 6, and both are
    // refused. With the date alone, hour and minute stay 0, so the result is midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char rest = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d %c", &year, &month, &day, &hour, &minute, &rest);
    const bool dateOnly = fields == 3;
    const bool withTime = fields == 5 && timeAllowed;
    DateTime date = 0;
    // TryEncodeDate refuses a day that does not exist, and the hour and minute ranges are checked
    // here.
    if ((!dateOnly && !withTime) || !TryEncodeDate(year, month, day, date) || hour > 23 || minute > 59 || hour < 0 ||
        minute < 0) {
        throw UsageError("'" + text + "' is not a date " + (timeAllowed ? "YYYY-MM-DD [hh:mm]" : "YYYY-MM-DD"));
    }
    return date + EncodeTime(hour, minute, 0);
}

// Relative names are resolved against the current directory and normalised, so the stored name no
// longer depends on where a later command runs; "cal/../icf.301" becomes <cwd>/icf.301.
std::string AbsoluteFileName(const std::string& name) {
    if (NamesNoFile(name)) return kNoFile;
    return std::filesystem::absolute(name).lexically_normal().string();
}

// The database of the session's settings file. A command that changes it holds the settings file's
// lock from loading the database to saving it.
struct DatabaseSession {
    // session is declared before db, so with Update the settings lock is already held when
    // LoadDatabase reads. Load problems are only warnings.
    explicit DatabaseSession(const CliGlobals& globals, SettingsAccess access = SettingsAccess::Read)
        : session(globals, access) {
        session.Warn(db.LoadDatabase(session.Settings(), ui));
    }
    void Save() {
        db.SaveDatabase(session.Settings(), ui);
        std::cout << "saved " << session.SettingsPath() << "\n";
    }
    // A number out of range gives a usage error (status 2); a number that is simply absent gives a
    // CommandFailure (status 1).
    OneInstrument& Instrument(int number) {
        CheckInstrumentNumber(number);
        if (!db.Contains(number)) {
            throw CommandFailure("instrument " + std::to_string(number) + " is not in the database");
        }
        return db.FindInstrument(number);
    }

    CliSession session;
    ConsoleUserInterface ui;
    AllInstruments db;
};

// The calibration's stray-light parameters, when it holds any.
void PrintStrayLight(std::ostream& out, const InstrumentConstants& cal) {
    // a and b are printed together; c is printed only when it is not zero.
    const StrayLightModel& model = cal.StrayLightFit;
    if (model.Present()) {
        out << "       stray light a " << FormatFloat("0.####", model.A) << " b " << FormatFloat("0.####", model.B);
        if (model.C != 0) out << " c " << FormatFloat("0.##", model.C);
        out << "\n";
    }
    // The slit line appears only when at least one of the six coefficients is not zero.
    const std::array<double, 6> slits = StraySlitCoefficients(cal);
    if (std::any_of(slits.begin(), slits.end(), [](double v) { return v != 0; })) {
        out << "       stray-light coefficients of slits 0..5";
        for (const double v : slits) out << " " << FormatFloat("0.########", v);
        out << "\n";
    }
}

void PrintCalibration(std::ostream& out, int listNumber, const InstrumentConstants& cal,
                      const OneInstrument::UnreadStart* unread = nullptr) {
    // When the stored StartingDate could not be read, its raw text is shown instead of a formatted
    // moment.
    const std::string start = unread != nullptr ? "(StartingDate " + unread->StartingDate + " cannot be read)"
                                                : FormatDateTime(kMomentPattern, cal.StartingDate);
    out << "  " << listNumber << "  from " << start << "  R5 " << cal.CalR5
        << "  R6 " << cal.CalR6 << "  new ETC O3 " << cal.NewO3ETC << " SO2 " << cal.NewSO2ETC << "  time correction "
        << cal.TimeCorrection << " h\n";
    // The fixed table keeps the seven file lines in the same order for every calibration.
    const std::pair<const char*, const InstrumentConstants::FileNameText*> files[] = {
        {"ICF", &cal.IcfFile}, {"DCF", &cal.DcfFile}, {"DWL", &cal.DwlFile},     {"ZS", &cal.ZsFile},
        {"ETC", &cal.EtcFile}, {"AF", &cal.AfFile},   {"UVRES", &cal.UvResFile}};
    for (const auto& [kind, name] : files) out << "       " << kind << " " << name->View() << "\n";
    PrintStrayLight(out, cal);
}

void PrintInstrument(std::ostream& out, const OneInstrument& instrument) {
    // The colour is masked to 24 bits, and symbol and line styles are taken modulo the table sizes
    // (8 and 6), so any stored value picks an entry and at() does not throw.
    out << StringPrintf("%03d", instrument.Number) << "  colour " << StringPrintf("0x%06X", instrument.Colour & 0xFFFFFF)
        << ", symbol " << OneInstrument::kSymbols.at(static_cast<std::size_t>(instrument.Symbol) % 8) << ", lines "
        << OneInstrument::kLineStyles.at(static_cast<std::size_t>(instrument.LineOld) % 6) << "/"
        << OneInstrument::kLineStyles.at(static_cast<std::size_t>(instrument.LineNew) % 6) << ", ND ETC corrections";
    // Only the corrections at indexes 1..5 are printed.
    for (int f = 1; f <= 5; ++f) out << " " << instrument.NdETC[static_cast<std::size_t>(f)];
    out << ", " << instrument.CalibrationCount() << " calibration(s)\n";
    // Listing numbers start at 1, the INDEX that remove-calibration takes.
    for (int j = 0; j < instrument.CalibrationCount(); ++j)
        PrintCalibration(out, j + 1, instrument.CalibrationAt(j), instrument.UnreadStartAt(j));
}

// A calibration of the instrument with its number in the listing.
void PrintListedCalibration(std::ostream& out, const OneInstrument& instrument, const InstrumentConstants* chosen) {
    // The match is by address, so chosen must point into this instrument's own calibrations; a
    // null chosen prints nothing.
    for (int j = 0; j < instrument.CalibrationCount(); ++j) {
        if (&instrument.CalibrationAt(j) == chosen) PrintCalibration(out, j + 1, *chosen);
    }
}

struct NewCalibration {
    int number = 0;
    std::string start;
    // Only the ICF file is required; every other file is "no file" unless it is given.
    std::string icf, dcf = kNoFile, dwl = kNoFile, zs = kNoFile, etc = kNoFile, af = kNoFile, uvres = kNoFile;
    int r5 = 0, r6 = 0;
    double newO3Etc = 0, newSO2Etc = 0, timeCorrection = 0;
    std::vector<double> strayLight;  // a, b: empty for none
    std::vector<double> straySlits;  // slits 0..5: empty for none
};

InstrumentConstants CalibrationRecord(const NewCalibration& input) {
    InstrumentConstants record;
    // ResetConstants gives every field not set below its default value.
    ResetConstants(record);
    // A start that does not parse throws UsageError before any file is looked at.
    record.StartingDate = ParseMoment(input.start, true);
    record.IcfFile = AbsoluteFileName(input.icf);
    record.DcfFile = AbsoluteFileName(input.dcf);
    record.DwlFile = AbsoluteFileName(input.dwl);
    record.ZsFile = AbsoluteFileName(input.zs);
    record.EtcFile = AbsoluteFileName(input.etc);
    record.AfFile = AbsoluteFileName(input.af);
    record.UvResFile = AbsoluteFileName(input.uvres);
    record.CalR5 = input.r5;
    record.CalR6 = input.r6;
    record.NewO3ETC = input.newO3Etc;
    record.NewSO2ETC = input.newSO2Etc;
    record.TimeCorrection = input.timeCorrection;
    // Applied only with exactly two values. The negated comparisons also refuse NaN: a=-0.5, b=1.2
    // is accepted, while a=0 or b=NaN is refused.
    if (input.strayLight.size() == 2) {
        if (!(input.strayLight[0] < 0) || !(input.strayLight[1] > 0))
            throw UsageError("--stray-light wants a negative a and a positive b: stray light lowers the ozone read");
        record.StrayLightFit.A = input.strayLight[0];
        record.StrayLightFit.B = input.strayLight[1];
    }
    if (input.straySlits.size() == 6) {
        std::array<double, 6> slits{};
        std::copy(input.straySlits.begin(), input.straySlits.end(), slits.begin());
        SetStraySlitCoefficients(record, slits);
    }
    return record;
}

// Runs a command body; a CommandFailure is reported and gives exit status 1.
template <typename Body>
void RunCommand(CliGlobals& globals, Body body) {
    // Only CommandFailure is caught here. UsageError and other exceptions go on out of parse to
    // RunCommandLine, which gives them status 2 or 1.
    try {
        body();
        globals.exitCode = kExitOk;
    } catch (const CommandFailure& failure) {
        std::cerr << "quorvane-cli: " << failure.what() << "\n";
        globals.exitCode = kExitFailed;
    }
}

void RegisterList(CLI::App& db, CliGlobals& globals) {
    auto* command = db.add_subcommand("list", "Instruments and their calibrations with start moments and files");
    command->callback([&globals] {
        RunCommand(globals, [&] {
            DatabaseSession session(globals);
            const SettingsFile& settings = session.session.Settings();
            const std::vector<int> woudc = WoudcStationInstruments(settings);
            // "no instruments" is printed only when there is neither a database entry nor a WOUDC
            // station.
            if (session.db.Count() == 0 && woudc.empty()) std::cout << "no instruments\n";
            for (int p = 0; p < session.db.Count(); ++p) {
                PrintInstrument(std::cout, session.db.InstrumentAt(p));
                PrintWoudcStation(std::cout, settings, session.db.NumberAt(p));
            }
            // WOUDC stations whose instrument has no database entry are listed after the
            // instruments, each marked as absent.
            for (const int number : woudc) {
                if (session.db.Contains(number)) continue;
                std::cout << StringPrintf("%03d", number) << "  not in the database\n";
                PrintWoudcStation(std::cout, settings, number);
            }
        });
    });
}

void RegisterAddInstrument(CLI::App& db, CliGlobals& globals) {
    auto* command = db.add_subcommand("add-instrument", "Add an instrument without calibrations");
    // The parsed value lives in a shared_ptr, so it outlives this function and is shared by the
    // option, which fills it, and the callback, which reads it.
    auto number = std::make_shared<int>(0);
    command->add_option("N", *number, "Instrument number 1..500")->required()->transform(DecimalInteger());
    command->callback([&globals, number] {
        RunCommand(globals, [&] {
            // The number is checked before the session opens, so a bad number fails without taking
            // the lock.
            CheckInstrumentNumber(*number);
            DatabaseSession session(globals, SettingsAccess::Update);
            // A duplicate is a failure with status 1, and nothing is saved.
            if (session.db.Contains(*number)) {
                throw CommandFailure("instrument " + std::to_string(*number) + " is already in the database");
            }
            session.db.AddInstrument(*number);
            session.Save();
        });
    });
}

void RegisterAddCalibration(CLI::App& db, CliGlobals& globals) {
    auto* command = db.add_subcommand("add-calibration", "Add a calibration to an instrument");
    auto input = std::make_shared<NewCalibration>();
    command->add_option("N", input->number, "Instrument number")->required()->transform(DecimalInteger());
    command->add_option("--start", input->start, "Moment from which it is in force, \"YYYY-MM-DD hh:mm\"")->required();
    command->add_option("--icf", input->icf, "ICF file")->required();
    command->add_option("--dcf", input->dcf, "Dispersion file");
    command->add_option("--dwl", input->dwl, "Slit-width file");
    command->add_option("--zs", input->zs, "Zenith-sky coefficient file");
    command->add_option("--etc", input->etc, "Absolute ETC file");
    command->add_option("--af", input->af, "Actual ND-filter attenuation file");
    command->add_option("--uvres", input->uvres, "UV resolution file");
    command->add_option("--r5", input->r5, "Standard-lamp reference R5")->transform(DecimalInteger());
    command->add_option("--r6", input->r6, "Standard-lamp reference R6")->transform(DecimalInteger());
    command->add_option("--new-o3-etc", input->newO3Etc, "Replacement ozone ETC (0: none)");
    command->add_option("--new-so2-etc", input->newSO2Etc, "Replacement SO2 ETC (0: none)");
    command->add_option("--time-correction", input->timeCorrection, "Time correction, hours");
    command->add_option("--stray-light", input->strayLight,
                        "Stray-light model of a single, A,B: its direct-sun ozone is corrected for A X^B (X the "
                        "slant ozone in thousands of DU)")
        ->delimiter(',')
        ->expected(2);
    command->add_option("--stray-slits", input->straySlits,
                        "Stray-light coefficients of the count conversion for slits 0..5, S0,...,S5")
        ->delimiter(',')
        ->expected(6);
    command->callback([&globals, input] {
        RunCommand(globals, [&] {
            // The record is built and its files are checked before the update session opens, so
            // bad input neither takes the lock nor changes the file.
            const InstrumentConstants record = CalibrationRecord(*input);
            // A constant file that is not there or does not read never enters the database.
            if (const auto problem = CheckCalibrationFiles(record)) throw UsageError(problem->Message);
            DatabaseSession session(globals, SettingsAccess::Update);
            OneInstrument& instrument = session.Instrument(input->number);
            instrument.AddCalibration(record, true);
            // Both the instrument and the database are marked as changed before the save.
            instrument.Saved = false;
            session.db.Unchanged = false;
            session.Save();
        });
    });
}

void RegisterRemoveCalibration(CLI::App& db, CliGlobals& globals) {
    auto* command = db.add_subcommand("remove-calibration", "Remove a calibration (its number in 'db list')");
    auto target = std::make_shared<std::pair<int, int>>(0, 0);  // instrument number, calibration number
    command->add_option("N", target->first, "Instrument number")->required()->transform(DecimalInteger());
    command->add_option("INDEX", target->second, "Calibration number as 'db list' shows it, from 1")
        ->required()
        ->transform(DecimalInteger());
    command->callback([&globals, target] {
        // The bindings refer into *target, which CLI11 has filled by the time the callback runs.
        const auto& [number, index] = *target;
        RunCommand(globals, [&] {
            DatabaseSession session(globals, SettingsAccess::Update);
            OneInstrument& instrument = session.Instrument(number);
            // The listing counts from 1 and the instrument from 0: INDEX 1 removes
            // CalibrationAt(0). When RemoveCalibration refuses, the status is 1 and nothing is
            // saved.
            if (!instrument.RemoveCalibration(index - 1)) {
                throw CommandFailure("instrument " + std::to_string(number) + " has no calibration " +
                                     std::to_string(index));
            }
            instrument.Saved = false;
            session.db.Unchanged = false;
            session.Save();
        });
    });
}

void RegisterSelect(CLI::App& db, CliGlobals& globals) {
    auto* command = db.add_subcommand("select", "The calibration in force for a B-file of that day, and the next");
    auto query = std::make_shared<std::pair<int, std::string>>(0, "");  // instrument number, day
    command->add_option("N", query->first, "Instrument number")->required()->transform(DecimalInteger());
    command->add_option("DATE", query->second, "Day of the B-file, YYYY-MM-DD")->required();
    command->callback([&globals, query] {
        const auto& [number, date] = *query;
        RunCommand(globals, [&] {
            CheckInstrumentNumber(number);
            // Only a plain date is accepted here; a time of day is refused.
            const DateTime day = ParseMoment(date, false);
            // Read access: the database is only looked at, so no lock is taken.
            DatabaseSession session(globals);
            const CalibrationChoice choice = session.db.SelectCalibration(number, day);
            // No calibration in force is reported with status 0, not as a failure.
            if (choice.InForce == nullptr) {
                std::cout << "instrument " << number
                          << " has no calibration in the database: its B-files keep their own constants\n";
                return;
            }
            const OneInstrument& instrument = session.db.FindInstrument(number);
            std::cout << "in force:\n";
            PrintListedCalibration(std::cout, instrument, choice.InForce);
            std::cout << "next:\n";
            // When there is no next calibration, the "next:" heading stands with nothing under it.
            PrintListedCalibration(std::cout, instrument, choice.Next);
        });
    });
}

}  // namespace

void RegisterDbCommand(CLI::App& app, CliGlobals& globals) {
    auto* db = app.add_subcommand("db", "The instrument and calibration database in the settings file");
    // Exactly one db command must follow "db".
    db->require_subcommand(1);
    RegisterList(*db, globals);
    RegisterAddInstrument(*db, globals);
    RegisterAddCalibration(*db, globals);
    RegisterRemoveCalibration(*db, globals);
    RegisterSelect(*db, globals);
    RegisterDbWoudc(*db, globals);
}

}  // namespace quorvane::cli
