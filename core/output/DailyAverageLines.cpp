// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/DailyAverageLines.h"

#include <algorithm>
#include <cmath>

#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "common/DateTime.h"
#include "common/TextFormat.h"

namespace quorvane {

namespace {

constexpr const char* kDatePattern = "dd mm yyyy";
// A mu of 1.234 prints as "123" under %3.0f.
constexpr double kHarmonicMuScale = 100;  // the air mass columns print mu x 100

// A csv line ends with just the newline; otherwise a space, the location name and the newline
// follow the last number.
std::string LineEnd(const DH& header, bool csv) {
    return csv ? std::string("\n") : StringPrintf(" %s\n", header.Location.CStr());
}

// Day number, date and day of year: the first three columns of the ozone and moon lines.
std::string DayColumns(const DH& header) {
    return StringPrintf("%.0f %s %s", header.Date, FormatDateTime(kDatePattern, header.Date).c_str(),
                        header.DayText.CStr());
}

// The standard deviations carry a sign (%+5.1f), and the mean hour is rounded to a whole hour.
std::string OzoneOfKindColumns(double ozone, double ozoneStd, double so2, double so2Std, int passing,
                               int blocks, double mu, double meanHour) {
    return StringPrintf(" %5.1f %+5.1f %5.1f %+5.1f %3d  %3d %3.0f %2.0f", ozone, ozoneStd, so2, so2Std,
                        passing, blocks, mu * kHarmonicMuScale, meanHour);
}

// Prints points kept over points started, then rms, r squared, ETC and ETC error, first for SO2
// and then for ozone.
std::string HalfDayColumns(const char* name, const DayLangleyResults::HalfDay& half) {
    return StringPrintf(
        " %s: %3d / %3d points SO2 std: %4.1f coeff: %6.4f SO2ETC: %5.0f %+5.0f  O3 std: %4.1f coeff: %6.4f  "
        "O3ETC: %5.0f %+5.0f",
        name, half.PointsKept, half.PointsStarted, half.SO2.Rms, half.SO2.RSquared, half.SO2.Etc,
        half.SO2.EtcError, half.Ozone.Rms, half.Ozone.RSquared, half.Ozone.Etc, half.Ozone.EtcError);
}

// FilterEtc is indexed [filter][slit - 1]. For each slit the six filters' values are gathered,
// then printed as "SlitN " followed by six differenced numbers, each with a trailing space.
std::string FilterColumns(const DayLangleyResults& langley) {
    std::string text;
    for (int k = 1; k <= DayLangleyResults::kFilterValueCount; ++k) {
        // Zero-initialised, although every element is then assigned.
        std::array<double, 6> values{};
        for (std::size_t f = 0; f < values.size(); ++f)
            values[f] = langley.FilterEtc[f][static_cast<std::size_t>(k - 1)];
        text += StringPrintf("Slit%1d ", k);
        for (double value : FilterDifferences(values)) text += StringPrintf("%6.0f ", value);
    }
    return text;
}

}  // namespace

double DecimalYear(int year, int dayOfYear) {
    const double daysInYear = year % 4 == 0 ? 366.0 : 365.0;
    // For year 2024 and day 100 this gives 2024 + 100/366 = 2024.273.
    return year + dayOfYear / daysInYear;
}

// The predecessor is always the original value, not the printed one. For example,
// {100,90,0,50,40,0} gives {100,10,0,50,10,0}.
std::array<double, 6> FilterDifferences(const std::array<double, 6>& values) {
    // Only the first element is copied; the rest start at zero.
    std::array<double, 6> printed{values[0]};
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double previous = values[i - 1];
        if (previous == 0) {
            printed[i] = values[i];
        } else {
            printed[i] = values[i] != 0 ? previous - values[i] : 0;
        }
    }
    return printed;
}

std::string OzoneAverageLine(const BFileContent& content, const DH& header, bool csv) {
    const DayStatistics& day = content.DayStatistics;
    const DayLangleyResults& langley = day.Langley;
    std::string line = DayColumns(header);
    // Blocks counts as the passing number and DsCount as the total. The zenith line below does the
    // same with its own counts.
    line += OzoneOfKindColumns(day.DsOzoneMean, day.DsOzoneStd, day.DsSO2Mean, day.DsSO2Std, day.DsBlocks,
                               content.DsCount(), day.DsMu, day.DsMeanHour);
    line += OzoneOfKindColumns(day.ZsOzoneMean, day.ZsOzoneStd, day.ZsSO2Mean, day.ZsSO2Std, day.ZsBlocks,
                               content.ZsCount(), day.ZsMu, day.ZsMeanHour);
    // After the direct and zenith columns come the decimal year, the Langley SO2 and ozone ETCs
    // with errors, the aerosol range, the header's effective ETCs, and the read ozone mean and
    // std.
    line +=
        StringPrintf(" %9.3f %5.0f %+5.0f %5.0f %+5.0f %5.2f %5.2f %5.0f %5.0f %5.1f %+5.1f",
                     DecimalYear(header.Year, header.DayNumber), langley.SO2Etc, langley.SO2EtcError,
                     langley.OzoneEtc, langley.OzoneEtcError, day.LowestAerosol, day.HighestAerosol,
                     header.EffectiveO3ETC, header.EffectiveSO2ETC, day.DsReadOzoneMean, day.DsReadOzoneStd);
    return line + LineEnd(header, csv);
}

