// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bodies of the companion constant files of a calibration: slit widths (DWL), absolute
// extraterrestrial constants (ETC) and actual ND-filter attenuations (AF). All are whitespace-
// separated numbers; line breaks carry no meaning.
#include "common/InputStream.h"
#include "constants/InstrumentConstants.h"
#include "constants/ValueSource.h"

namespace quorvane {

// DWL: slit-width coefficients (width = c0 + c1 n + c2 n^2 angstrom at the step n = CalStep + Zero),
// rows for slits 1..5 of SlitWidth, slits 1..5 of SlitWidth2, then slit 0 of each; three numbers a
// row, or two when the file's third number is above 1.0. Sets HalfWidth[2..6] (half the width of
// slits 1..5) and HalfWidth[1] = 7.0. False at the first number that fails to convert; what was read
// before stays (a constant file refuses it instead, ConstantFileValues).
bool ReadSlitWidths(InstrumentConstants& record, InputStream& stream);
bool ReadSlitWidths(InstrumentConstants& record, ValueSource& values);

// ETC: a first integer (AbsETC[0]), the five ETCs (AbsETC[2..6]), then a word; when the word
// contains "extended", 30 more integers NdAbsETC[2..6][filter 0..5]. NdAbsETC rows 2..6 are cleared
// first. Always true.
bool ReadEtc(InstrumentConstants& record, InputStream& stream);
bool ReadEtc(InstrumentConstants& record, ValueSource& values);

// AF: two numbers skipped; then per filter 0..5 three numbers skipped and six pairs for wavelength
// indexes 1..6, the first of each pair into NdFilter[f].NdAtten[j]. Always true.
bool ReadActualAF(InstrumentConstants& record, InputStream& stream);
bool ReadActualAF(InstrumentConstants& record, ValueSource& values);

}  // namespace quorvane
