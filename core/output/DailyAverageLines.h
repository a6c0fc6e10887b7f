// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-line-per-day entries of the yearly daily average files: ozone ("ozoavg"), moon ("fmoavg"),
// extraterrestrial constants ("etc"), standard lamp ("sloavg") and mercury lamp ("hgoavg"). Each
// line comes with its line end. The day's values are those of the file's DayStatistics.
#include <array>
#include <string>

namespace quorvane {

class BFileContent;
class DH;

// Y + day of year / 365, or / 366 when Y is divisible by 4.
double DecimalYear(int year, int dayOfYear);

// The per-filter values of one slit as the "etc" line prints them: the first as is, each further
// one as its predecessor minus itself when both are non-zero, 0 when only it is zero, and itself
// when its predecessor is zero.
std::array<double, 6> FilterDifferences(const std::array<double, 6>& values);

// csv: the ozone and moon lines end right after their last number (else with the location name).
std::string OzoneAverageLine(const BFileContent& content, const DH& header, bool csv);
std::string MoonAverageLine(const BFileContent& content, const DH& header, bool csv);
std::string EtcLine(const BFileContent& content, const DH& header);
std::string LampAverageLine(const BFileContent& content, const DH& header);
std::string MercuryLampAverageLine(const BFileContent& content, const DH& header);

}  // namespace quorvane
