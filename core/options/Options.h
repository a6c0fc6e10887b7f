// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's options (the object the rest of the program knows as Opt): every processing switch,
// limit, output choice and preference, with its initial value. The persisted ones are read and
// written by LoadOptions/SaveOptions (options/OptionsStore.h); every option can also be read and set
// by the name of its control in the options dialog (GetByName/SetByName).
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {

struct InstrumentConstants;

// A bad option name or value given to SetByName.
class OptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Where the current value of an option came from.
enum class OptionSource { Default, SettingsFile, SetByName };
const char* OptionSourceText(OptionSource source);  // "default", "settings file", "--set"

class Options {
public:
    static constexpr int kFilterCount = 6;
    static constexpr std::size_t kOutputDirCapacity = 99;       // characters
    static constexpr std::size_t kReferenceInstrNCapacity = 11;  // characters

    // ---- Options carried as fields, in the order of the options record ----
    bool ReadDSOnly = false;        // read only direct-sun records
    bool MustHaveDh = false;        // reject a B-file whose day header fails to parse
    bool SaveUnrecognized = false;  // keep unrecognised lines of B-files
    bool DontSaveNumbers = false;   // ... but leave out those that are numbers
    bool LS = false;                // morning and afternoon ls logs
    bool CSV = false;               // how the ozone average lines end
    bool InterpolCal = false;       // interpolate between the calibration in force and the next
    bool Recalculate = false;       // recalculate with the database calibrations
    bool UseActualAF = false;       // read the calibration's AF file
    bool UseNewWeightings = false;  // compute new weighting coefficients
    bool BassNPaur = true;          // Bass and Paur cross-sections (else Brion)
    bool SaveDsGraphFile = false;
    bool SaveFmGraphFile = false;
    bool SaveZsGraphFile = false;
    bool SaveSLGraphFile = false;
    bool SaveHGGraphFile = false;
    bool SaveCoGraphFile = false;
    bool db = false;                // write the db result file
    bool RememberWinSize = false;
    bool RememberLastDir = false;
    bool SaveOnExit = false;
    bool SaveOzoneAvgFile = false;
    bool SaveSlAvgFile = false;
    bool SaveHgAvgFile = false;
    bool SameOutputDirectory = true;  // result files go to the directory of the B-file
    bool Append = false;              // one result file per kind for all B-files (else per B-file)
    bool fz = false;                  // write the fz result file
    bool TransferCalibration = false;
    bool IgnoreIfNoStandardInstrument = true;  // (else remind)
    bool AutoCalibration = false;              // (else compute the constants only)
    bool CalculateAerosol = false;
    bool CalculateTemperature = false;
    bool DoNotChangeAbs = false;
    std::array<bool, kFilterCount> UseND{true, true, true, true, true, true};  // by ND filter 0..5
    bool UseAFasETC = false;
    bool ZeroSO2 = false;
    bool sl_tc = false;               // standard-lamp temperature analysis
    std::string LastDir;              // last working directory
    int Tolerance = 5;                // minutes between the two instruments' measurements
    std::string OutputDir;            // output directory, at most 99 characters
    std::string ReferenceInstrN = "017";  // reference instrument, at most 11 characters
    double MaxStd = 2.5;              // maximum ozone standard deviation, DU
    double MaxMu = 3.5;               // maximum ozone air mass
    int DwlWarning = 1;               // the missing-DWL warning is still to be shown
    bool DhSum = false;               // write the day-header summary
    bool ApplySL = false;             // apply the standard-lamp correction
    bool GraphLimitedMu = true;       // limit accepted values by air mass
    bool GraphLimitedStd = true;      // limit accepted values by standard deviation
    bool UseRealRayleigh = false;
    bool ConstantsChanged = false;    // the constants shown in the options dialog were edited
    bool EditorReady = false;         // the dialog finished filling its constant fields
    bool ETCs = false;                // write the yearly "etc" file
    InstrumentConstants* EditedCalibration = nullptr;  // shown in the options dialog; not owned
    InstrumentConstants* NextCalibration = nullptr;    // follows the one in force; not owned

    // Directory of the cross-section files; empty means the standard locations.
    std::string CrossSectionDir;

    // ---- Options the evaluation reads from the options dialog at the moment of use ----
    bool LimitMaxO3 = false;
    double MaxO3 = 1000;
    bool LimitMinO3 = false;
    double MinO3 = 0;
    bool LimitIntensity = false;      // pass only blocks with a slit-6 count of at least 10000
    bool OldStyle = true;             // air-mass quality control (else MaxSO: slant ozone)
    double MaxSlantOzone = 1000;      // slant-ozone limit, DU
    bool SeparateMK = false;          // slant-ozone limits by instrument model
    double MKIISO = 1000;             // MKII and MKV
    double MKIIISO = 2000;
    double MKIVSO = 800;
    int OzoneHeight = 22;             // ozone layer height, km (OzoneUpDown, 5..50)
    bool OzoneDefault = true;
    int RayleighHeight = 50;          // Rayleigh layer height, tenths of a km (RayleighUpDown, 45..75)
    bool RayleighDefault = true;
    int PlotAodSlit = 5;              // "Plot AOD at slit" 1..5 (RadioButton1..5)
    bool UseO3FromBfile = false;
    bool LimitTE = false;             // replace block temperatures of 10 or more by the day header's
    bool LimitSL = false;             // plot lamp blocks only below the R6 std limit
    double R6stdLimit = 15;
    bool UVFiles = false;             // look for UV files beside B-files
    bool SaveUmkher = false;          // write Umkehr files
    bool Logs = false;                // write the log files
    bool QuickProcess = false;        // "Quick process"

    // ---- What the graph page shows at start and how it draws ----
    // The page's "Old", "New", "Ds", "Zs", "Fz" and "Fm" boxes follow these and set them.
    bool GraphOld = true;           // values as given in the B-file
    bool GraphNew = false;          // recalculated values (switched on by a run that recalculates)
    bool GraphDs = true;
    bool GraphZs = false;
    bool GraphFz = false;
    bool GraphFm = false;
    int GraphLineWidth = 1;         // pixels, kGraphLineWidths
    int GraphMarkerSize = 7;        // pixels across, kGraphMarkerSizes
    bool ColourBlindSafe = true;    // instruments without a colour of their own: Okabe-Ito (else the classic table)
    static constexpr int kGraphLineWidthMin = 1;
    static constexpr int kGraphLineWidthMax = 5;
    static constexpr int kGraphMarkerSizeMin = 3;
    static constexpr int kGraphMarkerSizeMax = 21;

    // ---- Front-end state the options persist (the core knows no window) ----
    int WinLeft = 1;
    int WinTop = 1;
    int WinWidth = 630;
    int WinHeight = 464;
    // The directory the front end currently shows; saved as LastDir. Empty: LastDir is saved as is.
    std::string DirectoryShown;

    // ---- Access by control name ----
    // Names are those of the dialog's controls ("MaxStd", "SaveOptOnExit", "nd3", "Tol", ...); the
    // field name is accepted too where it differs. Case does not matter.
    static std::vector<std::string> Names();  // every option, in listing order
    static bool IsKnownName(const std::string& name);
    std::string GetByName(const std::string& name) const;  // throws OptionError for an unknown name
    // Sets the option from text and records source; throws OptionError naming the option for an
    // unknown name or a value that does not convert or is out of range (the option is then unchanged).
    void SetByName(const std::string& name, const std::string& text,
                   OptionSource source = OptionSource::SetByName);
    // Applies "NAME=VALUE".
    void SetAssignment(const std::string& assignment, OptionSource source = OptionSource::SetByName);

    OptionSource SourceOf(const std::string& name) const;
    void MarkSource(const std::string& name, OptionSource source);

private:
    std::map<std::string, OptionSource> sources_;  // by canonical name; absent = Default
};

}  // namespace quorvane
