// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the simulator wrote into one B-file: the file, how many records of each kind, and the
// atmosphere behind every direct-sun record, so that a test can compare a recomputation with it.
#include <string>
#include <vector>

namespace quorvane {

struct SimulatedDirectSun {
    double Minutes = 0;       // time of the record as written (minutes after 0 UT)
    double OzoneAirMass = 0;  // the rounded air mass the evaluation will compute for that time
    double Ozone = 0;         // DU: the column the record's double ratio stands for
    double SO2 = 0;           // DU
    int Block = 0;            // 1-based direct-sun block the record belongs to
};

struct SimulatedDay {
    std::string FilePath;
    std::string FileName;
    int DsBlocks = 0;
    int ZsBlocks = 0;
    int SlBlocks = 0;
    int FmBlocks = 0;
    int HgRecords = 0;
    int Comments = 0;
    std::vector<SimulatedDirectSun> DirectSun;
    std::vector<double> SummaryOzone;  // instrument-style block means written, by ds block
};

}  // namespace quorvane
