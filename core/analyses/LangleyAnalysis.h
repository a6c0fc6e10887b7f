// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's Langley check of the extraterrestrial constants on the good direct-sun blocks of a
// B-file: whole-day regressions of the double ratios against air mass, and with the ETCs option
// the filter ETC analysis and morning and afternoon regressions with outlier passes. The results
// go into the file's day statistics; each half-day pass is shown on the "Langley" page.
namespace quorvane {

class BFileContent;
class RunContext;

void LangleyAnalysis(BFileContent& content, RunContext& run);

}  // namespace quorvane
