// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Version.h"

#include "BuildInfo.h"

namespace quorvane {

const char* ReleaseVersion() { return QUORVANE_RELEASE_VERSION; }

const char* SourceCommit() { return QUORVANE_GIT_COMMIT; }

const char* ProgramVersion() {
    // sizeof a string literal counts its terminating null, so a size of 1 means an empty commit.
    // The adjacent literals are joined at compile time.
    static const char* const text = sizeof(QUORVANE_GIT_COMMIT) > 1
                                        ? QUORVANE_RELEASE_VERSION " (git " QUORVANE_GIT_COMMIT ")"
                                        : QUORVANE_RELEASE_VERSION;
    return text;
}

}  // namespace quorvane
