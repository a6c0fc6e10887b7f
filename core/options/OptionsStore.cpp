// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionsStore.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

// Every key read, written or reported lives in this one section, and each problem line begins with
// it in brackets.
constexpr const char* kSection = "Options";

// The persisted flags in the order of their keys, with the control each belongs to.
struct FlagKey {
    // The key in the settings file; FlagWithKey matches the names of kPreferenceFlags and
    // kProcessingFlags against it.
    std::string_view key;
    // Object name passed to MarkSource, which can differ from the key: the key SaveOnExit is
    // recorded for the control SaveOptOnExit.
    const char* control;
    // The Options member the value is read into and written from, so one loop serves every flag.
    bool Options::*member;
    // Used when the key is missing or its text is no boolean.
    bool defaultValue;
};

// Fixes the order WriteOptions writes the flags in; reading follows kPreferenceFlags and then
// kProcessingFlags instead, and every key named there must also be here or FlagWithKey throws.
constexpr FlagKey kFlags[] = {
    {"Recalculate", "Recalculate", &Options::Recalculate, false},
    {"SaveOnExit", "SaveOptOnExit", &Options::SaveOnExit, false},
    {"ApplySL", "ApplySLcorrection", &Options::ApplySL, false},
    {"RememberLastDir", "RememberLastDir", &Options::RememberLastDir, false},
    {"RememberWinSize", "RememberWinSize", &Options::RememberWinSize, false},
    {"UseActualAF", "UseActualAF", &Options::UseActualAF, false},
    {"UseAFasETC", "UseAFasETC", &Options::UseAFasETC, false},
    {"BassNPaur", "BassNPaur", &Options::BassNPaur, true},
    {"ZeroSO2", "ZeroSO2", &Options::ZeroSO2, false},
    {"UseNewWeightings", "UseNewWeightings", &Options::UseNewWeightings, false},
    {"SaveDsGraphFile", "SaveDsGraphFile", &Options::SaveDsGraphFile, false},
    {"SaveZsGraphFile", "SaveZsGraphFile", &Options::SaveZsGraphFile, false},
    {"SaveSLGraphFile", "SaveSLGraphFile", &Options::SaveSLGraphFile, false},
    {"SaveHGGraphFile", "SaveHGGraphFile", &Options::SaveHGGraphFile, false},
    {"SaveOzoneAvgFile", "SaveOzoneAvgFile", &Options::SaveOzoneAvgFile, false},
    {"SaveSlAvgFile", "SaveSlAvgFile", &Options::SaveSlAvgFile, false},
    {"SaveHgAvgFile", "SaveHgAvgFile", &Options::SaveHgAvgFile, false},
    {"SameOutputDirectory", "SameOutputDirectory", &Options::SameOutputDirectory, true},
    {"Append", "Append", &Options::Append, false},
    {"IgnoreIfNoStandardInstrument", "IgnoreIfNoStandardInstrument", &Options::IgnoreIfNoStandardInstrument, true},
    {"TransferCalibration", "TransferCalibration", &Options::TransferCalibration, false},
    {"CalculateAerosol", "CalculateAerosol", &Options::CalculateAerosol, false},
    {"CalculateTemperature", "CalculateTemperature", &Options::CalculateTemperature, false},
    {"AutoCalibration", "AutoCalibration", &Options::AutoCalibration, false},
    {"DoNotChangeAbs", "DoNotChangeAbs", &Options::DoNotChangeAbs, false},
    {"GraphLimitedMu", "GraphLimitedMu", &Options::GraphLimitedMu, true},
    {"GraphLimitedStd", "GraphLimitedStd", &Options::GraphLimitedStd, true},
    {"UseRealRayleigh", "UseRealRayleigh", &Options::UseRealRayleigh, false},
};

// The program preferences are read first, before the filters and the window.
constexpr std::string_view kPreferenceFlags[] = {"SaveOnExit", "RememberLastDir", "RememberWinSize"};
// The other flags, in the order they are read.
constexpr std::string_view kProcessingFlags[] = {
    "Recalculate", "UseActualAF", "UseAFasETC", "BassNPaur", "ZeroSO2", "UseNewWeightings",
    "SaveDsGraphFile", "SaveZsGraphFile", "SaveSLGraphFile", "SaveHGGraphFile", "SaveOzoneAvgFile",
    "SaveSlAvgFile", "SaveHgAvgFile", "SameOutputDirectory", "Append", "IgnoreIfNoStandardInstrument",
    "TransferCalibration", "CalculateAerosol", "CalculateTemperature", "AutoCalibration", "DoNotChangeAbs",
    "GraphLimitedMu", "GraphLimitedStd", "UseRealRayleigh", "ApplySL"};

