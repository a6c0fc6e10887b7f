// SPDX-License-Identifier: GPL-3.0-or-later
#include "bfile/HG.h"

#include <algorithm>

#include "bfile/DH.h"
#include "bfile/FieldText.h"
#include "common/InputStream.h"

namespace quorvane {

namespace {

constexpr int kHpScanReadings = 17;

unsigned short ClampOrOne(unsigned short value, unsigned short highest) {
    if (value == 0) return 1;
    return std::min(value, highest);
}

// Reads the time field into the record: its text, its minutes, and the time grows by them.
void ReadTimeField(HG& hg, InputStream& stream) {
    const std::string_view field = stream.ReadField();
    hg.TimeText = field;
    hg.Minutes = MinutesOfTimeField(field);
    hg.Time += hg.Minutes / 1440.0;
}

bool ContainsHp(std::string_view field) {
    for (std::size_t i = 0; i + 1 < field.size(); ++i) {
        if ((field[i] == 'h' || field[i] == 'H') && (field[i + 1] == 'p' || field[i + 1] == 'P')) return true;
    }
    return false;
}

}  // namespace

DateTime ClampedHeaderDate(DH& header) {
    header.Year = std::clamp<unsigned short>(header.Year, 1900, 2100);
    header.Month = ClampOrOne(header.Month, 12);
    header.DayOfMonth = ClampOrOne(header.DayOfMonth, 31);
    return EncodeDate(header.Year, header.Month, header.DayOfMonth);
}

double MinutesOfTimeField(std::string_view field) {
    const auto part = [&field](std::size_t from, std::size_t length) {
        return from < field.size() ? LeadingInteger(field.substr(from, length)) : 0;
    };
    return part(0, 2) * 60.0 + part(3, 2) + part(6, std::string_view::npos) / 60.0;
}

bool ReadHgRecord(HG& hg, InputStream& stream) {
    ReadTimeField(hg, stream);
    for (int i = 1; i <= 5; ++i) {
        if (!stream.ScanReal(hg.Value[static_cast<std::size_t>(i)])) return false;
    }
    hg.StepDeviation = hg.Value[3] - hg.CalibrationStep;
    if (hg.Value[5] < 50 && hg.Header != nullptr) hg.Header->LampTemperature = hg.Value[5];
    return true;
}

bool ReadHpScan(HG& hg, InputStream& stream) {
    ReadTimeField(hg, stream);
    for (int i = 1; i <= kHpScanReadings; ++i) {
        int position = 0;
        if (!stream.ScanInt(position)) return false;
        if (!stream.ScanReal(hg.HpValue[static_cast<std::size_t>(i)])) return false;
    }
    stream.ReadField();  // the end of the hpscan line
    const std::string_view next = stream.ReadField();
    if (!ContainsHp(next)) {
        // Not the hp record: the field belongs to the next record and is read again from there.
        stream.UnreadField(next);
        return true;
    }

    // The hp record that follows the scan.
    const std::string_view field = stream.ReadField();
    hg.TimeText = field;
    hg.Minutes = MinutesOfTimeField(field);
    hg.Time = (hg.Header != nullptr ? ClampedHeaderDate(*hg.Header) : 0) + hg.Minutes / 1440.0;
    for (std::size_t slot : {1, 4, 2, 5}) {
        if (!stream.ScanReal(hg.Value[slot])) break;
    }
    return true;
}

}  // namespace quorvane
