// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "options/Options.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadAll;
using testing_support::TemporaryDirectory;

// Each test gets its own temporary directory. path_ names Quorvane.ini there, which does not exist
// until a test writes it.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary directory"; }

    // Loaded opens a new SettingsFile each time, so it reads what is on disk at that moment.
    Options Loaded() const {
        Options options;
        LoadOptions(options, SettingsFile(path_));
        return options;
    }
    // WriteIni replaces the whole file with the given text.
    void WriteIni(const std::string& text) const { std::ofstream(path_) << text; }
    std::string IniText() const { return ReadAll(path_); }

    const TemporaryDirectory temporary_{"quorvane-options"};
    const fs::path dir_ = temporary_.Path();
    const std::string path_ = temporary_.Path("Quorvane.ini");
};

TEST_F(OptionsTest, MissingSettingsFileGivesEveryDefault) {
    const Options options = Loaded();
    EXPECT_EQ(options.UseND, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_FALSE(options.Recalculate);
    EXPECT_FALSE(options.SaveOnExit);
    EXPECT_FALSE(options.ApplySL);
    EXPECT_TRUE(options.BassNPaur);
    EXPECT_TRUE(options.SameOutputDirectory);
    EXPECT_TRUE(options.IgnoreIfNoStandardInstrument);
    EXPECT_TRUE(options.GraphLimitedMu);
    EXPECT_TRUE(options.GraphLimitedStd);
    EXPECT_FALSE(options.Append);
    EXPECT_DOUBLE_EQ(options.MaxStd, 2.5);
    EXPECT_DOUBLE_EQ(options.MaxMu, 3.5);
    EXPECT_EQ(options.Tolerance, 10);
    // The default output directory is the home directory cut to its first 99 characters. LastDir
    // takes the home directory uncut.
    EXPECT_EQ(options.OutputDir, HomeDirectory().substr(0, 99));
    EXPECT_EQ(options.LastDir, HomeDirectory());
    EXPECT_EQ(options.ReferenceInstrN, "017");
    EXPECT_EQ(options.CrossSectionDir, "");
    EXPECT_EQ(options.WinWidth, 630);
    EXPECT_EQ(options.WinHeight, 464);
    // With no file, every option listed by Names must report Default as its source.
    for (const std::string& name : Options::Names()) {
        EXPECT_EQ(options.SourceOf(name), OptionSource::Default) << name;
    }
}

TEST_F(OptionsTest, SavedSectionListsTheKeysInOrderWithTheirValueForms) {
    Options options;
    options.UseND = {true, false, true, false, false, false};
    options.Recalculate = true;
    options.BassNPaur = false;
    options.MaxStd = 2.3;
    options.MaxMu = 3.2;
    options.Tolerance = 7;
    options.OutputDir = "/data/out";
    options.LastDir = "/data/old";
    options.DirectoryShown = "/data/b";
    options.ReferenceInstrN = "185";
    options.WinLeft = 10;
    SettingsFile settings(path_);
    SaveOptions(options, settings);

    // UseND {true, false, true, false, false, false} is stored as bits 0 and 2, so 1 + 4 = 5.
    // MaxStd 2.3 becomes 229, truncated after ×100. MaxMu 3.2 becomes 3200 (×1000). LastDir is
    // written from DirectoryShown ("/data/b"), not from LastDir. WinTop keeps its default of 1.
    EXPECT_EQ(IniText(),
              "[Options]\nUseND=5\nRecalculate=1\nSaveOnExit=0\nApplySL=0\nRememberLastDir=0\n"
              "RememberWinSize=0\nUseActualAF=0\nUseAFasETC=0\nBassNPaur=0\nZeroSO2=0\nUseNewWeightings=0\n"
              "SaveDsGraphFile=0\nSaveZsGraphFile=0\nSaveSLGraphFile=0\nSaveHGGraphFile=0\nSaveOzoneAvgFile=0\n"
              "SaveSlAvgFile=0\nSaveHgAvgFile=0\nSameOutputDirectory=1\nAppend=0\n"
              "IgnoreIfNoStandardInstrument=1\nTransferCalibration=0\nCalculateAerosol=0\n"
              "CalculateTemperature=0\nAutoCalibration=0\nDoNotChangeAbs=0\nGraphLimitedMu=1\n"
              "GraphLimitedStd=1\nUseRealRayleigh=0\nMaxStd=229\nMaxMu=3200\nTolerance=7\nWinLeft=10\n"
              "WinTop=1\nWinWidth=630\nWinHeight=464\nOutputDir=/data/out\nLastDir=/data/b\n"
              "ReferenceInstrN=185\nCrossSectionDir=\nGraphOld=1\nGraphNew=0\nGraphDs=1\nGraphZs=0\n"
              "GraphFz=0\nGraphFm=0\nColourBlindSafe=1\nGraphLineWidth=1\nGraphMarkerSize=7\n");
}

TEST_F(OptionsTest, SaveThenLoadGivesTheSameOptions) {
    Options options;
    options.UseND = {false, true, true, true, true, false};
    // Every flag set here is false by default, and every flag in the next loop is true by default.
    // So each flag changes, and a key that is not saved or not loaded would fail the comparison.
    for (bool Options::*flag :
         {&Options::Recalculate, &Options::SaveOnExit, &Options::ApplySL, &Options::UseActualAF,
          &Options::UseAFasETC, &Options::ZeroSO2, &Options::UseNewWeightings, &Options::SaveDsGraphFile,
          &Options::SaveZsGraphFile, &Options::SaveSLGraphFile, &Options::SaveHGGraphFile,
          &Options::SaveOzoneAvgFile, &Options::SaveSlAvgFile, &Options::SaveHgAvgFile, &Options::Append,
          &Options::TransferCalibration, &Options::CalculateAerosol, &Options::CalculateTemperature,
          &Options::AutoCalibration, &Options::DoNotChangeAbs, &Options::UseRealRayleigh, &Options::GraphNew,
          &Options::GraphZs, &Options::GraphFz, &Options::GraphFm}) {
        options.*flag = true;
    }
    for (bool Options::*flag : {&Options::BassNPaur, &Options::SameOutputDirectory,
                                &Options::IgnoreIfNoStandardInstrument, &Options::GraphLimitedMu,
                                &Options::GraphLimitedStd, &Options::GraphOld, &Options::GraphDs,
                                &Options::ColourBlindSafe}) {
        options.*flag = false;
    }
    options.GraphLineWidth = 3;
    options.GraphMarkerSize = 11;
    options.RememberWinSize = true;
    options.RememberLastDir = true;
    options.WinLeft = 20;
    options.WinTop = 30;
    options.WinWidth = 800;
    options.WinHeight = 600;
    options.MaxStd = 1.75;
    options.MaxMu = 4.125;
    options.Tolerance = 3;
    options.OutputDir = dir_.string();
    options.DirectoryShown = dir_.string();
    options.ReferenceInstrN = "072";
    options.CrossSectionDir = "/opt/xsec";
    SettingsFile settings(path_);
    SaveOptions(options, settings);

    const Options loaded = Loaded();
    for (const std::string& name : Options::Names()) {
        if (name == "LastDir") continue;  // the directory shown is saved as LastDir
        // GetByName gives each option as text, so one comparison covers flags, numbers and strings
        // alike.
        EXPECT_EQ(loaded.GetByName(name), options.GetByName(name)) << name;
    }
    EXPECT_EQ(loaded.LastDir, dir_.string());
    EXPECT_EQ(loaded.DirectoryShown, dir_.string());
    EXPECT_EQ(loaded.SourceOf("MaxStd"), OptionSource::SettingsFile);
    // nd3 comes from the stored UseND bits, so it counts as read from the file. LimitTE is not
    // among the saved keys and stays Default.
    EXPECT_EQ(loaded.SourceOf("nd3"), OptionSource::SettingsFile);
    EXPECT_EQ(loaded.SourceOf("LimitTE"), OptionSource::Default);
}

TEST_F(OptionsTest, StoredValueFormsAreConverted) {
    WriteIni("[Options]\nUseND=5\nMaxStd=229\nMaxMu=3499\nBassNPaur=0\nTolerance=0\n"
             "ReferenceInstrN=0123456789ABCDEF\nOutputDir=/no/such/dir\nLastDir=/no/such/dir\n"
             "RememberLastDir=1\nWinLeft=300\n");
    const Options options = Loaded();
    // UseND=5 is read back as bits 0 and 2. MaxStd 229 is divided by 100 and MaxMu 3499 by 1000.
    EXPECT_EQ(options.UseND, (std::array<bool, 6>{true, false, true, false, false, false}));
    EXPECT_DOUBLE_EQ(options.MaxStd, 2.29);
    EXPECT_DOUBLE_EQ(options.MaxMu, 3.499);
    EXPECT_FALSE(options.BassNPaur);  // only a stored false selects Brion
    EXPECT_EQ(options.Tolerance, 0);
    // ReferenceInstrN keeps only its first 11 characters.
    EXPECT_EQ(options.ReferenceInstrN, "0123456789A");
    EXPECT_EQ(options.OutputDir, HomeDirectory().substr(0, 99));  // missing directory
    // OutputDir falls back to home when its directory is missing, but LastDir keeps the missing
    // path. DirectoryShown is still home.
    EXPECT_EQ(options.LastDir, "/no/such/dir");
    EXPECT_EQ(options.DirectoryShown, HomeDirectory());
    // WinLeft=300 is ignored because RememberWinSize is not set in the file, which leaves the
    // default of 1.
    EXPECT_EQ(options.WinLeft, 1);  // window keys apply only when remembered
}

TEST_F(OptionsTest, SavingKeepsOtherSettingsAndReordersOptionKeys) {
    WriteIni("[RecentDirs]\nDir1=/x\n[Options]\nMaxStd=300\nForeignKey=keep\nUseND=1\n[Instr185]\nN=1\n");
    SettingsFile settings(path_);
    Options options;
    LoadOptions(options, settings);
    SaveOptions(options, settings);

    SettingsFile reloaded(path_);
    // The other sections keep their order around Options.
    EXPECT_EQ(reloaded.Sections(), (std::vector<std::string>{"RecentDirs", "Options", "Instr185"}));
    const auto keys = reloaded.Keys("Options");
    // The unknown ForeignKey is kept and moves to the front. The known keys follow in save order,
    // from UseND to GraphMarkerSize. MaxStd=300 is read as 3.00 and saved again as 300.
    EXPECT_EQ(keys.front(), "ForeignKey");
    EXPECT_EQ(keys[1], "UseND");
    EXPECT_EQ(keys.back(), "GraphMarkerSize");
    EXPECT_EQ(reloaded.GetString("RecentDirs", "Dir1", ""), "/x");
    EXPECT_EQ(reloaded.GetInt("Options", "MaxStd", 0), 300);
}

TEST_F(OptionsTest, SavingKeepsWhatAnotherProgramSavedSinceTheFileWasLoaded) {
    WriteIni("[Options]\nMaxStd=300\n");
    SettingsFile settings(path_);
    Options options;
    LoadOptions(options, settings);
    // quorvane-cli db adds an instrument while the window is open.
    WriteIni("[Options]\nMaxStd=300\n[Instruments]\nNumberOfInstruments=1\nIndex001=185\n");
    options.Recalculate = true;
    SaveOptions(options, settings);

    SettingsFile reloaded(path_);
    EXPECT_EQ(reloaded.GetString("Instruments", "Index001", ""), "185");
    EXPECT_TRUE(reloaded.GetBool("Options", "Recalculate", false));
}

// What the graph page's boxes show is saved on its own, and only that; sizes outside their range
// give the defaults, with a line for the user.
TEST_F(OptionsTest, GraphPageChoicesAreSavedAloneAndSizesAreChecked) {
    WriteIni("[Options]\nMaxStd=300\nGraphLineWidth=9\nGraphMarkerSize=2\n");
    SettingsFile settings(path_);
    Options options;
    const std::vector<std::string> problems = LoadOptions(options, settings);
    // A width of 9 and a marker size of 2 are out of range, so the defaults 1 and 7 are used. Each
    // produces one line in the returned problems, which quotes the stored text and the default
    // used.
    EXPECT_EQ(options.GraphLineWidth, 1);
    EXPECT_EQ(options.GraphMarkerSize, 7);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "[Options] GraphLineWidth=9 cannot be read; the default 1 is used");

    options.GraphNew = true;
    options.GraphOld = false;
    options.GraphFm = true;
    options.Recalculate = true;
    SaveGraphPageChoices(options, settings);
    // SaveGraphPageChoices adds only the six Graph* keys after the existing ones. The out-of-range
    // width and size stay as stored, and Recalculate is not written, so it loads as false.
    EXPECT_EQ(IniText(), "[Options]\nMaxStd=300\nGraphLineWidth=9\nGraphMarkerSize=2\nGraphOld=0\nGraphNew=1\n"
                         "GraphDs=1\nGraphZs=0\nGraphFz=0\nGraphFm=1\n");
    const Options loaded = Loaded();
    EXPECT_TRUE(loaded.GraphNew);
    EXPECT_FALSE(loaded.GraphOld);
    EXPECT_FALSE(loaded.Recalculate);
}

