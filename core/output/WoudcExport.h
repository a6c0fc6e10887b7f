// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WOUDC TotalOzone files of processed B-files: one file per instrument and calendar month, written
// into a directory. Planning looks at everything first (station metadata, model names, the days),
// so that a missing value stops the export before any file is written.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace quorvane {

class BFileContent;
class Options;
class SettingsFile;

// An export that cannot be done as asked; nothing has been written.
class WoudcExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WoudcFileToWrite {
    std::string Path;
    std::string Text;
    int Days = 0;
    // Files in the directory for the same instrument, model, agency and month, whatever their first
    // day: this file's path when it exists, and older files that began on another day.
    std::vector<std::string> SameMonth;
};

// An instrument whose station metadata lacks values an export needs, and what it lacks in words
// ("The WOUDC station metadata of instrument 033 lacks the agency and the height").
struct WoudcMissingMetadata {
    int Instrument = 0;
    std::string Text;
};

struct WoudcExportPlan {
    std::vector<WoudcFileToWrite> Files;  // by instrument, then month
    // Days left out or replaced, one line each (for standard error or a message).
    std::vector<std::string> Notes;
    // What stops the export: missing station metadata (with the command that sets it), models that
    // are no Brewer model. Empty when the files can be written.
    std::vector<std::string> Problems;
    // The instruments among them whose metadata is missing, once each, for a front end that can
    // ask for it.
    std::vector<WoudcMissingMetadata> MissingMetadata;
};

// Plans the files for the processed B-files; files whose processing did not complete (DayComplete)
// are passed over, and a later file of the same instrument and day replaces an earlier one.
// directory: where the files go; writtenOn: the day of writing.
WoudcExportPlan PlanWoudcExport(std::span<const BFileContent* const> contents, const SettingsFile& settings,
                                const Options& opt, const std::string& directory, DateTime writtenOn);

// Writes the planned files and returns their paths. Throws WoudcExportError, writing nothing, when the
// plan has problems or when a file of the same month exists already and overwrite is false (a
// resubmission must raise the data version); throws it as well when a file cannot be written (each
// file is written whole or not at all). With overwrite, a file of the same month under another
// first day is removed once its replacement is written, so that a month never has two files.
std::vector<std::string> WriteWoudcExport(const WoudcExportPlan& plan, bool overwrite);

// The existing files the planned ones would replace (SameMonth of every planned file).
std::vector<std::string> ExistingWoudcFiles(const WoudcExportPlan& plan);

}  // namespace quorvane
