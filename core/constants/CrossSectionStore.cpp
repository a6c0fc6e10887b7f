// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CrossSectionStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/InstallLayout.h"
#include "constants/SlitCoefficients.h"
#include "options/Options.h"
#include "options/SettingsPaths.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

std::string UserDataDirectory() {
    // Only an absolute XDG_DATA_HOME is used; if it is unset, empty or relative (such as "data"),
    // the path falls back to ~/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    return HomeDirectory() + "/.local/share";
}

std::string JoinDirectories(const std::vector<std::string>& directories) {
    // {"/a", "/b"} gives "/a or /b", and an empty list gives "".
    std::string text;
    for (const auto& directory : directories) {
        if (!text.empty()) text += " or ";
        text += directory;
    }
    return text;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload turns failures into false instead of throwing; a directory of that
    // name also gives false.
    return std::filesystem::is_regular_file(path, error);
}

// Whether the options need the table of this kind.
bool Needed(const Options& opt, CrossSectionKind kind) {
    // For example, with only CalculateTemperature set, the two 228K ozone tables are not needed
    // but SO2 and the three temperature tables are.
    const bool ozone = opt.CalculateAerosol || opt.UseNewWeightings;
    switch (kind) {
        case CrossSectionKind::OzoneBassPaur:
        case CrossSectionKind::OzoneBrion:
            return ozone;
        case CrossSectionKind::SO2:
            return ozone || opt.CalculateTemperature;
        case CrossSectionKind::Ozone218K:
        case CrossSectionKind::Ozone228K:
        case CrossSectionKind::Ozone243K:
            return opt.CalculateTemperature;
    }
    // This is reached only for a value outside the listed kinds.
    return false;
}

// What a missing table means and where to set the directory of the tables.
constexpr const char* kWithoutTable =
    ". Aerosol, ozone temperature and new weightings that need it are not calculated (they show as "
    "-999). Set the option CrossSectionDir (CrossSectionDir=DIR in the [Options] section of the "
    "settings file, or --set CrossSectionDir=DIR) to the directory that holds the tables.";

bool AnyHolds(const std::vector<std::string>& directories, const std::string& name) {
    return std::any_of(directories.begin(), directories.end(),
                       [&](const std::string& directory) { return FileExists(directory + "/" + name); });
}

void ReportProblem(RunContext& run, CrossSectionKind kind, const std::vector<std::string>& directories,
                   const std::string& problem) {
    const std::string name = CrossSectionFileName(kind);
    // If the file exists, the look-up failed in Load, so Load's problem is shown; otherwise the
    // message lists the directories searched.
    if (AnyHolds(directories, name)) {
        run.Ui.Report(RunMessage{Severity::Warning, "cross-section table unreadable", name, problem + kWithoutTable});
    } else {
        run.Ui.Report(RunMessage{Severity::Warning, kCrossSectionNotFoundText, name,
                                 "looked for in " + JoinDirectories(directories) + kWithoutTable});
    }
}

const CrossSectionTable* FindForRun(RunContext& run, CrossSectionKind kind,
                                    const std::vector<std::string>& directories) {
    auto& store = CrossSectionsOf(run);
    std::string problem;
    // Find runs for every kind, needed or not, so NotAvailable reflects each look-up; only the
    // reporting below is filtered.
    const CrossSectionTable* table = store.Find(kind, directories, problem);
    // FirstReport comes last in the chain, so a problem is marked as told only when it is actually
    // reported; a run with warnings off leaves it to be told later.
    if (table == nullptr && Needed(run.Opt, kind) && run.WarningsEnabled && store.FirstReport(problem))
        ReportProblem(run, kind, directories, problem);
    return table;
}

}  // namespace

const char* CrossSectionFileName(CrossSectionKind kind) {
    switch (kind) {
        case CrossSectionKind::OzoneBassPaur: return "o3_bass_paur_228K.txt";
        case CrossSectionKind::OzoneBrion: return "o3_brion_228K.txt";
        case CrossSectionKind::Ozone218K: return "o3_bdm_218K.txt";
        case CrossSectionKind::Ozone228K: return "o3_bdm_228K.txt";
        case CrossSectionKind::Ozone243K: return "o3_bdm_243K.txt";
        case CrossSectionKind::SO2: return "so2_brewer_295K.txt";
    }
    // This is reached only for values outside the enum.
    return "";
}

