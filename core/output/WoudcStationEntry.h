// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "WOUDC station" page of the window as data: the station metadata of one instrument as texts
// the user edits, and the checks that turn them back into metadata to save.
#include <optional>
#include <string>

#include "output/WoudcStation.h"

namespace quorvane {

struct WoudcStationTexts {
    std::string Agency;
    std::string StationId;
    std::string Country;
    std::string GawId;
    std::string Height;
    std::string ScientificAuthority;
    std::string Version;
};

// The texts the page shows for the metadata (empty fields for values not set; the default version
// when the instrument has no metadata yet).
WoudcStationTexts TextsOfWoudcStation(const std::optional<WoudcStation>& station);

struct WoudcStationEntry {
    std::optional<WoudcStation> Station;  // set when every text is good
    std::string Field;                    // else the first field that is not ("Country")
    std::string Problem;                  // and what is wrong with it ("is not a number")
};

// Checks the texts in the order of the page. Agency, station id, country and height are required
// for an export; an empty one is still accepted here (the export names what is missing), so that
// the metadata may be filled in over several visits. The country is taken in upper case.
WoudcStationEntry CheckWoudcStationTexts(const WoudcStationTexts& texts);

}  // namespace quorvane
