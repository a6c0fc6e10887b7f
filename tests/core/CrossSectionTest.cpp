// SPDX-License-Identifier: GPL-3.0-or-later
// Cross-section tables, slit averaging, slit coefficients, new weightings and the Earth-Sun term.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "TestSupport.h"
#include "charts/CrossSectionNote.h"
#include "charts/GraphPageModel.h"
#include "common/InputStream.h"
#include "common/InstallLayout.h"
#include "constants/CompanionFileReaders.h"
#include "constants/CrossSectionStore.h"
#include "constants/CrossSectionTable.h"
#include "constants/InstrumentConstants.h"
#include "constants/SlitAveraging.h"
#include "constants/SlitCoefficients.h"
#include "evaluation/EarthSunTerm.h"
#include "options/Options.h"
#include "run/RunContext.h"

namespace quorvane {
namespace {

constexpr double kToAbsorption = kLoschmidt / std::numbers::ln10;

CrossSectionTable TableOf(std::vector<double> x, std::vector<double> y) { return {std::move(x), std::move(y)}; }

// A table on a 0.5 angstrom grid from `from` to `to` with cross section f(x).
template <typename F>
CrossSectionTable GridTable(double from, double to, F f) {
    std::vector<double> x, y;
    for (double w = from; w <= to + 1e-9; w += 0.5) {
        x.push_back(w);
        y.push_back(f(w));
    }
    return TableOf(x, y);
}

TEST(CrossSectionTableTest, ParsesCommentsAndRowsAndRejectsBadTables) {
    CrossSectionTable table;
    std::string problem;
    ASSERT_TRUE(table.Parse("# header\n#columns\n3000.0 1.5e-19\r\n3000.5\t1.4e-19\n\n3001 1.3e-19\n", problem));
    ASSERT_EQ(table.Size(), 3u);
    EXPECT_DOUBLE_EQ(table.WavelengthAt(2), 3001.0);
    EXPECT_DOUBLE_EQ(table.CrossSectionAt(1), 1.4e-19);

    const std::pair<const char*, const char*> bad[] = {
        {"3000 1e-19\n2999 1e-19\n", "row 2: wavelengths do not ascend"},
        {"3000 1e-19\n3001\n", "row 2: a wavelength and a cross section are needed, not \"3001\""},
        {"# a\n3000 x\n", "row 2: \"x\" is not a number"},
        {"3000,5 1e-19\n", "row 1: \"3000,5\" is not a number"},
        {"# only comments\n", "no rows"},
        {"3000 1e-19 7\n", "row 1: a wavelength and a cross section are needed, not \"3000 1e-19 7\""}};
    for (const auto& [text, reason] : bad) {
        CrossSectionTable kept = TableOf({1, 2}, {3, 4});
        EXPECT_FALSE(kept.Parse(text, problem)) << text;
        EXPECT_EQ(problem, reason);
        EXPECT_EQ(kept.Size(), 2u) << "a rejected text leaves the table as it was";
    }
}

TEST(SlitAverageTest, WeightsRowsByTheTrapezoidalSlit) {
    // Rows at c - h (weight 0), c - 0.5h (0.5), c (0.87), c + 0.5h (0.5), c + h (past the window).
    const double c = 3000, h = 4;
    const auto table = TableOf({2995, 2996, 2998, 3000, 3002, 3004, 3010}, {99, 0, 1, 2, 3, 100, 100});
    const double expected = (0.5 * 1 + 0.87 * 2 + 0.5 * 3) / (0.5 + 0.87 + 0.5);
    ASSERT_TRUE(SlitAverage(table, c, h).has_value());
    EXPECT_NEAR(*SlitAverage(table, c, h), expected * kToAbsorption, 1e-9 * kToAbsorption);
}

TEST(SlitAverageTest, WorksOnUnevenGridsAndAtTheTableEdges) {
    // A constant cross section averages to itself on any grid.
    const auto uneven = TableOf({2990, 2996.3, 2997, 2999.9, 3000.05, 3003.7, 3020}, {2e-19, 2e-19, 2e-19, 2e-19,
                                                                                       2e-19, 2e-19, 2e-19});
    EXPECT_NEAR(*SlitAverage(uneven, 3000, 5), 2e-19 * kToAbsorption, 1e-12);

    // A window running past the end of the table gives the mean of the rows inside it.
    const auto shortTable = TableOf({2998, 3000}, {1e-19, 3e-19});
    const double w1 = 0.6, w2 = 0.87;  // (2998 - 2995)/5 on the rising edge; 3000 on the flat top
    EXPECT_NEAR(*SlitAverage(shortTable, 3000, 5), (w1 * 1e-19 + w2 * 3e-19) / (w1 + w2) * kToAbsorption, 1e-12);

    // A window outside the table, or without width, gives nothing rather than a zero.
    EXPECT_FALSE(SlitAverage(shortTable, 3100, 5).has_value());
    EXPECT_FALSE(SlitAverage(shortTable, 3000, 0).has_value());
}

TEST(SlitAverageTest, ConsecutiveSlitsDoNotShareSums) {
    // The first slit runs past the end of the table; the second, alone, must give the same value as
    // after the first.
    const auto table = GridTable(2990, 3010, [](double x) { return (x - 2980) * 1e-20; });
    const double alone = *SlitAverage(table, 2995, 3);
    ASSERT_TRUE(SlitAverage(table, 3009, 5).has_value());
    EXPECT_DOUBLE_EQ(*SlitAverage(table, 2995, 3), alone);
    // A linear cross section under a symmetric slit averages to its centre value.
    EXPECT_NEAR(alone, 15e-20 * kToAbsorption, 1e-9);
}

struct SlitTables {
    CrossSectionTable ozone = GridTable(2900, 3300, [](double x) { return 1e-19 * std::exp(-(x - 3000) / 50); });
    CrossSectionTable so2 = GridTable(2900, 3300, [](double x) { return 1e-19 * std::exp(-(x - 3000) / 80); });
    // sigma(T) = ozone x (1 + 0.001 (T - 228) + 1e-5 (T - 228)^2)
    CrossSectionTable AtTemperature(double t) const {
        const double factor = 1 + 0.001 * (t - 228) + 1e-5 * (t - 228) * (t - 228);
        return GridTable(2900, 3300, [factor](double x) { return factor * 1e-19 * std::exp(-(x - 3000) / 50); });
    }
    CrossSectionTable t218 = AtTemperature(218), t228 = AtTemperature(228), t243 = AtTemperature(243);
    CrossSectionTables All() const { return {&ozone, &so2, {&t218, &t228, &t243}}; }
};

InstrumentConstants RecordWithSlits() {
    InstrumentConstants record;
    const double wavelengths[] = {3063, 3100, 3135, 3168, 3200};
    for (int i = 2; i <= 6; ++i) {
        record.Wavelength[i] = wavelengths[i - 2];
        record.HalfWidth[i] = 5.5;
    }
    record.O3AbsEff = 0.341;
    record.SO2AbsEff = 2.35;
    record.O3SO2AbsEff = 1.1495;
    return record;
}

TEST(SlitCoefficientsTest, FillsCoefficientsAndAbsorptionConstants) {
    const SlitTables tables;
    auto record = RecordWithSlits();
    const auto result = ComputeSlitCoefficients(record, tables.All(), true, false);
    EXPECT_TRUE(result.Ozone && result.SO2 && result.Temperature);
    double a1 = 0, a3 = 0;
    for (int i = 2; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(record.O3XSec[i], *SlitAverage(tables.ozone, record.Wavelength[i], 5.5));
        EXPECT_DOUBLE_EQ(record.SO2XSec[i], *SlitAverage(tables.so2, record.Wavelength[i], 5.5));
        a1 -= record.O3XSec[i] * record.O3Weight[i];
        a3 -= record.O3XSec[i] * record.SO2Weight[i];
        // The quadratic in T reproduces the three tables and the coefficient at 228 K.
        const auto alpha = [&](double t) {
            return record.XSecTempCoef[0][i] + record.XSecTempCoef[1][i] * t + record.XSecTempCoef[2][i] * t * t;
        };
        EXPECT_NEAR(alpha(228), record.O3XSec[i], 1e-9 * record.O3XSec[i]);
        EXPECT_NEAR(alpha(243), *SlitAverage(tables.t243, record.Wavelength[i], 5.5), 1e-9 * record.O3XSec[i]);
        EXPECT_NEAR(record.XSecTempCoef[2][i], 1e-5 * record.O3XSec[i], 1e-9 * record.O3XSec[i]);
    }
    EXPECT_DOUBLE_EQ(record.O3AbsEff, a1);
    EXPECT_DOUBLE_EQ(record.O3SO2AbsEff, a3);
}

TEST(SlitCoefficientsTest, MissingTablesComputeNothingFromThem) {
    const SlitTables tables;
    auto record = RecordWithSlits();
    record.O3XSec.fill(7);
    CrossSectionTables onlySo2{nullptr, &tables.so2, {&tables.t218, nullptr, &tables.t243}};
    const auto result = ComputeSlitCoefficients(record, onlySo2, true, false);
    EXPECT_FALSE(result.Ozone);
    EXPECT_FALSE(result.Temperature);
    EXPECT_TRUE(result.SO2);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ(record.O3XSec[i], 0) << "0 marks a coefficient that is not available";
        EXPECT_EQ(record.XSecTempCoef[1][i], 0);
    }
    EXPECT_EQ(record.O3AbsEff, 0.341) << "the constant in force stays without its table";
    EXPECT_EQ(record.O3SO2AbsEff, 1.1495);
    EXPECT_NE(record.SO2AbsEff, 2.35);

