// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument and calibration panels of the options dialog without the widgets: which
// instrument and calibration are shown, what their fields say, what an edit of a field changes,
// the commands that add and remove instruments and calibrations, and the offer to save edited ICF
// values as a new ICF file. The panels' widgets implement InstrumentPanelView and forward every
// event here; the editor tells the view what to show.
//
// The options' EditorReady and ConstantsChanged guard the ICF fields: while the fields of a
// calibration are being filled EditorReady is off, so filling them is never taken for an edit.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "constants/CalibrationDateTexts.h"
#include "constants/CalibrationFields.h"
#include "options/EntryValidation.h"

namespace quorvane {

class AllInstruments;
class CalibrationDetails;
class FileChooser;
class OneInstrument;
class RunContext;
class UserInterface;
struct InstrumentConstants;

// One point of the history chart: a calibration's start and its standard-lamp ratios.
struct CalibrationHistoryPoint {
    DateTime Start = 0;
    int R5 = 0;
    int R6 = 0;
};

// What the instrument panel shows for the selected instrument.
struct InstrumentAttributes {
    std::array<std::string, 5> NdEtc;  // ndETC1..ndETC5
    int Colour = 0;                    // 0xBBGGRR
    int Symbol = 0;
    int LineOld = 0;
    int LineNew = 0;
    std::vector<std::string> CalibrationDates;  // the CalDate list
    std::vector<CalibrationHistoryPoint> History;
};

class InstrumentPanelView {
public:
    virtual ~InstrumentPanelView() = default;
    // The Instruments list ("000" texts) with the entry to select (-1: none).
    virtual void ShowInstrumentList(const std::vector<std::string>& instruments, int selected) = 0;
    virtual void ShowInstrument(const InstrumentAttributes& attributes) = 0;
    // The calibration selected in CalDate (-1: none) and its fields.
    virtual void ShowCalibration(int selected, const CalibrationFields& fields) = 0;
    // The history chart again, after a lamp ratio of a calibration changed.
    virtual void ShowHistory(const std::vector<CalibrationHistoryPoint>& history) { (void)history; }
};

// The new-instrument dialog's refusal of a number outside 1..500.
inline constexpr const char* kInstrumentNumberOutOfRangeText =
    "Unacceptable instrument number: instrument numbers run from 1 to 500.";

// How the new-instrument dialog ends.
enum class NewInstrumentOutcome { Closed, KeptOpen };

class InstrumentEditor {
public:
    InstrumentEditor(AllInstruments& database, RunContext& run, FileChooser& files, InstrumentPanelView& view,
                     CalibrationDateTexts texts = {});

    // ---- What is shown ----
    int SelectedInstrument() const { return instrument_; }   // list position, -1 none
    int SelectedCalibration() const { return calibration_; }  // CalDate index, -1 none
    OneInstrument* Instrument();                               // nullptr when none is selected
    InstrumentConstants* Calibration();                        // nullptr when none is selected
    std::string InstrumentText() const;                        // "017"; empty when none
    const CalibrationDateTexts& DateTexts() const { return texts_; }
    // Where the panels' messages and questions go.
    UserInterface& Ui();

    // ---- Events ----
    // Refills the Instruments list keeping the selected position (the first entry when none).
    void RefreshInstrumentList();
    // Shows the instrument at a list position and its calibration at `calibration` (the first when
    // it is out of range). Offers to save edited ICF values first.
    void InstrumentsChange(int position, int calibration = 0);
    // Shows the calibration at a CalDate index, loading its files. Offers to save edited ICF values first.
    void CalDateChange(int index);
    // The number of the instrument shown; 0 when none.
    int ShownInstrumentNumber() const;
    // After the database took in changes another program saved: shows the instrument with that
    // number (the first one when it is gone) and its calibration at the index shown before, as they
    // are now. ICF values edited and not saved go with the fields that showed them; nothing is asked.
    void ShowReloadedDatabase(int shownNumber);
    // The user changed the text of an edit of the panels (an ICF value, a lamp ratio, the time
    // correction, a replacement ETC or an ND ETC correction). False when the text does not convert
    // for that edit; the value it stands for then stays as it was.
    bool EditField(const std::string& control, const std::string& text);
    void ColourChosen(int colour);
    // Symbol and line styles as the three lists now show them; taken at OK.
    void StyleChanged(int symbol, int lineOld, int lineNew);

    // ---- Commands ----
    // When ICF values were edited: asks whether to save them and into which file, and writes the ICF.
    void SaveEditedConstantsIfChanged();
    void SaveEditedConstants();
    // The new-instrument dialog's OK with the text of its edit.
    NewInstrumentOutcome AddInstrument(const std::string& numberText);
    void RemoveInstrument();
    void RemoveCalibration();
    // The calibration dialog's Clear: today, zero ratios, no files; counts as an edit.
    void ClearCalibrationDetails(CalibrationDetails& details);
    // Fills the calibration dialog for a new calibration or (false when none is selected) for the
    // selected one.
    void PrepareNewCalibration(CalibrationDetails& details);
    bool PrepareEditCalibration(CalibrationDetails& details);
    // The calibration dialog's OK: adds the calibration or rewrites the selected one, then shows it.
    // Returns the entry that does not convert, or the file-name entry of a constant file that is
    // missing or does not read (CheckCalibrationFiles); nothing is changed then.
    std::optional<InvalidEntry> ApplyCalibrationDetails(CalibrationDetails& details);

    // ---- OK of the options dialog ----
    // The first ND ETC correction that is not a whole number.
    std::optional<InvalidEntry> FindInvalidEntry() const;
    // Stores the selected instrument's symbol, line styles and ND ETC corrections.
    void TakeInstrumentOptions();

private:
    void MarkChanged();  // the database and the selected instrument differ from the settings file
    // InstrumentsChange and CalDateChange once edited ICF values were dealt with.
    void ShowInstrumentAt(int position, int calibration);
    void ShowCalibrationAt(int index);
    void ShowNoCalibration();
    void LoadFilesOfShownCalibration(InstrumentConstants& calibration);
    InstrumentAttributes AttributesOf(const OneInstrument& instrument) const;

    AllInstruments& db_;
    RunContext& run_;
    FileChooser& files_;
    InstrumentPanelView& view_;
    CalibrationDateTexts texts_;
    int instrument_ = -1;
    int calibration_ = -1;
    bool fillingInstrument_ = false;
    std::map<std::string, std::string> fieldTexts_;  // the edits' texts as the user left them
    std::array<std::string, 5> ndEtcTexts_;
    std::array<int, 3> styles_{};  // symbol, old line, new line
};

}  // namespace quorvane