// What the graph page shows at start and how it draws, after the other keys. The first six are the
// page's own boxes.
constexpr FlagKey kGraphFlags[] = {
    {"GraphOld", "GraphOld", &Options::GraphOld, true},
    {"GraphNew", "GraphNew", &Options::GraphNew, false},
    {"GraphDs", "GraphDs", &Options::GraphDs, true},
    {"GraphZs", "GraphZs", &Options::GraphZs, false},
    {"GraphFz", "GraphFz", &Options::GraphFz, false},
    {"GraphFm", "GraphFm", &Options::GraphFm, false},
    {"ColourBlindSafe", "ColourBlindSafe", &Options::ColourBlindSafe, true},
};
// SaveGraphPageChoices writes only this many leading entries of kGraphFlags, so ColourBlindSafe
// stays out of that save and the page's boxes must stay at the front of the array.
constexpr std::size_t kGraphPageBoxes = 6;

// An integer key accepted only from minimum to maximum; a value outside gives the default and a
// problem line.
struct RangedKey {
    const char* key;
    int Options::*member;
    long defaultValue;
    long minimum;
    long maximum;
};
// Line width defaults to 1 and marker size to 7, each checked against the bounds Options declares.
constexpr RangedKey kGraphSizes[] = {
    {"GraphLineWidth", &Options::GraphLineWidth, 1, Options::kGraphLineWidthMin, Options::kGraphLineWidthMax},
    {"GraphMarkerSize", &Options::GraphMarkerSize, 7, Options::kGraphMarkerSizeMin, Options::kGraphMarkerSizeMax},
};

// Linear search over kFlags; the logic_error signals a name in a read list without an entry in
// kFlags, a mismatch between these tables rather than a bad settings file.
const FlagKey& FlagWithKey(std::string_view key) {
    for (const auto& flag : kFlags) {
        if (flag.key == key) return flag;
    }
    throw std::logic_error("no option flag with key " + std::string(key));
}

// Binary 111111: bit n stands for filter n, so by default the first six filters are on.
constexpr long kAllFilters = 63;
constexpr long kMaxStdDefault = 250;   // hundredths of a DU
constexpr long kMaxMuDefault = 3500;   // thousandths
constexpr long kToleranceDefault = 10;  // minutes

// Window position and size: read only when RememberWinSize is on, but always written.
struct WindowKey {
    const char* key;
    int Options::*member;
    long defaultValue;
};
constexpr WindowKey kWindowKeys[] = {
    {"WinLeft", &Options::WinLeft, 1},
    {"WinTop", &Options::WinTop, 1},
    {"WinWidth", &Options::WinWidth, 630},
    {"WinHeight", &Options::WinHeight, 464},
};

// Reads option values and records, per control, whether the settings file held them.
class OptionReader {
public:
    // Holds references, so options and settings must outlive the reader.
    OptionReader(Options& options, const SettingsFile& settings) : options_(options), settings_(settings) {}

    // Every read passes through here, so each control is marked SettingsFile or Default whether or
    // not its value then turns out readable.
    bool Has(std::string_view key, const std::string& control) {
        const bool found = settings_.HasKey(kSection, std::string(key));
        options_.MarkSource(control, found ? OptionSource::SettingsFile : OptionSource::Default);
        return found;
    }
    void Flag(const FlagKey& flag) {
        const std::string key(flag.key);
        // Two opposite defaults agree only when the text parses as a boolean; text such as "maybe"
        // yields true and false respectively.
        const bool readable =
            settings_.GetBool(kSection, key, true) == settings_.GetBool(kSection, key, false);
        // Has runs first so the source is marked in every case; a missing key is never reported,
        // only a present one that fails to parse.
        if (Has(flag.key, flag.control) && !readable) Unreadable(key, flag.defaultValue ? "1" : "0");
        // A missing or unparsable value takes the flag's default here.
        options_.*flag.member = settings_.GetBool(kSection, key, flag.defaultValue);
    }
    // An integer within the range of an int.
    long Integer(const char* key, const std::string& control, long defaultValue) {
        // The int bounds reject values that fit a long but not the int members they are stored in,
        // e.g. 3000000000 where long has 64 bits.
        return IntegerIn(key, control, defaultValue, INT_MIN, INT_MAX);
    }
    // An integer from minimum to maximum.
    long IntegerIn(const char* key, const std::string& control, long defaultValue, long minimum, long maximum) {
        // As for flags, defaults 0 and 1 agree only when the text parses: "12x" gives 0 and 1, so
        // it is unreadable.
        const bool readable = settings_.GetInt(kSection, key, 0) == settings_.GetInt(kSection, key, 1);
        const long value = settings_.GetInt(kSection, key, defaultValue);
        // A missing key returns the default silently; only a present key that does not parse or
        // lies outside minimum..maximum adds a problem line.
        if (!Has(key, control)) return defaultValue;
        if (readable && value >= minimum && value <= maximum) return value;
        Unreadable(key, std::to_string(defaultValue));
        return defaultValue;
    }
    // Directory texts default to the home directory (the old "c:\").
    std::string Directory(const char* key) {
        // The key doubles as the control name; any text is taken as a directory, and
        // ReadDirectories checks whether it exists.
        Has(key, key);
        return settings_.GetString(kSection, key, HomeDirectory());
    }
    // Any text is accepted, so strings never add a problem line.
    std::string Text(const char* key, const std::string& defaultValue) {
        Has(key, key);
        return settings_.GetString(kSection, key, defaultValue);
    }

