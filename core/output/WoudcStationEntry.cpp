// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/WoudcStationEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/TextFormat.h"

namespace quorvane {

namespace {

// The whole text must be a decimal integer: "007" gives 7, while "7a", "+7" and an overflowing
// value give nothing.
std::optional<int> WholeNumberOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole text must parse as a double. Exponents such as "1e3" are accepted. "inf" or "nan"
// would parse, but the height check then refuses them.
std::optional<double> NumberOf(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A refusal carries no station, only the field's label and the problem.
WoudcStationEntry Refused(const char* field, std::string problem) { return {std::nullopt, field, std::move(problem)}; }

}  // namespace

WoudcStationTexts TextsOfWoudcStation(const std::optional<WoudcStation>& station) {
    WoudcStationTexts texts;
    if (!station) {
        texts.Version = WoudcStation::kDefaultVersion;
        return texts;
    }
    texts.Agency = station->Agency;
    // An unset id (0) shows as an empty field, and 7 shows as "007".
    texts.StationId = station->StationId > 0 ? StringPrintf("%03d", station->StationId) : "";
    texts.Country = station->Country;
    texts.GawId = station->GawId;
    texts.Height = station->Height ? FormatFloat("0.###", *station->Height) : "";
    texts.ScientificAuthority = station->ScientificAuthority;
    texts.Version = station->Version;
    return texts;
}

// Checks stop at the first bad field in page order, so only one problem is reported at a time.
WoudcStationEntry CheckWoudcStationTexts(const WoudcStationTexts& texts) {
    WoudcStation station;
    station.Agency = TrimmedBlanks(texts.Agency);
    if (auto problem = WoudcTextProblem(station.Agency); !problem.empty()) return Refused("Agency", problem);
    // An empty id leaves StationId at 0, the value MissingValues reports as missing.
    const std::string id(TrimmedBlanks(texts.StationId));
    if (!id.empty()) {
        const std::optional<int> number = WholeNumberOf(id);
        if (!number) return Refused("Station id", "is not a whole number");
        if (auto problem = WoudcStationIdProblem(*number); !problem.empty()) return Refused("Station id", problem);
        station.StationId = *number;
    }
    // Upper-casing comes before the check, so "esp" is accepted as "ESP".
    station.Country = UpperCaseAscii(std::string(TrimmedBlanks(texts.Country)));
    if (!station.Country.empty()) {
        if (auto problem = WoudcCountryProblem(station.Country); !problem.empty()) return Refused("Country", problem);
    }
    station.GawId = TrimmedBlanks(texts.GawId);
    if (auto problem = WoudcTextProblem(station.GawId); !problem.empty()) return Refused("GAW id", problem);
    const std::string height(TrimmedBlanks(texts.Height));
    if (!height.empty()) {
        const std::optional<double> metres = NumberOf(height);
        if (!metres) return Refused("Height", "is not a number");
        if (auto problem = WoudcHeightProblem(*metres); !problem.empty()) return Refused("Height", problem);
        // The height is set only when a number was given; an empty field leaves it unset.
        station.Height = *metres;
    }
    station.ScientificAuthority = TrimmedBlanks(texts.ScientificAuthority);
    if (auto problem = WoudcTextProblem(station.ScientificAuthority); !problem.empty())
        return Refused("Scientific authority", problem);
    const std::string version(TrimmedBlanks(texts.Version));
    // Unlike the other fields, the version is never left empty: a blank entry becomes "1.0" before
    // it is checked.
    station.Version = version.empty() ? WoudcStation::kDefaultVersion : version;
    if (auto problem = WoudcVersionProblem(station.Version); !problem.empty()) return Refused("Version", problem);
    return {station, {}, {}};
}

}  // namespace quorvane
