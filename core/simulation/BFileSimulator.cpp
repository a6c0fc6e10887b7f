// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/BFileSimulator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/FileReplacement.h"
#include "common/TextFormat.h"
#include "evaluation/NumericUtils.h"
#include "simulation/PlausibleConstants.h"

namespace quorvane {

namespace {

// The day's routine: a slot every 6 minutes; direct sun every second slot, zenith sky once an
// hour, the standard lamp in three fixed slots (night, midday, evening).
constexpr double kFirstSlot = 20;
// Slot n starts at 20 + 6n minutes, so the loop in WriteDay runs slots 0 to 235, the last one
// starting at 1430.
constexpr double kSlotMinutes = 6;
constexpr double kLastSlot = 1430;
// Slot numbers, not minutes: slots 7, 117 and 230 start at 62, 722 and 1400 minutes. A lamp slot
// takes no sun or sky block even when the sun is up.
constexpr int kLampSlots[] = {7, 117, 230};
constexpr double kMaxObservingZenith = 80;  // degrees; lower sun is not measured
// Five direct-sun records span 4 x 0.68 = 2.72 minutes and seven zenith-sky records span 4.08, so
// each block ends inside its 6-minute slot.
constexpr double kRecordSpacing = 0.68;     // minutes between the records of a block
constexpr int kCycles = 20;
// Slit 1 is drawn from these dark counts alone, and every other slit gets them added to its
// expected signal.
constexpr double kDarkCounts = 20;          // over the 20 cycles of a record
constexpr double kFilterLimit = 2.5e6;      // slit-6 counts per second the filter keeps below
constexpr double kAerosolDepth = 0.12;      // grey aerosol optical depth
constexpr double kLampR5Drift = 0.4;        // lamp ratio change per degree C
constexpr double kLampR6Drift = -0.6;
// WriteDay also writes a mercury test whenever the whole-degree temperature changes, so this
// interval only matters while the temperature stays the same.
constexpr double kHgInterval = 60;          // minutes between mercury tests at a steady temperature

// Rounds to hundredths so the time written with two decimals is the time the geometry was computed
// for: 20 + 3 x 0.68 gives 22.04, not a value a few units off in the last digit.
double RoundedMinutes(double minutes) { return std::round(minutes * 100.0) / 100.0; }

// Without an ICF file the model's plausible constants are used. With one, the file's constants are
// kept, but the request's model and plausible dispersion are set over them.
InstrumentConstants ChosenConstants(const SimulationRequest& request) {
    if (!IsSimulatedModel(request.Model)) {
        throw std::invalid_argument("unknown instrument model '" + request.Model + "' (mkii, mkiii or mkiv)");
    }
    if (request.IcfFile.empty()) return PlausibleConstants(request.Model);
    InstrumentConstants constants{};
    ReadIcfFile(constants, request.IcfFile);
    constants.Model = request.Model;
    SetPlausibleDispersion(constants);
    return constants;
}

// Returns the request unchanged so it can run in the member initializer. Since request_ is
// initialized first, a bad request throws before any ICF or profile file is read.
const SimulationRequest& Checked(const SimulationRequest& request) {
    auto require = [](bool ok, const std::string& message) {
        if (!ok) throw std::invalid_argument(message);
    };
    require(request.Instrument >= 0 && request.Instrument <= 999, "the instrument number must be 0..999");
    require(request.Latitude >= -90 && request.Latitude <= 90, "the latitude must be -90..90");
    require(request.Longitude >= -180 && request.Longitude <= 180, "the longitude must be -180..180");
    require(request.Pressure > 0, "the pressure must be positive");
    require(request.Ozone > 0, "the ozone must be positive");
    require(request.SO2 >= 0, "the SO2 must not be negative");
    require(request.Noise >= 0, "the noise level must not be negative");
    require(!request.Station.empty(), "the station needs a name");
    // A stray-light amount of 0 switches the effect off, and then the exponent is not checked.
    require(request.StrayLightA == 0 || request.Model == "mkii" || request.Model == "mkiv",
            "stray light is simulated for a single-monochromator model (mkii or mkiv) only");
    require(request.StrayLightA <= 0, "the stray-light amount must not be positive: stray light lowers the reading");
    require(request.StrayLightA == 0 || request.StrayLightB > 0, "the stray-light exponent must be positive");
    DateParts parts = DecodeDate(request.Date);
    // The window is exactly 100 years, so each two-digit year written in the header and file name
    // stands for one year only.
    require(parts.year >= 1965 && parts.year <= 2064, "the year must be 1965..2064");
    return request;
}

OzoneProfile ProfileOf(const SimulationRequest& request) {
    return request.OzoneProfileFile.empty() ? OzoneProfile(request.Ozone)
                                            : OzoneProfile::ReadFile(request.OzoneProfileFile);
}

// Each series starts with one 0 element. After n calls to Add it holds n + 1 values, and Of passes
// n as the count.
struct RatioStatistics {
    std::vector<double> R1{0}, R2{0}, R3{0}, R4{0}, MS8{0}, MS9{0}, A{0}, B{0};
    // R1 to R4 are the same slit differences an observation record writes after "rat". `a` and `b`
    // are chosen by the caller: SO2 and ozone for sun and sky blocks, slit-2 and slit-6 counts for
    // the lamp.
    void Add(const SlitValues& f, const DoubleRatios& ratios, double a, double b) {
        R1.push_back(f[5] - f[2]);
        R2.push_back(f[5] - f[3]);
        R3.push_back(f[5] - f[4]);
        R4.push_back(f[6] - f[5]);
        MS8.push_back(ratios.SO2);
        MS9.push_back(ratios.Ozone);
        A.push_back(a);
        B.push_back(b);
    }
    static MeanStd Of(const std::vector<double>& values) {
        return MeanAndStd(values, static_cast<int>(values.size()) - 1);
    }
    // The means and standard deviations in the order of a summary line; the last pair of each
    // group with `decimals` decimals.
    void AppendTo(std::vector<std::string>& fields, int decimals) const {
        const std::vector<double>* ratios[] = {&R1, &R2, &R3, &R4, &MS8, &MS9};
        // Means are rounded half away from zero, so a mean of 1234.5 is written as " 1235".
        for (auto* series : ratios) fields.push_back(BFileWriter::Integer(std::llround(Of(*series).mean)));
        fields.push_back(BFileWriter::Real(Of(A).mean, decimals));
        fields.push_back(BFileWriter::Real(Of(B).mean, decimals));
        for (auto* series : ratios) fields.push_back(BFileWriter::Integer(std::llround(Of(*series).std)));
        fields.push_back(BFileWriter::Real(Of(A).std, 1));
        fields.push_back(BFileWriter::Real(Of(B).std, 1));
    }
};

}  // namespace

// Members are built in declaration order. The model and the response both use the constants as
// read back from the written blocks, so the counts match what an evaluation of this file will use.
// Only the model's true ETC values are moved by the requested offsets.
BFileSimulator::BFileSimulator(const SimulationRequest& request)
    : request_(Checked(request)),
      date_(std::floor(request.Date)),
      blocks_(InstrumentBlocks::From(ChosenConstants(request), std::floor(request.Date))),
      model_(blocks_.AsRead, request.TrueEtcOffsetO3, request.TrueEtcOffsetSO2),
      response_(blocks_.AsRead),
      noise_(request.Noise, request.Seed),
      profile_(ProfileOf(request)) {}

std::string BFileSimulator::FileNameFor(int instrument, DateTime date) {
    const DateParts parts = DecodeDate(date);
    // Day of year 5, a year ending in 09 and instrument 42 give "b00509.042".
    return StringPrintf("b%03d%02d.%03d", DayOfYear(date), parts.year % 100, instrument);
}

SolarGeometry BFileSimulator::GeometryAt(double minutes) const {
    // Minutes become a fraction of the day starting at date_: 720 minutes is date_ + 0.5.
    return ComputeObservationGeometry(date_ + minutes / 1440.0, 0.0, request_.Longitude, request_.Latitude,
                                      kBodySun, LayerHeights{});
}

int BFileSimulator::TemperatureAt(double minutes) const {
    // The instrument warms in the sun: 15 degrees C at night, up to 25 with the sun overhead.
    const double elevationFactor = std::cos(GeometryAt(minutes).ZenithAngle * 3.14159265358979 / 180.0);
    // Negative cosines with the sun below the horizon are clamped to 0. For example, a zenith
    // angle of 60 degrees gives cos 0.5, so 15 + 5 = 20 degrees C. The whole-degree result is what
    // WriteDay compares to decide on mercury tests.
    return 15 + static_cast<int>(std::lround(10.0 * std::max(0.0, elevationFactor)));
}

void BFileSimulator::WriteHeader() {
    const DateParts parts = DecodeDate(date_);
    // The pressure is written rounded to a whole number.
    writer_.Record({"version=2", "dh", StringPrintf("%02d", parts.day), StringPrintf("%02d", parts.month),
                    StringPrintf("%02d", parts.year % 100), request_.Station, BFileWriter::Real(request_.Latitude, 4),
                    BFileWriter::Real(request_.Longitude, 4), " 3", "pr",
                    StringPrintf("%.0f", request_.Pressure)});
}

void BFileSimulator::WriteInstrumentBlocks() {
    writer_.Record(blocks_.Inst);
    writer_.Record(blocks_.Disp);
    // Copies the block so the "@" end mark is not added to blocks_.Zeni again on each call to
    // Text.
    std::vector<std::string> zeni = blocks_.Zeni;
    zeni.push_back("@");
    writer_.Record(zeni);
}

void BFileSimulator::WriteComment(double minutes, const std::string& text) {
    writer_.Record({"co", BFileWriter::ClockTime(minutes), text});
    // day_ is only set while Text runs, so this and the other writers may only be called from
    // WriteDay.
    ++day_->Comments;
}

void BFileSimulator::WriteMercuryTest(double minutes, int temperature) {
    // Ratio of the two lamp-line slits, the step found, the step set, the lamp intensity, the
    // instrument temperature and the step change.
    const int step = blocks_.AsRead.CalStep;
    // The lamp intensity follows the temperature: at 25 degrees C it is 250000 + 5000 = 255000.
    writer_.Record({"hg", BFileWriter::ClockTime(minutes), BFileWriter::Real(0.9992, 4),
                    BFileWriter::Real(step + 0.21, 4), BFileWriter::Integer(step),
                    BFileWriter::Integer(250000 + 1000 * (temperature - 20)), BFileWriter::Integer(temperature),
                    BFileWriter::Integer(0)},
                   2);
    ++day_->HgRecords;
    // WriteDay compares the next block's temperature and time with these two values to decide
    // whether another test is due.
    lastHgTemperature_ = temperature;
    lastHgMinutes_ = minutes;
}

SlitCounts BFileSimulator::CountsFor(const SlitValues& corrected, const MeasurementSetting& setting) {
    const SlitValues observed = response_.ObservedLogRates(corrected, setting);
    SlitCounts counts{};
    // Slit 1 is drawn first and the others follow in slit order. Changing the order changes which
    // random numbers each slit gets, and with them the counts for a given seed.
    counts[1] = noise_.Draw(kDarkCounts);
    for (int slit = 0; slit <= 6; ++slit) {
        if (slit == 1) continue;
        const double measured = response_.MeasuredRate(InstrumentResponse::TrueRate(observed[slit]));
        // Each slit's log rate goes through the instrument response to a rate, then to expected
        // counts over the cycles, and the noisy count is drawn around that value plus the dark
        // counts.
        counts[slit] = noise_.Draw(InstrumentResponse::ExpectedCounts(measured, setting.Cycles) + kDarkCounts);
    }
    return counts;
}

void BFileSimulator::WriteObservation(const std::string& kind, double minutes, const MeasurementSetting& setting,
                                      const SlitCounts& counts, const SlitValues& rates) {
    // Fields in order: kind, "a", filter position, minutes with two decimals, "0", "6" and the
    // cycle count; then the counts of slits 0 to 6 and the four ratios.
    std::vector<std::string> fields{kind, "a", BFileWriter::Integer(setting.FilterPosition),
                                    BFileWriter::Real(minutes, 2), "0", "6", BFileWriter::Integer(setting.Cycles)};
    for (int slit = 0; slit <= 6; ++slit) fields.push_back(BFileWriter::Integer(counts[slit]));
    fields.push_back("rat");
    for (double ratio : {rates[5] - rates[2], rates[5] - rates[3], rates[5] - rates[4], rates[6] - rates[5]}) {
        fields.push_back(BFileWriter::Significant(ratio));
    }
    writer_.Record(fields, 2);
}

std::vector<std::string> BFileSimulator::SummaryHead(double minutes, const std::string& kind, int temperature,
                                                     int filterPosition) const {
    const SolarGeometry geometry = GeometryAt(minutes);
    const DateParts parts = DecodeDate(date_);
    // The month is upper-cased and followed by a blank, and the day gets a trailing "/". The
    // zenith angle and ozone air mass come from the summary's own time.
    return {"summary", BFileWriter::ClockTime(minutes), UpperCaseAscii(FormatDateTime("mmm", date_)) + " ",
            StringPrintf("%02d/", parts.day), StringPrintf("%02d", parts.year % 100),
            BFileWriter::Real(geometry.ZenithAngle, 3), BFileWriter::Real(geometry.OzoneAirMass, 3),
            BFileWriter::Integer(temperature), kind, BFileWriter::Integer(filterPosition)};
}

// The instrument's measurement conditions at the station for one block.
MeasurementSetting BFileSimulator::SettingAt(int temperature) const {
    // Only the cycles, temperature and pressure are set here. Each block then sets the Rayleigh
    // air mass and filter it needs.
    MeasurementSetting setting;
    setting.Cycles = kCycles;
    setting.Temperature = temperature;
    setting.Pressure = request_.Pressure;
    return setting;
}

void BFileSimulator::WriteDirectSunBlock(double start, int temperature) {
    // Blocks are numbered from 1 in order through the day, and each direct-sun truth entry carries
    // its block number.
    const int block = ++day_->DsBlocks;
    MeasurementSetting setting = SettingAt(temperature);
    const InstrumentConstants& c = blocks_.AsRead;
    RatioStatistics statistics;
    double middleMinutes = 0;
    for (int i = 0; i < 5; ++i) {
        const double minutes = RoundedMinutes(start + kRecordSpacing * i);
        if (i == 2) middleMinutes = minutes;
        const SolarGeometry geometry = GeometryAt(minutes);
        const double mu = geometry.OzoneAirMass;
        // The instrument resolves whole units of the double ratios: the simulated columns are the
        // ones exact integer ratios stand for, next to the atmosphere asked for.
        const DoubleRatios wanted =
            model_.DirectSunRatios(profile_.AtMinutes(minutes) * 10.0, request_.SO2 * 10.0, mu);
        const DoubleRatios ratios{std::round(wanted.SO2), std::round(wanted.Ozone)};
        // The truth is taken back from the rounded ratios. If the wanted ozone ratio is 1234.4,
        // the column stored is the one that gives exactly 1234.
        const double ozone = model_.OzoneTenthsFor(ratios.Ozone, mu);
        const double so2 = model_.SO2TenthsFor(ratios.SO2, ozone, mu);
        // Scattered light of the longer wavelengths in the short-wavelength slits of a single: the
        // ozone double ratio falls short by whole units as the slant column grows.
        DoubleRatios observed = ratios;
        if (request_.StrayLightA != 0)
            observed.Ozone += std::round(request_.StrayLightA * std::pow(mu * ozone / 10000.0, request_.StrayLightB));
        const SlitValues corrected = model_.WithRatios(
            model_.DirectSun(ozone, so2, mu, geometry.AerosolAirMass, kAerosolDepth), observed);
        setting.RayleighAirMass = geometry.RayleighAirMass;
        // The filter is chosen on the first record and kept for the whole block, so all five
        // records and the summary share one position.
        if (i == 0) setting.FilterPosition = response_.FilterFor(corrected, setting, kFilterLimit);
        const SlitCounts counts = CountsFor(corrected, setting);
        const SlitValues measured = response_.CorrectedLogRates(counts, setting);
        const DoubleRatios seen = model_.RatiosOf(measured);
        // Evaluated with the carried ETC values rather than the model's true ones, so any
        // requested ETC offset appears as a bias against the stored truth.
        const double seenOzone = (seen.Ozone - c.O3ETC) / c.O3Abs / mu;
        const double seenSO2 = ((seen.SO2 - c.SO2ETC) / c.O3SO2Abs / mu - seenOzone) / c.SO2Abs;
        // Divided by 10 to turn tenths into the units a summary carries: A holds SO2 and B holds
        // ozone.
        statistics.Add(measured, seen, seenSO2 / 10.0, seenOzone / 10.0);
        WriteObservation("ds", minutes, setting, counts, measured);
        day_->DirectSun.push_back({minutes, mu, ozone / 10.0, so2 / 10.0, block});
    }
    std::vector<std::string> summary = SummaryHead(middleMinutes, "ds", temperature, setting.FilterPosition);
    statistics.AppendTo(summary, 1);
    writer_.Record(summary, 2);
    // The block's mean ozone is rounded to a tenth: 312.46 becomes 312.5.
    day_->SummaryOzone.push_back(std::round(RatioStatistics::Of(statistics.B).mean * 10.0) / 10.0);
}

void BFileSimulator::WriteZenithSkyBlock(double start, int temperature) {
    ++day_->ZsBlocks;
    MeasurementSetting setting = SettingAt(temperature);
    const InstrumentConstants& c = blocks_.AsRead;
    RatioStatistics statistics;
    double middleMinutes = 0;
    // Seven records; the summary takes the time of the fourth, and no truth entry is kept for sky
    // blocks.
    for (int i = 0; i < 7; ++i) {
        const double minutes = RoundedMinutes(start + kRecordSpacing * i);
        if (i == 3) middleMinutes = minutes;
        const SolarGeometry geometry = GeometryAt(minutes);
        const double mu = geometry.OzoneAirMass;
        const SlitValues corrected =
            model_.ZenithSky(profile_.AtMinutes(minutes) * 10.0, request_.SO2 * 10.0, mu);
        setting.RayleighAirMass = geometry.RayleighAirMass;
        if (i == 0) setting.FilterPosition = response_.FilterFor(corrected, setting, kFilterLimit);
        const SlitCounts counts = CountsFor(corrected, setting);
        const SlitValues measured = response_.CorrectedLogRates(counts, setting);
        const DoubleRatios seen = model_.RatiosOf(measured);
        // The instrument's own zenith-sky reading: the quadratic solved as the evaluation does.
        const auto& z = c.ZsCoef;
        // p1 uses the carried O3ETC, so an ETC offset shifts the sky reading the same way it
        // shifts the sun reading.
        const double p1 = z[0] + z[1] * mu + z[2] * mu * mu - (seen.Ozone - c.O3ETC) * 0.0001;
        const double p2 = z[3] + z[4] * mu + z[5] * mu * mu;
        const double p3 = z[6] + z[7] * mu + z[8] * mu * mu;
        // This is the root (-p2 + sqrt(p2^2 - 4 p1 p3)) / (2 p3), scaled back to tenths. A
        // negative discriminant is clamped to 0.
        const double ozone = (std::sqrt(std::max(0.0, p2 * p2 - 4 * p1 * p3)) - p2) * 0.5 / p3 * 10000;
        const double so2 = ((seen.SO2 - c.SO2ETC) / c.O3SO2Abs / mu - ozone) / c.SO2Abs;
        statistics.Add(measured, seen, so2 / 10.0, ozone / 10.0);
        WriteObservation("zs", minutes, setting, counts, measured);
    }
    std::vector<std::string> summary = SummaryHead(middleMinutes, "zs", temperature, setting.FilterPosition);
    statistics.AppendTo(summary, 1);
    writer_.Record(summary, 2);
}

void BFileSimulator::WriteLampBlock(double start, int temperature) {
    ++day_->SlBlocks;
    MeasurementSetting setting = SettingAt(temperature);
    // The lamp uses fixed settings: filter 64 and no Rayleigh correction. Its slit values are
    // built once, so its records differ only by counting noise.
    setting.FilterPosition = 64;
    setting.RayleighCorrected = false;
    // The lamp's ratios drift with the instrument temperature beyond what the temperature
    // coefficients take out.
    const DoubleRatios lampRatios{request_.LampR5 + kLampR5Drift * (temperature - 20),
                                  request_.LampR6 + kLampR6Drift * (temperature - 20)};
    const SlitValues corrected = model_.WithRatios(model_.Lamp(), lampRatios);
    RatioStatistics statistics;
    double middleMinutes = 0;
    for (int i = 0; i < 7; ++i) {
        // The lamp records are 0.67 minutes apart, not kRecordSpacing: seven records span 4.02
        // minutes.
        const double minutes = RoundedMinutes(start + 0.67 * i);
        if (i == 3) middleMinutes = minutes;
        const SlitCounts counts = CountsFor(corrected, setting);
        const SlitValues measured = response_.CorrectedLogRates(counts, setting);
        statistics.Add(measured, model_.RatiosOf(measured), counts[2], counts[6]);
        WriteObservation("sl", minutes, setting, counts, measured);
    }
    // Lamp summaries carry 1 in the filter field and the mean counts of slits 2 and 6 where the
    // sun's carry SO2 and ozone.
    std::vector<std::string> summary = SummaryHead(middleMinutes, "sl", temperature, 1);
    statistics.AppendTo(summary, 1);
    writer_.Record(summary, 2);
}

void BFileSimulator::WriteDay() {
    WriteHeader();
    WriteComment(1.0, "re: Running re from qvday");
    WriteComment(1.5, "re: Zenith discrepancy =  0");
    WriteInstrumentBlocks();
    bool sighted = false;
    int slot = 0;
    // A slot counts as sun-up only if the sun is above the zenith limit both at its start and 5
    // minutes later.
    for (double t = kFirstSlot; t <= kLastSlot; t += kSlotMinutes, ++slot) {
        const bool lamp = std::find(std::begin(kLampSlots), std::end(kLampSlots), slot) != std::end(kLampSlots);
        const bool sunUp = GeometryAt(t).ZenithAngle < kMaxObservingZenith &&
                           GeometryAt(t + 5).ZenithAngle < kMaxObservingZenith;
        // Zenith-sky blocks fall on odd slots 5, 15, 25, and so on, one per hour. Direct-sun
        // blocks only take even slots, so each slot holds at most one block.
        const bool zenithSky = !lamp && sunUp && slot % 10 == 5;
        const bool directSun = !lamp && sunUp && slot % 2 == 0;
        if (!lamp && !zenithSky && !directSun) continue;
        const int temperature = TemperatureAt(t);
        // Both trackers start at -1000, so the first block of the day always gets a mercury test,
        // written one minute before the block.
        if (temperature != lastHgTemperature_ || t - lastHgMinutes_ >= kHgInterval) {
            WriteMercuryTest(t - 1.0, temperature);
        }
        // The sighting comment is written once, half a minute before the first direct-sun block.
        if (directSun && !sighted) {
            WriteComment(t - 0.5, "si: Sun sighting, zenith  0 azimuth  0");
            sighted = true;
        }
        if (lamp) WriteLampBlock(t, temperature);
        if (zenithSky) WriteZenithSkyBlock(t, temperature);
        if (directSun) WriteDirectSunBlock(t, temperature);
    }
    WriteComment(1439.0, "ed: End of day");
}

std::string BFileSimulator::Text(SimulatedDay& day) {
    // Everything a run changes is reset here, including reseeding the noise, so repeated calls
    // give identical text.
    day = SimulatedDay{};
    day.FileName = FileNameFor(request_.Instrument, date_);
    day_ = &day;
    writer_ = BFileWriter{};
    noise_ = CountNoise(request_.Noise, request_.Seed);
    lastHgTemperature_ = -1000;
    lastHgMinutes_ = -1000;
    WriteDay();
    // Cleared so the day is not written through after this call returns.
    day_ = nullptr;
    return writer_.Text();
}

SimulatedDay BFileSimulator::Run() {
    SimulatedDay day;
    const std::string text = Text(day);
    std::error_code error;
    // An error creating the directory is not reported here; writing the file afterwards is what
    // fails.
    std::filesystem::create_directories(request_.OutputDirectory, error);
    day.FilePath = (std::filesystem::path(request_.OutputDirectory) / day.FileName).string();
    ReplaceFile(day.FilePath, text);
    return day;
}

}  // namespace quorvane