    std::vector<std::string> Problems;

private:
    // Quotes the raw text from the file, e.g. "[Options] Recalculate=maybe cannot be read; the
    // default 0 is used".
    void Unreadable(const std::string& key, const std::string& defaultText) {
        Problems.push_back("[" + std::string(kSection) + "] " + key + "=" +
                           settings_.GetString(kSection, key, "") + " cannot be read; the default " +
                           defaultText + " is used");
    }

    Options& options_;
    const SettingsFile& settings_;
};

void ReadFilters(OptionReader& reader, Options& options) {
    const long bits = reader.Integer("UseND", "nd0", kAllFilters);
    for (int filter = 0; filter < Options::kFilterCount; ++filter) {
        // The one key UseND feeds every box: bit n checks "nd<n>", e.g. 5 (binary 101) checks nd0
        // and nd2 only.
        options.UseND[static_cast<std::size_t>(filter)] = ((bits >> filter) & 1) != 0;
        // Each box takes the source of that single key; nd0 is marked by the Integer call above
        // and again here.
        reader.Has("UseND", "nd" + std::to_string(filter));
    }
}

void ReadWindow(OptionReader& reader, Options& options) {
    for (const auto& window : kWindowKeys) {
        // Integer has kept the value within the int range, so this narrowing does not overflow.
        options.*window.member = static_cast<int>(reader.Integer(window.key, window.key, window.defaultValue));
    }
}

void ReadDirectories(OptionReader& reader, Options& options) {
    options.LastDir = reader.Directory("LastDir");
    // RememberLastDir must already be read for this choice; a remembered directory that no longer
    // exists is shown as the home directory, while LastDir keeps the text as read.
    if (options.RememberLastDir) {
        options.DirectoryShown = DirectoryExists(options.LastDir) ? options.LastDir : HomeDirectory();
    }
    std::string outputDir = reader.Directory("OutputDir");
    // A missing output directory becomes the home directory, then the text is cut to
    // kOutputDirCapacity characters.
    if (!DirectoryExists(outputDir)) outputDir = HomeDirectory();
    options.OutputDir = outputDir.substr(0, Options::kOutputDirCapacity);
}

// value x scale as a whole number, truncated toward zero.
long Scaled(double value, double scale) {
    // Truncates instead of rounding: 2.5 × 100 gives 250.
    const double scaled = std::trunc(value * scale);
    // Negated comparisons send a NaN product here too, giving LONG_MIN; products beyond the long
    // range clamp to its ends instead of overflowing the cast.
    if (!(scaled > static_cast<double>(LONG_MIN))) return LONG_MIN;
    if (!(scaled < static_cast<double>(LONG_MAX))) return LONG_MAX;
    return static_cast<long>(scaled);
}

// Inverse of ReadFilters: filter n checked sets bit n, so nd0 and nd2 alone give 5.
long FilterBits(const Options& options) {
    long bits = 0;
    for (int filter = 0; filter < Options::kFilterCount; ++filter) {
        if (options.UseND[static_cast<std::size_t>(filter)]) bits |= 1L << filter;
    }
    return bits;
}

}  // namespace

