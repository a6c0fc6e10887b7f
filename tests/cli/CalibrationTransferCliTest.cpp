// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli process with the calibration transfer: the printed new constants, the saved ICF and
// ETC files, on simulated instruments with known ETC offsets and on the El Arenosillo 2019 campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "app/ProcessingDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvane::cli_testing;

// One direct-sun row of the --blocks file.
struct DsBlock {
    // Taken from the file name's last three characters, e.g. "200".
    std::string Instrument;
    double Minutes = 0;  // since the first day of the year 2019, from the file's day and the block's minutes
    double MuRead = 0;
    double OzoneStdRead = 0;
    double Ozone = 0;
    double UncorrectedOzone = 0;  // before the stray-light correction
};

// The first line of the CSV (its header) is skipped. The instrument is read from the end of the
// file name and the day from name characters 1 to 3; for b17119.200 at minute 349, Minutes = 171 *
// 1440 + 349 = 246589. The result is sorted because TransferPairs walks both lists in step.
std::vector<DsBlock> DsBlocksOf(const std::string& csv, const std::string& instrument) {
    std::vector<DsBlock> blocks;
    const std::vector<std::string> lines = Split(csv, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> c = Split(lines[i], ',');
        // Rows with fewer than 21 columns, or of a type other than ds, are ignored.
        if (c.size() < 21 || c[1] != "ds") continue;
        const std::string name = c[0];
        if (name.substr(name.size() - 3) != instrument) continue;
        DsBlock b;
        b.Instrument = instrument;
        b.Minutes = std::stoi(name.substr(1, 3)) * 1440.0 + std::stod(c[3]);
        b.MuRead = std::stod(c[6]);
        b.OzoneStdRead = std::stod(c[9]);
        b.Ozone = std::stod(c[11]);
        // Without a 22nd column the uncorrected ozone equals the corrected one, so before and
        // after comparisons then coincide.
        b.UncorrectedOzone = c.size() > 21 ? std::stod(c[21]) : b.Ozone;
        blocks.push_back(b);
    }
    std::sort(blocks.begin(), blocks.end(), [](const DsBlock& a, const DsBlock& b) { return a.Minutes < b.Minutes; });
    return blocks;
}

// The blocks a transfer uses: both read ozone standard deviations at most 2.5, closer than the
// tolerance, the instrument's air mass at most maxMu.
std::vector<std::pair<DsBlock, DsBlock>> TransferPairs(std::vector<DsBlock> reference, std::vector<DsBlock> instrument,
                                                      double tolerance, double maxMu) {
    // The lambda is true for blocks with a standard deviation above 2.5, which remove_if deletes;
    // the kept blocks are the ones at 2.5 or below.
    auto good = [](const DsBlock& b) { return b.OzoneStdRead > 2.5; };
    reference.erase(std::remove_if(reference.begin(), reference.end(), good), reference.end());
    instrument.erase(std::remove_if(instrument.begin(), instrument.end(), good), instrument.end());
    std::vector<std::pair<DsBlock, DsBlock>> pairs;
    // Two indices merge the two time-sorted lists, and each block is matched at most once.
    // Reference 100 and instrument 105 with tolerance 10 form a pair; reference 100 and instrument
    // 120 give d = -20, so the earlier reference block is skipped.
    std::size_t r = 0, v = 0;
    while (r < reference.size() && v < instrument.size()) {
        const double d = reference[r].Minutes - instrument[v].Minutes;
        if (std::fabs(d) < tolerance) {
            // The air-mass limit is applied after matching, so a match that is too high is dropped
            // but still uses up both blocks.
            if (instrument[v].MuRead <= maxMu) pairs.emplace_back(reference[r], instrument[v]);
            ++r, ++v;
        } else if (d < 0) {
            ++r;
        } else {
            ++v;
        }
    }
    return pairs;
}

// The first values of the "inst" record of a B-file, by position from 1.
std::vector<std::string> InstValues(const fs::path& bfile) {
    std::string text = ReadFile(bfile);
    const auto start = text.find("inst\r");
    // The record runs from "inst\r" up to the next newline, split at each carriage return.
    std::vector<std::string> values = Split(text.substr(start, text.find('\n', start) - start), '\r');
    return values;  // [0] is "inst"
}

class CalibrationTransferCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary directory";
        // Every test writes into these three subdirectories, and some later check that "constants"
        // stays empty.
        for (const char* sub : {"data", "out", "constants"}) fs::create_directories(dir_ / sub);
    }

    // Standard output; the exit status into status.
    std::string Run(const std::string& arguments, int& status) const {
        // Standard error is thrown away so that PrintedPages parses only standard output.
        const CommandResult result = RunCommand(
            CliCommand("--settings " + Quoted((dir_ / "Quorvane.ini").string()) + " " + arguments + " 2>/dev/null"));
        status = result.status;
        return result.output;
    }
    // Unlike a plain path, this one is already single-quoted for use in a command line.
    std::string Path(const std::string& name) const { return Quoted((dir_ / name).string()); }

    // Declared before dir_, which is initialised from it.
    const TemporaryDirectory temporary_{"quorvane-transfer-cli"};
    const fs::path dir_ = temporary_.Path();
};

TEST_F(CalibrationTransferCliTest, RecoversTheEtcOffsetsOfASimulatedInstrument) {
    int status = -1;
    for (const char* day : {"2019-06-20", "2019-06-21"}) {
        // Instrument 200 is simulated with ETC offsets of 30 and -20, and the transfer is expected
        // to recover them.
        for (const char* instrument : {"100 --seed 3", "200 --seed 5 --etc-offset 30 -20"}) {
            Run(std::string("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --so2 1 ") +
                    "--noise 0.1 --output " + Path("data") + " --date " + day + " --instrument " + instrument,
                status);
            ASSERT_EQ(status, 0) << instrument;
        }
    }
    // 2019-06-20 is day 171, hence b17119; positions 10 and 11 of the inst record hold the O3 and
    // SO2 ETCs the file carries.
    const std::vector<std::string> carried = InstValues(dir_ / "data" / "b17119.200");
    ASSERT_GT(carried.size(), 11u);
    const double carriedO3 = std::stod(carried[10]);
    const double carriedSO2 = std::stod(carried[11]);

    const std::string out = Run("--set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=100 process "
                                "--quiet --output " + Path("out") + " --table " + Path("table.txt") + " --blocks " +
                                    Path("blocks.csv") + " --save-constants " + Path("constants") + " " + Path("data"),
                                status);
    ASSERT_EQ(status, 0) << out;
    auto pages = PrintedPages(out);
    // Only instrument 200 is transferred; the reference 100 gets no page.
    ASSERT_EQ(pages.size(), 1u) << out;
    auto& page = pages["200"];
    EXPECT_NE(out.find("\nInstrument 200: New constants\n"), std::string::npos) << out;
    EXPECT_NEAR(std::stod(page["New O3 ETC"]), carriedO3 + 30, 2) << out;
    EXPECT_NEAR(std::stod(page["New SO2 ETC"]), carriedSO2 - 20, 2) << out;

    const std::string csv = ReadFile(dir_ / "blocks.csv");
    // The pairs are rebuilt from the blocks file with a 10-minute tolerance and air mass at most
    // 3.5, to compare against the printed count and air-mass range.
    const auto pairs = TransferPairs(DsBlocksOf(csv, "100"), DsBlocksOf(csv, "200"), 10, 3.5);
    ASSERT_GT(pairs.size(), 50u);
    // These start values lie outside any real air mass, so the first pair sets both bounds.
    double lowest = 100, highest = 0;
    for (const auto& p : pairs) {
        lowest = std::min(lowest, p.second.MuRead);
        highest = std::max(highest, p.second.MuRead);
    }
    const int points = std::stoi(page["Number of points"]);
    EXPECT_LE(points, static_cast<int>(pairs.size()));
    EXPECT_GE(points, static_cast<int>(pairs.size()) - 3);  // at most a few outliers
    EXPECT_NEAR(std::stod(page["Lowest air mass"]), lowest, 0.001);
    EXPECT_NEAR(std::stod(page["Highest air mass"]), highest, 0.001);

    // The saved files, under the conventional names ICFdddyy.nnn and ETCdddyy.nnn: an ICF with the
    // new ETCs, and the six-line ETC file.
    std::set<std::string> saved;
    for (const auto& entry : fs::directory_iterator(dir_ / "constants")) saved.insert(entry.path().filename().string());
    // The saved names take the last day of data, 2019-06-21, which is day 172 of year 19.
    EXPECT_EQ(saved, (std::set<std::string>{"ETC17219.200", "ICF17219.200"}));
    const std::string icf = ReadFile(dir_ / "constants" / "ICF17219.200");
    const std::vector<std::string> icfLines = Split(icf, '\n');
    ASSERT_GE(icfLines.size(), 11u) << icf;
    // The tenth line of the ICF is compared with the printed new O3 ETC.
    EXPECT_NEAR(std::stod(icfLines[9]), std::stod(page["New O3 ETC"]), 1);
    const std::vector<std::string> etcLines = Split(ReadFile(dir_ / "constants" / "ETC17219.200"), '\n');
    // The ETC file has exactly six lines.
    ASSERT_EQ(etcLines.size(), 6u);
    EXPECT_EQ(etcLines[0], "0");
    // Every row reads (the simulated instrument has no absolute ETCs: "0", as no file).
    for (std::size_t row = 1; row < 6; ++row) EXPECT_EQ(etcLines[row], "0") << row;
}

