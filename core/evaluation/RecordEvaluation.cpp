// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/RecordEvaluation.h"

#include <cmath>
#include <string_view>

#include "bfile/DH.h"
#include "bfile/Scans.h"
#include "constants/CalibrationInterpolation.h"
#include "constants/InstrumentConstants.h"
#include "constants/NewWeightings.h"
#include "evaluation/NumericUtils.h"
#include "evaluation/StrayLightCorrection.h"
#include "evaluation/ZenithSkyEvaluation.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// With 20 cycles a slit integrates 20 * 0.05735 = 1.147 s, the time ConvertCounts divides the
// dark-corrected counts by.
constexpr double kCycleSeconds = 0.1147 * 0.5;  // integration time of one slit per cycle
// Rates above this are clamped before the dead-time correction, which bounds the exponential in
// DeadTimeCorrected.
constexpr double kHighestRate = 10000000;       // counts per second
constexpr int kDeadTimeIterations = 8;
constexpr double kStandardTemperature = 288.15;  // K, of the Rayleigh optical depth
// Slit 1 holds the dark count: it is subtracted from every other slit and is never converted to a
// rate itself.
constexpr int kDarkSlit = 1;
constexpr int kFilterStep = 64;  // filter wheel positions per filter

// Per-wavelength arrays of the constants have slots 0..6; slit 7 has no constants there.
template <typename Array>
double SlotOrZero(const Array& values, int slit) {
    // Indices outside the array, such as slit 7 or a negative slit, give 0 and so add nothing
    // where they enter.
    return slit >= 0 && static_cast<std::size_t>(slit) < values.size() ? values[static_cast<std::size_t>(slit)] : 0.0;
}

// Integer division, then clamping: position 400 gives 6 and is clamped to 5, so the result always
// lies in 0..5.
int FilterOf(const Scans& record) {
    const int filter = record.FilterPosition / kFilterStep;
    return filter < 0 ? 0 : (filter > 5 ? 5 : filter);
}

// Solves N = n exp(N tau) for the true rate N by iterating from the measured rate n. For n = 10^6
// and tau = 3e-8 the steps give about 1.0305e6, then 1.0314e6, rising towards the limit; a zero
// rate stays zero.
double DeadTimeCorrected(double rate, double deadTime) {
    double corrected = rate;
    for (int i = 0; i < kDeadTimeIterations; ++i) {
        const double next = rate * std::exp(corrected * deadTime);
        // Once a step gives back its own input, every further step would too: the value is final.
        if (next == corrected) break;
        corrected = next;
    }
    return corrected;
}

// UseActualAF takes the slit's own NdAtten; otherwise UseAFasETC takes the filter's nominal AF;
// otherwise the filter's single AF is used. UseActualAF wins when both options are set.
double FilterAttenuation(const InstrumentConstants& constants, const Options& opt, int filter, int slit) {
    const NdFilterConstants& nd = constants.NdFilter[static_cast<std::size_t>(filter)];
    if (opt.UseActualAF) return SlotOrZero(nd.NdAtten, slit);
    if (opt.UseAFasETC) return constants.NominalAF[static_cast<std::size_t>(filter)];
    return nd.AF;
}

// With UseRealRayleigh, this is the optical depth at the slit's wavelength, header pressure and
// 288.15 K times the Rayleigh air mass, or 0 without a wavelength. Otherwise the slit's Rayleigh
// constant is scaled by pressure / 1013, so a pressure of 506.5 halves it.
double RayleighCorrection(const Scans& record, const InstrumentConstants& constants, const DH& header,
                          const Options& opt, int slit) {
    const double airMass = record.Geometry.RayleighAirMass;
    if (opt.UseRealRayleigh) {
        const double wavelength = SlotOrZero(constants.Wavelength, slit);
        if (wavelength == 0) return 0;
        return RayleighOpticalDepth(wavelength, header.Pressure, kStandardTemperature) * airMass;
    }
    return SlotOrZero(constants.Rayleigh, slit) * airMass * header.Pressure / 1013;
}

bool IsInstrument(const DH& header, std::string_view number) { return header.InstrumentText.View() == number; }

}  // namespace

// 10000 * log10(e^-10) = -10 * 10000 / ln 10, about -43429.4: the log count rate that a rate of
// e^-10 per second would give.
double LogOfNoCounts() { return -10 * 10000 / std::log(10.0); }

LayerHeights LayerHeightsOf(const Options& opt) { return LayerHeights{opt.OzoneHeight, opt.RayleighHeight}; }

// floor rounds towards minus infinity: 3125.7 gives 312.5 and -3.2 gives -0.4.
double CutToTenths(double tenths) { return std::floor(tenths) * 0.1; }