std::string MoonAverageLine(const BFileContent& content, const DH& header, bool csv) {
    const DayStatistics& day = content.DayStatistics;
    // The SO2 mean and std columns are printed as zeros, keeping the ozone line's first columns
    // but without mu and hour.
    return DayColumns(header) +
           StringPrintf(" %5.1f %+5.1f %5.1f %+5.1f %3d  %3d", day.FmOzoneMean, day.FmOzoneStd, 0.0, 0.0,
                        day.FmBlocks, content.FmCount()) +
           LineEnd(header, csv);
}

std::string EtcLine(const BFileContent& content, const DH& header) {
    const DayStatistics& day = content.DayStatistics;
    std::string line =
        StringPrintf("%s %5.1f %+5.1f %3d / %3d %3.0f", header.DayText.CStr(), day.DsOzoneMean,
                     day.DsOzoneStd, day.DsBlocks, content.DsCount(), day.DsMu * kHarmonicMuScale);
    line += HalfDayColumns("am", day.Langley.Morning);
    line += HalfDayColumns("pm", day.Langley.Afternoon);
    line += ' ';
    line += FilterColumns(day.Langley);
    // The location follows the last filter column's trailing space directly; there is no csv form
    // of this line.
    return line + StringPrintf("%s\n", header.Location.CStr());
}

std::string LampAverageLine(const BFileContent& content, const DH& header) {
    const DayStatistics& day = content.DayStatistics;
    // The year is given in two digits, so 2023 prints as "23"; temperatures are rounded to whole
    // degrees.
    std::string line = StringPrintf("%4s%2d %3.0f %3.0f %3d", header.DayText.CStr(), header.Year - 2000,
                                    day.SlLowestTemperature, day.SlHighestTemperature, day.SlBlocks);
    // Six ratio means come first, then the intensity mean, then six ratio stds and finally the
    // intensity std.
    for (double mean : {day.SlR1Mean, day.SlR2Mean, day.SlR3Mean, day.SlR4Mean, day.SlR5Mean, day.SlR6Mean})
        line += StringPrintf("%5.0f ", mean);
    line += StringPrintf("%10.0f ", day.SlIntensityMean);
    for (double std : {day.SlR1Std, day.SlR2Std, day.SlR3Std, day.SlR4Std, day.SlR5Std, day.SlR6Std})
        line += StringPrintf("%3.0f ", std);
    return line + StringPrintf("%5.0f\n", day.SlIntensityStd);
}

std::string MercuryLampAverageLine(const BFileContent& content, const DH& header) {
    // These starting values are what gets printed when no record raises or lowers them, for
    // example with no mercury records at all.
    double largestIntensity = 0;
    double highestTemperature = -100;
    double lowestTemperature = 100;
    double smallestValue1 = 100;
    double largestValue1 = -100;
    int good = 0;
    // Records are read from index 1 through HgCount.
    for (int r = 1; r <= content.HgCount(); ++r) {
        const HG& record = content.HgRecords[r];
        largestIntensity = std::max(largestIntensity, record.Value[4]);
        highestTemperature = std::max(highestTemperature, record.Value[5]);
        lowestTemperature = std::min(lowestTemperature, record.Value[5]);
        // A record is good only when CalibrationStep lies within 1 of Value[3]. Only good records
        // set the Value[1] range, while intensity and temperature come from every record.
        if (std::fabs(record.CalibrationStep - record.Value[3]) > 1) continue;
        ++good;
        smallestValue1 = std::min(smallestValue1, record.Value[1]);
        largestValue1 = std::max(largestValue1, record.Value[1]);
    }
    return StringPrintf("%s %8.0f %4.0f %4d %4d %4.0f %7.4f %7.4f %8.0f\n", header.DayText.CStr(),
                        largestIntensity, highestTemperature, content.HgCount(), good, lowestTemperature,
                        smallestValue1, largestValue1, header.Date);
}

}  // namespace quorvane
