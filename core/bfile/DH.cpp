// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/DH.h"

#include <algorithm>
#include <array>
#include <string>

#include "bfile/FieldText.h"
#include "common/InputStream.h"
#include "constants/CalibrationSelection.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

// Days before the first of each month (common year); 0 and 13 are sentinels.
constexpr std::array<int, 14> kDaysBeforeMonth = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 500};

}  // namespace

// ConstantsInForce points into this same object, which is why copying is deleted.
DH::DH(std::string_view fileName) : ConstantsInForce(&CarriedConstants) {
    InstrumentText = fileName.size() > 3 ? fileName.substr(fileName.size() - 3) : fileName;
}

int DayNumberOf(int month, int dayOfMonth) {
    // Example: month 3, day 1 gives 59 + 1 = 60; the leap day is added by the caller.
    return kDaysBeforeMonth[static_cast<std::size_t>(std::clamp(month, 0, 13))] + dayOfMonth;
}

// 64 gives 2064 and 65 gives 1965.
int FourDigitYear(int twoDigitYear) { return twoDigitYear < 65 ? twoDigitYear + 2000 : twoDigitYear + 1900; }

std::string DayTextOf(int dayNumber) {
    std::string text = std::to_string(dayNumber);
    if (text.size() == 1) return "00" + text;
    if (text.size() == 2) return "0" + text;
    return text;
}

bool ParseDayHeader(DH& header, InputStream& stream, RunContext& run) {
    // Fields that are not read keep the header's earlier values, and the year is scanned only when
    // both day and month are read.
    short day = static_cast<short>(header.DayOfMonth);
    short month = static_cast<short>(header.Month);
    short year = static_cast<short>(header.Year);
    if (stream.ScanShort(day) && stream.ScanShort(month)) stream.ScanShort(year);
    stream.ReadField();  // the rest of the line
    header.Location = stream.ReadField();

    int dayNumber = DayNumberOf(month, day);
    // DayText is taken before the leap day is added: 1 March 2024 gives DayText "060" but
    // DayNumber 61.
    header.DayText = DayTextOf(dayNumber);
    const int fullYear = FourDigitYear(year);
    if (fullYear % 4 == 0 && month > 2) ++dayNumber;
    header.DayNumber = static_cast<short>(dayNumber);
    header.Year = static_cast<unsigned short>(fullYear);
    header.Month = static_cast<unsigned short>(month);
    header.DayOfMonth = static_cast<unsigned short>(day);
    // The date is the first of January plus DayNumber - 1 days.
    header.Date = EncodeDate(fullYear, 1, 1) + dayNumber - 1;

    double unusedNumber = 0;
    std::string unusedWord;
    // The chain stops at the first value it cannot read; pressure is read only after latitude,
    // longitude, one number and one word.
    if (stream.ScanReal(header.Latitude) && stream.ScanReal(header.Longitude) && stream.ScanReal(unusedNumber) &&
        stream.ScanWord(unusedWord))
        stream.ScanReal(header.Pressure);

    // The pointer is reset on every parse, so a calibration chosen for an earlier reading of the
    // header does not remain.
    header.ConstantsInForce = &header.CarriedConstants;
    if (run.Opt.Recalculate && run.Database != nullptr) {
        const int instrument = IntegerOrThrow(header.InstrumentText.View());
        // When no calibration is found, the carried constants stay in force.
        if (InstrumentConstants* chosen = SelectCalibrationForDay(run, instrument, header.Date)) {
            header.ConstantsInForce = chosen;
        }
    }
    // The override is applied after the database choice and wins over it; it also clears
    // NextCalibration.
    if (run.ConstantsOverride) {
        if (InstrumentConstants* replacement = run.ConstantsOverride(header)) {
            header.ConstantsInForce = replacement;
            run.Opt.NextCalibration = nullptr;
        }
    }
    return true;
}

}  // namespace quorvane