void ConvertCounts(Scans& record, const InstrumentConstants& constants, const DH& header, const Options& opt) {
    const int filter = FilterOf(record);
    const double dark = record.Counts[kDarkSlit];
    // A record without cycles has no rates: its counts give the value of no counts.
    const double seconds = record.Cycles > 0 ? record.Cycles * kCycleSeconds : 0;
    // Descending order matters: the stray-light step reads the last slit's CountRate, which this
    // loop writes first.
    for (int slit = record.LastSlit; slit >= record.FirstSlit; --slit) {
        if (slit == kDarkSlit) continue;
        const auto i = static_cast<std::size_t>(slit);
        // Example: 11570 counts, a dark count of 100 and 20 cycles give (11570 - 100) / 1.147 =
        // 10000 counts per second.
        double rate = seconds > 0 ? (record.Counts[i] - dark) / seconds : 0;
        if (rate > kHighestRate) rate = kHighestRate;
        double n = DeadTimeCorrected(rate, constants.DeadTime);
        // The rate is stored before stray light is taken off; this is the value the other slits'
        // stray-light term reads.
        record.CountRate[i] = n;
        if (record.ApplyCorrections)
            n -= constants.StrayLight[i] * record.CountRate[static_cast<std::size_t>(record.LastSlit)];
        // A rate of 10000 gives 40000; zero or negative rates, including those after stray light,
        // take LogOfNoCounts.
        double f = n > 0 ? 10000 * std::log10(n) : LogOfNoCounts();
        record.UncorrectedLogCountRate[i] = f;
        if (record.FilterPosition != 0) f += FilterAttenuation(constants, opt, filter, slit);
        f += SlotOrZero(constants.TC, slit) * record.Temperature;
        if (record.ApplyCorrections && slit != 0) f += RayleighCorrection(record, constants, header, opt, slit);
        record.LogCountRate[i] = f;
        const NdFilterConstants& nd = constants.NdFilter[static_cast<std::size_t>(filter)];
        // Takes the filter term out again as UseActualAF selects it: the per-slit NdAtten or the
        // filter's AF.
        record.LogCountRateWithoutFilter[i] = f - (opt.UseActualAF ? SlotOrZero(nd.NdAtten, slit) : nd.AF);
    }
}

// The five weights pair with slots 2..6 of LogCountRateWithoutFilter (j + 2 below). A zero ozone
// air mass gives 0 instead of a division.
void ComputeSpecialWeighting(Scans& record, const DH& header) {
    static constexpr std::array<double, 5> k007{0.0394, -0.2179, 1.9233, -2.9903, 1.2207};
    static constexpr std::array<double, 5> k039{0.1156, -0.606, -0.0259, 0.7972, -0.2759};
    const std::array<double, 5>* weights = IsInstrument(header, "007")   ? &k007
                                           : IsInstrument(header, "039") ? &k039
                                                                          : nullptr;
    const double mu = record.Geometry.OzoneAirMass;
    if (weights == nullptr || mu == 0) {
        record.SpecialWeighting = 0;
        return;
    }
    double sum = 0;
    for (std::size_t j = 0; j < weights->size(); ++j) sum += (*weights)[j] * record.LogCountRateWithoutFilter[j + 2];
    record.SpecialWeighting = sum / mu;
}

void ComputeRatios(Scans& record, const InstrumentConstants& constants, const Options& opt) {
    const auto& f = record.LogCountRate;
    auto& r = record.Ratios;
    r[0] = f[5] - f[2];
    r[1] = f[5] - f[3];
    r[2] = f[5] - f[4];
    r[3] = f[6] - f[5];
    const auto& w = NewOzoneWeightsInForce(opt, constants) ? constants.NewO3Weight : constants.O3Weight;
    const auto& u = NewSO2WeightsInForce(opt, constants) ? constants.NewSO2Weight : constants.SO2Weight;
    record.MS8 = std::floor(r[0] + u[6] * r[3] + 0.5);
    record.MS9 = std::floor(r[1] - w[4] * r[2] + w[6] * r[3] + 0.5);
}

// Starts from the calibration's ETCs, which interpolation may replace. It then adds the SL shifts,
// the filter-as-ETC shifts and the ND correction. Each step is gated only by its own conditions.
EffectiveEtc ComputeEffectiveEtc(const Scans& record, const EvaluationConstants& in, DH& header) {
    const InstrumentConstants& c = in.Constants;
    EffectiveEtc etc{c.O3ETC, c.SO2ETC, 0, 0, 0};
    if (in.Opt.InterpolCal && in.NextCalibration != nullptr) {
        const InterpolatedEtc moved = InterpolateEtc(c, *in.NextCalibration, record.ObservationTime);
        etc.O3 = moved.O3ETC;
        etc.SO2 = moved.SO2ETC;
    }
    // All four R5/R6 values must be nonzero. Example: DayR6 1850 against CalR6 1840 gives an ozone
    // shift of +10, stored in the header truncated to int.
    if (in.Opt.ApplySL && header.DayR5 != 0 && header.DayR6 != 0 && c.CalR5 != 0 && c.CalR6 != 0) {
        etc.O3Shift = header.DayR6 - c.CalR6;
        etc.SO2Shift = header.DayR5 - c.CalR5;
        if (in.WritesDayValues) {
            header.SlCorrectionO3 = static_cast<int>(etc.O3Shift);
            header.SlCorrectionSO2 = static_cast<int>(etc.SO2Shift);
        }
    }
    const int filter = FilterOf(record);
    if (in.Opt.UseAFasETC) {
        const double af = c.NdFilter[static_cast<std::size_t>(filter)].AF;
        // The AF's integer part less 100 goes to the ozone shift, and its fraction times 1000 less
        // 100 goes to the SO2 shift: AF 103.105 adds 3 and about 5.
        etc.O3Shift += std::floor(af) - 100;
        etc.SO2Shift += (af - std::floor(af)) * 1000 - 100;
    }
    // Filter 0 takes no ND correction, whatever NdEtc holds at index 0.
    etc.NdCorrection = filter == 0 ? 0 : in.NdEtc[static_cast<std::size_t>(filter)];
    if (in.WritesDayValues) {
        header.EffectiveO3ETC = etc.O3 + etc.O3Shift + etc.NdCorrection;
        header.EffectiveSO2ETC = etc.SO2 + etc.SO2Shift;
    }
    return etc;
}

