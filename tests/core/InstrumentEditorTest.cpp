// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument and calibration panels of the options dialog without widgets: filling the fields
// is never an edit, edited ICF values are offered for saving before another calibration is shown,
// lamp ratios and replacement ETCs go into the selected instrument's calibration, the instrument
// and calibration commands, and the calibration dialog.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "run/RunContext.h"
#include "common/FileChooser.h"
#include "charts/CalibrationHistory.h"
#include "constants/AllInstruments.h"
#include "constants/CalibrationDetails.h"
#include "constants/InstrumentEditor.h"
#include "options/Options.h"
#include "options/SettingsFile.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

using testing_support::ReadAll;
using testing_support::TemporaryDirectory;

// Answers questions from a script (OK when it runs out) and records what was shown.
class ScriptedUi : public UserInterface {
public:
    // Each message is logged as "message <title>: <text>". Tests compare these strings exactly, or
    // by their "message" prefix.
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        events.push_back("message " + title + ": " + text);
    }
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon) override {
        // Questions are logged before they are answered, so the log shows when a question came
        // relative to a view update. The answer script is consumed front first.
        events.push_back("ask " + title + ": " + text);
        // Once the script is exhausted every question gets Ok. A test scripts only the answers
        // that must differ, such as a leading Cancel.
        if (answers.empty()) return Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<Answer> answers;
    // The log is shared with the EchoingView in the fixture. Questions, messages and calibration
    // displays therefore land in one ordered sequence.
    std::vector<std::string>& events;
    explicit ScriptedUi(std::vector<std::string>& log) : events(log) {}
};

// Hands back whatever path the test set, and records each request so a test can count save dialogs
// and check the proposed name. An empty path is how the tests model a cancelled save dialog.
class ScriptedFiles : public FileChooser {
public:
    std::string ChooseSaveFile(const SaveFileRequest& request) override {
        requests.push_back(request);
        return path;
    }
    std::string path;
    std::vector<SaveFileRequest> requests;
};

// A view that behaves like the widgets: every text it is given comes back as a change of the edit,
// as a text-changed signal would.
class EchoingView : public InstrumentPanelView {
public:
    explicit EchoingView(std::vector<std::string>& log) : events(log) {}
    void ShowInstrumentList(const std::vector<std::string>& texts, int selected) override {
        instruments = texts;
        selectedInstrument = selected;
    }
    void ShowInstrument(const InstrumentAttributes& shown) override {
        attributes = shown;
        // Each of the five ND ETC values is fed back as an edit of the field "ndETC1" to "ndETC5",
        // and the style as a style change. Showing an instrument thus exercises the same entry
        // points as typing would.
        for (int f = 0; f < 5; ++f) editor->EditField("ndETC" + std::to_string(f + 1), shown.NdEtc[f]);
        editor->StyleChanged(shown.Symbol, shown.LineOld, shown.LineNew);
    }
    void ShowHistory(const std::vector<CalibrationHistoryPoint>& shown) override { history = shown; }
    // The log entry lets a test check that a save question came before the next calibration was
    // displayed.
    void ShowCalibration(int selected, const CalibrationFields& shown) override {
        events.push_back("show calibration " + std::to_string(selected));
        selectedCalibration = selected;
        fields = shown;
        // Every field text is fed back through EditField. The editor must tell this refill apart
        // from a real edit, or ConstantsChanged and the saved flags would be set just by browsing.
        for (const auto& [name, text] : shown.Texts) editor->EditField(name, text);
    }
    // Stays null until the fixture's SetUp links it. Echoes only start after that, so the editor's
    // own construction triggers no echo.
    InstrumentEditor* editor = nullptr;
    std::vector<std::string> instruments;
    // Both selections start at -2. That value differs from every real index and from the -1 the
    // editor shows for an instrument without calibrations, so a missing update is visible.
    int selectedInstrument = -2;
    InstrumentAttributes attributes;
    int selectedCalibration = -2;
    CalibrationFields fields;
    std::vector<CalibrationHistoryPoint> history;
    std::vector<std::string>& events;
};

// A fixed "today" makes the "Today" end date and the day numbers deterministic. 2024-06-21 is day
// 173 of a leap year: 31+29+31+30+31 = 152, plus 21.
const DateTime kToday = EncodeDate(2024, 6, 21);

class InstrumentEditorTest : public ::testing::Test {
protected:
    // Builds three instruments with ICF files on disk, then loads and saves the settings so the
    // database starts as Unchanged. It then links the view and shows the first instrument. The log
    // is cleared last so tests see only their own events.
    void SetUp() override {
        ASSERT_FALSE(temporary_.Path().empty());
        // Instruments 017, 185 and 301; 185 has three calibrations, the others one each.
        AddInstrumentWith(17, {EncodeDate(2023, 5, 1)});
        AddInstrumentWith(185, {EncodeDate(2022, 3, 1), EncodeDate(2023, 3, 1) + 0.5, EncodeDate(2024, 3, 1)});
        AddInstrumentWith(301, {EncodeDate(2024, 1, 10)});
        settings.Load(temporary_.Path("Quorvane.ini"));
        // Saving right after building puts the database in its unchanged state. The tests later
        // assert on Unchanged and Saved, which would otherwise already be false.
        db.SaveDatabase(settings, ui);
        ASSERT_TRUE(db.Unchanged);
        // Linking before the first refresh means the initial display is already echoed through
        // EditField. Tests that expect no edit therefore also cover startup.
        view.editor = &editor;
        editor.RefreshInstrumentList();
        editor.InstrumentsChange(0);
        events.clear();
    }

