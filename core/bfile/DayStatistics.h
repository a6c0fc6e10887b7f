// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's statistics of one B-file: means, standard deviations and extremes per observation kind
// over the blocks that pass quality control.
#include "bfile/DayLangleyResults.h"

namespace quorvane {

struct DayStatistics {
    // Direct sun: recomputed blocks.
    double DsOzoneMean = 0;
    double DsOzoneStd = 0;
    int DsBlocks = 0;
    double DsMeanHour = 0;
    double DsMu = 0;  // harmonic mean of the blocks' air masses
    // Direct sun as written by the instrument (read summaries of the passing blocks).
    double DsReadOzoneMean = 0;
    double DsReadOzoneStd = 0;
    // Direct-sun SO2 and aerosol extremes.
    double DsSO2Mean = 0;
    double DsSO2Std = 0;
    double LowestAerosol = 0;  // the statistics start it at 1000
    double HighestAerosol = 0;  // the statistics start it at -1000
    // Zenith sky.
    double ZsOzoneMean = 0;
    double ZsOzoneStd = 0;
    int ZsBlocks = 0;
    double ZsMeanHour = 0;
    double ZsMu = 0;
    double ZsSO2Mean = 0;
    double ZsSO2Std = 0;
    // Moon.
    double FmOzoneMean = 0;
    double FmOzoneStd = 0;
    int FmBlocks = 0;
    double FmMeanHour = 0;
    double FmMu = 0;
    // Standard lamp.
    double SlR6Mean = 0;
    double SlR6Std = 0;
    double SlR5Mean = 0;
    double SlR5Std = 0;
    int SlBlocks = 0;
    double SlLowestTemperature = 0;  // the statistics start it at 100
    double SlHighestTemperature = 0;  // the statistics start it at -100
    double SlIntensityMean = 0;  // slit-2 count means of the blocks
    double SlIntensityStd = 0;
    double SlR1Mean = 0;
    double SlR1Std = 0;
    double SlR2Mean = 0;
    double SlR2Std = 0;
    double SlR3Mean = 0;
    double SlR3Std = 0;
    double SlR4Mean = 0;
    double SlR4Std = 0;
    // The per-file Langley and filter ETC analysis of the direct-sun blocks.
    DayLangleyResults Langley{};
};

}  // namespace quorvane
