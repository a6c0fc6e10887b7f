#pragma once

namespace quorvane {

// The program's version text, for --version and the About box.
const char* ProgramVersion();

}  // namespace quorvane
