#include "analyses/PerFileLangley.h"

namespace quorvane {

void RunPerFileLangleyAnalysis(BFileContent& content, RunContext& run) { (void)content, (void)run; }

}  // namespace quorvane
