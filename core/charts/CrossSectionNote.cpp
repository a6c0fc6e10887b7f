// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/CrossSectionNote.h"

#include <vector>

#include "constants/CrossSectionStore.h"

namespace quorvane {

namespace {

// "a", "a and b", "a, b and c".
std::string Enumeration(const std::vector<std::string>& names) {
    // Joins the names in order: every name but the first is preceded by ", ", except the last,
    // which is preceded by " and ". Three names a, b, c give "a, b and c", one name stays as it
    // is, and none gives an empty string.
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

// Only AOD and O3T list tables to check. Every other choice returns an empty note before the store
// is asked.
std::string CrossSectionNote(ToPlotChoice choice, const CrossSectionStore& store) {
    std::vector<CrossSectionKind> needed;
    const char* quantity = "";
    switch (choice) {
        case ToPlotChoice::AOD:
            needed = {CrossSectionKind::OzoneBassPaur, CrossSectionKind::OzoneBrion, CrossSectionKind::SO2};
            quantity = "aerosol optical depth";
            break;
        case ToPlotChoice::O3T:
            needed = {CrossSectionKind::SO2, CrossSectionKind::Ozone218K, CrossSectionKind::Ozone228K,
                      CrossSectionKind::Ozone243K};
            quantity = "ozone temperature";
            break;
        default:
            return {};
    }
    // The store's NotAvailable gives the names of the needed tables it lacks. An empty list means
    // the quantity can be drawn and no note is shown.
    const std::vector<std::string> missing = store.NotAvailable(needed);
    if (missing.empty()) return {};
    // The grammar follows the count: one missing table gives "table … was", two or more give
    // "tables … were".
    const bool one = missing.size() == 1;
    return std::string("No ") + quantity + ": the cross-section " + (one ? "table " : "tables ") +
           Enumeration(missing) + (one ? " was" : " were") + " not found or not readable in " +
           store.DirectoriesSearched() +
           ". Set the option CrossSectionDir (CrossSectionDir=DIR in the [Options] section of the settings "
           "file) to the directory that holds the tables, and process the files again.";
}

}  // namespace quorvane
