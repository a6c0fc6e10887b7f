// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One complete set of instrument constants: the values of an instrument constants file (ICF), of its
// companion files (DCF, DWL, ZC, ETC, AF), values derived from them, the database values of a
// calibration and working arrays of later computations. Serves as a database calibration, as the
// constants a B-file carries and as the result of a calibration transfer. A plain value: copied
// whole, owns nothing.
//
// Per-wavelength arrays are indexed by the wavelength index 0..7; indexes 2..6 are the five
// measurement wavelengths. Dispersion and slit-width rows are indexed by slit 0..5; slit s belongs
// to wavelength index s + 1. ND filters are numbered 0..5.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/FixedText.h"

namespace quorvane {

class InputStream;
class ValueSource;

// One neutral-density filter.
struct NdFilterConstants {
    std::array<double, 7> NdAtten{};  // attenuation applied at each wavelength index
    double AF = 0;                    // the filter's attenuation as the ICF gives it
    double Spare1 = 0;
    double Spare2 = 0;
    bool operator==(const NdFilterConstants&) const = default;
};

// Standard-lamp temperature analysis, first part: per wavelength index 2..6.
struct SLTempResultPart1 {
    std::array<double, 7> TC{};       // new temperature coefficients
    std::array<double, 7> TCError{};  // their standard errors
    bool operator==(const SLTempResultPart1&) const = default;
};

// Standard-lamp temperature analysis, second part.
struct SLTempResultPart2 {
    std::array<double, 7> RSquared{};  // per wavelength index 2..6
    double HighestTemperature = 0;
    double LowestTemperature = 0;
    bool operator==(const SLTempResultPart2&) const = default;
};

// Air-mass range, average ozone and number of points of a calibration transfer.
struct TransferStatistics {
    double MinMu = 0;
    double MaxMu = 0;
    double AvgOzone = 0;
    int NumberOfPoints = 0;
    bool operator==(const TransferStatistics&) const = default;
};

// ICF lines 45 (real), 46 (int), 47-50 (ints) and 51 (int).
struct IcfLines45to51Values {
    double Line45 = 0;
    int Line46 = 0;
    std::array<int, 4> Lines47to50{};
    int Line51 = 0;
    bool operator==(const IcfLines45to51Values&) const = default;
};

// The empirical stray-light model of a single-monochromator instrument, fitted over the pairs of an
// intercomparison: the instrument's ozone double ratio less 10 A1 mu times the reference's ozone
// follows C + A X^B, X the slant ozone in thousands of DU. The direct-sun ozone is corrected by
// the term A X^B; C (the level the fit found at small slant columns) is kept for the record.
// A = 0: no stray-light correction.
struct StrayLightModel {
    double A = 0;
    double B = 0;
    double C = 0;
    bool Present() const { return A != 0; }
    bool operator==(const StrayLightModel&) const = default;
};

// a and b as the calibration transfer prints them ("-93.45" and "3.612"), with separator between.
std::string StrayLightModelText(const StrayLightModel& model, std::string_view separator);

// Rows by slit 0..5; slots 1, 2, 3 of a row hold the coefficients c0, c1, c2.
using SlitCoefficientRows = std::array<std::array<double, 7>, 6>;

struct InstrumentConstants {
    static constexpr std::size_t kModelCapacity = 10;     // at most 9 characters
    static constexpr std::size_t kFileNameCapacity = 400; // at most 399 characters
    using ModelText = FixedText<kModelCapacity>;
    using FileNameText = FixedText<kFileNameCapacity>;

    DateTime StartingDate = 0;  // moment from which a calibration is in force
    int CalStep = 0;            // wavelength calibration step number (ICF line 13)
    int IcfLine14 = 0;
    int IcfLine15 = 0;
    int CalStepComplement = 0;  // 148 - CalStep
    int IcfLine22 = 0;
    int IcfLine24 = 0;
    std::array<int, 3> IcfLines32to34{};
    std::array<int, 3> IcfLines38to40{};
    int Zero = 0;  // step zero; dispersion and slit widths use the step CalStep + Zero
    int CalR6 = 0; // standard-lamp reference ratios of the calibration
    int CalR5 = 0;
    std::array<int, 8> AbsETC{};  // slots 2..6; slot 0 = first number of the ETC file
    int SLTempPoints = 0;
    std::array<std::array<int, 6>, 7> NdAbsETC{};  // [wavelength index][ND filter], rows 2..6
    std::array<double, 7> Rayleigh{0, 0, 4870, 4620, 4410, 4220, 4040};  // times 10^4
    double TimeCorrection = 0;  // hours
    std::array<double, 7> TC{};  // slots 2..6 from the ICF; 0 = SO2TC, 1 = O3TC
    double IcfLine25 = 0;
    std::array<double, 7> WlValues{};  // slots 2..6 from the ICF; 0 and 1 derived
    double IcfLine26 = 0;
    std::array<NdFilterConstants, 6> NdFilter{};
    std::array<double, 6> NominalAF{0, 5000, 10000, 15000, 20000, 25000};
    SLTempResultPart1 SLTempResult{};
    std::array<double, 8> StrayLight{};  // per-slit coefficients of the count conversion, by slit 0..7
    SLTempResultPart2 SLTempResult2{};
    double PC = 0;
    double DeadTime = 0;  // seconds
    double O3Abs = 0;
    double SO2Abs = 0;
    double O3SO2Abs = 0;
    std::array<double, 3> IcfLines35to37{};
    double O3ETC = 0;
    double SO2ETC = 0;
    double NewO3ETC = 0;  // replacement ETCs of a calibration; 0 = none
    double NewSO2ETC = 0;
    double O3AbsEff = 0;  // absorption coefficients in force
    double SO2AbsEff = 0;
    double O3SO2AbsEff = 0;
    SlitCoefficientRows Dispersion{};
    SlitCoefficientRows Dispersion2{};
    SlitCoefficientRows SlitWidth{};
    SlitCoefficientRows SlitWidth2{};
    std::array<double, 9> ZsCoef{-0.0064, -0.01968, 0.01654, 0.17077, 0.28053,
                                 -0.06126, -0.49136, 0.45626, -0.04506};
    std::array<double, 8> Wavelength{};  // angstrom
    std::array<double, 8> HalfWidth{5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5, 5.5};  // angstrom
    std::array<double, 8> O3Weight{0, 0, 0, -1, 0.5, 2.2, -1.7, 0};
    std::array<double, 8> SO2Weight{0, 0, -1, 0, 0, 4.2, -3.2, 0};
    std::array<double, 8> NewO3Weight{0, 0, 0, -1, 0.5, 2.2, -1.7, 0};
    std::array<double, 8> NewSO2Weight{0, 0, -1, 0, 0, 4.2, -3.2, 0};
    std::array<double, 8> O3XSec{};
    std::array<double, 8> SO2XSec{};
    std::array<std::array<double, 10>, 3> XSecTempCoef{};
    TransferStatistics TransferStats{};
    int IcfLine44 = 0;
    std::array<double, 2> IcfLines41to42{};
    IcfLines45to51Values IcfLines45to51{};
    ModelText Model{};
    FileNameText IcfFile{"bfile"};  // "bfile": the constants came from a B-file
    FileNameText DcfFile{};
    FileNameText DwlFile{};
    FileNameText ZsFile{};
    FileNameText UvResFile{};
    FileNameText EtcFile{};
    FileNameText AfFile{"--"};  // "--": no AF file
    StrayLightModel StrayLightFit{};  // database value of a calibration of a single instrument

