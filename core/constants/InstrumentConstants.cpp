// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/InstrumentConstants.h"

#include <climits>
#include <cmath>

#include "common/CaseInsensitive.h"
#include "common/FileReplacement.h"
#include "common/InputStream.h"
#include "common/TextFormat.h"
#include "constants/ConstantFileValues.h"

namespace quorvane {

namespace {

// Reads values one after another as fscanf does in one call: once a value fails to convert, the
// remaining values are left as they are (from a stream, the offending text stays unread; a constant
// file refuses it).
class TokenSequence {
public:
    explicit TokenSequence(ValueSource& values) : values_(values) {}

    void Real(double& value) {
        // After the first failure, later calls neither read nor touch their targets.
        if (ok_) ok_ = values_.Real(value);
    }
    void Int(int& value) {
        if (ok_) ok_ = values_.Int(value);
    }
    bool Ok() const { return ok_; }

private:
    ValueSource& values_;
    bool ok_ = true;
};

int ClampToInt(long long value) {
    // If CalStep is INT_MIN, 148 - INT_MIN is above INT_MAX, so the result is clamped to INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// row[1..3] hold c0, c1 and c2: with c0 = 300, c1 = 0.1, c2 = 0.001 and n = 2, the result is 300 +
// 0.2 + 0.004 = 300.204.
double Quadratic(const std::array<double, 7>& row, double n) { return row[1] + row[2] * n + row[3] * n * n; }

// Reads c0, c1, c2 into slots 1..3 of a row; false at the first number that fails.
bool ReadRow(std::array<double, 7>& row, ValueSource& values) {
    // Unlike TokenSequence, this stops at the first failed number, leaving the rest of the row as
    // it was.
    for (int slot = 1; slot <= 3; ++slot)
        if (!values.Real(row[slot])) return false;
    return true;
}

void DeriveHead(InstrumentConstants& r) {
    // tc aliases r.TC, so TC[0] is already overwritten when TC[1] is computed; the order holds
    // because both formulas read only slots 2 to 6.
    const auto& tc = r.TC;
    r.TC[0] = tc[2] - tc[5] - 3.2 * (tc[5] - tc[6]);                       // SO2TC
    r.TC[1] = tc[3] - tc[5] - 0.5 * (tc[4] - tc[5]) - 1.7 * (tc[5] - tc[6]);  // O3TC
    for (auto& filter : r.NdFilter) {
        // An AF of -2.7 gives 2, which goes into all seven NdAtten slots of that filter.
        const double attenuation = std::trunc(std::fabs(filter.AF));
        for (int i = 0; i <= 6; ++i) filter.NdAtten[i] = attenuation;
    }
    // A CalStep of 100 gives 48; the subtraction is done in long long so it cannot overflow before
    // the clamp.
    r.CalStepComplement = ClampToInt(148LL - r.CalStep);
}

void DeriveTail(InstrumentConstants& r) {
    const auto& x = r.WlValues;
    // As in DeriveHead, slots 0 and 1 are computed only from slots 2 to 6, so writing slot 0 first
    // does not change slot 1.
    r.WlValues[0] = x[2] - x[5] - 3.2 * (x[5] - x[6]);
    r.WlValues[1] = 0.1 * x[2] - 0.59 * x[3] + 0.11 * x[4] + 1.2 * x[5] - 0.82 * x[6];
    if (r.IcfLines35to37[0] == 0) r.IcfLines35to37[0] = 1;
}

}  // namespace

double DispersionStep(const InstrumentConstants& record) {
    // CalStep and Zero are added in long long, so int overflow cannot happen; 1000 and 20 give
    // 1020.0.
    return static_cast<double>(static_cast<long long>(record.CalStep) + record.Zero);
}

void ResetConstants(InstrumentConstants& record) {
    // Only the fields listed below go back to their defaults; TC, the ETCs, the dispersion rows,
    // Model and the rest keep their values, and of TransferStats only NumberOfPoints is reset.
    const InstrumentConstants defaults{};
    record.StartingDate = defaults.StartingDate;
    record.CalR6 = defaults.CalR6;
    record.CalR5 = defaults.CalR5;
    record.AbsETC = defaults.AbsETC;
    record.Rayleigh = defaults.Rayleigh;
    record.TimeCorrection = defaults.TimeCorrection;
    record.NominalAF = defaults.NominalAF;
    record.StrayLight = defaults.StrayLight;
    record.StrayLightFit = defaults.StrayLightFit;
    record.ZsCoef = defaults.ZsCoef;
    record.HalfWidth = defaults.HalfWidth;
    record.O3Weight = defaults.O3Weight;
    record.SO2Weight = defaults.SO2Weight;
    record.NewO3Weight = defaults.NewO3Weight;
    record.NewSO2Weight = defaults.NewSO2Weight;
    record.TransferStats.NumberOfPoints = defaults.TransferStats.NumberOfPoints;
    record.IcfFile = defaults.IcfFile;
    record.AfFile = defaults.AfFile;
}

std::string StrayLightModelText(const StrayLightModel& model, std::string_view separator) {
    return FormatFloat("0.##", model.A) + std::string(separator) + FormatFloat("0.###", model.B);
}

bool IsSingleMonochromator(const InstrumentConstants& record) {
    // Lowered makes the match case-insensitive: "MKII" and "MkIV" match, while "mkiii" does not.
    const std::string model = Lowered(record.Model.Str());
    return model == "mkii" || model == "mkiv";
}

// 0 maps to 0 and 1..5 map to 2..6, so StrayLight[1] is never read or written by the two functions
// below.
int RecordSlitOfStraySlit(int straySlit) { return straySlit == 0 ? 0 : straySlit + 1; }

std::array<double, 6> StraySlitCoefficients(const InstrumentConstants& record) {
    std::array<double, 6> coefficients{};
    for (int s = 0; s < 6; ++s)
        coefficients[static_cast<std::size_t>(s)] = record.StrayLight[static_cast<std::size_t>(RecordSlitOfStraySlit(s))];
    return coefficients;
}

void SetStraySlitCoefficients(InstrumentConstants& record, const std::array<double, 6>& coefficients) {
    for (int s = 0; s < 6; ++s)
        record.StrayLight[static_cast<std::size_t>(RecordSlitOfStraySlit(s))] = coefficients[static_cast<std::size_t>(s)];
}

bool ReadIcfHead(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadIcfHead(record, values);
}

bool ReadIcfHead(InstrumentConstants& r, ValueSource& values) {
    TokenSequence in(values);
    // Values are read in the file's row order; FormatIcf writes them in the same order.
    for (int i = 2; i <= 6; ++i) in.Real(r.TC[i]);
    in.Real(r.PC);
    in.Real(r.O3Abs);
    in.Real(r.SO2Abs);
    in.Real(r.O3SO2Abs);
    in.Real(r.O3ETC);
    in.Real(r.SO2ETC);
    // The effective copies take whatever the fields hold at this point, so after an earlier failed
    // read they copy the old values.
    r.O3AbsEff = r.O3Abs;
    r.SO2AbsEff = r.SO2Abs;
    r.O3SO2AbsEff = r.O3SO2Abs;
    in.Real(r.DeadTime);
    in.Int(r.CalStep);
    in.Int(r.IcfLine14);
    in.Int(r.IcfLine15);
    for (auto& filter : r.NdFilter) in.Real(filter.AF);
    in.Int(r.IcfLine22);
    // Derivation also runs after a stream read that stopped partway; from a constant file, a
    // failure has already thrown before this point.
    DeriveHead(r);
    // The result does not depend on the reads.
    return true;
}

bool ReadIcfTail(InstrumentConstants& record, InputStream& stream, bool fromBFile) {
    StreamValues values(stream);
    return ReadIcfTail(record, values, fromBFile);
}

bool ReadIcfTail(InstrumentConstants& r, ValueSource& values, bool fromBFile) {
    TokenSequence in(values);
    in.Int(r.IcfLine24);
    in.Real(r.IcfLine25);
    in.Real(r.IcfLine26);
    for (int i = 2; i <= 6; ++i) in.Real(r.WlValues[i]);
    for (auto& value : r.IcfLines32to34) in.Int(value);
    for (auto& value : r.IcfLines35to37) in.Real(value);
    for (auto& value : r.IcfLines38to40) in.Int(value);
    for (auto& value : r.IcfLines41to42) in.Real(value);
    in.Int(r.Zero);
    in.Int(r.IcfLine44);
    in.Real(r.IcfLines45to51.Line45);
    in.Int(r.IcfLines45to51.Line46);
    for (auto& value : r.IcfLines45to51.Lines47to50) in.Int(value);
    if (!fromBFile) in.Int(r.IcfLines45to51.Line51);
    DeriveTail(r);
    return true;
}

bool ReadIcfModel(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadIcfModel(record, values);
}

bool ReadIcfModel(InstrumentConstants& record, ValueSource& values) {
    std::string word;
    // An empty row gives an empty model name, as WordOfItsRow allows.
    if (!values.WordOfItsRow(word)) return false;
    record.Model = word;
    return true;
}

bool ReadDispersion(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadDispersion(record, values);
}

bool ReadDispersion(InstrumentConstants& r, ValueSource& values) {
    // n uses the CalStep and Zero already in the record, so the ICF must be read first; CalStep
    // 1000 with Zero 20 gives n = 1020.
    const double n = DispersionStep(r);
    for (int slit = 1; slit <= 5; ++slit) {
        if (!ReadRow(r.Dispersion[slit], values)) return false;
        r.Wavelength[slit + 1] = Quadratic(r.Dispersion[slit], n);
        // Wavelength[1] is the fixed value 7.0, and slits 1 to 5 fill Wavelength[2..6].
        r.Wavelength[1] = 7.0;
    }
    // The file order is slits 1 to 5, then slit 0, then the second set in the same order: 12 rows
    // of three numbers.
    if (!ReadRow(r.Dispersion[0], values)) return false;
    for (int slit = 1; slit <= 5; ++slit)
        if (!ReadRow(r.Dispersion2[slit], values)) return false;
    return ReadRow(r.Dispersion2[0], values);
}

bool ReadDispersionWithZero(InstrumentConstants& r, InputStream& stream) {
    StreamValues values(stream);
    for (int slit = 1; slit <= 5; ++slit)
        if (!ReadRow(r.Dispersion[slit], values)) return false;
    // In this format Zero follows the five rows and is read before n is computed, so the
    // wavelengths use the file's zero; no second set of rows is read.
    stream.ScanInt(r.Zero);
    const double n = DispersionStep(r);
    for (int slit = 1; slit <= 5; ++slit) r.Wavelength[slit + 1] = Quadratic(r.Dispersion[slit], n);
    r.Wavelength[1] = 7.0;
    return true;
}

bool ReadZenithCoefficients(InstrumentConstants& record, InputStream& stream) {
    StreamValues values(stream);
    return ReadZenithCoefficients(record, values);
}

bool ReadZenithCoefficients(InstrumentConstants& record, ValueSource& values) {
    TokenSequence in(values);
    // One value is read for each slot ZsCoef holds, stopping to change values after the first
    // failure.
    for (auto& value : record.ZsCoef) in.Real(value);
    return true;
}

std::string FormatIcf(const InstrumentConstants& r, DateTime writtenOn) {
    std::string text;
    text.reserve(1024);
    // Every value goes on its own row, in the order ReadIcfFile reads them, so the text reads back
    // in.
    auto real = [&text](const char* format, double value) { text += StringPrintf(format, value) + "\n"; };
    auto integer = [&text](int value) { text += StringPrintf("%d\n", value); };
    for (int i = 2; i <= 6; ++i) real("%.5f", r.TC[i]);
    real("%.1f", r.PC);
    real("%.5f", r.O3Abs);
    real("%.5f", r.SO2Abs);
    real("%.5f", r.O3SO2Abs);
    real("%.0f", r.O3ETC);
    real("%.0f", r.SO2ETC);
    real("%.10f", r.DeadTime);
    integer(r.CalStep);
    integer(r.IcfLine14);
    integer(r.IcfLine15);
    for (const auto& filter : r.NdFilter) real("%.4f", filter.AF);
    integer(r.IcfLine22);
    // The model row sits between the head and tail values, where ReadIcfModel expects it.
    text += StringPrintf("%s\n", r.Model.CStr());
    integer(r.IcfLine24);
    real("%.0f", r.IcfLine25);
    real("%.0f", r.IcfLine26);
    for (int i = 2; i <= 6; ++i) real("%.0f", r.WlValues[i]);
    for (int value : r.IcfLines32to34) integer(value);
    real("%.5f", r.IcfLines35to37[0]);
    real("%.0f", r.IcfLines35to37[1]);
    real("%.0f", r.IcfLines35to37[2]);
    for (int value : r.IcfLines38to40) integer(value);
    for (double value : r.IcfLines41to42) real("%.5f", value);
    integer(r.Zero);
    integer(r.IcfLine44);
    real("%.3f", r.IcfLines45to51.Line45);
    integer(r.IcfLines45to51.Line46);
    for (int value : r.IcfLines45to51.Lines47to50) integer(value);
    // Line51 is always written, so the text is the full form, not the B-file form.
    integer(r.IcfLines45to51.Line51);
    // The final date row is never read back, because the readers stop after the last value.
    text += FormatDateTime("mmmm dd/yyyy", writtenOn) + "\n";
    return text;
}

bool WriteIcf(const InstrumentConstants& record, std::FILE* stream) {
    // A null stream gives false; otherwise the result is true only when every byte was written.
    if (!stream) return false;
    const std::string text = FormatIcf(record, Today());
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

void WriteIcfFile(const InstrumentConstants& record, const std::string& path) {
    ReplaceFile(path, FormatIcf(record, Today()));
}

void ReadIcfFile(InstrumentConstants& record, const std::string& path) {
    // The constructor reads the whole file and throws if it cannot, before any copy is made.
    ConstantFileValues values("ICF", path);
    // Into a copy: a file that does not read leaves the record as it was.
    InstrumentConstants read = record;
    // A value that is missing or of the wrong kind throws out of these calls, so the assignment
    // below is skipped.
    ReadIcfHead(read, values);
    ReadIcfModel(read, values);
    ReadIcfTail(read, values, false);
    record = read;
}

}  // namespace quorvane
