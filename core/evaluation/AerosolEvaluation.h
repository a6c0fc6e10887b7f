// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Aerosol optical depth per slit and the effective ozone temperature of a direct-sun record, from
// the extraterrestrial constants per slit of an ETC file.
namespace quorvane {

class Options;
struct InstrumentConstants;
struct Scans;

// The aerosol optical depth of slits 2..6 (up to the record's last slit). Without an ETC file
// (ETC of slit 2 is 0) every value is 0. Without the slit coefficients of the ozone and SO2 cross
// sections (a table was not found), and where no finite value results, the depth is not available:
// kMissingValue (-999). With UseO3FromBfile the ozone and SO2 removed are those of the block's
// summary line as read, except on slits whose filter has an extended ETC.
void ComputeAerosol(Scans& record, const InstrumentConstants& constants, const Options& opt, int dayNumber);

// Ozone temperature (degrees C), ozone and SO2 (DU) and an aerosol term from the temperature
// dependence of the ozone cross sections, fitted over slits 3..6. All four are 0 when an ETC is
// missing, and not available (kMissingValue) without the temperature coefficients and SO2
// coefficients of the cross sections or when the fit gives no finite value.
void ComputeOzoneTemperature(Scans& record, const InstrumentConstants& constants, int dayNumber);

}  // namespace quorvane