    // The k-th calibration gets O3Abs 0.34+0.01k, O3ETC 3000+100k and CalR6 400+k, and its own
    // file ICF<number>_<k+1>.TXT. For instrument 185 this gives R6 values 400, 401 and 402, which
    // the history tests look for.
    void AddInstrumentWith(int number, const std::vector<DateTime>& starts) {
        OneInstrument& instrument = db.AddInstrument(number);
        int k = 0;
        for (DateTime start : starts) {
            InstrumentConstants c;
            ResetConstants(c);
            c.StartingDate = start;
            c.O3Abs = 0.34 + 0.01 * k;
            c.O3ETC = 3000 + 100 * k;
            c.CalStep = 286;
            c.DeadTime = 29e-9;
            c.CalR6 = 400 + k;
            // The ++k here comes after k was already used for the values above. The first
            // calibration therefore has value index 0 but file suffix 1.
            const std::string name = "ICF" + std::to_string(number) + "_" + std::to_string(++k) + ".TXT";
            // The ICF is written before IcfFile is set, so each calibration names a file that
            // really exists. The save tests propose exactly that file.
            ASSERT_NO_THROW(WriteIcfFile(c, temporary_.Path(name)));
            c.IcfFile = temporary_.Path(name);
            instrument.AddCalibration(c, true);
        }
    }

    // Members are built in declaration order. The log must precede ui and view, which hold
    // references to it. opt and ui must precede run, and editor comes last so every reference it
    // takes is already constructed.
    std::vector<std::string> events;
    TemporaryDirectory temporary_{"quorvane-editor"};
    Options opt;
    ScriptedUi ui{events};
    RunContext run{opt, ui};
    ScriptedFiles files;
    AllInstruments db;
    SettingsFile settings;
    EchoingView view{events};
    // Dates are formatted as yyyy-mm-dd and times as hh:nn. Today is pinned to kToday, so expected
    // texts such as "2022-03-01" and "12:00" do not depend on locale or clock.
    CalibrationDateTexts texts{[](DateTime d) { return FormatDateTime("yyyy-mm-dd", d); },
                               [](DateTime t) { return FormatDateTime("hh:nn", t); }, [] { return kToday; }};
    InstrumentEditor editor{db, run, files, view, texts};
};

TEST_F(InstrumentEditorTest, ShowsTheInstrumentListAndTheFirstCalibrationWithItsFormats) {
    // Instrument numbers are listed zero-padded to three digits, so 17 appears as "017".
    EXPECT_EQ(view.instruments, (std::vector<std::string>{"017", "185", "301"}));
    editor.InstrumentsChange(1);
    EXPECT_EQ(view.attributes.CalibrationDates, (std::vector<std::string>{"2022-03-01", "2023-03-01", "2024-03-01"}));
    ASSERT_EQ(view.attributes.History.size(), 3u);
    EXPECT_EQ(view.attributes.History[1].R6, 401);
    EXPECT_EQ(view.selectedCalibration, 0);
    const auto& t = view.fields.Texts;
    EXPECT_EQ(t.at("O3Abs"), "0.34");
    EXPECT_EQ(t.at("O3ETC"), "3000");
    // The dead time of 29e-9 is shown as "29", the value scaled by 10^9.
    EXPECT_EQ(t.at("DT"), "29");
    EXPECT_EQ(t.at("CalStep"), "286");
    // StartJD is the day of the year of the start date. 2022-03-01 is 31+28+1 = 60, and the end on
    // 2023-03-01 is again day 60 in a non-leap year.
    EXPECT_EQ(t.at("StartJD"), "60");
    EXPECT_EQ(t.at("EndDate"), "2023-03-01");
    EXPECT_EQ(t.at("EndJD"), "60");
    EXPECT_EQ(t.at("TimeCorrection"), "0.00");

    editor.CalDateChange(1);
    // The second calibration starts at EncodeDate + 0.5, that is half a day, so its time shows as
    // noon.
    EXPECT_EQ(view.fields.Texts.at("CalTime"), "12:00");
    editor.CalDateChange(2);
    // The last calibration has no successor, so it runs until today. Its EndJD of 173 is kToday's
    // day of the year.
    EXPECT_EQ(view.fields.Texts.at("EndDate"), "Today");
    EXPECT_EQ(view.fields.Texts.at("EndJD"), "173");
    // The options point at the calibration object inside the database, not at a copy. Edits made
    // through the editor therefore reach the stored calibration.
    EXPECT_EQ(opt.EditedCalibration, &db.InstrumentAt(1).CalibrationAt(2));
}

