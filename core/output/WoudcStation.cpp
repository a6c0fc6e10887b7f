// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcStation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/TextFormat.h"
#include "options/SettingsFile.h"
#include "output/WoudcText.h"

namespace quorvane {

namespace {

// Sections are named this prefix followed by the instrument number; the keys below are the entries
// within one section.
constexpr std::string_view kSectionPrefix = "WOUDC#";
constexpr const char* kAgencyKey = "Agency";
constexpr const char* kStationIdKey = "StationId";
constexpr const char* kCountryKey = "Country";
constexpr const char* kGawIdKey = "GawId";
constexpr const char* kHeightKey = "Height";
constexpr const char* kAuthorityKey = "ScientificAuthority";
constexpr const char* kVersionKey = "Version";

// The bounds WoudcHeightProblem accepts, in metres.
constexpr double kLowestHeight = -500;   // the shore of the Dead Sea lies near -430 m
constexpr double kHighestHeight = 9000;

// The instrument number of a section name "WOUDC#NNN"; 0 for any other section.
int InstrumentOfSection(const std::string& section) {
    // Gives 0 for any other section, for a missing or non-numeric number, and for a number below
    // 1, so callers can treat 0 as "not an instrument section".
    if (!section.starts_with(kSectionPrefix)) return 0;
    const std::string_view digits = std::string_view(section).substr(kSectionPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return number > 0 ? number : 0;
}

// Checks for the ASCII digits only.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Lists the names in the order agency, station id, country, height, the order the export's
// messages use. The names double as keys into the option table of the export.
std::vector<std::string> WoudcStation::MissingValues() const {
    std::vector<std::string> missing;
    if (Agency.empty()) missing.emplace_back("agency");
    if (StationId == 0) missing.emplace_back("station id");
    if (Country.empty()) missing.emplace_back("country");
    if (!Height) missing.emplace_back("height");
    return missing;
}

// Pads to three digits: 7 gives "WOUDC#007"; 1234 keeps four digits.
std::string WoudcSectionName(int instrument) { return std::string(kSectionPrefix) + StringPrintf("%03d", instrument); }

std::optional<WoudcStation> LoadWoudcStation(const SettingsFile& settings, int instrument) {
    const std::string section = WoudcSectionName(instrument);
    // A section that exists but lacks keys still gives a station, with empty texts, id 0 and no
    // height, which MissingValues then reports.
    if (!settings.HasSection(section)) return std::nullopt;
    WoudcStation station;
    station.Agency = settings.GetString(section, kAgencyKey, "");
    const long id = settings.GetInt(section, kStationIdKey, 0);
    // An id outside 1..999 in the file is read as not set, so it shows up as missing rather than
    // being written into an export.
    station.StationId = WoudcStationIdProblem(static_cast<int>(id)).empty() ? static_cast<int>(id) : 0;
    station.Country = settings.GetString(section, kCountryKey, "");
    station.GawId = settings.GetString(section, kGawIdKey, "");
    // The NAN default makes an absent height fail isfinite, leaving Height unset instead of 0.
    const double height = settings.GetReal(section, kHeightKey, NAN);
    if (std::isfinite(height)) station.Height = height;
    station.ScientificAuthority = settings.GetString(section, kAuthorityKey, "");
    // A section without a Version key gets "1.0".
    station.Version = settings.GetString(section, kVersionKey, WoudcStation::kDefaultVersion);
    return station;
}

std::vector<int> WoudcStationInstruments(const SettingsFile& settings) {
    std::vector<int> instruments;
    for (const std::string& section : settings.Sections()) {
        const int number = InstrumentOfSection(section);
        // Only the canonical spelling counts. "WOUDC#33" parses to 33, but WoudcSectionName(33) is
        // "WOUDC#033", so that section is passed over, and so is "WOUDC#0033".
        if (number > 0 && WoudcSectionName(number) == section) instruments.push_back(number);
    }
    std::sort(instruments.begin(), instruments.end());
    return instruments;
}

namespace {

// The id and the height are removed when not set, so that a later load finds them unset again. The
// texts are always written, empty ones included.
void WriteWoudcStation(SettingsFile& settings, const std::string& section, const WoudcStation& station) {
    settings.SetString(section, kAgencyKey, station.Agency);
    if (station.StationId != 0) {
        // Written as text with three digits, e.g. "007", the way the rest of the program shows
        // ids.
        settings.SetString(section, kStationIdKey, StringPrintf("%03d", station.StationId));
    } else {
        settings.RemoveKey(section, kStationIdKey);
    }
    settings.SetString(section, kCountryKey, station.Country);
    settings.SetString(section, kGawIdKey, station.GawId);
    if (station.Height) {
        settings.SetReal(section, kHeightKey, *station.Height);
    } else {
        settings.RemoveKey(section, kHeightKey);
    }
    settings.SetString(section, kAuthorityKey, station.ScientificAuthority);
    settings.SetString(section, kVersionKey, station.Version);
}

}  // namespace

void SaveWoudcStation(SettingsFile& settings, int instrument, const WoudcStation& station) {
    const std::string section = WoudcSectionName(instrument);
    // The section is written into the file as it is on disk inside SaveOwnPart, with a backup
    // taken first. Other sections on disk are left as they are.
    settings.SaveOwnPart([&](SettingsFile& onDisk) { WriteWoudcStation(onDisk, section, station); },
                         SettingsFile::BackupFirst::Yes);
}

std::string WoudcTextProblem(std::string_view text) {
    if (!IsValidUtf8(text)) return "is not UTF-8 text";
    // The UTF-8 check above has already passed, so bytes of 0x80 and up belong to valid sequences.
    // The c >= 0 test keeps them out where char is signed. Bytes 0x00..0x1F and 0x7F are refused.
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c >= 0 && c < ' ') || c == 0x7F; })) {
        return "holds a control character";
    }
    // An empty text is accepted, so optional fields may stay blank; only a non-empty text of
    // blanks alone is refused.
    if (text.find_first_not_of(' ') == std::string_view::npos && !text.empty()) return "is only blanks";
    return {};
}

// Accepts exactly three ASCII capitals: "ESP" passes, while "esp" and "ES" fail. The entry page
// upper-cases before checking.
std::string WoudcCountryProblem(std::string_view country) {
    const bool threeCapitals =
        country.size() == 3 && std::all_of(country.begin(), country.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return threeCapitals ? std::string() : "is not an ISO 3166 alpha-3 country code (three capital letters, e.g. ESP)";
}

std::string WoudcStationIdProblem(int stationId) {
    return stationId >= 1 && stationId <= 999 ? std::string() : "is not a WOUDC station id 001..999";
}

// NaN and infinities fail the isfinite test, as do heights outside the bounds.
std::string WoudcHeightProblem(double height) {
    if (std::isfinite(height) && height >= kLowestHeight && height <= kHighestHeight) return {};
    return "is not a station height in metres within -500..9000";
}

// Needs digits on both sides of the first point: "1.0" and "10.25" pass, while "1", "1.", ".5" and
// "1.0.1" fail. In the last one the part after the first point still holds a point.
std::string WoudcVersionProblem(std::string_view version) {
    const auto point = version.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
    };
    if (point != std::string_view::npos && allDigits(version.substr(0, point)) &&
        allDigits(version.substr(point + 1))) {
        return {};
    }
    return "is not a data version major.minor (e.g. 1.0)";
}

}  // namespace quorvane