std::vector<std::string> CrossSectionDirectories(const std::string& configuredDir) {
    // A configured directory replaces both defaults; it is not searched in addition to them.
    if (!configuredDir.empty()) return {configuredDir};
    return {UserDataDirectory() + "/quorvane/xsec", InstalledDataDirectory() + "/xsec"};
}

std::vector<std::string> CrossSectionStore::NotAvailable(const std::vector<CrossSectionKind>& kinds) const {
    std::vector<std::string> names;
    for (const CrossSectionKind kind : kinds)
        if (notAvailable_.count(kind) > 0) names.emplace_back(CrossSectionFileName(kind));
    return names;
}

const CrossSectionTable* CrossSectionStore::Find(CrossSectionKind kind, const std::vector<std::string>& directories,
                                                 std::string& problem) {
    // Each Find overwrites searched_, so it holds the directories of the most recent kind.
    searched_ = JoinDirectories(directories);
    const CrossSectionTable* table = Look(kind, directories, problem);
    // A later successful look-up removes the kind again, so the set tracks the latest result for
    // each kind.
    if (table == nullptr) notAvailable_.insert(kind);
    else notAvailable_.erase(kind);
    return table;
}

const CrossSectionTable* CrossSectionStore::Look(CrossSectionKind kind, const std::vector<std::string>& directories,
                                                 std::string& problem) {
    const std::string name = CrossSectionFileName(kind);
    for (const auto& directory : directories) {
        const std::string path = directory + "/" + name;
        // A later directory is reached only when the file is absent from every earlier one.
        if (!FileExists(path)) continue;
        // Tables are cached by full path, so a file is parsed once per store; the same name in two
        // directories gives two entries.
        if (auto found = tables_.find(path); found != tables_.end()) return found->second.get();
        auto table = std::make_unique<CrossSectionTable>();
        std::string readProblem;
        // A file that exists but does not load ends the search at once: later directories are not
        // tried, and nothing is cached, so the next Find reads the file again.
        if (!table->Load(path, readProblem)) {
            problem = "Can't read the cross-section file " + readProblem;
            return nullptr;
        }
        // Each table sits in its own unique_ptr, so the returned pointer stays valid as more
        // tables are added, for as long as the store lives.
        return tables_.emplace(path, std::move(table)).first->second.get();
    }
    // problem is written only on the failing paths; a found table leaves it as it was.
    problem = "Can't find the cross-section file " + name + " in " + JoinDirectories(directories);
    return nullptr;
}

CrossSectionStore& CrossSectionsOf(RunContext& run) {
    // The store is created on the first call for a RunContext, and later calls return that same
    // store.
    if (!run.CrossSections) run.CrossSections = std::make_shared<CrossSectionStore>();
    return *run.CrossSections;
}

CrossSectionTables CrossSectionTablesForRun(RunContext& run) {
    const auto directories = CrossSectionDirectories(run.Opt.CrossSectionDir);
    CrossSectionTables tables;
    // Only one of the two 228K ozone kinds is looked up, chosen by BassNPaur; the other kind's
    // entry in notAvailable_ stays as an earlier call left it.
    tables.Ozone = FindForRun(run, run.Opt.BassNPaur ? CrossSectionKind::OzoneBassPaur : CrossSectionKind::OzoneBrion,
                              directories);
    tables.SO2 = FindForRun(run, CrossSectionKind::SO2, directories);
    // The order is fixed: 218K, 228K, 243K.
    tables.OzoneAtTemperature = {FindForRun(run, CrossSectionKind::Ozone218K, directories),
                                 FindForRun(run, CrossSectionKind::Ozone228K, directories),
                                 FindForRun(run, CrossSectionKind::Ozone243K, directories)};
    return tables;
}

}  // namespace quorvane
