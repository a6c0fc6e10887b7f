// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard-lamp values: the lamp intensity a summary line gives when the records are not
// recalculated, and the day's lamp ratio means over the steady lamp blocks.
namespace quorvane {

class BFileContent;
class Options;
struct BlockSummary;
struct DayStatistics;
struct InstrumentConstants;

// Lamp blocks steadier than this are taken into the day's lamp means (R6 and R5 standard deviation).
inline constexpr double kLampR6StdLimit = 25;
inline constexpr double kLampR5StdLimit = 50;

// The slit-5 lamp intensity from the summary line's mean count, dead-time corrected, with the
// slit-5 temperature correction and the filter's attenuation, into summary.LampIntensity.
void ComputeLampIntensity(BlockSummary& summary, const InstrumentConstants& constants, const Options& opt);

// Mean and standard deviation of R6 and R5 over the file's lamp blocks whose R6 standard deviation
// is at most 25 and R5 standard deviation at most 50 (their computed summaries), the number of
// such blocks and their lowest and highest temperature, into the content's day statistics and
// AcceptedSl.
void ComputeDayLampMeans(BFileContent& content);

}  // namespace quorvane
