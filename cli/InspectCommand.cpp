// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli inspect: what the reader takes from B-files (header, carried constants, counts).
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"
#include "app/ProcessingDriver.h"
#include "ConsoleUserInterface.h"
#include "bfile/BFileContent.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane::cli {

namespace {

std::string JsonText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += StringPrintf("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// At most ten significant digits with trailing zeros dropped: 0.5 gives "0.5" and 1e-12 gives
// "1e-12". The same text serves both the listing and JSON.
std::string Number(double value) { return StringPrintf("%.10g", value); }

// One inspected value: its name, its text for the listing and its JSON form.
struct Item {
    std::string Name;
    std::string Text;
    std::string Json;
};

Item TextItem(std::string name, std::string_view value) { return {std::move(name), std::string(value), JsonText(value)}; }
Item NumberItem(std::string name, double value) { return {std::move(name), Number(value), Number(value)}; }

std::vector<Item> HeaderItems(const BFileContent& content) {
    // Dereferences HeaderInForce without a check; Inspect calls this only after HasContent
    // succeeded. A Date of 0 is shown as empty text.
    const DH& header = *content.HeaderInForce();
    return {TextItem("date", header.Date == 0 ? std::string() : FormatDateTime("yyyy-mm-dd", header.Date)),
            TextItem("station", header.Location.View()),
            NumberItem("latitude", header.Latitude),
            NumberItem("longitude", header.Longitude),
            NumberItem("pressure", header.Pressure),
            TextItem("instrument", header.InstrumentText.View())};
}

std::vector<Item> ConstantItems(const InstrumentConstants& c) {
    return {TextItem("model", c.Model.View()),      NumberItem("O3ETC", c.O3ETC),
            NumberItem("SO2ETC", c.SO2ETC),         NumberItem("O3Abs", c.O3Abs),
            NumberItem("SO2Abs", c.SO2Abs),         NumberItem("O3SO2Abs", c.O3SO2Abs),
            NumberItem("DeadTime", c.DeadTime),     NumberItem("CalStep", c.CalStep)};
}

// The constants shown for the day: the carried set most ds blocks used (the last set when no ds
// block followed one).
std::vector<Item> DayConstantItems(const BFileContent& content) {
    if (const InstrumentConstants* set = content.MostUsedCarriedSet()) return ConstantItems(*set);
    // When no carried set was used by a ds block, the header's carried constants are shown, or the
    // file's own constants when there is no header.
    return ConstantItems(content.Header ? content.Header->CarriedConstants : content.FileConstants);
}

// "hh:mm:ss" of a time of day in minutes; empty for a negative time.
std::string TimeOfDay(double minutes) {
    if (minutes < 0) return {};
    // Rounds to the nearest second: 90.5 minutes gives 5430 s, which prints as "01:30:30".
    const long seconds = std::lround(minutes * 60);
    return StringPrintf("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// One carried set: the time of day it came at (empty when it came before every timed record), the
// number of ds blocks measured with it, and its constants.
std::vector<Item> SetItems(const BFileContent& content, const CarriedSet& set) {
    const std::string time = TimeOfDay(set.Minutes);
    // A set without a time shows "--:--:--" in the listing and an unquoted JSON null.
    std::vector<Item> items{{"time", time.empty() ? "--:--:--" : time, time.empty() ? "null" : JsonText(time)},
                            NumberItem("DsBlocks", content.DsBlocksEvaluatedWith(set.Constants))};
    for (Item& item : ConstantItems(set.Constants)) items.push_back(std::move(item));
    return items;
}

std::vector<Item> CountItems(const BFileContent& c) {
    return {NumberItem("DsCount", c.DsCount()), NumberItem("ZsCount", c.ZsCount()),
            NumberItem("SlCount", c.SlCount()), NumberItem("FmCount", c.FmCount()),
            NumberItem("FzCount", c.FzCount()), NumberItem("DbCount", c.DbCount()),
            NumberItem("FlCount", c.FlCount()), NumberItem("LsCount", c.LsCount()),
            NumberItem("ScCount", c.ScCount()), NumberItem("HgCount", c.HgCount()),
            NumberItem("HpCount", c.HpCount()), NumberItem("CoCount", c.CoCount()),
            NumberItem("DhCount", c.DhCount),   NumberItem("InstCount", c.InstCount),
            NumberItem("Version", c.Version)};
}

void PrintListing(std::ostream& out, const std::string& file, const BFileContent& content) {
    // Prints each group on one line: two spaces, the caption, then two-space separated "name
    // value" pairs. Carried sets are numbered from 1, as CarriedSetNumber counts them.
    const auto line = [&out](const char* caption, const std::vector<Item>& items) {
        out << "  " << caption;
        for (const Item& item : items) out << "  " << item.Name << " " << item.Text;
        out << "\n";
    };
    out << file << "\n";
    line("header:", HeaderItems(content));
    line("constants:", DayConstantItems(content));
    for (int number = 1; number <= content.CarriedSetCount(); ++number) {
        const std::string caption = "set " + std::to_string(number) + ":";
        line(caption.c_str(), SetItems(content, content.CarriedSetNumber(number)));
    }
    line("counts:", CountItems(content));
}

void PrintJson(std::ostream& out, const std::string& file, const BFileContent& content) {
    // first tells whether the leading comma is left out. The header, constant and count groups
    // pass false because "file" always comes first, while each set object passes true.
    const auto members = [&out](const std::vector<Item>& items, bool first) {
        for (const Item& item : items) {
            out << (first ? "" : ",") << JsonText(item.Name) << ":" << item.Json;
            first = false;
        }
    };
    out << "{\"file\":" << JsonText(file);
    for (const auto& items : {HeaderItems(content), DayConstantItems(content), CountItems(content)})
        members(items, false);
    out << ",\"sets\":[";
    for (const CarriedSet& set : content.CarriedSets) {
        // Compares addresses to find the first set, which opens without a comma; every later set
        // opens with ",{".
        out << (&set == &content.CarriedSets.front() ? "{" : ",{");
        members(SetItems(content, set), true);
        out << "}";
    }
    out << "]}\n";
}

int Inspect(const CliGlobals& globals, const std::vector<std::string>& files, bool json) {
    CliSession session(globals);
    Options& options = session.Opt();
    // Both saves are turned off before RunContext takes the options.
    options.SaveUnrecognized = false;  // inspecting writes nothing
    options.SaveUmkher = false;
    ConsoleUserInterface ui;
    RunContext run(options, ui);
    int status = kExitOk;
    // Gives each BFileContent a 1-based sequence number in the order the files are given.
    int number = 0;
    // A file that fails sets kExitFailed, but the files after it are still read, so the status
    // reports whether any one of them failed.
    for (const std::string& file : files) {
        try {
            BFileContent content(file, ++number);
            std::string problem;
            if (!ReadBFile(content, run, DsZsSlEvaluation::WhileReading, &problem)) {
                std::cerr << "quorvane-cli: " << file << ": the B-file could not be read: " << problem << "\n";
                status = kExitFailed;
                continue;
            }
            if (!content.HasContent()) {
                std::cerr << "quorvane-cli: " << file << ": " << kNoBFileContent << "\n";
                status = kExitFailed;
                continue;
            }
            if (json) {
                PrintJson(std::cout, file, content);
            } else {
                PrintListing(std::cout, file, content);
            }
        } catch (const std::bad_alloc&) {
            std::cerr << "quorvane-cli: " << file << ": the file is too large to be held in memory\n";
            status = kExitFailed;
        } catch (const std::exception& error) {
            std::cerr << "quorvane-cli: " << file << ": " << error.what() << "\n";
            status = kExitFailed;
        }
    }
    return status;
}

}  // namespace

void RegisterInspectCommand(CLI::App& app, CliGlobals& globals) {
    auto* command = app.add_subcommand(
        "inspect", "Read B-files and print their header, constants (every carried set) and record counts");
    // The files and the flag live in shared_ptrs captured by the callback, so the values CLI11
    // writes into survive until the callback runs.
    auto files = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    command->add_option("FILE", *files, "B-files to read")->required();
    command->add_flag("--json", *json, "One JSON object per file, one per line");
    command->callback([&globals, files, json] { globals.exitCode = Inspect(globals, *files, *json); });
}

}  // namespace quorvane::cli