TEST_F(InstrumentEditorTest, HistoryChartShowsTheLampRatiosByCalibrationDate) {
    editor.InstrumentsChange(1);
    const CalibrationHistory history = CalibrationHistoryOf(view.attributes.History);
    ASSERT_EQ(history.R6.Count(), 3);
    EXPECT_EQ(history.R6.Points()[2].X, EncodeDate(2024, 3, 1));
    EXPECT_EQ(history.R6.Points()[2].Y, 402);
    EXPECT_EQ(history.R6.Points()[2].Label, "402");
    // R6 is drawn green on the left axis and R5 red on the right axis with marks. Each point has
    // the start date as X and the ratio as Y, labelled with its value.
    EXPECT_EQ(history.R6.Colour, kGreen);
    EXPECT_EQ(history.R6.Axis, VerticalAxis::Left);
    EXPECT_EQ(history.R5.Colour, kRed);
    EXPECT_EQ(history.R5.Axis, VerticalAxis::Right);
    EXPECT_TRUE(history.R5.MarksVisible);
}

TEST_F(InstrumentEditorTest, FillingAnInstrumentOrACalibrationIsNeverAnEdit) {
    // Visits every instrument, returning to the second one, and every calibration of each. All the
    // echoes of these displays must leave every change flag untouched.
    for (int position : {0, 1, 2, 1}) {
        editor.InstrumentsChange(position);
        for (int k = 0; k < db.InstrumentAt(position).CalibrationCount(); ++k) editor.CalDateChange(k);
    }
    EXPECT_FALSE(opt.ConstantsChanged);
    EXPECT_TRUE(opt.EditorReady);
    EXPECT_TRUE(db.Unchanged);
    for (int p = 0; p < db.Count(); ++p) EXPECT_TRUE(db.InstrumentAt(p).Saved) << p;
    EXPECT_TRUE(files.requests.empty());
}

TEST_F(InstrumentEditorTest, EditedIcfValueIsOfferedForSavingBeforeAnotherCalibrationIsShown) {
    editor.InstrumentsChange(1);
    events.clear();
    // O3Abs is an ICF value. A valid edit returns true and raises ConstantsChanged, which is what
    // makes the next calibration change ask to save.
    EXPECT_TRUE(editor.EditField("O3Abs", "0.3512"));
    EXPECT_TRUE(opt.ConstantsChanged);
    files.path = temporary_.Path("icf-new.185");
    // The save dialog returns files.path. The question gets Ok because the script is empty, so the
    // edited constants are written there before calibration 1 is shown.
    editor.CalDateChange(1);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0],
              "ask Please confirm...: You seem to have changed some constants. Do you want to save the changes?");
    EXPECT_EQ(events[1], "show calibration 1");
    ASSERT_EQ(files.requests.size(), 1u);
    // The save dialog proposes the file the calibration was loaded from. The test nevertheless
    // writes somewhere else.
    EXPECT_EQ(files.requests[0].ProposedName, temporary_.Path("ICF185_1.TXT"));
    EXPECT_FALSE(opt.ConstantsChanged);

    InstrumentConstants written;
    ASSERT_NO_THROW(ReadIcfFile(written, files.path));
    EXPECT_DOUBLE_EQ(written.O3Abs, 0.3512);
    EXPECT_DOUBLE_EQ(written.O3ETC, 3000);
    // The calibration takes the edit and keeps its file; the database itself is not marked changed
    // by saving an ICF.
    EXPECT_DOUBLE_EQ(db.InstrumentAt(1).CalibrationAt(0).O3Abs, 0.3512);
    // The ICF was written to a new path, yet the calibration still names its original file.
    EXPECT_EQ(db.InstrumentAt(1).CalibrationAt(0).IcfFile.Str(), temporary_.Path("ICF185_1.TXT"));
    EXPECT_TRUE(db.Unchanged);
}

TEST_F(InstrumentEditorTest, ACancelledOrFailedSaveLeavesTheCalibrationAsItWas) {
    struct Case {
        const char* name;
        Answer answer;
        std::string path;
    };
    // Three ways the save can end without a file: the question is answered Cancel, the dialog
    // returns an empty path, or the path lies in a directory that does not exist.
    const Case cases[] = {
        {"declined", Answer::Cancel, temporary_.Path("icf-declined.185")},
        {"save dialog cancelled", Answer::Ok, ""},
        {"file cannot be created", Answer::Ok, temporary_.Path("no-such-dir") + "/icf-new.185"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-showing the instrument at the start of each round gives every case a fresh
        // calibration and a cleared ConstantsChanged.
        editor.InstrumentsChange(1);
        const InstrumentConstants before = db.InstrumentAt(1).CalibrationAt(0);
        // Zero must differ from 7 beforehand. Otherwise the unchanged check on Zero below could
        // pass even if the edit had been kept.
        ASSERT_NE(before.Zero, 7);
        editor.EditField("O3Abs", "0.3512");
        editor.EditField("Zero", "7");
        ui.answers = {c.answer};
        files.path = c.path;
        events.clear();
        editor.SaveEditedConstants();
        const InstrumentConstants& kept = db.InstrumentAt(1).CalibrationAt(0);
        EXPECT_DOUBLE_EQ(kept.O3Abs, before.O3Abs);
        EXPECT_EQ(kept.Zero, before.Zero);
        // In every case ConstantsChanged is cleared even though nothing was stored. The edit is
        // dropped, not offered again.
        EXPECT_FALSE(opt.ConstantsChanged);
        if (!c.path.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.path));
        }
    }
    // The log is cleared each round, so the last entry comes from the final case. Its error names
    // the path and the system's reason text.
    EXPECT_EQ(events.back(),
              "message Error: The ICF file " + cases[2].path + " could not be written: No such file or directory");
}

