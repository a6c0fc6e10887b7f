// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day header of a B-file: date, station, instrument, the constants the file carries and the
// constants it is evaluated with, and day-wide values the evaluation writes back.
#include <string_view>

#include "common/DateTime.h"
#include "common/FixedText.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

class InputStream;
class RunContext;

class DH {
public:
    static constexpr const char* kNoLocation = "Location is not available";

    // A header not yet read: the instrument text is the last three characters of the file name
    // (empty file name: empty text); everything else empty or zero.
    explicit DH(std::string_view fileName = {});
    DH(const DH&) = delete;
    DH& operator=(const DH&) = delete;

    short DayNumber = 0;            // day of the year
    unsigned short Year = 0;        // four digits
    unsigned short Month = 0;       // as read
    unsigned short DayOfMonth = 0;  // as read
    FixedText<8> DayText;           // the day number as three digits
    // The constants the file is evaluated with: CarriedConstants or a database calibration.
    InstrumentConstants* ConstantsInForce = nullptr;
    InstrumentConstants CarriedConstants{};  // the constants the B-file carries
    FixedText<252> Location{kNoLocation};
    DateTime Date = 0;
    FixedText<8> InstrumentText;
    double Latitude = 0;   // north positive
    double Longitude = 0;  // west positive
    double Pressure = 0;   // hPa
    double TimeCorrection = 0;   // hours
    double EffectiveO3ETC = 0;
    double EffectiveSO2ETC = 0;
    int Version = 0;
    int SlCorrectionO3 = 0;
    int SlCorrectionSO2 = 0;
    // The day's lamp means R5 and R6 the SL correction works with (0: no correction).
    int DayR5 = 0;
    int DayR6 = 0;
    double LampTemperature = 0;  // the newest mercury-test temperature below 50

    // The day is evaluated with a calibration of the instrument database, not with the constants
    // the file carries.
    bool CalibratedFromDatabase() const {
        return ConstantsInForce != nullptr && ConstantsInForce != &CarriedConstants;
    }
};

// Reads the body of a dh record. Always true. With Recalculate on and a database present, the
// calibration in force for the instrument and date becomes the constants in force. Throws
// std::invalid_argument when the instrument text is not a number in that case.
bool ParseDayHeader(DH& header, InputStream& stream, RunContext& run);

// Day of the year before the leap day: days before the month plus the day of the month. Months
// outside 0..13 count as the nearest end of the table.
int DayNumberOf(int month, int dayOfMonth);
// Two-digit years: below 65 in the 2000s, else in the 1900s.
int FourDigitYear(int twoDigitYear);
// "5" -> "005", "59" -> "059".
std::string DayTextOf(int dayNumber);

}  // namespace quorvane
