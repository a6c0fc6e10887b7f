// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a set of constants is evaluated with the new weightings. The new weights go with the new
// ETCs of a calibration (ozone = (MS9 - NewO3ETC) / A1' / mu): a calibration without a new ETC
// ("0 = none", and every set a B-file carries) keeps the standard weights and ETC for that gas,
// since evaluating with an ETC of 0 gives no ozone at all but a number far off.
namespace quorvane {

class Options;
struct InstrumentConstants;

// UseNewWeightings is on and the constants have a new O3 ETC.
bool NewOzoneWeightsInForce(const Options& opt, const InstrumentConstants& constants);
// UseNewWeightings is on and the constants have a new SO2 ETC.
bool NewSO2WeightsInForce(const Options& opt, const InstrumentConstants& constants);
// UseNewWeightings is on but the constants lack a new ETC for ozone or SO2.
bool StandardWeightsInsteadOfNew(const Options& opt, const InstrumentConstants& constants);

}  // namespace quorvane