TEST_F(InstrumentEditorTest, DecliningOrCancellingTheSaveWritesNothing) {
    files.path = temporary_.Path("never");
    // Edits the first instrument, which SetUp selected. Switching instruments then asks to save,
    // and the scripted Cancel declines without opening the save dialog.
    editor.EditField("Zero", "3");
    ui.answers = {Answer::Cancel};
    editor.InstrumentsChange(1);
    EXPECT_TRUE(files.requests.empty());

    // This time the question falls back to Ok. The dialog is opened once, returns an empty path,
    // and that counts as cancelled.
    editor.EditField("Edit1", "0.5");
    files.path.clear();  // the save dialog is cancelled
    editor.InstrumentsChange(2);
    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_FALSE(opt.ConstantsChanged);
    EXPECT_FALSE(std::filesystem::exists(temporary_.Path("never")));
}

TEST_F(InstrumentEditorTest, AnIcfValueThatDoesNotConvertIsReportedAndNothingIsWritten) {
    // The cal step must be a whole number. A fraction is refused with false, and the calibration
    // keeps 286.
    EXPECT_FALSE(editor.EditField("CalStep", "28.6"));
    files.path = temporary_.Path("icf-bad.017");
    // Saving after a refused value reports the offending text with the field's wording and writes
    // no file.
    editor.SaveEditedConstants();
    EXPECT_FALSE(std::filesystem::exists(files.path));
    EXPECT_EQ(events.back(),
              "message Error: \"28.6\" is not a valid value for the cal step. Please enter a whole number. "
              "The constants were not saved.");
    EXPECT_EQ(db.InstrumentAt(0).CalibrationAt(0).CalStep, 286);
}

TEST_F(InstrumentEditorTest, LampRatioOfTheThirdInstrumentMarksThatInstrumentAndIsSaved) {
    editor.InstrumentsChange(2);
    // Lamp ratios and the time correction go straight into the calibration. They mark only the
    // third instrument unsaved and leave ConstantsChanged clear, so switching would not offer an
    // ICF save.
    EXPECT_TRUE(editor.EditField("CalR6", "1234"));
    EXPECT_TRUE(editor.EditField("TimeCorrection", "0.5"));
    // "12a" is refused, so CalR5 keeps its previous 0.
    EXPECT_FALSE(editor.EditField("CalR5", "12a"));
    const InstrumentConstants& c = db.InstrumentAt(2).CalibrationAt(0);
    EXPECT_EQ(c.CalR6, 1234);
    EXPECT_EQ(c.CalR5, 0);  // kept
    EXPECT_DOUBLE_EQ(c.TimeCorrection, 0.5);
    EXPECT_FALSE(opt.ConstantsChanged);
    EXPECT_FALSE(db.Unchanged);
    EXPECT_TRUE(db.InstrumentAt(0).Saved);
    EXPECT_TRUE(db.InstrumentAt(1).Saved);
    EXPECT_FALSE(db.InstrumentAt(2).Saved);

    // After saving, the values are read back from the settings file. They sit under a section
    // named from the instrument number and the calibration index with three digits.
    db.SaveDatabase(settings, ui);
    SettingsFile reread(settings.Path());
    EXPECT_EQ(reread.GetInt("Instrument#301Calibration001", "CalR6", 0), 1234);
    EXPECT_DOUBLE_EQ(reread.GetReal("Instrument#301Calibration001", "TimeCorrection", 0), 0.5);
}

TEST_F(InstrumentEditorTest, ReplacementEtcsGoIntoTheCalibration) {
    // A replacement ETC that converts is stored at once and marks the instrument unsaved. The one
    // that does not convert leaves its field at 0.
    EXPECT_TRUE(editor.EditField("NewO3ETC", "3050"));
    EXPECT_FALSE(editor.EditField("NewSO2ETC", "x"));
    EXPECT_DOUBLE_EQ(db.InstrumentAt(0).CalibrationAt(0).NewO3ETC, 3050);
    EXPECT_DOUBLE_EQ(db.InstrumentAt(0).CalibrationAt(0).NewSO2ETC, 0);
    EXPECT_FALSE(db.InstrumentAt(0).Saved);
}

TEST_F(InstrumentEditorTest, StrayLightEditsGoIntoTheCalibrationAndAreShownBack) {
    EXPECT_TRUE(editor.EditField("StraySlit1", "0.002"));
    EXPECT_TRUE(editor.EditField("StraySlit5", "0.01"));
    EXPECT_TRUE(editor.EditField("StrayLightA", "-93.45"));
    EXPECT_TRUE(editor.EditField("StrayLightB", "3.612"));
    EXPECT_FALSE(editor.EditField("StrayLightC", "none"));
    const InstrumentConstants& c = db.InstrumentAt(0).CalibrationAt(0);
    // The slit number n of the edit field lands at StrayLight[n+1]. StraySlit1 goes to index 2 and
    // StraySlit5 to index 6, while index 5 stays 0.
    EXPECT_EQ(c.StrayLight[2], 0.002) << "edit 1 is the first ozone slit, slit 2 of the records";
    EXPECT_EQ(c.StrayLight[6], 0.01);
    EXPECT_EQ(c.StrayLight[5], 0);
    // A, B and C form the fit model. C was refused, so it keeps 0 while A and B take their typed
    // values.
    EXPECT_EQ(c.StrayLightFit, (StrayLightModel{-93.45, 3.612, 0}));
    EXPECT_FALSE(db.InstrumentAt(0).Saved);

    const CalibrationFields fields = FieldsOfCalibration(db.InstrumentAt(0), 0, texts);
    EXPECT_EQ(fields.Texts.at("StraySlit1"), "0.002");
    EXPECT_EQ(fields.Texts.at("StraySlit0"), "0");
    EXPECT_EQ(fields.Texts.at("StrayLightA"), "-93.45");
    EXPECT_EQ(fields.Texts.at("StrayLightB"), "3.612");
    // A calibration's fields show the stored values in their shortest form. The empty field set
    // used when there is no calibration leaves the stray-light fit blank.
    EXPECT_EQ(EmptyCalibrationFields().Texts.at("StrayLightA"), "");
}

