// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's statistics of one B-file over the observation blocks that pass quality control.
namespace quorvane {

class BFileContent;
class RunContext;

// Rounds to one decimal: floor(10 x + 0.5) / 10.
double RoundToTenth(double value);

// Fills the content's DayStatistics and its accepted-block counters: direct-sun ozone (recomputed
// and as the instrument wrote it), the per-file Langley analysis, direct-sun SO2 and aerosol
// extremes, zenith-sky and moon ozone, zenith-sky SO2, and the day's lamp means with the lamp
// intensity and single ratios.
void ComputeDailyStatistics(BFileContent& content, RunContext& run);

}  // namespace quorvane
