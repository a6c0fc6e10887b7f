// SPDX-License-Identifier: GPL-3.0-or-later
// Processes every real B-file as the Process command does, with the constants the file carries,
// and compares the recomputed observations with the instrument's own summary lines: direct-sun and
// zenith-sky ozone, the direct-sun single ratios R1..R4 and the lamp ratios R5 and R6. The days on which the operators loaded new
// constants (several carried sets) must agree as well as the others: each block is evaluated with
// the set the instrument measured it with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

struct Agreement {
    std::string Name;
    double Tolerance = 0;
    std::vector<double> Differences;  // recomputed minus as read

    void Add(double recomputed, double read) { Differences.push_back(recomputed - read); }
    int Count() const { return static_cast<int>(Differences.size()); }
    double FractionWithin() const {
        if (Differences.empty()) return 0;
        const auto within = std::count_if(Differences.begin(), Differences.end(),
                                          [this](double d) { return std::fabs(d) <= Tolerance + 1e-9; });
        return static_cast<double>(within) / Count();
    }
    double Median() const {
        if (Differences.empty()) return 0;
        std::vector<double> sorted = Differences;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t half = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
    }
    double LargestDifference() const {
        double largest = 0;
        for (double d : Differences) largest = std::max(largest, std::fabs(d));
        return largest;
    }
    void Print() const {
        std::printf("%-20s count %5d  within %.2f: %6.2f %%  median difference %+.3f  largest %.3f\n", Name.c_str(),
                    Count(), Tolerance, 100 * FractionWithin(), Median(), LargestDifference());
    }
};

std::vector<fs::path> CorpusFiles(const fs::path& corpus) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name[0] == 'B' || name[0] == 'b')) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

constexpr double kHighestMu = 3.5;
constexpr double kHighestOzoneStd = 2.5;

// Reads and evaluates; writes nothing.
class EvaluationOnly : public ProcessingSteps {
public:
    void WriteResultFiles(BFileContent&, RunContext&) override {}
};

// The recomputed direct-sun ozone of the well measured blocks against the instrument's.
// The block means of the single ratios R1..R4 of the direct-sun blocks.
void AddRatios(const BFileContent& content, std::array<Agreement, 4>& ratios) {
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        if (block.Read.Mu > kHighestMu || block.Read.OzoneStd > kHighestOzoneStd) continue;
        for (std::size_t r = 0; r < ratios.size(); ++r) ratios[r].Add(block.Computed.Ratios[r], block.Read.Ratios[r]);
    }
}

void AddDirectSun(const BFileContent& content, Agreement& ds) {
    for (int b = 1; b <= content.DsCount(); ++b) {
        const ScanMeasurement& block = content.DsBlocks[b];
        if (block.Read.Mu > kHighestMu || block.Read.OzoneStd > kHighestOzoneStd) continue;
        ds.Add(block.Computed.Ozone, block.Read.Ozone);
        if (std::fabs(block.Computed.Ozone - block.Read.Ozone) > ds.Tolerance)
            std::printf("ds outside: %s %s ozone %.2f read %.2f mu %.3f std %.2f\n", content.FileName.c_str(),
                        block.Read.FirstText.CStr(), block.Computed.Ozone, block.Read.Ozone, block.Read.Mu,
                        block.Read.OzoneStd);
    }
}

TEST(EvaluationCorpusTest, RecomputedOzoneAndLampRatiosAgreeWithTheInstrumentsSummaries) {
    const fs::path corpus = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;

    Options options;
    options.Recalculate = true;
    SilentUserInterface ui;
    RunContext run(options, ui);
    const testing_support::TemporaryDirectory temporary{"quorvane-corpus"};
    ProcessedFiles files;
    const ErrorLog log(temporary.Path("bfilelog.txt"));
    EvaluationOnly steps;
    ProcessingDriver driver(run, files, log, steps);

    Agreement ds{"ds O3", 0.3, {}};
    Agreement severalSets{"ds O3 (several sets)", 0.3, {}};
    Agreement zs{"zs O3", 0.3, {}};
    Agreement r5{"sl R5", 1.0, {}};
    Agreement r6{"sl R6", 1.0, {}};
    Agreement day{"day O3", 0.3, {}};
    std::array<Agreement, 4> ratios{Agreement{"ds R1", 1.0, {}}, Agreement{"ds R2", 1.0, {}},
                                    Agreement{"ds R3", 1.0, {}}, Agreement{"ds R4", 1.0, {}}};
    int daysWithSeveralSets = 0;
    for (const fs::path& file : CorpusFiles(corpus)) {
        files.ClearGraph();
        ASSERT_EQ(driver.ProcessFiles({file.string()}).Processed, 1) << file;
        const BFileContent& content = *files.List.At(1);
        const DayStatistics& statistics = content.DayStatistics;
        if (content.AcceptedDs > 0) day.Add(statistics.DsOzoneMean, statistics.DsReadOzoneMean);
        AddDirectSun(content, ds);
        AddRatios(content, ratios);
        if (content.CarriedSetCount() > 1 && content.DsCount() > 0) {
            ++daysWithSeveralSets;
            AddDirectSun(content, severalSets);
        }
        for (int b = 1; b <= content.ZsCount(); ++b) {
            const ScanMeasurement& block = content.ZsBlocks[b];
            if (block.Read.Mu > kHighestMu || block.Read.OzoneStd > kHighestOzoneStd) continue;
            zs.Add(block.Computed.Ozone, block.Read.Ozone);
        }
        for (int b = 1; b <= content.SlCount(); ++b) {
            const ScanMeasurement& block = content.SlBlocks[b];
            r5.Add(block.Computed.MS8, block.Read.MS8);
            r6.Add(block.Computed.MS9, block.Read.MS9);
        }
    }
    for (const Agreement* a : {&ds, &severalSets, &zs, &r5, &r6, &day, &ratios[0], &ratios[1], &ratios[2], &ratios[3]})
        a->Print();
    ASSERT_GT(ds.Count(), 100);
    EXPECT_GE(ds.FractionWithin(), 0.99);
    EXPECT_LE(std::fabs(ds.Median()), 0.1);
    // B17219.186 and day 178 of #033, #117, #151 and #186.
    EXPECT_EQ(daysWithSeveralSets, 5);
    ASSERT_GT(severalSets.Count(), 100);
    EXPECT_GE(severalSets.FractionWithin(), 0.99);
    EXPECT_LE(std::fabs(severalSets.Median()), 0.1);
    ASSERT_GT(day.Count(), 10);
    EXPECT_GE(day.FractionWithin(), 0.99);
    // The block means of the single ratios follow each slit's corrections one by one: a Rayleigh
    // correction with the ozone air mass in place of the Rayleigh one leaves the ozone (whose
    // weights cancel the Rayleigh term) within its tolerance, but not these.
    for (const Agreement& ratio : ratios) EXPECT_GE(ratio.FractionWithin(), 0.99) << ratio.Name;
}

}  // namespace
}  // namespace quorvane