TEST_F(InstrumentEditorTest, NdEtcCorrectionsAndStylesAreTakenAtOk) {
    editor.InstrumentsChange(1);
    EXPECT_TRUE(db.Unchanged);
    // ND ETC corrections and styles mark the database changed at once but are held in the editor.
    // The instrument's values change only when TakeInstrumentOptions runs.
    editor.EditField("ndETC2", "-15");
    editor.StyleChanged(3, 1, 2);
    EXPECT_FALSE(db.Unchanged);
    EXPECT_EQ(db.InstrumentAt(1).NdETC[2], 0);
    EXPECT_FALSE(editor.FindInvalidEntry());
    editor.TakeInstrumentOptions();
    EXPECT_EQ(db.InstrumentAt(1).NdETC[2], -15);
    EXPECT_EQ(db.InstrumentAt(1).Symbol, 3);
    EXPECT_EQ(db.InstrumentAt(1).LineNew, 2);

    // A comma is not accepted as a decimal separator. FindInvalidEntry reports the field by its
    // control name so it can be focused.
    editor.EditField("ndETC4", "1,5");
    const auto invalid = editor.FindInvalidEntry();
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->control, "ndETC4");
}

struct NewInstrumentCase {
    std::string text;
    NewInstrumentOutcome outcome;
    std::string message;  // empty: none
    int count;            // instruments afterwards
    std::string selected;
};

// Each case starts from the third instrument selected, and checks the returned outcome, the
// messages shown, the count and the selection afterwards.
class NewInstrumentTest : public InstrumentEditorTest, public ::testing::WithParamInterface<NewInstrumentCase> {};

TEST_P(NewInstrumentTest, NumberIsCheckedThenAddedOrSelected) {
    const NewInstrumentCase& c = GetParam();
    editor.InstrumentsChange(2);
    // Set by hand because InstrumentsChange does not call ShowInstrumentList. Cases that leave the
    // list alone therefore keep pointing at "301".
    view.selectedInstrument = 2;  // as the user chose it in the list
    events.clear();
    EXPECT_EQ(editor.AddInstrument(c.text), c.outcome);
    std::vector<std::string> messages;
    // rfind with position 0 only matches at the start, so this keeps the events that begin with
    // "message" and drops the questions.
    for (const std::string& e : events)
        if (e.rfind("message", 0) == 0) messages.push_back(e);
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(db.Count(), c.count);
    EXPECT_EQ(editor.InstrumentText(), c.selected);
    EXPECT_EQ(view.instruments.at(static_cast<std::size_t>(view.selectedInstrument)), c.selected);
}

// 0 and 501 lie just outside the accepted range 1 to 500 and close the dialog with an error. 500
// is the upper edge and is added. "033" keeps its leading zero in the list. An existing number is
// selected with a warning rather than added. Text that is not a whole number keeps the dialog
// open.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewInstrumentTest,
    ::testing::Values(NewInstrumentCase{"0", NewInstrumentOutcome::Closed, "message New Instrument: Unacceptable instrument number: instrument numbers run from 1 to 500.", 3, "301"},
                      NewInstrumentCase{"501", NewInstrumentOutcome::Closed, "message New Instrument: Unacceptable instrument number: instrument numbers run from 1 to 500.", 3, "301"},
                      NewInstrumentCase{"500", NewInstrumentOutcome::Closed, "", 4, "500"},
                      NewInstrumentCase{"033", NewInstrumentOutcome::Closed, "", 4, "033"},
                      NewInstrumentCase{"185", NewInstrumentOutcome::Closed, "message Warning!: This instrument is already in the list.", 3, "185"},
                      NewInstrumentCase{"x1", NewInstrumentOutcome::KeptOpen,
                                        "message New Instrument: \"x1\" is not a valid value for an instrument number. Please enter a whole number.", 3, "301"}));

TEST_F(InstrumentEditorTest, AddedInstrumentHasNoCalibrationAndEmptyFields) {
    editor.AddInstrument("44");
    // A new instrument has no calibration, so the selection is -1 and the fields are empty. No
    // calibration is being edited and the editor is not ready.
    EXPECT_EQ(view.selectedCalibration, -1);
    EXPECT_EQ(view.fields.Texts.at("O3Abs"), "");
    EXPECT_EQ(opt.EditedCalibration, nullptr);
    EXPECT_FALSE(opt.EditorReady);
    EXPECT_FALSE(db.Unchanged);
    // With no calibration selected an ICF edit has nothing to change, so no save will be offered.
    editor.EditField("O3Abs", "1");  // typing without a calibration changes nothing
    EXPECT_FALSE(opt.ConstantsChanged);
}

