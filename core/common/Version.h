// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// The release version, as the package carries it ("0.1.0").
const char* ReleaseVersion();

// The git commit the program was built from; empty when it was built from sources without git.
const char* SourceCommit();

// The program's version text, for --version and the About box: the release version, followed by
// the commit when it is known ("0.1.0 (git 1a2b3c4d5e6f)").
const char* ProgramVersion();

}  // namespace quorvane
