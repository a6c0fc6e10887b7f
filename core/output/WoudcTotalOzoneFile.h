// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One WOUDC Extended CSV file of dataset TotalOzone (level 1.0, form 1): the days of one instrument
// in one calendar month, with the tables CONTENT, DATA_GENERATION, PLATFORM, INSTRUMENT, LOCATION,
// TIMESTAMP, DAILY, TIMESTAMP and MONTHLY. UTF-8 with LF line endings.
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "output/WoudcDaily.h"

namespace quorvane {

struct WoudcStation;

// The monthly summary, computed from the daily ozone values as they are printed so that a
// recomputation from the file agrees: their mean and sample standard deviation (0 for one day),
// both rounded half up to 0.1 DU.
struct WoudcMonthly {
    DateParts Date{};     // the first day
    std::string ColumnO3;  // as printed
    std::string StdDevO3;
    int Npts = 0;

    static WoudcMonthly Of(const std::vector<WoudcDaily>& days);
};

class WoudcTotalOzoneFile {
public:
    int Instrument = 0;
    std::string Model;        // "MKII", "MKIII", "MKIV" or "MKV"
    std::string StationName;  // as the B-files name the site
    double Latitude = 0;      // north positive
    double Longitude = 0;     // west positive, as in B-files
    std::vector<WoudcDaily> Days;  // ascending, one per date, all in one month

    // "20190619.Brewer.MKIII.186.INTA.csv": the first day, the model, the instrument and the
    // agency, each blank written as '-'.
    std::string FileName(const WoudcStation& station) const;
    // The whole file; writtenOn is the day it is written (taken as the last day when earlier).
    std::string Text(const WoudcStation& station, DateParts writtenOn, bool recalculated) const;
};

// The WOUDC model name of a constants model word ("mkiii" or "mk3" gives "MKIII"); empty when the
// word names no Brewer model.
std::string WoudcModelName(const std::string& constantsModel);

}  // namespace quorvane
