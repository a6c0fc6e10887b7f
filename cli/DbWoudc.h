// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quorvane-cli db woudc: the WOUDC station metadata of an instrument, and its lines in `db list`.
#include <CLI/CLI.hpp>
#include <iosfwd>

#include "CliCommands.h"

namespace quorvane {
class SettingsFile;
}

namespace quorvane::cli {

void RegisterDbWoudc(CLI::App& db, CliGlobals& globals);

// The instrument's WOUDC line of `db list` ("     WOUDC: agency ..."); nothing without metadata.
void PrintWoudcStation(std::ostream& out, const SettingsFile& settings, int instrument);

}  // namespace quorvane::cli
