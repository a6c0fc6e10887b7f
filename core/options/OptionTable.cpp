// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionTable.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/CaseInsensitive.h"
#include "common/TextFormat.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Always throws; the message quotes the raw text, names the option and states the form expected.
[[noreturn]] void BadValue(const std::string& name, const std::string& text, const std::string& expected) {
    throw OptionError("\"" + text + "\" is not a valid value for option " + name + " (" + expected + ")");
}

// Spelling that ParseOptionBool reads back as the same value.
std::string BoolText(bool value) { return value ? "true" : "false"; }

// Getter and setter reach the member through the pointer-to-member, so one helper serves every
// bool field. The setter parses before assigning, so bad text throws and leaves the field as it
// was.
OptionEntry Flag(const std::string& name, bool Options::*member, std::vector<std::string> aliases = {}) {
    return {name, std::move(aliases), "",
            [member](const Options& o) { return BoolText(o.*member); },
            [name, member](Options& o, const std::string& text) { o.*member = ParseOptionBool(name, text); }};
}

// The other button of a two-way choice: true selects it, that is clears the listed option.
OptionEntry OtherChoice(const std::string& name, const std::string& listedAs, bool Options::*member) {
    // Stores the inverse into the listed option's member: "CreateNew=true" sets Append to false,
    // and reading CreateNew reports !Append.
    return {name, {}, listedAs,
            [member](const Options& o) { return BoolText(!(o.*member)); },
            [name, member](Options& o, const std::string& text) { o.*member = !ParseOptionBool(name, text); }};
}

// Parsed and range-checked as long, then narrowed to int; the bounds passed in lie within int, so
// the cast cannot change the value.
OptionEntry Integer(const std::string& name, int Options::*member, long minimum, long maximum,
                    std::vector<std::string> aliases = {}) {
    return {name, std::move(aliases), "",
            [member](const Options& o) { return std::to_string(o.*member); },
            [=](Options& o, const std::string& text) {
                o.*member = static_cast<int>(ParseOptionInt(name, text, minimum, maximum));
            }};
}

// Written in the shortest form that parses back to the same double.
OptionEntry Real(const std::string& name, double Options::*member) {
    return {name, {}, "",
            [member](const Options& o) { return FormatOptionReal(o.*member); },
            [name, member](Options& o, const std::string& text) { o.*member = ParseOptionReal(name, text); }};
}

// A text option; longer texts are cut to capacity characters.
OptionEntry Text(const std::string& name, std::string Options::*member, std::size_t capacity,
                 std::vector<std::string> aliases = {}) {
    // capacity npos keeps the whole text; this setter never throws.
    return {name, std::move(aliases), "",
            [member](const Options& o) { return o.*member; },
            [member, capacity](Options& o, const std::string& text) { o.*member = text.substr(0, capacity); }};
}

// Entry "nd<filter>" with alias "UseND<filter>", indexing UseND; BuildTable passes only
// 0..kFilterCount-1.
OptionEntry FilterSwitch(int filter) {
    const std::string name = "nd" + std::to_string(filter);
    const auto index = static_cast<std::size_t>(filter);
    return {name, {"UseND" + std::to_string(filter)}, "",
            [index](const Options& o) { return BoolText(o.UseND[index]); },
            [name, index](Options& o, const std::string& text) { o.UseND[index] = ParseOptionBool(name, text); }};
}

// RadioButton1..5 of "Plot AOD at slit": true selects that slit.
OptionEntry AodSlitButton(int slit) {
    // With PlotAodSlit 3, "RadioButton2=false" changes nothing, while "RadioButton3=false" throws,
    // since clearing it would leave no slit selected.
    const std::string name = "RadioButton" + std::to_string(slit);
    return {name, {}, "PlotAodSlit",
            [slit](const Options& o) { return BoolText(o.PlotAodSlit == slit); },
            [name, slit](Options& o, const std::string& text) {
                if (ParseOptionBool(name, text)) {
                    o.PlotAodSlit = slit;
                } else if (o.PlotAodSlit == slit) {
                    throw OptionError("Option " + name + " cannot be cleared; select another slit instead");
                }
            }};
}

