// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the options in the [Options] section of the settings file.
#include <string>
#include <vector>

#include "options/Options.h"
#include "options/SettingsFile.h"

namespace quorvane {

// Reads [Options] into options. Missing keys give their defaults; a remembered directory that no
// longer exists becomes the home directory. Marks the options found in the file as coming from it.
// A value that cannot be read (Recalculate=maybe, an integer beyond the int range) gives its
// default too, and a line for the user naming the key and the value is returned; the document is
// left as it is.
std::vector<std::string> LoadOptions(Options& options, const SettingsFile& settings);

// Writes the options into [Options] of the document, keys in their fixed order.
void WriteOptions(const Options& options, SettingsFile& settings);

// Writes the options into the settings file as it is on disk, where only their keys of [Options]
// change (SettingsFile::SaveOwnPart); throws SettingsError when it cannot be read or written.
void SaveOptions(const Options& options, SettingsFile& settings);

// Writes only what the graph page's "Old", "New", "Ds", "Zs", "Fz" and "Fm" boxes say (GraphOld ..
// GraphFm) into the settings file as it is on disk, so the page shows the same at the next start
// whether or not the other options are saved; throws SettingsError as SaveOptions does.
void SaveGraphPageChoices(const Options& options, SettingsFile& settings);

}  // namespace quorvane
