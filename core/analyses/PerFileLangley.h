// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-file Langley regressions and filter ETC analysis over the day's passing direct-sun
// blocks, run by the daily statistics.
namespace quorvane {

class BFileContent;
class RunContext;

// The Langley analysis of the file (analyses/LangleyAnalysis.h).
void RunPerFileLangleyAnalysis(BFileContent& content, RunContext& run);

}  // namespace quorvane
