#include "common/Version.h"

namespace quorvane {

const char* ProgramVersion() { return QUORVANE_VERSION; }

}  // namespace quorvane