TEST_F(OptionsTest, StoredMaxStdIsTruncatedTowardZero) {
    // 2.3 × 100 comes out just under 230 in doubles, so it stores as 229. -1.239 stores as -123,
    // not -124, because truncation goes toward zero.
    for (const auto& [value, stored] : std::vector<std::pair<double, long>>{{2.3, 229}, {2.5, 250}, {-1.239, -123}}) {
        Options options;
        options.MaxStd = value;
        SettingsFile settings(path_);
        WriteOptions(options, settings);
        EXPECT_EQ(settings.GetInt("Options", "MaxStd", 0), stored) << value;
    }
}

TEST(OptionsByNameTest, SetsOptionsByControlOrFieldName) {
    struct Case {
        const char* assignment;
        const char* name;
        const char* shown;
    };
    // Names are matched whatever their case and through aliases, and yes/off/1 count as booleans.
    // Some names set the opposite option: Brion=true gives BassNPaur false, CreateNew=0 gives
    // Append true, MaxSO=1 gives OldStyle false, and RadioButton3=1 gives PlotAodSlit 3. Each name
    // set this way reports SetByName.
    const Case cases[] = {
        {"MaxStd=2.3", "MaxStd", "2.3"},
        {"SaveOptOnExit=yes", "SaveOnExit", "true"},
        {"applyslcorrection=1", "ApplySLcorrection", "true"},
        {"nd2=off", "nd2", "false"},
        {"Tolerance=15", "Tol", "15"},
        {"Brion=true", "BassNPaur", "false"},
        {"CreateNew=0", "Append", "true"},
        {"MaxSO=1", "OldStyle", "false"},
        {"RadioButton3=1", "PlotAodSlit", "3"},
        {"OzoneHeight=30", "OzoneUpDown", "30"},
        {"ReferenceInstrN=0123456789ABC", "ReferenceInstrN", "0123456789A"},
        {"OutputDirectory=/tmp/out", "OutputDir", "/tmp/out"},
        {"LimitTE=1", "LimitTE", "true"},
        {"MaxSlantOzone=1500", "MaxSlantOzone", "1500"},
    };
    for (const auto& c : cases) {
        Options options;
        options.SetAssignment(c.assignment);
        EXPECT_EQ(options.GetByName(c.name), c.shown) << c.assignment;
        EXPECT_EQ(options.SourceOf(c.name), OptionSource::SetByName) << c.assignment;
    }
}