TEST_F(InstrumentEditorTest, RemovingAnInstrumentSelectsTheFirstAndForgetsItsCalibration) {
    editor.InstrumentsChange(1);
    editor.EditField("O3Abs", "0.2");
    ui.answers = {Answer::Cancel};
    // The instrument is removed despite the scripted Cancel. A removal answered Cancel keeps
    // everything, as the next test shows, so the Cancel must go to a question asked earlier, and
    // the removal question falls back to Ok.
    editor.RemoveInstrument();
    EXPECT_EQ(view.instruments, (std::vector<std::string>{"017", "301"}));
    EXPECT_EQ(editor.SelectedInstrument(), 0);
    EXPECT_EQ(opt.EditedCalibration, &db.InstrumentAt(0).CalibrationAt(0));
    EXPECT_FALSE(db.Unchanged);
    // Removing the remaining two instruments empties the list and clears the edited calibration.
    editor.RemoveInstrument();
    editor.RemoveInstrument();
    EXPECT_EQ(db.Count(), 0);
    EXPECT_EQ(opt.EditedCalibration, nullptr);
    // Removing an instrument or a calibration with nothing left must neither fail nor throw.
    editor.RemoveInstrument();  // nothing left: does nothing
    editor.RemoveCalibration();
}

TEST_F(InstrumentEditorTest, RemovingAsksFirstAndCancelKeepsEverything) {
    editor.InstrumentsChange(1);
    editor.CalDateChange(2);
    events.clear();
    ui.answers = {Answer::Cancel, Answer::Cancel};
    editor.RemoveCalibration();
    editor.RemoveInstrument();
    // Exactly the two removal questions are asked, and both Cancels keep everything, including the
    // database's Unchanged flag.
    ASSERT_EQ(events.size(), 2u);
    // Compared as a prefix because the question goes on after the instrument number.
    EXPECT_EQ(events[0].rfind("ask Remove calibration: Remove the calibration of instrument " + editor.InstrumentText(), 0), 0u)
        << events[0];
    EXPECT_EQ(events[1], "ask Remove instrument: Remove instrument " + editor.InstrumentText() +
                             " and all its calibrations from the list?");
    EXPECT_EQ(db.Count(), 3);
    EXPECT_EQ(db.InstrumentAt(1).CalibrationCount(), 3);
    EXPECT_TRUE(db.Unchanged);
}

// The History chart follows a lamp ratio as it is typed.
TEST_F(InstrumentEditorTest, ALampRatioTypedIsShownInTheHistory) {
    editor.InstrumentsChange(1);
    editor.CalDateChange(1);
    editor.EditField("CalR6", "1950");
    editor.EditField("CalR5", "3722");
    ASSERT_EQ(view.history.size(), 3u);
    // Only the selected calibration, the second one, follows the typed ratios. The other points
    // keep their stored values.
    EXPECT_EQ(view.history[1].R6, 1950);
    EXPECT_EQ(view.history[1].R5, 3722);
    EXPECT_NE(view.history[0].R6, 1950);
}

TEST_F(InstrumentEditorTest, RemovingACalibrationMarksTheInstrument) {
    editor.InstrumentsChange(1);
    editor.CalDateChange(2);
    // Removes the last of three calibrations. The list then shows two dates and the selection
    // returns to the first.
    editor.RemoveCalibration();
    EXPECT_EQ(db.InstrumentAt(1).CalibrationCount(), 2);
    EXPECT_EQ(view.attributes.CalibrationDates.size(), 2u);
    EXPECT_EQ(view.selectedCalibration, 0);
    EXPECT_FALSE(db.InstrumentAt(1).Saved);
    EXPECT_FALSE(db.Unchanged);
}

TEST_F(InstrumentEditorTest, NewCalibrationBeforeAllOthersBecomesTheFirstEntry) {
    editor.InstrumentsChange(1);
    CalibrationDetails details(texts);
    // PrepareNewCalibration must clear this flag. Otherwise applying would replace the selected
    // calibration instead of adding a new one.
    details.Edit = true;  // left over from an edit that was cancelled
    editor.PrepareNewCalibration(details);
    EXPECT_FALSE(details.Edit);
    // Preparing a new calibration already marks the database changed, before anything is applied.
    EXPECT_FALSE(db.Unchanged);
    EXPECT_EQ(details.StartDate, kToday);
    EXPECT_EQ(details.EndDate, "Today");

    details.StartDate = EncodeDate(2021, 1, 5);
    details.StartTime = 0.25;
    details.CalR6 = "455";
    details.FileName(ConstantFileKind::Icf) = temporary_.Path("ICF185_1.TXT");
    // Recomputes the end from the instrument's calibrations. A start of 2021-01-05 comes before
    // all of them, so it runs until the first, 2022-03-01.
    details.StartDateChange(db.InstrumentAt(1));
    EXPECT_EQ(details.EndDate, "2022-03-01");
    // An empty result means the details converted, the files were read, and the calibration was
    // stored.
    EXPECT_FALSE(editor.ApplyCalibrationDetails(details));
    const OneInstrument& instrument = db.InstrumentAt(1);
    ASSERT_EQ(instrument.CalibrationCount(), 4);
    // The start stored is the date plus StartTime, here a quarter day after midnight.
    EXPECT_DOUBLE_EQ(instrument.CalibrationAt(0).StartingDate, EncodeDate(2021, 1, 5) + 0.25);
    EXPECT_EQ(instrument.CalibrationAt(0).CalR6, 455);
    // File kinds that were never given keep "NoFileAssigned".
    EXPECT_EQ(instrument.CalibrationAt(0).DcfFile.Str(), "NoFileAssigned");
    EXPECT_EQ(view.selectedCalibration, 0);
    EXPECT_EQ(view.attributes.CalibrationDates.front(), "2021-01-05");
    EXPECT_EQ(view.fields.Texts.at("EndDate"), "2022-03-01");

    // One dated after all others becomes the last and is in force until today.
    editor.PrepareNewCalibration(details);
    details.StartDate = EncodeDate(2024, 5, 1);
    details.FileName(ConstantFileKind::Icf) = temporary_.Path("ICF185_2.TXT");
    editor.ApplyCalibrationDetails(details);
    // The instrument now has five calibrations. One dated 2024-05-01 sorts after 2024-03-01, so it
    // is shown at index 4.
    EXPECT_EQ(view.selectedCalibration, 4);
    EXPECT_EQ(view.fields.Texts.at("EndDate"), "Today");
}

