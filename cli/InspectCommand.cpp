// quorvane-cli inspect: what the reader takes from B-files (header, carried constants, counts).
#include <exception>
#include <memory>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "CliCommands.h"
#include "CliSession.h"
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
    const DH& header = *content.HeaderInForce();
    return {TextItem("date", header.Date == 0 ? std::string() : FormatDateTime("yyyy-mm-dd", header.Date)),
            TextItem("station", header.Location.View()),
            NumberItem("latitude", header.Latitude),
            NumberItem("longitude", header.Longitude),
            NumberItem("pressure", header.Pressure),
            TextItem("instrument", header.InstrumentText.View())};
}

std::vector<Item> ConstantItems(const BFileContent& content) {
    const InstrumentConstants& c = content.Header ? content.Header->CarriedConstants : content.FileConstants;
    return {TextItem("model", c.Model.View()),      NumberItem("O3ETC", c.O3ETC),
            NumberItem("SO2ETC", c.SO2ETC),         NumberItem("O3Abs", c.O3Abs),
            NumberItem("SO2Abs", c.SO2Abs),         NumberItem("O3SO2Abs", c.O3SO2Abs),
            NumberItem("DeadTime", c.DeadTime),     NumberItem("CalStep", c.CalStep)};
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
    const auto line = [&out](const char* caption, const std::vector<Item>& items) {
        out << "  " << caption;
        for (const Item& item : items) out << "  " << item.Name << " " << item.Text;
        out << "\n";
    };
    out << file << "\n";
    line("header:", HeaderItems(content));
    line("constants:", ConstantItems(content));
    line("counts:", CountItems(content));
}

void PrintJson(std::ostream& out, const std::string& file, const BFileContent& content) {
    out << "{\"file\":" << JsonText(file);
    for (const auto& items : {HeaderItems(content), ConstantItems(content), CountItems(content)}) {
        for (const Item& item : items) out << "," << JsonText(item.Name) << ":" << item.Json;
    }
    out << "}\n";
}

int Inspect(const CliGlobals& globals, const std::vector<std::string>& files, bool json) {
    CliSession session(globals);
    Options& options = session.Opt();
    options.SaveUnrecognized = false;  // inspecting writes nothing
    options.SaveUmkher = false;
    ConsoleUserInterface ui;
    RunContext run(options, ui);
    int status = kExitOk;
    int number = 0;
    for (const std::string& file : files) {
        try {
            BFileContent content(file, ++number);
            if (!ReadBFile(content, run)) {
                std::cerr << "quorvane-cli: File " << file << " not found\n";
                status = kExitFailed;
                continue;
            }
            if (json) {
                PrintJson(std::cout, file, content);
            } else {
                PrintListing(std::cout, file, content);
            }
        } catch (const std::exception& error) {
            std::cerr << "quorvane-cli: " << file << ": " << error.what() << "\n";
            status = kExitFailed;
        }
    }
    return status;
}

}  // namespace

void RegisterInspectCommand(CLI::App& app, CliGlobals& globals) {
    auto* command = app.add_subcommand("inspect", "Read B-files and print their header, constants and record counts");
    auto files = std::make_shared<std::vector<std::string>>();
    auto json = std::make_shared<bool>(false);
    command->add_option("FILE", *files, "B-files to read")->required();
    command->add_flag("--json", *json, "One JSON object per file, one per line");
    command->callback([&globals, files, json] { globals.exitCode = Inspect(globals, *files, *json); });
}

}  // namespace quorvane::cli