TEST(OptionsByNameTest, RejectsUnknownNamesAndBadValuesWithoutChange) {
    // The list covers unknown names, comma decimals, empty values, non-booleans and a negative
    // tolerance. It also covers heights out of range (OzoneUpDown 51, RayleighUpDown 44), slit 6,
    // NaN, a missing '=' and a missing name.
    const char* bad[] = {"NoSuchOption=1", "MaxStd=2,5", "MaxStd=", "Recalculate=maybe", "Tol=ten",
                         "Tol=-1", "OzoneUpDown=51", "RayleighUpDown=44", "PlotAodSlit=6", "MaxMu=nan",
                         "justaname", "=1"};
    for (const char* assignment : bad) {
        Options options;
        EXPECT_THROW(options.SetAssignment(assignment), OptionError) << assignment;
        // A new Options has MaxStd 2.5, Tolerance 5 and Recalculate false. These checks show that
        // a refused assignment changes none of them.
        EXPECT_DOUBLE_EQ(options.MaxStd, 2.5);
        EXPECT_EQ(options.Tolerance, 5);
        EXPECT_FALSE(options.Recalculate);
    }
    Options options;
    // The message of the refused assignment must name the option it was for.
    try {
        options.SetAssignment("MaxStd=2,5");
    } catch (const OptionError& error) {
        EXPECT_NE(std::string(error.what()).find("MaxStd"), std::string::npos) << error.what();
    }
}

TEST(OptionsByNameTest, ListsEveryControlOnce) {
    const auto names = Options::Names();
    for (const char* name : {"nd0", "nd5", "Recalculate", "SaveOptOnExit", "ApplySLcorrection", "Tol", "MaxStd",
                             "OutputDir", "LimitTE", "MaxSlantOzone", "CrossSectionDir", "QuickProcess", "R6stdLimit",
                             "UVFiles", "SaveUmkher", "Logs", "LimitIntensity", "UseO3FromBfile"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    // Brion is accepted as a name because it sets BassNPaur. It is not listed among the names, so
    // each option appears only once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Brion"), 0);
    EXPECT_TRUE(Options::IsKnownName("Brion"));
}

}  // namespace
}  // namespace quorvane