TEST_F(InstrumentEditorTest, EditedCalibrationMovesToItsNewPlace) {
    editor.InstrumentsChange(1);
    CalibrationDetails details(texts);
    // Edit mode is set and the fields are filled from the selected calibration, the first of
    // instrument 185 with CalR6 400.
    ASSERT_TRUE(editor.PrepareEditCalibration(details));
    EXPECT_TRUE(details.Edit);
    EXPECT_EQ(details.CalR6, "400");
    details.StartDate = EncodeDate(2023, 6, 1);
    details.NewO3ETC = "3111";
    EXPECT_FALSE(editor.ApplyCalibrationDetails(details));
    EXPECT_FALSE(details.Edit);
    EXPECT_EQ(db.InstrumentAt(1).CalibrationCount(), 3);
    // Moving the start to 2023-06-01 puts it between 2023-03-01 noon and 2024-03-01. The
    // calibration is moved, not copied, so the count stays 3 and it lands at index 1.
    EXPECT_EQ(view.selectedCalibration, 1);
    EXPECT_DOUBLE_EQ(db.InstrumentAt(1).CalibrationAt(1).NewO3ETC, 3111);
    EXPECT_FALSE(db.InstrumentAt(1).Saved);
}

TEST_F(InstrumentEditorTest, CalibrationDetailsThatDoNotConvertChangeNothing) {
    editor.InstrumentsChange(1);
    CalibrationDetails details(texts);
    editor.PrepareEditCalibration(details);
    details.CalR6 = "999";
    details.CalR5 = "1.5";
    // Conversion is all or nothing. CalR6 is valid but is not stored because CalR5 fails, and the
    // details keep the typed text and edit mode for another try.
    const auto invalid = editor.ApplyCalibrationDetails(details);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->control, "CalR5");
    EXPECT_EQ(invalid->message, "\"1.5\" is not a valid value for R5 (SO2). Please enter a whole number.");
    EXPECT_EQ(db.InstrumentAt(1).CalibrationAt(0).CalR6, 400);
    EXPECT_TRUE(details.Edit);
    EXPECT_EQ(details.CalR6, "999");
}

// A calibration enters the database only with an ICF and with every file it names there and
// readable: the dialog points at the file, says why, and nothing changes.
TEST_F(InstrumentEditorTest, CalibrationWhoseFilesDoNotReadChangesNothing) {
    editor.InstrumentsChange(1);
    const std::string damaged = temporary_.Path("dcf-damaged.185");
    // The third value uses a comma, which the row check below expects to be reported as not a
    // number.
    std::ofstream(damaged) << "2900.5\n0.0773972\n-7,48259e-07\n";
    struct Case {
        ConstantFileKind kind;
        std::string path;
        std::string control;
        std::string message;
    };
    // A missing ICF, a missing ETC, a DCF whose third row has a comma, and a UV resolution path
    // that is the directory itself. Each is reported on its file control with the reason.
    const Case cases[] = {
        {ConstantFileKind::Icf, "NoFileAssigned", "ICFFileName", "a calibration needs an ICF file"},
        {ConstantFileKind::Etc, temporary_.Path("etc-missing.185"), "ETCFileName",
         "ETC file " + temporary_.Path("etc-missing.185") + ": No such file or directory"},
        {ConstantFileKind::Dcf, damaged, "DCFFileName",
         "DCF file " + damaged + ", row 3: \"-7,48259e-07\" is not a number"},
        {ConstantFileKind::UvRes, temporary_.Path(""), "UVRESFileName", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        CalibrationDetails details(texts);
        editor.PrepareEditCalibration(details);
        details.CalR6 = "999";
        details.FileName(c.kind) = c.path;
        const auto invalid = editor.ApplyCalibrationDetails(details);
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->control, c.control);
        EXPECT_NE(invalid->message.find(c.message), std::string::npos) << invalid->message;
        EXPECT_EQ(db.InstrumentAt(1).CalibrationAt(0).CalR6, 400);
        EXPECT_EQ(db.InstrumentAt(1).CalibrationCount(), 3);
        EXPECT_TRUE(details.Edit);
    }
}

