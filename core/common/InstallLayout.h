// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where an installed Quorvane finds its read-only data (share/quorvane beside bin/). Found from the
// running program's own place, so the Debian package under /usr and `make install` under any prefix
// (or a DESTDIR staged and moved) each find their own copy.
#include <string>

namespace quorvane {

// The data directory belonging to a program installed at executablePath
// ("/usr/bin/quorvane-cli" gives "/usr/share/quorvane").
std::string InstalledDataDirectoryFor(const std::string& executablePath);

// The data directory of the running program; the configured install prefix's when the program's
// own path cannot be learnt.
std::string InstalledDataDirectory();

}  // namespace quorvane