// FindOptionEntry returns the first match, so where names could collide the earlier entry wins;
// several entries deliberately share one member.
std::vector<OptionEntry> BuildTable() {
    // INT_MAX as long, so -kNoLimit is -INT_MAX, one above INT_MIN; WinLeft accepts
    // -2147483647..2147483647.
    constexpr long kNoLimit = INT_MAX;
    std::vector<OptionEntry> table;
    // The options kept in the settings file, in the order of their keys.
    for (int filter = 0; filter < Options::kFilterCount; ++filter) table.push_back(FilterSwitch(filter));
    table.push_back(Flag("Recalculate", &Options::Recalculate));
    table.push_back(Flag("SaveOptOnExit", &Options::SaveOnExit, {"SaveOnExit"}));
    table.push_back(Flag("ApplySLcorrection", &Options::ApplySL, {"ApplySL"}));
    table.push_back(Flag("RememberLastDir", &Options::RememberLastDir));
    table.push_back(Flag("RememberWinSize", &Options::RememberWinSize));
    table.push_back(Flag("UseActualAF", &Options::UseActualAF));
    table.push_back(Flag("UseAFasETC", &Options::UseAFasETC));
    table.push_back(Flag("BassNPaur", &Options::BassNPaur));
    table.push_back(Flag("ZeroSO2", &Options::ZeroSO2));
    table.push_back(Flag("UseNewWeightings", &Options::UseNewWeightings));
    table.push_back(Flag("SaveDsGraphFile", &Options::SaveDsGraphFile));
    table.push_back(Flag("SaveZsGraphFile", &Options::SaveZsGraphFile));
    table.push_back(Flag("SaveSLGraphFile", &Options::SaveSLGraphFile));
    table.push_back(Flag("SaveHGGraphFile", &Options::SaveHGGraphFile));
    table.push_back(Flag("SaveOzoneAvgFile", &Options::SaveOzoneAvgFile));
    table.push_back(Flag("SaveSlAvgFile", &Options::SaveSlAvgFile));
    table.push_back(Flag("SaveHgAvgFile", &Options::SaveHgAvgFile));
    table.push_back(Flag("SameOutputDirectory", &Options::SameOutputDirectory));
    table.push_back(Flag("Append", &Options::Append));
    table.push_back(Flag("IgnoreIfNoStandardInstrument", &Options::IgnoreIfNoStandardInstrument));
    table.push_back(Flag("TransferCalibration", &Options::TransferCalibration));
    table.push_back(Flag("CalculateAerosol", &Options::CalculateAerosol));
    table.push_back(Flag("CalculateTemperature", &Options::CalculateTemperature));
    table.push_back(Flag("AutoCalibration", &Options::AutoCalibration));
    table.push_back(Flag("DoNotChangeAbs", &Options::DoNotChangeAbs));
    table.push_back(Flag("GraphLimitedMu", &Options::GraphLimitedMu));
    table.push_back(Flag("GraphLimitedStd", &Options::GraphLimitedStd));
    table.push_back(Flag("UseRealRayleigh", &Options::UseRealRayleigh));
    table.push_back(Real("MaxStd", &Options::MaxStd));
    table.push_back(Real("MaxMu", &Options::MaxMu));
    // Reached as Tol, Tolerance or TolUpDown, and never negative.
    table.push_back(Integer("Tol", &Options::Tolerance, 0, kNoLimit, {"Tolerance", "TolUpDown"}));
    table.push_back(Integer("WinLeft", &Options::WinLeft, -kNoLimit, kNoLimit));
    table.push_back(Integer("WinTop", &Options::WinTop, -kNoLimit, kNoLimit));
    table.push_back(Integer("WinWidth", &Options::WinWidth, 0, kNoLimit));
    table.push_back(Integer("WinHeight", &Options::WinHeight, 0, kNoLimit));
    // Only OutputDir and ReferenceInstrN are cut to a capacity; the other directories keep their
    // full length.
    table.push_back(Text("OutputDir", &Options::OutputDir, Options::kOutputDirCapacity, {"OutputDirectory"}));
    table.push_back(Text("LastDir", &Options::LastDir, std::string::npos));
    table.push_back(Text("ReferenceInstrN", &Options::ReferenceInstrN, Options::kReferenceInstrNCapacity));
    table.push_back(Text("CrossSectionDir", &Options::CrossSectionDir, std::string::npos));
    table.push_back(Flag("GraphOld", &Options::GraphOld));
    table.push_back(Flag("GraphNew", &Options::GraphNew));
    table.push_back(Flag("GraphDs", &Options::GraphDs));
    table.push_back(Flag("GraphZs", &Options::GraphZs));
    table.push_back(Flag("GraphFz", &Options::GraphFz));
    table.push_back(Flag("GraphFm", &Options::GraphFm));
    table.push_back(Integer("GraphLineWidth", &Options::GraphLineWidth, Options::kGraphLineWidthMin,
                            Options::kGraphLineWidthMax));
    table.push_back(Integer("GraphMarkerSize", &Options::GraphMarkerSize, Options::kGraphMarkerSizeMin,
                            Options::kGraphMarkerSizeMax));
    table.push_back(Flag("ColourBlindSafe", &Options::ColourBlindSafe));
    // Options of the run that are not kept.
    table.push_back(Flag("ReadDSOnly", &Options::ReadDSOnly));
    table.push_back(Flag("MustHaveDh", &Options::MustHaveDh));
    table.push_back(Flag("SaveUnrecognized", &Options::SaveUnrecognized));
    table.push_back(Flag("DontSaveNumbers", &Options::DontSaveNumbers));
    table.push_back(Flag("InterpolCal", &Options::InterpolCal));
    table.push_back(Flag("QuickProcess", &Options::QuickProcess));
    table.push_back(Flag("LS", &Options::LS));
    table.push_back(Flag("CSV", &Options::CSV));
    table.push_back(Flag("ETCs", &Options::ETCs));
    table.push_back(Flag("fz", &Options::fz));
    table.push_back(Flag("db", &Options::db));
    table.push_back(Flag("sl_tc", &Options::sl_tc));
    table.push_back(Flag("DhSum", &Options::DhSum));
    table.push_back(Flag("SaveCoGraphFile", &Options::SaveCoGraphFile));
    table.push_back(Flag("SaveFmGraphFile", &Options::SaveFmGraphFile));
    table.push_back(Flag("Logs", &Options::Logs));
    table.push_back(Flag("SaveUmkher", &Options::SaveUmkher));
    table.push_back(Flag("UVFiles", &Options::UVFiles));
    table.push_back(Flag("LimitMaxO3", &Options::LimitMaxO3));
    table.push_back(Real("MaxO3", &Options::MaxO3));
    table.push_back(Flag("LimitMinO3", &Options::LimitMinO3));
    table.push_back(Real("MinO3", &Options::MinO3));
    table.push_back(Flag("LimitIntensity", &Options::LimitIntensity));
    table.push_back(Flag("OldStyle", &Options::OldStyle));
    table.push_back(Real("MaxSlantOzone", &Options::MaxSlantOzone));
    table.push_back(Flag("SeparateMK", &Options::SeparateMK));
    table.push_back(Real("MKIISO", &Options::MKIISO));
    table.push_back(Real("MKIIISO", &Options::MKIIISO));
    table.push_back(Real("MKIVSO", &Options::MKIVSO));
    // Ranges are those of the layer heights: ozone 5..50 km, Rayleigh 45..75 tenths of a km.
    table.push_back(Integer("OzoneUpDown", &Options::OzoneHeight, 5, 50, {"OzoneHeight"}));
    table.push_back(Flag("OzoneDefault", &Options::OzoneDefault));
    table.push_back(Integer("RayleighUpDown", &Options::RayleighHeight, 45, 75, {"RayleighHeight"}));
    table.push_back(Flag("RayleighDefault", &Options::RayleighDefault));
    // Same member as the RadioButton entries at the end, so whichever of them is applied last
    // decides the slit.
    table.push_back(Integer("PlotAodSlit", &Options::PlotAodSlit, 1, 5));
    table.push_back(Flag("UseO3FromBfile", &Options::UseO3FromBfile));
    table.push_back(Flag("LimitTE", &Options::LimitTE));
    table.push_back(Flag("LimitSL", &Options::LimitSL));
    table.push_back(Real("R6stdLimit", &Options::R6stdLimit));
    // Second buttons of two-way choices.
    table.push_back(OtherChoice("Brion", "BassNPaur", &Options::BassNPaur));
    table.push_back(OtherChoice("CreateNew", "Append", &Options::Append));
    table.push_back(OtherChoice("Remind", "IgnoreIfNoStandardInstrument", &Options::IgnoreIfNoStandardInstrument));
    table.push_back(OtherChoice("ConstOnly", "AutoCalibration", &Options::AutoCalibration));
    table.push_back(OtherChoice("MaxSO", "OldStyle", &Options::OldStyle));
    table.push_back(OtherChoice("ClassicColours", "ColourBlindSafe", &Options::ColourBlindSafe));
    // One entry per slit button, RadioButton1 to RadioButton5.
    for (int slit = 1; slit <= 5; ++slit) table.push_back(AodSlitButton(slit));
    return table;
}

}  // namespace