class CalibrationDetailsTest : public ::testing::Test {
protected:
    // Two calibrations, starting 2023-03-01 at noon and 2024-03-01 at midnight, are the reference
    // for computing end dates.
    void SetUp() override {
        for (DateTime start : {EncodeDate(2023, 3, 1) + 0.5, EncodeDate(2024, 3, 1)}) {
            InstrumentConstants c;
            c.StartingDate = start;
            instrument.AddCalibration(c, true);
        }
    }
    OneInstrument instrument{185};
    CalibrationDateTexts texts{[](DateTime d) { return FormatDateTime("yyyy-mm-dd", d); },
                               [](DateTime t) { return FormatDateTime("hh:nn", t); }, [] { return kToday; }};
    CalibrationDetails details{texts};
};

TEST_F(CalibrationDetailsTest, EffectiveUntil) {
    struct Case {
        DateTime start;
        std::string endDate, endTime, startJD, endJD;
    };
    // StartTime is 0.75, that is 18:00. 2023-01-01 (day 1) runs to the noon start (day 60). A
    // start on the day of an existing calibration gives "NEVER!", even after its time, with no
    // EndJD. 2023-07-01 (day 31+28+31+30+31+30+1 = 182) runs to 2024-03-01 00:00 (day 61). A start
    // after all others runs until today (day 173).
    const Case cases[] = {
        {EncodeDate(2023, 1, 1), "2023-03-01", "12:00", "1", "60"},
        {EncodeDate(2023, 3, 1), "NEVER!", "NEVER!", "60", ""},  // another starts that day
        {EncodeDate(2023, 7, 1), "2024-03-01", "00:00", "182", "61"},
        {EncodeDate(2024, 3, 1), "NEVER!", "NEVER!", "61", ""},
        {EncodeDate(2024, 3, 2), "Today", "", "62", "173"},
    };
    for (const Case& c : cases) {
        details.StartDate = c.start;
        details.StartTime = 0.75;
        details.StartDateChange(instrument);
        EXPECT_EQ(details.EndDate, c.endDate) << FormatDateTime("yyyy-mm-dd", c.start);
        EXPECT_EQ(details.EndTime, c.endTime) << FormatDateTime("yyyy-mm-dd", c.start);
        EXPECT_EQ(details.StartJD, c.startJD);
        EXPECT_EQ(details.EndJD, c.endJD);
    }
}

TEST_F(CalibrationDetailsTest, ClearKeepsStartTimeAndTimeCorrection) {
    // FillFrom takes the noon start, so StartTime becomes 0.5, and Clear is expected to keep it.
    details.FillFrom(instrument.CalibrationAt(0));
    details.TimeCorrection = "1.5";
    details.Clear();
    EXPECT_EQ(details.StartDate, kToday);
    EXPECT_DOUBLE_EQ(details.StartTime, 0.5);
    EXPECT_EQ(details.TimeCorrection, "1.5");
    // Clear resets numbers to "0", the date to today and every file to "NoFileAssigned", but keeps
    // the start time and the time correction.
    EXPECT_EQ(details.CalR6, "0");
    EXPECT_EQ(details.NewSO2ETC, "0");
    for (const std::string& name : details.FileNames) EXPECT_EQ(name, "NoFileAssigned");
}

TEST_F(CalibrationDetailsTest, FillFromShowsRealsInTheirShortestForm) {
    InstrumentConstants c;
    c.StartingDate = EncodeDate(2024, 3, 1) + EncodeTime(10, 0, 0);
    c.CalR6 = -12;
    c.TimeCorrection = 0.25;
    c.NewO3ETC = 3050;
    c.EtcFile = "/data/ETC17019.033";
    details.FillFrom(c);
    EXPECT_TRUE(details.Edit);
    // The stored start is split into a whole-day date and a time fraction. WriteInto joins them
    // again, checked within 1e-9.
    EXPECT_EQ(details.StartDate, EncodeDate(2024, 3, 1));
    EXPECT_NEAR(details.StartTime, EncodeTime(10, 0, 0), 1e-9);
    EXPECT_EQ(details.CalR6, "-12");
    EXPECT_EQ(details.TimeCorrection, "0.25");
    EXPECT_EQ(details.NewO3ETC, "3050");
    EXPECT_EQ(details.FileName(ConstantFileKind::Etc), "/data/ETC17019.033");
    InstrumentConstants back;
    details.WriteInto(back);
    EXPECT_NEAR(back.StartingDate, c.StartingDate, 1e-9);
    EXPECT_EQ(back.EtcFile.Str(), "/data/ETC17019.033");
}

// Each file kind has a filename pattern ending in the instrument number. The exception is DWL,
// where the number comes before the ".dwl" ending.
TEST(BrowsePatternTest, ProposedNamesEndInTheInstrumentNumber) {
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Icf, "017"), "icf*.017");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Dcf, "017"), "dcf*.017");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Zs, "017"), "zs*.017");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::UvRes, "017"), "uvr*.017");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Dwl, "017"), "*.017.dwl");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Etc, "017"), "etc*.017");
    EXPECT_EQ(BrowsePattern(ConstantFileKind::Af, "017"), "fi*.017");
}

}  // namespace
}  // namespace quorvane
