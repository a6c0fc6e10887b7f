// SPDX-License-Identifier: GPL-3.0-or-later
// An instrument's constant files read from memory one after the other, as the calibration loader
// reads them into one record: the ICF (head, model word, tail), then a DCF, a DWL, a ZC, an ETC
// and an AF body. Then the slit coefficients, the absorption constants and the new weightings
// computed from the record (over smooth made-up cross-section tables: the laboratory tables are
// not part of the project), and the ICF written back as text. The same bytes are then read strictly,
// as a constant file on disk is: read or refused, nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/InputStream.h"
#include "constants/CompanionFileReaders.h"
#include "constants/ConstantFileValues.h"
#include "constants/CrossSectionTable.h"
#include "constants/InstrumentConstants.h"
#include "constants/SlitCoefficients.h"

namespace quorvane {
namespace {

// A table from first to last angstrom in steps, of a cross section falling with the wavelength
// (the shape, not the values, of the ozone and SO2 tables).
CrossSectionTable MadeUpTable(double first, double last, double step, double scale) {
    std::vector<double> wavelengths;
    std::vector<double> crossSections;
    for (double x = first; x <= last; x += step) {
        wavelengths.push_back(x);
        crossSections.push_back(scale * std::exp(-(x - first) / 60.0) * (1.1 + std::sin(x / 7.0) / 10));
    }
    return CrossSectionTable(std::move(wavelengths), std::move(crossSections));
}

const CrossSectionTables& MadeUpTables() {
    static const CrossSectionTable ozone = MadeUpTable(2900.1, 3249.6, 0.5, 1.34e-18);
    static const CrossSectionTable so2 = MadeUpTable(3000.0, 3230.0, 0.245, 1.46e-18);
    static const CrossSectionTable at218 = MadeUpTable(2900.1, 3249.9, 0.1, 1.33e-18);
    static const CrossSectionTable at228 = MadeUpTable(2900.1, 3249.9, 0.1, 1.34e-18);
    static const CrossSectionTable at243 = MadeUpTable(2900.1, 3249.9, 0.1, 1.35e-18);
    static const CrossSectionTables tables{&ozone, &so2, {&at218, &at228, &at243}};
    return tables;
}

}  // namespace
}  // namespace quorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    InstrumentConstants record;
    ResetConstants(record);
    InputStream stream(data, size);
    ReadIcfHead(record, stream);
    ReadIcfModel(record, stream);
    ReadIcfTail(record, stream, false);
    ReadDispersion(record, stream);
    ReadSlitWidths(record, stream);
    ReadZenithCoefficients(record, stream);
    ReadEtc(record, stream);
    ReadActualAF(record, stream);

    const CrossSectionTables& tables = MadeUpTables();
    ComputeSlitCoefficients(record, tables, false, false);
    ComputeSlitCoefficients(record, tables, true, true);
    ComputeNewWeights(record);
    ComputeSlitCoefficients(record, tables, true, true);
    const std::string icf = FormatIcf(record, 45000);

    InstrumentConstants strict;
    ResetConstants(strict);
    try {
        ConstantFileValues values("ICF", "fuzz input", std::string(reinterpret_cast<const char*>(data), size));
        ReadIcfHead(strict, values);
        ReadIcfModel(strict, values);
        ReadIcfTail(strict, values, false);
        ReadDispersion(strict, values);
        ReadSlitWidths(strict, values);
        ReadZenithCoefficients(strict, values);
        ReadEtc(strict, values);
        ReadActualAF(strict, values);
    } catch (const ConstantFileError&) {
    }
    return icf.empty() ? 1 : 0;
}