    // A slit outside the table makes the whole set unavailable.
    record.Wavelength[6] = 4000;
    EXPECT_FALSE(ComputeSlitCoefficients(record, tables.All(), false, false).Ozone);
    EXPECT_EQ(record.O3XSec[2], 0);
}

TEST(NewWeightsTest, OzoneWeightsCancelSO2AndSumToZero) {
    const SlitTables tables;
    auto record = RecordWithSlits();
    ComputeSlitCoefficients(record, tables.All(), false, true);
    ASSERT_TRUE(ComputeNewWeights(record));
    const auto& w = record.NewO3Weight;
    const auto& u = record.NewSO2Weight;
    EXPECT_EQ(w[2], 0);
    EXPECT_EQ(w[3], -1);
    EXPECT_NEAR(w[2] + w[3] + w[4] + w[5] + w[6], 0, 1e-12);
    EXPECT_NEAR(u[2] + u[3] + u[4] + u[5] + u[6], 0, 1e-12);
    for (const double weight : {w[4], w[5], u[6]}) {
        EXPECT_NEAR(weight * 100, std::round(weight * 100), 1e-9) << "free weights are cut to two decimals";
    }
    // Before the cut the ozone weights cancel SO2; after it the residue is small.
    double so2Response = 0;
    for (int i = 2; i <= 6; ++i) so2Response += w[i] * record.SO2XSec[i];
    EXPECT_LT(std::abs(so2Response), 0.02 * record.SO2XSec[2]);

    // Without wavelengths or SO2 coefficients the weights stay as they are.
    auto without = RecordWithSlits();
    without.SO2XSec.fill(0);
    const auto before = without.NewO3Weight;
    EXPECT_FALSE(ComputeNewWeights(without));
    EXPECT_EQ(without.NewO3Weight, before);
}

TEST(EarthSunTermTest, FollowsTheEarthSunDistance) {
    // Near perihelion (early January) the Sun is closer: a negative term of about -300.
    EXPECT_NEAR(EarthSunTerm(3), -299.43, 0.01);
    // Near aphelion (early July) a positive one of about +295.
    EXPECT_NEAR(EarthSunTerm(185), 294.80, 0.01);
}

TEST(CrossSectionStoreTest, ReportsAMissingTableOncePerRunWithDirectoryAndName) {
    struct RecordingUi : SilentUserInterface {
        std::vector<std::string> messages;
        void ShowMessage(const std::string&, const std::string& text, MessageIcon) override { messages.push_back(text); }
    } ui;
    const testing_support::TemporaryDirectory directory("quorvane-xsec-store-test");
    ASSERT_FALSE(directory.Path().empty()) << "no temporary directory";
    const auto dir = directory.Path();
    std::ofstream(dir / "so2_brewer_295K.txt") << "# SO2\n3000 1e-19\n3300 1e-20\n";

    Options opt;
    opt.CalculateAerosol = true;
    opt.CrossSectionDir = dir.string();
    RunContext run(opt, ui);
    run.WarningsEnabled = true;
    auto tables = CrossSectionTablesForRun(run);
    EXPECT_NE(tables.SO2, nullptr);
    EXPECT_EQ(tables.Ozone, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u) << "aerosol needs the ozone and SO2 tables, not the temperature ones";
    EXPECT_NE(ui.messages[0].find("o3_bass_paur_228K.txt"), std::string::npos);
    EXPECT_NE(ui.messages[0].find(dir.string()), std::string::npos);

    tables = CrossSectionTablesForRun(run);
    EXPECT_EQ(ui.messages.size(), 1u) << "said once per run";
    EXPECT_EQ(tables.SO2, CrossSectionTablesForRun(run).SO2) << "a table is read once";

    CrossSectionsOf(run).ForgetReported();  // the next run
    CrossSectionTablesForRun(run);
    EXPECT_EQ(ui.messages.size(), 2u) << "said again in the next run";
}

// The graph page's note for AOD and O3T names the tables the run did not have, where they were
// looked for and the option that sets their directory; nothing for the other quantities, or when
// the tables were there.
TEST(CrossSectionNoteTest, NamesTheMissingTablesTheChosenQuantityNeeds) {
    const testing_support::TemporaryDirectory directory("quorvane-xsec-note-test");
    ASSERT_FALSE(directory.Path().empty()) << "no temporary directory";
    const auto dir = directory.Path();
    const char* table = "# a table\n3000 1e-19\n3300 1e-20\n";
    for (const char* name : {"so2_brewer_295K.txt", "o3_bdm_218K.txt", "o3_bdm_228K.txt"})
        std::ofstream(dir / name) << table;

    Options opt;
    opt.CalculateAerosol = true;
    opt.CalculateTemperature = true;
    opt.CrossSectionDir = dir.string();
    SilentUserInterface ui;
    RunContext run(opt, ui);
    auto store = std::shared_ptr<CrossSectionStore>(&CrossSectionsOf(run), [](CrossSectionStore*) {});
    EXPECT_EQ(CrossSectionNote(ToPlotChoice::AOD, *store), "") << "nothing looked for yet";
    CrossSectionTablesForRun(run);

    const struct {
        ToPlotChoice choice;
        const char* missing;  // empty: no note
    } cases[] = {
        {ToPlotChoice::AOD, "the cross-section table o3_bass_paur_228K.txt was not found"},
        {ToPlotChoice::O3T, "the cross-section table o3_bdm_243K.txt was not found"},
        {ToPlotChoice::SO2, ""},
        {ToPlotChoice::Nothing, ""},
        {ToPlotChoice::SL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToPlotText(c.choice));
        const std::string note = CrossSectionNote(c.choice, *store);
        if (c.missing[0] == '\0') {
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_NE(note.find(c.missing), std::string::npos) << note;
        EXPECT_NE(note.find(" in " + dir.string() + ". "), std::string::npos) << note;
        EXPECT_NE(note.find("CrossSectionDir"), std::string::npos) << note;
        EXPECT_EQ(note.find("so2_brewer"), std::string::npos) << note;  // it was there
    }

    // Two tables missing; the model shows the note for the choice.
    std::filesystem::remove(dir / "so2_brewer_295K.txt");
    CrossSectionTablesForRun(run);
    EXPECT_NE(CrossSectionNote(ToPlotChoice::O3T, *store)
                  .find("tables so2_brewer_295K.txt and o3_bdm_243K.txt were not found"),
              std::string::npos);
    GraphPageModel model;
    model.CrossSections = store;
    model.Choices.ToPlot = ToPlotChoice::AOD;
    EXPECT_EQ(model.Note(), CrossSectionNote(ToPlotChoice::AOD, *store));
    model.Choices.ToPlot = ToPlotChoice::SO2;
    EXPECT_EQ(model.Note(), "");

    // Once the tables are there, the next look-up takes the note away.
    for (const char* name : {"so2_brewer_295K.txt", "o3_bdm_243K.txt", "o3_bass_paur_228K.txt"})
        std::ofstream(dir / name) << table;
    CrossSectionTablesForRun(run);
    EXPECT_EQ(CrossSectionNote(ToPlotChoice::O3T, *store), "");
    EXPECT_EQ(CrossSectionNote(ToPlotChoice::AOD, *store), "");
}

TEST(CrossSectionStoreTest, DefaultDirectoriesFollowXdgThenTheInstallation) {
    EXPECT_EQ(CrossSectionDirectories("/my/xsec"), std::vector<std::string>{"/my/xsec"});
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    const auto dirs = CrossSectionDirectories("");
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0], "/data/home/quorvane/xsec");
    EXPECT_EQ(dirs[1], InstalledDataDirectory() + "/xsec");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

// The published Bass and Paur table at the slits of instrument 185 gives the absorption constants of
// its ICF.
TEST(CrossSectionCorpusTest, BassPaurAbsorptionConstantsMatchTheIcfOf185) {
    const std::string shared = QUORVANE_SHARED_DIR;
    const std::string constants = shared + "/corpus/constants/eubrew-configs/185/";
    const std::string xsec = shared + "/xsec/";
    if (!std::filesystem::exists(constants + "ICF04518.185") || !std::filesystem::exists(xsec)) {
        GTEST_SKIP() << "shared corpus not available";
    }
    InstrumentConstants record;
    ResetConstants(record);
    ASSERT_NO_THROW(ReadIcfFile(record, constants + "ICF04518.185"));
    InputStream dcf, dwl;
    ASSERT_TRUE(dcf.Open(constants + "dcf17818.185"));
    ASSERT_TRUE(ReadDispersion(record, dcf));
    ASSERT_TRUE(dwl.Open(constants + "dcf17818.185.dwl"));
    ASSERT_TRUE(ReadSlitWidths(record, dwl));
    EXPECT_NEAR(record.Wavelength[2], 3063.0, 0.5);
    EXPECT_NEAR(record.HalfWidth[2], 5.48, 0.01);

    CrossSectionTable ozone, so2;
    std::string problem;
    ASSERT_TRUE(ozone.Load(xsec + "o3_bass_paur_228K.txt", problem)) << problem;
    ASSERT_TRUE(so2.Load(xsec + "so2_brewer_295K.txt", problem)) << problem;
    ComputeSlitCoefficients(record, {&ozone, &so2, {}}, true, false);
    EXPECT_NEAR(record.O3AbsEff, 0.341, 0.01 * 0.341);
    EXPECT_NEAR(record.O3SO2AbsEff, 1.1495, 0.01 * 1.1495);
    RecordProperty("O3AbsEff", std::to_string(record.O3AbsEff));
    RecordProperty("O3SO2AbsEff", std::to_string(record.O3SO2AbsEff));

    ASSERT_TRUE(ComputeNewWeights(record));
    const auto& w = record.NewO3Weight;
    EXPECT_NEAR(w[2] + w[3] + w[4] + w[5] + w[6], 0, 1e-12);
}

}  // namespace
}  // namespace quorvane