// The function-local static is built once, on first call, with thread-safe initialisation; the
// table then lives to program end, so pointers from FindOptionEntry stay valid.
const std::vector<OptionEntry>& AllOptionEntries() {
    static const std::vector<OptionEntry> table = BuildTable();
    return table;
}

// Linear scan comparing lowered names and aliases: "usend2" finds the nd2 entry through its alias.
// Returns nullptr when nothing matches.
const OptionEntry* FindOptionEntry(const std::string& name) {
    const std::string wanted = Lowered(name);
    for (const auto& entry : AllOptionEntries()) {
        if (Lowered(entry.name) == wanted) return &entry;
        for (const auto& alias : entry.aliases) {
            if (Lowered(alias) == wanted) return &entry;
        }
    }
    return nullptr;
}

// Blanks are trimmed and case ignored: " YES " gives true. Any other word throws through BadValue.
bool ParseOptionBool(const std::string& name, const std::string& text) {
    const std::string value = Lowered(std::string(TrimmedBlanks(text)));
    if (value == "1" || value == "true" || value == "yes" || value == "on") return true;
    if (value == "0" || value == "false" || value == "no" || value == "off") return false;
    BadValue(name, text, "expected 1/0, true/false, yes/no or on/off");
}

// One '+' is skipped, since std::from_chars rejects it, and the whole text must be consumed.
// Overflowing long is a from_chars error and reports "whole number"; "+12" with maximum 10 reports
// "expected 0 to 10".
long ParseOptionInt(const std::string& name, const std::string& text, long minimum, long maximum) {
    const std::string value(TrimmedBlanks(text));
    const char* begin = value.data() + (value.starts_with('+') ? 1 : 0);
    const char* end = value.data() + value.size();
    long number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (value.empty() || result.ec != std::errc() || result.ptr != end) BadValue(name, text, "expected a whole number");
    if (number < minimum || number > maximum) {
        BadValue(name, text, "expected " + std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return number;
}

// std::from_chars in general format also takes "5" and "1e3"; it can return inf or nan, which the
// isfinite test rejects.
double ParseOptionReal(const std::string& name, const std::string& text) {
    const std::string value(TrimmedBlanks(text));
    const char* begin = value.data() + (value.starts_with('+') ? 1 : 0);
    const char* end = value.data() + value.size();
    double number = 0;
    const auto result = std::from_chars(begin, end, number);
    if (value.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) {
        BadValue(name, text, "expected a number with a decimal point");
    }
    return number;
}

// std::to_chars without a format gives the shortest round-trip text (0.1 as "0.1", 5.0 as "5"); 64
// bytes hold any double.
std::string FormatOptionReal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace quorvane
