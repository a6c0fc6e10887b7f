#pragma once
// The per-file Langley regressions and filter ETC analysis over the day's passing direct-sun
// blocks, run by the daily statistics.
namespace quorvane {

class BFileContent;
class RunContext;

// Not built yet: does nothing.
void RunPerFileLangleyAnalysis(BFileContent& content, RunContext& run);

}  // namespace quorvane