void ComputeOzoneSO2(Scans& record, const EvaluationConstants& in, DH& header) {
    const EffectiveEtc etc = ComputeEffectiveEtc(record, in, header);
    if (record.Kind.View() == "zs") {
        ComputeZenithSkyOzoneSO2(record, in, etc);
        record.UncorrectedOzone = record.Ozone;
        return;
    }
    const InstrumentConstants& c = in.Constants;
    const bool newOzoneWeights = NewOzoneWeightsInForce(in.Opt, c);
    const bool newSO2Weights = NewSO2WeightsInForce(in.Opt, c);
    const double mu = record.Geometry.OzoneAirMass;
    const double a1 = c.O3Abs;
    const double ozoneA1 = newOzoneWeights ? c.O3AbsEff : a1;
    double ozone = 0;
    // Outside air mass 1..100 or A1 0.2..1, the ozone stays 0 and the stray-light correction below
    // is skipped.
    const bool ozoneOutOfRange = mu == 0 || a1 == 0 || mu < 1 || a1 < 0.2 || mu > 100 || a1 > 1;
    if (!ozoneOutOfRange) {
        // New weights use NewO3ETC and O3AbsEff alone, without interpolation, SL, filter-as-ETC or
        // ND corrections; a zero O3AbsEff leaves the ozone at 0.
        if (!newOzoneWeights)
            ozone = (record.MS9 - etc.O3 - etc.O3Shift - etc.NdCorrection) / a1 / mu;
        else if (c.O3AbsEff != 0)
            ozone = (record.MS9 - c.NewO3ETC) / c.O3AbsEff / mu;
    }
    double so2 = 0;
    // SO2 subtracts the ozone just computed, in tenths and before stray light; an out-of-range
    // ozone subtracts 0.
    if (c.SO2Abs != 0 && c.O3SO2Abs != 0 && mu != 0) {
        if (!newSO2Weights)
            so2 = ((record.MS8 - etc.SO2 - etc.SO2Shift) / c.O3SO2Abs / mu - ozone) / c.SO2Abs;
        else if (c.SO2AbsEff != 0 && c.O3SO2AbsEff != 0)
            so2 = ((record.MS8 - c.NewSO2ETC) / c.O3SO2AbsEff / mu - ozone) / c.SO2AbsEff;
    }
    record.Ozone = CutToTenths(ozone);
    // StrayLightCorrectedOzone works in DU, hence ozone / 10 going in and times 10 coming back.
    record.UncorrectedOzone = record.Ozone;
    // Only the direct-sun ozone of a single; the SO2 keeps the ozone its double ratio was read with.
    if (!ozoneOutOfRange && record.Kind.View() == "ds" && CorrectsStrayLight(c))
        record.Ozone = CutToTenths(10 * StrayLightCorrectedOzone(c.StrayLightFit, ozone / 10, mu, ozoneA1));
    record.SO2 = CutToTenths(so2);
}

// Order matters: geometry supplies the air masses that the Rayleigh term, special weighting and
// ozone use, and the ratios need the converted counts. Lamp records skip ComputeOzoneSO2, so they
// never write the header's effective ETCs.
void EvaluateRecord(Scans& record, const EvaluationConstants& in, DH& header, int moonFlag) {
    const InstrumentConstants& c = in.Constants;
    record.Geometry = ComputeObservationGeometry(record.ObservationTime, header.TimeCorrection, header.Longitude,
                                                 header.Latitude, moonFlag, LayerHeightsOf(in.Opt));
    ConvertCounts(record, c, header, in.Opt);
    ComputeSpecialWeighting(record, header);
    ComputeRatios(record, c, in.Opt);
    if (record.Kind.View() == "sl")
        record.Ozone = record.UncorrectedOzone = static_cast<double>(record.Counts[2]);
    else
        ComputeOzoneSO2(record, in, header);
}

}  // namespace quorvane
