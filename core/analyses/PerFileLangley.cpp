// SPDX-License-Identifier: GPL-3.0-or-later
#include "analyses/PerFileLangley.h"

#include "analyses/LangleyAnalysis.h"

namespace quorvane {

// Passes the file and run straight to LangleyAnalysis, with nothing done before or after.
void RunPerFileLangleyAnalysis(BFileContent& content, RunContext& run) { LangleyAnalysis(content, run); }

}  // namespace quorvane
