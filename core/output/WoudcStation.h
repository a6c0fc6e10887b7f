// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a WOUDC submission needs to know about the station of an instrument and is not in its
// B-files: the agency, the WOUDC station id, the country, the GAW id, the height, the scientific
// authority and the data version. Kept per instrument in the settings file, section [WOUDC#NNN],
// beside the database and the options, whose sections it never touches.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class SettingsFile;

struct WoudcStation {
    static constexpr const char* kDefaultVersion = "1.0";

    std::string Agency;
    int StationId = 0;        // 1..999, written with three digits; 0 while not set
    std::string Country;      // ISO 3166 alpha-3, upper case
    std::string GawId;        // may stay empty
    std::optional<double> Height;  // metres above sea level
    std::string ScientificAuthority;  // may stay empty
    std::string Version = kDefaultVersion;  // major.minor; a resubmission raises it

    // The required values still missing, by the names the messages use: "agency", "station id",
    // "country", "height".
    std::vector<std::string> MissingValues() const;
};

// "WOUDC#186".
std::string WoudcSectionName(int instrument);

// The metadata of the instrument in the settings document; nothing when it has no section.
std::optional<WoudcStation> LoadWoudcStation(const SettingsFile& settings, int instrument);
// The instruments with a metadata section, ascending.
std::vector<int> WoudcStationInstruments(const SettingsFile& settings);
// Copies the settings file to Quorvane.bak beside it, then writes the instrument's section into the
// settings file as it is on disk now, where nothing else changes (SettingsFile::SaveOwnPart). Throws
// SettingsError when the backup or the save fails.
void SaveWoudcStation(SettingsFile& settings, int instrument, const WoudcStation& station);

// Checks of the values as typed; each returns an empty text when the value is good, else what is
// wrong with it.
std::string WoudcTextProblem(std::string_view text);  // printable UTF-8 on one line
std::string WoudcCountryProblem(std::string_view country);
std::string WoudcStationIdProblem(int stationId);
std::string WoudcHeightProblem(double height);
std::string WoudcVersionProblem(std::string_view version);

}  // namespace quorvane