std::vector<std::string> LoadOptions(Options& options, const SettingsFile& settings) {
    OptionReader reader(options, settings);
    // These three come first because RememberWinSize decides below whether the window keys are
    // read, and RememberLastDir decides in ReadDirectories whether DirectoryShown is set.
    for (const auto key : kPreferenceFlags) reader.Flag(FlagWithKey(key));
    ReadFilters(reader, options);
    // When it is off, the window members keep whatever options held before the call and their
    // controls are not marked.
    if (options.RememberWinSize) ReadWindow(reader, options);
    for (const auto key : kProcessingFlags) reader.Flag(FlagWithKey(key));
    // Stored in hundredths: the default 250 becomes 2.5; MaxMu below is in thousandths, 3500
    // becoming 3.5.
    options.MaxStd = static_cast<double>(reader.Integer("MaxStd", "MaxStd", kMaxStdDefault)) / 100;
    options.MaxMu = static_cast<double>(reader.Integer("MaxMu", "MaxMu", kMaxMuDefault)) / 1000;
    options.Tolerance = static_cast<int>(reader.Integer("Tolerance", "Tol", kToleranceDefault));
    ReadDirectories(reader, options);
    // Defaults to "017", cut to kReferenceInstrNCapacity characters.
    options.ReferenceInstrN = reader.Text("ReferenceInstrN", "017").substr(0, Options::kReferenceInstrNCapacity);
    options.CrossSectionDir = reader.Text("CrossSectionDir", "");
    for (const auto& flag : kGraphFlags) reader.Flag(flag);
    for (const auto& size : kGraphSizes) {
        options.*size.member =
            static_cast<int>(reader.IntegerIn(size.key, size.key, size.defaultValue, size.minimum, size.maximum));
    }
    // Empty when every present value could be read; the settings document is never changed here.
    return reader.Problems;
}

void WriteOptions(const Options& options, SettingsFile& settings) {
    // Every key and value is gathered first so that removal and insertion below run over the same
    // list.
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back("UseND", std::to_string(FilterBits(options)));
    // Flags go out in kFlags order, not the order LoadOptions reads them, as "1" or "0".
    for (const auto& flag : kFlags) entries.emplace_back(flag.key, options.*flag.member ? "1" : "0");
    entries.emplace_back("MaxStd", std::to_string(Scaled(options.MaxStd, 100)));
    entries.emplace_back("MaxMu", std::to_string(Scaled(options.MaxMu, 1000)));
    entries.emplace_back("Tolerance", std::to_string(options.Tolerance));
    // Written even when RememberWinSize is off, so the file holds the values options has.
    for (const auto& window : kWindowKeys) entries.emplace_back(window.key, std::to_string(options.*window.member));
    entries.emplace_back("OutputDir", options.OutputDir.substr(0, Options::kOutputDirCapacity));
    // The directory shown is saved; a front end that shows none keeps the last one.
    entries.emplace_back("LastDir", options.DirectoryShown.empty() ? options.LastDir : options.DirectoryShown);
    entries.emplace_back("ReferenceInstrN", options.ReferenceInstrN.substr(0, Options::kReferenceInstrNCapacity));
    entries.emplace_back("CrossSectionDir", options.CrossSectionDir);
    for (const auto& flag : kGraphFlags) entries.emplace_back(flag.key, options.*flag.member ? "1" : "0");
    for (const auto& size : kGraphSizes) entries.emplace_back(size.key, std::to_string(options.*size.member));
    // Removing the keys first puts them back in this order, whatever order the file had.
    for (const auto& [key, value] : entries) settings.RemoveKey(kSection, key);
    // Each key is absent after the removal, so it is appended to the section and the keys end up
    // in the order of entries.
    for (const auto& [key, value] : entries) settings.SetString(kSection, key, value);
}

void SaveOptions(const Options& options, SettingsFile& settings) {
    // The lambda works on a copy freshly read from disk under the lock, so what other programs
    // saved in other keys and sections survives; options is used only during this call.
    settings.SaveOwnPart([&options](SettingsFile& onDisk) { WriteOptions(options, onDisk); });
}

void SaveGraphPageChoices(const Options& options, SettingsFile& settings) {
    settings.SaveOwnPart([&options](SettingsFile& onDisk) {
        // Unlike WriteOptions nothing is removed first, so these six keep their place in the file
        // and only a missing one is appended.
        for (std::size_t i = 0; i < kGraphPageBoxes; ++i) {
            const FlagKey& flag = kGraphFlags[i];
            onDisk.SetString(kSection, std::string(flag.key), options.*flag.member ? "1" : "0");
        }
    });
}

}  // namespace quorvane