    bool operator==(const InstrumentConstants&) const = default;
};

// The step number the dispersion and slit-width relations are evaluated at: CalStep + Zero, summed
// without overflow whatever the files hold.
double DispersionStep(const InstrumentConstants& record);

// Sets the defaults of the record (Rayleigh, NominalAF, ZsCoef, HalfWidth, the weights, IcfFile,
// AfFile, StartingDate, CalR6/R5, AbsETC, TimeCorrection, StrayLight, StrayLightFit, NumberOfPoints)
// and nothing else.
void ResetConstants(InstrumentConstants& record);

// A single-monochromator Brewer: model "mkii" or "mkiv" (without regard to case).
bool IsSingleMonochromator(const InstrumentConstants& record);

// The count conversion's per-slit stray-light coefficients by the six wavelength slits of the
// instrument, 0..5: slit 0 of the records and the five ozone slits 2..6.
std::array<double, 6> StraySlitCoefficients(const InstrumentConstants& record);
void SetStraySlitCoefficients(InstrumentConstants& record, const std::array<double, 6>& coefficients);
// The record slit (0, 2..6) of wavelength slit 0..5.
int RecordSlitOfStraySlit(int straySlit);

// ICF lines 1-22 as whitespace-separated tokens, then the head's derived values (SO2TC, O3TC, the
// effective absorption coefficients, the ND attenuations, CalStepComplement). From the first token
// that fails to convert on, the remaining fields keep their values and the text stays unread.
// Always true. From a constant file (ConstantFileValues) a value that fails is refused instead.
bool ReadIcfHead(InstrumentConstants& record, InputStream& stream);
bool ReadIcfHead(InstrumentConstants& record, ValueSource& values);
// ICF lines 24-50, and line 51 unless fromBFile; then the tail's derived values. Always true;
// failures as in ReadIcfHead.
bool ReadIcfTail(InstrumentConstants& record, InputStream& stream, bool fromBFile);
bool ReadIcfTail(InstrumentConstants& record, ValueSource& values, bool fromBFile);
// A dispersion block of 36 numbers (DCF body or a B-file "disp" block) and the wavelengths at the
// step CalStep + Zero. False at the first number that fails to convert (values read stay).
bool ReadDispersion(InstrumentConstants& record, InputStream& stream);
bool ReadDispersion(InstrumentConstants& record, ValueSource& values);
// The dispersion part of a B-file "coeffile" block: 15 numbers and the zero. False when one of the
// 15 numbers fails to convert.
bool ReadDispersionWithZero(InstrumentConstants& record, InputStream& stream);
// Nine zenith-sky coefficients. Always true; failures as in ReadIcfHead.
bool ReadZenithCoefficients(InstrumentConstants& record, InputStream& stream);
bool ReadZenithCoefficients(InstrumentConstants& record, ValueSource& values);
// Reads the model word of an ICF (one whitespace-delimited word, cut to 9 characters).
bool ReadIcfModel(InstrumentConstants& record, InputStream& stream);
bool ReadIcfModel(InstrumentConstants& record, ValueSource& values);

// The 52 lines of an ICF, the last one the date `writtenOn` formatted "mmmm dd/yyyy".
std::string FormatIcf(const InstrumentConstants& record, DateTime writtenOn);
// Writes the 52 lines of an ICF dated today to an open text stream; false on a write error.
bool WriteIcf(const InstrumentConstants& record, std::FILE* stream);
// Writes an ICF file, replacing it whole (FileReplacement). Throws FileWriteError when it cannot be
// written; an earlier file of that name is then left as it was.
void WriteIcfFile(const InstrumentConstants& record, const std::string& path);
// Reads an ICF file from disk strictly (ConstantFileValues): head, model word, tail with line 51.
// Throws ConstantFileError, the record untouched, when the file cannot be read or one of its 51
// values is missing or not a number of its kind.
void ReadIcfFile(InstrumentConstants& record, const std::string& path);

}  // namespace quorvane
