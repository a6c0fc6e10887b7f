// SPDX-License-Identifier: GPL-3.0-or-later
// Aerosol optical depth and ozone temperature without the cross-section tables they need: the
// values are not available, so the result files show the missing-value mark instead of numbers
// computed from zero coefficients (never nan or inf), and the run says once which table it looked
// for where and how to point it to the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "constants/AllInstruments.h"
#include "constants/InstrumentConstants.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "simulation/BFileSimulator.h"
#include "simulation/PlausibleConstants.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

class RecordingUi : public SilentUserInterface {
public:
    void ShowMessage(const std::string&, const std::string& text, MessageIcon) override {
        Messages.push_back(text);
    }
    std::vector<std::string> Messages;
};

// The 36 numbers of a dispersion file: rows c0 c1 c2 of slits 1..5 and then 0, of both blocks.
std::string DispersionFile(const InstrumentConstants& c) {
    std::string text;
    for (const auto* rows : {&c.Dispersion, &c.Dispersion2}) {
        for (int slit : {1, 2, 3, 4, 5, 0}) {
            const auto& row = (*rows)[static_cast<std::size_t>(slit)];
            text +=
                std::to_string(row[1]) + " " + std::to_string(row[2]) + " " + std::to_string(row[3]) + "\n";
        }
    }
    return text;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(MissingCrossSectionsTest, AerosolAndTemperatureAreNotAvailableAndTheRunSaysWhy) {
    const testing_support::TemporaryDirectory temporary("quorvane-no-xsec");
    ASSERT_FALSE(temporary.Path().empty()) << "no temporary directory";
    const fs::path dir = temporary.Path();
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "xsec");  // where the tables are looked for: empty

    // A calibration with every constant file, an ETC file among them.
    InstrumentConstants calibration = PlausibleConstants("mkiii");
    SetPlausibleDispersion(calibration);
    ASSERT_NO_THROW(WriteIcfFile(calibration, temporary.Path("icf06124.185")));
    calibration.DcfFile = temporary.Write("dcf06124.185", DispersionFile(calibration));
    std::string dwl;
    for (int row = 0; row < 12; ++row) dwl += "11.2 -0.0001 0\n";
    calibration.DwlFile = temporary.Write("dwl06124.185", dwl);
    calibration.ZsFile = temporary.Write(
        "zsf06124.185", "-0.0064 -0.01968 0.01654 0.17077 0.28053 -0.06126 -0.49136 0.45626 -0.04506\n");
    calibration.EtcFile = temporary.Write("etc06124.185", "0\n3120\n3215\n3315\n3402\n3480\n");
    calibration.IcfFile = temporary.Path("icf06124.185");
    calibration.StartingDate = EncodeDate(2024, 1, 1);

    SimulationRequest request;
    request.Instrument = 185;
    request.Date = EncodeDate(2024, 3, 1);
    request.Latitude = 46.8;
    request.Longitude = -9.8;
    request.Pressure = 845;
    request.OutputDirectory = (dir / "data").string();
    const std::string bfile = BFileSimulator(request).Run().FilePath;

    Options options;
    options.Recalculate = true;
    options.CalculateAerosol = true;
    options.CalculateTemperature = true;
    options.SaveDsGraphFile = true;
    options.SaveOzoneAvgFile = true;
    options.SameOutputDirectory = false;
    options.OutputDir = (dir / "out").string();
    options.CrossSectionDir = (dir / "xsec").string();
    RecordingUi ui;
    RunContext run(options, ui);
    run.WarningsEnabled = true;
    AllInstruments database;
    database.AddInstrument(185).AddCalibration(calibration, true);
    run.Database = &database;
    ProcessedFiles files;
    const ErrorLog log(temporary.Path("bfilelog.txt"));
    ProcessingSteps steps;
    ProcessingDriver driver(run, files, log, steps);
    const RunSummary summary = driver.ProcessFiles({bfile, bfile});
    ASSERT_EQ(summary.Processed, 2);

    // Every result file is free of nan and inf; the direct-sun file shows -999 for the aerosol
    // optical depth and the ozone temperature of its blocks.
    int resultFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
        const std::string text = Lowered(testing_support::ReadAll(entry.path()));
        ++resultFiles;
        EXPECT_EQ(text.find("nan"), std::string::npos) << entry.path();
        EXPECT_EQ(text.find("inf"), std::string::npos) << entry.path();
        if (entry.path().filename().string().rfind("ds", 0) == 0) {
            EXPECT_NE(text.find(" -999.00 -999.00 "), std::string::npos) << text.substr(0, 400);
        }
    }
    EXPECT_GE(resultFiles, 2);

    // Each missing table is reported once in the run, with where it was looked for and the option
    // that points to the tables.
    for (const char* table : {"o3_bass_paur_228K.txt", "so2_brewer_295K.txt", "o3_bdm_218K.txt",
                              "o3_bdm_228K.txt", "o3_bdm_243K.txt"}) {
        SCOPED_TRACE(table);
        const auto said = std::count_if(
            ui.Messages.begin(), ui.Messages.end(),
            [&](const std::string& message) { return message.find(table) != std::string::npos; });
        EXPECT_EQ(said, 1);
        const auto message = std::find_if(ui.Messages.begin(), ui.Messages.end(), [&](const std::string& m) {
            return m.find(table) != std::string::npos;
        });
        if (message == ui.Messages.end()) continue;
        EXPECT_NE(message->find((dir / "xsec").string()), std::string::npos) << *message;
        EXPECT_NE(message->find("CrossSectionDir"), std::string::npos) << *message;
    }
}

}  // namespace
}  // namespace quorvane
