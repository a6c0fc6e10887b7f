// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/CrossSectionStore.h"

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
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    return HomeDirectory() + "/.local/share";
}

std::string JoinDirectories(const std::vector<std::string>& directories) {
    std::string text;
    for (const auto& directory : directories) {
        if (!text.empty()) text += " or ";
        text += directory;
    }
    return text;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Whether the options need the table of this kind.
bool Needed(const Options& opt, CrossSectionKind kind) {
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
    return false;
}

const CrossSectionTable* FindForRun(RunContext& run, CrossSectionKind kind,
                                    const std::vector<std::string>& directories) {
    auto& store = CrossSectionsOf(run);
    std::string problem;
    const CrossSectionTable* table = store.Find(kind, directories, problem);
    if (table == nullptr && Needed(run.Opt, kind) && run.WarningsEnabled && store.FirstReport(problem)) {
        run.Ui.ShowMessage(
            "Warning!",
            problem +
                ". Aerosol, ozone temperature and new weightings that need it are not calculated (they "
                "show as -999). Set the option CrossSectionDir (quorvane-cli --set CrossSectionDir=DIR) "
                "to the directory that holds the tables.",
            MessageIcon::Warning);
    }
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
    return "";
}

std::vector<std::string> CrossSectionDirectories(const std::string& configuredDir) {
    if (!configuredDir.empty()) return {configuredDir};
    return {UserDataDirectory() + "/quorvane/xsec", InstalledDataDirectory() + "/xsec"};
}

const CrossSectionTable* CrossSectionStore::Find(CrossSectionKind kind, const std::vector<std::string>& directories,
                                                 std::string& problem) {
    const std::string name = CrossSectionFileName(kind);
    for (const auto& directory : directories) {
        const std::string path = directory + "/" + name;
        if (!FileExists(path)) continue;
        if (auto found = tables_.find(path); found != tables_.end()) return found->second.get();
        auto table = std::make_unique<CrossSectionTable>();
        std::string readProblem;
        if (!table->Load(path, readProblem)) {
            problem = "Can't read the cross-section file " + readProblem;
            return nullptr;
        }
        return tables_.emplace(path, std::move(table)).first->second.get();
    }
    problem = "Can't find the cross-section file " + name + " in " + JoinDirectories(directories);
    return nullptr;
}

CrossSectionStore& CrossSectionsOf(RunContext& run) {
    if (!run.CrossSections) run.CrossSections = std::make_shared<CrossSectionStore>();
    return *run.CrossSections;
}

CrossSectionTables CrossSectionTablesForRun(RunContext& run) {
    const auto directories = CrossSectionDirectories(run.Opt.CrossSectionDir);
    CrossSectionTables tables;
    tables.Ozone = FindForRun(run, run.Opt.BassNPaur ? CrossSectionKind::OzoneBassPaur : CrossSectionKind::OzoneBrion,
                              directories);
    tables.SO2 = FindForRun(run, CrossSectionKind::SO2, directories);
    tables.OzoneAtTemperature = {FindForRun(run, CrossSectionKind::Ozone218K, directories),
                                 FindForRun(run, CrossSectionKind::Ozone228K, directories),
                                 FindForRun(run, CrossSectionKind::Ozone243K, directories)};
    return tables;
}

}  // namespace quorvane
