// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mercury-lamp test ("hg" and "hn" records) or an hp scan ("hpscan" with the "hp" record after it).
#include <array>
#include <string_view>

#include "common/DateTime.h"
#include "common/FixedText.h"

namespace quorvane {

class DH;
class InputStream;

struct HG {
    DateTime Time = 0;      // the header's calendar date plus the time of day
    DH* Header = nullptr;   // the day header in force when the record was read; not owned
    FixedText<16> TimeText; // the time field as read
    std::array<double, 6> Value{};  // value 1..5 in slots 1..5; value 5 is the lamp temperature
    double StepDeviation = 0;       // value 3 minus the calibration step
    double Minutes = 0;             // time of day in minutes
    std::array<double, 18> HpValue{};  // the 17 readings of an hp scan, slots 1..17
    int CalibrationStep = 0;        // CalStep of the file's constants when the record was made
    bool IsHn = false;              // introduced by "hn"
};

// The header's year, month and day clamped into 1900..2100, 1..12 and 1..31 (stored back into the
// header), encoded as a date.
DateTime ClampedHeaderDate(DH& header);

// hh:mm:ss into minutes of the day (leading digits of characters 1-2, 4-5 and 7 on).
double MinutesOfTimeField(std::string_view field);

bool ReadHgRecord(HG& hg, InputStream& stream);
bool ReadHpScan(HG& hg, InputStream& stream);

}  // namespace quorvane