TEST_F(CalibrationTransferCliTest, TheTransferStaysOffWithoutAReferenceFile) {
    int status = -1;
    Run("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --output " + Path("data") +
            " --date 2019-06-20 --instrument 200",
        status);
    ASSERT_EQ(status, 0);
    const std::string out = Run("--set TransferCalibration=1 --set ReferenceInstrN=100 process --quiet --output " +
                                    Path("out") + " --save-constants " + Path("constants") + " " + Path("data"),
                                status);
    // With no file of instrument 100 present, nothing of the transfer is printed.
    EXPECT_EQ(out.find("Calibration transfer"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_empty(dir_ / "constants"));
    // A --save-constants directory that does not exist is refused with status 2, unlike a missing
    // --output directory, which gets created.
    Run("process --save-constants " + Path("no-such-dir") + " " + Path("data"), status);
    EXPECT_EQ(status, 2);
}

// "Remind me": a run without a file of the reference instrument says so; "Ignore" says nothing.
TEST_F(CalibrationTransferCliTest, RemindNotesARunWithoutReferenceData) {
    int status = -1;
    Run("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --output " + Path("data") +
            " --date 2019-06-20 --instrument 200",
        status);
    ASSERT_EQ(status, 0);
    auto errors = [&](const std::string& choice) {
        const CommandResult result = RunCommand(CliCommand(
            "--settings " + Quoted((dir_ / "Quorvane.ini").string()) + " --set TransferCalibration=1 --set ReferenceInstrN=100 " +
            choice + " process --output " + Path("out") + " " + Path("data") + " 2>&1 >/dev/null"));
        EXPECT_EQ(result.status, 0) << choice;
        return result.output;
    };
    const std::string reminded = errors("--set Remind=1");
    EXPECT_NE(reminded.find(quorvane::kNoReferenceDataText), std::string::npos) << reminded;
    EXPECT_NE(reminded.find("reference instrument 100"), std::string::npos) << reminded;
    const std::string ignored = errors("--set IgnoreIfNoStandardInstrument=1");
    EXPECT_EQ(ignored.find(quorvane::kNoReferenceDataText), std::string::npos) << ignored;
}

// El Arenosillo 2019 with #186 as the reference: every other instrument gets new constants, and
// with them in force (a database calibration) its mean ozone over the transfer's pairs agrees
// with the reference's.
TEST_F(CalibrationTransferCliTest, Arenosillo2019AgreesWithTheReferenceAfterRecalibration) {
    const fs::path campaign = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019";
    // The campaign data is optional; without it the test is skipped instead of failing.
    if (!fs::exists(campaign)) GTEST_SKIP() << "no corpus at " << campaign;
    std::string dirs;
    for (const char* instrument : {"033", "117", "151", "186"}) dirs += " '" + (campaign / instrument).string() + "'";
    int status = -1;
    const std::string out = Run("--set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=186 process "
                                "--quiet --output " + Path("out") + " --table " + Path("table.txt") +
                                    " --save-constants " + Path("constants") + dirs,
                                status);
    ASSERT_EQ(status, 0);
    const auto pages = PrintedPages(out);
    // One page for each instrument other than the reference 186.
    ASSERT_EQ(pages.size(), 3u) << out;
    for (const char* instrument : {"033", "117", "151"}) {
        ASSERT_TRUE(pages.count(instrument)) << out;
        EXPECT_GT(std::stoi(pages.at(instrument).at("Number of points")), 300) << instrument;
        // stoi drops leading zeros, so "033" becomes "33" for the db commands, while file names
        // keep three digits.
        const std::string number = std::to_string(std::stoi(instrument));
        Run("db add-instrument " + number, status);
        ASSERT_EQ(status, 0);
        // The saved ICF name carries day 178 of year 19; the calibration starts earlier, at
        // 2019-06-01, so it covers the whole campaign.
        Run("db add-calibration " + number + " --start '2019-06-01 00:00' --icf " +
                Path(std::string("constants/ICF17819.") + instrument),
            status);
        ASSERT_EQ(status, 0) << instrument;
    }

    // This second run has no transfer, so ozone now comes from the calibrations just added to the
    // database.
    Run("--set Recalculate=1 process --quiet --output " + Path("out") + " --table " + Path("table2.txt") +
            " --blocks " + Path("blocks.csv") + dirs,
        status);
    ASSERT_EQ(status, 0);
    const std::string csv = ReadFile(dir_ / "blocks.csv");
    const std::vector<DsBlock> reference = DsBlocksOf(csv, "186");
    for (const char* instrument : {"033", "117", "151"}) {
        const auto pairs = TransferPairs(reference, DsBlocksOf(csv, instrument), 10, 3.5);
        ASSERT_GT(pairs.size(), 300u) << instrument;
        double difference = 0;
        // The mean of instrument minus reference ozone over the pairs must stay under 0.5 DU in
        // size.
        for (const auto& p : pairs) difference += p.second.Ozone - p.first.Ozone;
        difference /= static_cast<double>(pairs.size());
        EXPECT_LT(std::fabs(difference), 0.5) << instrument << " minus 186, DU";
        std::printf("#%s new O3/SO2 ETC %s/%s, %zu pairs, mean ozone minus #186 %.2f DU\n", instrument,
                    pages.at(instrument).at("New O3 ETC").c_str(), pages.at(instrument).at("New SO2 ETC").c_str(),
                    pairs.size(), difference);
    }
}

// The relative difference (%) of each pair whose slant ozone (reference ozone times the
// instrument's air mass) lies in [lowest, highest) DU; corrected or before the correction.
std::vector<double> RelativeDifferences(const std::vector<std::pair<DsBlock, DsBlock>>& pairs, double lowest,
                                        double highest, bool corrected) {
    std::vector<double> differences;
    for (const auto& [reference, instrument] : pairs) {
        // Slant ozone is reference ozone times air mass: 300 DU at air mass 3 gives 900, which
        // falls in neither [0, 800) nor [1300, ∞).
        const double slant = reference.Ozone * instrument.MuRead;
        // Pairs with reference ozone at or below zero are skipped, which also keeps the division
        // below from using zero.
        if (slant < lowest || slant >= highest || reference.Ozone <= 0) continue;
        const double ozone = corrected ? instrument.Ozone : instrument.UncorrectedOzone;
        // E.g. 291 against 300 DU gives -3 %.
        differences.push_back((ozone - reference.Ozone) / reference.Ozone * 100);
    }
    return differences;
}

// The vector is taken by value so sorting leaves the caller's data unchanged. An empty vector
// gives 0; an even count averages the middle two, so {1, 3, 2, 4} gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A single whose ozone double ratio falls short by 80 X^3.5 beside a double: the transfer's fit
// finds the amount again, prints it, and a calibration holding it brings the single back.
TEST_F(CalibrationTransferCliTest, FitsTheStrayLightOfASimulatedSingle) {
    int status = -1;
    for (const char* day : {"2019-06-20", "2019-06-21", "2019-06-22"}) {
        // Only 200 is a simulated single carrying stray light of a = -80 and b = 3.5; the
        // reference 100 is a double without it.
        for (const char* instrument : {"100 --model mkiii --seed 3", "200 --model mkii --seed 5 --stray-light=-80,3.5"}) {
            Run(std::string("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --ozone 420 ") +
                    "--noise 0.1 --output " + Path("data") + " --date " + day + " --instrument " + instrument,
                status);
            ASSERT_EQ(status, 0) << instrument;
        }
    }
    // The ETC alone is transferred, so the residual the fit sees is the simulated stray light itself.
    const std::string out = Run("--set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=100 "
                                "--set DoNotChangeAbs=1 process --quiet --output " + Path("out") + " --save-constants " +
                                    Path("constants") + " --add-calibrations " + Path("data"),
                                status);
    ASSERT_EQ(status, 0) << out;
    auto pages = PrintedPages(out);
    ASSERT_TRUE(pages.count("200")) << out;
    // The caption holds the two fitted values separated by one space; each must fall within 10 %
    // of the simulated value.
    const std::vector<std::string> fitted = Split(pages["200"]["Stray light a, b"], ' ');
    ASSERT_EQ(fitted.size(), 2u) << out;
    EXPECT_NEAR(std::stod(fitted[0]), -80, 8) << out;
    EXPECT_NEAR(std::stod(fitted[1]), 3.5, 0.35) << out;
    std::printf("simulated single, stray light a, b -80 3.5: fitted %s %s\n", fitted[0].c_str(), fitted[1].c_str());

    // --add-calibrations: each instrument's calibration takes the saved files from its first day on,
    // the single's with its stray light (no hint to enter it by hand then).
    const std::string icf = (dir_ / "constants" / "ICF17319.200").string();
    // The message gives the first simulated day as the start, while the ICF name takes the last
    // day, 2019-06-22 (day 173).
    EXPECT_NE(out.find("Instrument 200: calibration from 2019-06-20 00:00 with " + icf + " and stray light a, b " +
                       fitted[0] + " " + fitted[1] + " added to the database\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("db add-calibration"), std::string::npos) << out;
    // The database list must show both the saved ICF and the fitted stray light.
    const std::string list = Run("db list", status);
    EXPECT_NE(list.find(icf), std::string::npos) << list;
    EXPECT_NE(list.find("stray light a " + fitted[0]), std::string::npos) << list;
    Run("--set Recalculate=1 process --quiet --output " + Path("out") + " --table " + Path("table2.txt") +
            " --blocks " + Path("blocks.csv") + " " + Path("data"),
        status);
    ASSERT_EQ(status, 0);
    const std::string csv = ReadFile(dir_ / "blocks.csv");
    // An air-mass limit of 100 keeps the high slant columns that the 1300 DU band needs.
    const auto pairs = TransferPairs(DsBlocksOf(csv, "100"), DsBlocksOf(csv, "200"), 10, 100);
    // Before correction the single reads at least 3 % low above 1300 DU; with the fitted
    // correction the median comes within 0.5 % of zero.
    EXPECT_LT(Median(RelativeDifferences(pairs, 1300, 1e9, false)), -3);
    EXPECT_NEAR(Median(RelativeDifferences(pairs, 1300, 1e9, true)), 0, 0.5);
}

TEST_F(CalibrationTransferCliTest, ASingleWithoutLargeSlantColumnsGetsANoteInsteadOfAStrayLightFit) {
    int status = -1;
    // A single day with no noise, and the default ozone, are expected to give too few pairs above
    // 1000 DU for a fit.
    for (const char* instrument : {"100 --model mkiii", "200 --model mkii --stray-light=-80,3.5"}) {
        Run(std::string("simulate --station Sim --latitude 37.1 --longitude 6.73 --pressure 1000 --noise 0 --output ") +
                Path("data") + " --date 2019-06-20 --instrument " + instrument,
            status);
        ASSERT_EQ(status, 0) << instrument;
    }
    // Both streams are merged so the note is found whichever stream it is written to.
    const CommandResult result = RunCommand(CliCommand(
        "--settings " + Path("Quorvane.ini") + " --set Recalculate=1 --set TransferCalibration=1 --set "
        "ReferenceInstrN=100 process --output " + Path("out") + " " + Path("data") + " 2>&1"));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("instrument 200: no stray-light fit: only "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(" pairs above 1000 DU"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("Stray light a, b"), std::string::npos) << result.output;
}

// El Arenosillo 2019: the singles #033 (MKII), #117 and #151 (MKIV) read less than the double
// #186 at large slant columns. With the stray light the transfer fits stored in each one's
// calibration they agree with it there, and at small slant columns hardly anything moves.
TEST_F(CalibrationTransferCliTest, Arenosillo2019SinglesAgreeAtLargeSlantColumnsWithTheFittedStrayLight) {
    const fs::path campaign = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles" / "are2019";
    if (!fs::exists(campaign)) GTEST_SKIP() << "no corpus at " << campaign;
    std::string dirs;
    for (const char* instrument : {"033", "117", "151", "186"}) dirs += " '" + (campaign / instrument).string() + "'";
    int status = -1;
    const std::string out = Run("--set Recalculate=1 --set TransferCalibration=1 --set ReferenceInstrN=186 process "
                                "--quiet --output " + Path("out") + " --save-constants " + Path("constants") + dirs,
                                status);
    ASSERT_EQ(status, 0);
    const auto pages = PrintedPages(out);
    for (const char* instrument : {"033", "117", "151"}) {
        ASSERT_TRUE(pages.count(instrument)) << out;
        const std::vector<std::string> fitted = Split(pages.at(instrument).at("Stray light a, b"), ' ');
        ASSERT_EQ(fitted.size(), 2u) << out;
        const std::string number = std::to_string(std::stoi(instrument));
        Run("db add-instrument " + number, status);
        ASSERT_EQ(status, 0);
        // Here the fitted values are given to the calibration by hand through --stray-light,
        // instead of through --add-calibrations.
        Run("db add-calibration " + number + " --start '2019-06-01 00:00' --icf " +
                Path(std::string("constants/ICF17819.") + instrument) + " --stray-light=" + fitted[0] + "," +
                fitted[1],
            status);
        ASSERT_EQ(status, 0) << instrument;
    }

    Run("--set Recalculate=1 process --quiet --output " + Path("out") + " --table " + Path("table2.txt") +
            " --blocks " + Path("blocks.csv") + dirs,
        status);
    ASSERT_EQ(status, 0);
    const std::string csv = ReadFile(dir_ / "blocks.csv");
    const std::vector<DsBlock> reference = DsBlocksOf(csv, "186");
    // Every block of 186 must show equal corrected and uncorrected ozone, so the reference itself
    // does not move.
    for (const DsBlock& block : reference) ASSERT_EQ(block.Ozone, block.UncorrectedOzone) << "#186 is a double";
    for (const char* instrument : {"033", "117", "151"}) {
        // An air-mass limit of 100 keeps the large slant columns.
        const auto pairs = TransferPairs(reference, DsBlocksOf(csv, instrument), 10, 100);
        const std::vector<double> large = RelativeDifferences(pairs, 1300, 1e9, true);
        ASSERT_GT(large.size(), 10u) << instrument;
        const double largeBefore = Median(RelativeDifferences(pairs, 1300, 1e9, false));
        const double largeAfter = Median(large);
        const double smallBefore = Median(RelativeDifferences(pairs, 0, 800, false));
        const double smallAfter = Median(RelativeDifferences(pairs, 0, 800, true));
        // After correction the large-column median must lie within 1 %.
        EXPECT_LE(std::fabs(largeAfter), 1.0) << instrument;
        // Below 800 DU the correction may shift the median by at most 0.3 percentage points.
        EXPECT_LE(std::fabs(smallAfter - smallBefore), 0.3) << instrument;
        std::printf("#%s stray light a, b %s; median difference to #186 above 1300 DU %.2f %% -> %.2f %% (%zu pairs), "
                    "below 800 DU %.2f %% -> %.2f %%\n",
                    instrument, pages.at(instrument).at("Stray light a, b").c_str(), largeBefore, largeAfter,
                    large.size(), smallBefore, smallAfter);
    }
}

}  // namespace
