// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the Calibration page shows for one instrument of the new-constants table.
#include <array>
#include <string>

#include "common/FileChooser.h"

namespace quorvane {

class NewConstantsTable;
class Options;

struct CalibrationPageView {
    std::string Caption;  // "Reference instrument" or "New constants"
    std::string NewO3ETC;
    std::string NewO3Abs;
    std::string NewSO2ETC;
    std::string NewO3SO2Abs;
    // The same four constants as the instrument had them before the transfer.
    std::string OldO3ETC;
    std::string OldO3Abs;
    std::string OldSO2ETC;
    std::string OldO3SO2Abs;
    // Shown (refreshed) only with aerosol or temperature calculation; slits 2..6 in [0]..[4].
    bool ShowsAbsoluteEtcs = false;
    std::array<std::string, 5> AbsoluteEtcs;
    std::array<std::string, 5> OldAbsoluteEtcs;
    std::array<std::string, 5> OzoneXsecs;
    std::array<std::string, 5> TempCoefficients;     // of the lamp fit (a report)
    std::array<std::string, 5> IcfTempCoefficients;  // those the new ICF carries: the instrument's own
    // "Statistics".
    std::string AvgOzone;
    std::string MinMu;
    std::string MaxMu;
    std::string NumberOfPoints;
    // The stray-light model a and b the transfer fitted for a single ("<a> <b>"); empty without one.
    std::string StrayLight;
};

// The page for instrument n; an instrument without new constants shows those of an empty record.
CalibrationPageView ViewNewConstants(const NewConstantsTable& table, int instrument, const Options& opt);

// What the page's save dialogs propose for the instrument text T ("033"): the new ETC file, then
// the new ICF, named "ETCdddyy.T" and "ICFdddyy.T" for the day of the instrument's last file in the
// transfer, in the directory of its files. An instrument without new constants gets "ETC" and "ICF".
SaveFileRequest NewEtcFileRequest(const NewConstantsTable& table, const std::string& instrumentText);
SaveFileRequest NewIcfFileRequest(const NewConstantsTable& table, const std::string& instrumentText);

// The page as lines of text, one value per line with its caption, for the command line.
std::string FormatCalibrationPage(const CalibrationPageView& view, const std::string& instrumentText);

}  // namespace quorvane
