// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes one simulated day of one instrument as a B-file: the day header, the instrument blocks,
// direct-sun blocks every few minutes while the sun is up, hourly zenith-sky blocks, standard-lamp
// tests, mercury-lamp tests and a few comments, with counts from the forward model.
#include <memory>
#include <string>

#include "common/DateTime.h"
#include "constants/InstrumentConstants.h"
#include "geometry/SolarGeometry.h"
#include "simulation/BFileWriter.h"
#include "simulation/CountNoise.h"
#include "simulation/ForwardModel.h"
#include "simulation/InstrumentBlocks.h"
#include "simulation/InstrumentResponse.h"
#include "simulation/OzoneProfile.h"
#include "simulation/SimulatedDay.h"
#include "simulation/SimulationRequest.h"

namespace quorvane {

class BFileSimulator {
public:
    // Throws std::invalid_argument for a request out of range (unknown model, instrument number
    // outside 0..999, latitude outside -90..90, ...) and std::runtime_error for an ICF or ozone
    // profile that cannot be read.
    explicit BFileSimulator(const SimulationRequest& request);

    // Writes the B-file into the request's output directory (created when missing) and returns
    // what it holds. The file is replaced whole: throws FileWriteError, leaving an earlier file of
    // that name as it was, when it cannot be written.
    SimulatedDay Run();

    // The text of the B-file without writing it.
    std::string Text(SimulatedDay& day);

    // "b" + day of year (3 digits) + two-digit year + "." + instrument (3 digits).
    static std::string FileNameFor(int instrument, DateTime date);

    // The constants as the evaluation reads them back from the written instrument blocks.
    const InstrumentConstants& CarriedConstants() const { return blocks_.AsRead; }

private:
    SolarGeometry GeometryAt(double minutes) const;
    int TemperatureAt(double minutes) const;
    void WriteHeader();
    void WriteInstrumentBlocks();
    void WriteComment(double minutes, const std::string& text);
    void WriteMercuryTest(double minutes, int temperature);
    void WriteDirectSunBlock(double start, int temperature);
    void WriteZenithSkyBlock(double start, int temperature);
    void WriteLampBlock(double start, int temperature);
    void WriteObservation(const std::string& kind, double minutes, const MeasurementSetting& setting,
                          const SlitCounts& counts, const SlitValues& rates);
    SlitCounts CountsFor(const SlitValues& corrected, const MeasurementSetting& setting);
    MeasurementSetting SettingAt(int temperature) const;
    std::vector<std::string> SummaryHead(double minutes, const std::string& kind, int temperature,
                                         int filterPosition) const;
    void WriteDay();

    SimulationRequest request_;
    DateTime date_ = 0;
    InstrumentBlocks blocks_;
    ForwardModel model_;
    InstrumentResponse response_;
    CountNoise noise_;
    OzoneProfile profile_;
    BFileWriter writer_;
    SimulatedDay* day_ = nullptr;
    int lastHgTemperature_ = -1000;
    double lastHgMinutes_ = -1000;
};

}  // namespace quorvane
