// SPDX-License-Identifier: GPL-3.0-or-later
#include "constants/InstrumentEditor.h"

#include <climits>

#include "run/RunContext.h"
#include "common/FileChooser.h"
#include "common/FileWriteError.h"
#include "constants/AllInstruments.h"
#include "constants/CalibrationDetails.h"
#include "constants/CalibrationFileCheck.h"
#include "constants/CalibrationLoader.h"
#include "options/OptionTable.h"
#include "options/Options.h"

namespace quorvane {

namespace {

// Title and question of the dialog that SaveEditedConstants shows before it asks for an ICF file
// name.
constexpr const char* kConfirmTitle = "Please confirm...";
constexpr const char* kConfirmSave = "You seem to have changed some constants. Do you want to save the changes?";

// Pads the decimal text with leading zeros to three characters, as the instrument list and the ICF
// file filter show numbers: 17 gives "017", 5 gives "005", and 1234 stays "1234".
std::string ThreeDigits(int number) {
    std::string text = std::to_string(number);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// Accepts only the six-character names "ndETC1" to "ndETC5". The slot is the digit less one, so
// "ndETC3" gives slot 2 of ndEtcTexts_, which stands for the instrument's NdETC[3].
bool IsNdEtcEdit(const std::string& control, std::size_t& slot) {
    if (control.size() != 6 || control.rfind("ndETC", 0) != 0) return false;
    const char digit = control[5];
    if (digit < '1' || digit > '5') return false;
    slot = static_cast<std::size_t>(digit - '1');
    return true;
}

// CheckWholeNumber returns an entry only when the text fails. Its name and description are left
// empty because only the yes or no is used here.
bool ConvertsToWhole(const std::string& text) { return !CheckWholeNumber("", text, ""); }

// Callers check the text with ConvertsToWhole first. The bounds are the whole int range, so no
// whole number that fits is refused.
int WholeNumber(const std::string& text) { return static_cast<int>(ParseOptionInt("", text, INT_MIN, INT_MAX)); }

}  // namespace

// Keeps references to the database, run context, file chooser and view, which must outlive the
// editor. Nothing is selected until an instrument is shown (both indexes start at -1).
InstrumentEditor::InstrumentEditor(AllInstruments& database, RunContext& run, FileChooser& files,
                                   InstrumentPanelView& view, CalibrationDateTexts texts)
    : db_(database), run_(run), files_(files), view_(view), texts_(std::move(texts)) {}

// Returns a pointer into the database only when the stored list position is still within its
// count.
OneInstrument* InstrumentEditor::Instrument() {
    if (instrument_ < 0 || instrument_ >= db_.Count()) return nullptr;
    return &db_.InstrumentAt(instrument_);
}

// Both indexes must be in range: the instrument's position in the database and the calibration's
// index within that instrument.
InstrumentConstants* InstrumentEditor::Calibration() {
    OneInstrument* instrument = Instrument();
    if (instrument == nullptr || calibration_ < 0 || calibration_ >= instrument->CalibrationCount()) return nullptr;
    return &instrument->CalibrationAt(calibration_);
}

UserInterface& InstrumentEditor::Ui() { return run_.Ui; }

std::string InstrumentEditor::InstrumentText() const {
    if (instrument_ < 0 || instrument_ >= db_.Count()) return {};
    return ThreeDigits(db_.NumberAt(instrument_));
}

// Clears the database's Unchanged flag and the Saved flag of the selected instrument, if any.
void InstrumentEditor::MarkChanged() {
    db_.Unchanged = false;
    if (OneInstrument* instrument = Instrument()) instrument->Saved = false;
}

// ---- What is shown ----

void InstrumentEditor::RefreshInstrumentList() {
    // Keeps the selected position while it is valid. Otherwise it selects the first entry, or -1
    // when the database is empty.
    std::vector<std::string> texts;
    for (int p = 0; p < db_.Count(); ++p) texts.push_back(ThreeDigits(db_.NumberAt(p)));
    if (instrument_ < 0 || instrument_ >= db_.Count()) instrument_ = db_.Count() > 0 ? 0 : -1;
    view_.ShowInstrumentList(texts, instrument_);
}

// The five ND texts come from NdETC slots 1 to 5; slot 0 is not shown. Dates and history points
// follow the instrument's calibration order, so CalDate index i is calibration i.
InstrumentAttributes InstrumentEditor::AttributesOf(const OneInstrument& instrument) const {
    InstrumentAttributes shown;
    for (std::size_t f = 0; f < 5; ++f) shown.NdEtc[f] = std::to_string(instrument.NdETC[f + 1]);
    shown.Colour = instrument.Colour;
    shown.Symbol = instrument.Symbol;
    shown.LineOld = instrument.LineOld;
    shown.LineNew = instrument.LineNew;
    for (int i = 0; i < instrument.CalibrationCount(); ++i) {
        const InstrumentConstants& c = instrument.CalibrationAt(i);
        shown.CalibrationDates.push_back(texts_.ShortDate(c.StartingDate));
        shown.History.push_back({c.StartingDate, c.CalR5, c.CalR6});
    }
    return shown;
}

// The pending save offer comes before the switch, while EditedCalibration and the field texts
// still belong to the old calibration.
void InstrumentEditor::InstrumentsChange(int position, int calibration) {
    SaveEditedConstantsIfChanged();
    ShowInstrumentAt(position, calibration);
}

int InstrumentEditor::ShownInstrumentNumber() const {
    return instrument_ >= 0 && instrument_ < db_.Count() ? db_.NumberAt(instrument_) : 0;
}

// Clearing ConstantsChanged and EditedCalibration first drops unsaved ICF edits without a
// question. Example: when shownNumber is gone, the position becomes -1, RefreshInstrumentList
// turns it into 0, and the first instrument is shown at the old calibration index, or at 0 when
// that index is out of range.
void InstrumentEditor::ShowReloadedDatabase(int shownNumber) {
    run_.Opt.ConstantsChanged = false;
    run_.Opt.EditedCalibration = nullptr;
    const int calibration = calibration_;
    instrument_ = db_.Contains(shownNumber) ? db_.Position[static_cast<std::size_t>(shownNumber)] : -1;
    RefreshInstrumentList();
    ShowInstrumentAt(instrument_, calibration);
}

// An out-of-range position shows empty attributes and no calibration. The ND texts and styles are
// cached here so that TakeInstrumentOptions has values even when the user edits nothing.
void InstrumentEditor::ShowInstrumentAt(int position, int calibration) {
    instrument_ = position >= 0 && position < db_.Count() ? position : -1;
    const OneInstrument* instrument = Instrument();
    const InstrumentAttributes shown = instrument != nullptr ? AttributesOf(*instrument) : InstrumentAttributes{};
    ndEtcTexts_ = shown.NdEtc;
    styles_ = {shown.Symbol, shown.LineOld, shown.LineNew};
    // Filling the instrument's fields is not an edit of them.
    fillingInstrument_ = true;
    // While fillingInstrument_ is set, EditField ignores ND ETC events and StyleChanged ignores
    // style events that the view raises as it fills.
    view_.ShowInstrument(shown);
    fillingInstrument_ = false;
    const int count = instrument != nullptr ? instrument->CalibrationCount() : 0;
    // An instrument without calibrations asks for index 0, which ShowCalibrationAt turns into
    // ShowNoCalibration.
    ShowCalibrationAt(calibration >= 0 && calibration < count ? calibration : 0);
}

// With EditedCalibration null, SaveEditedConstants returns at once. EditorReady stays off, so
// later edits change no calibration.
void InstrumentEditor::ShowNoCalibration() {
    calibration_ = -1;
    run_.Opt.EditedCalibration = nullptr;
    fieldTexts_ = EmptyCalibrationFields().Texts;
    view_.ShowCalibration(-1, EmptyCalibrationFields());
}

void InstrumentEditor::CalDateChange(int index) {
    SaveEditedConstantsIfChanged();
    ShowCalibrationAt(index);
}

void InstrumentEditor::ShowCalibrationAt(int index) {
    // EditorReady stays off while the fields are filled, so the view's change events never set
    // ConstantsChanged or write into the calibration. It is turned on again only after the view
    // has shown the fields.
    run_.Opt.EditorReady = false;
    OneInstrument* instrument = Instrument();
    if (instrument == nullptr || index < 0 || index >= instrument->CalibrationCount()) {
        ShowNoCalibration();
        return;
    }
    calibration_ = index;
    InstrumentConstants& c = instrument->CalibrationAt(index);
    // The files are loaded before FieldsOfCalibration so that the fields show the values the files
    // give.
    LoadFilesOfShownCalibration(c);
    run_.Opt.EditedCalibration = &c;
    const CalibrationFields fields = FieldsOfCalibration(*instrument, index, texts_);
    fieldTexts_ = fields.Texts;
    view_.ShowCalibration(index, fields);
    run_.Opt.EditorReady = true;
}

// The panel shows the values the files give; when they do not read, it shows what the calibration
// held before, and the user hears why (once the program has started).
void InstrumentEditor::LoadFilesOfShownCalibration(InstrumentConstants& calibration) {
    // A failure leaves the calibration's earlier values in place. The warning is shown only when
    // run_.WarningsEnabled is set.
    try {
        LoadCalibrationFiles(run_, calibration);
    } catch (const std::exception& error) {
        if (run_.WarningsEnabled) {
            run_.Ui.Report({Severity::Warning, "the constant files of the calibration do not read", "", error.what()});
        }
    }
}

// ---- Edits ----

bool InstrumentEditor::EditField(const std::string& control, const std::string& text) {
    // ND ETC texts are only stored, and they count as a change even when they are not whole
    // numbers. Every other control's text is kept in fieldTexts_ whether or not it converts.
    std::size_t ndSlot = 0;
    if (IsNdEtcEdit(control, ndSlot)) {
        if (fillingInstrument_) return true;
        ndEtcTexts_[ndSlot] = text;
        MarkChanged();  // the values are taken at OK
        return ConvertsToWhole(text);
    }
    fieldTexts_[control] = text;
    Options& opt = run_.Opt;
    // ICF edits only raise ConstantsChanged. Their values reach a calibration only through
    // TakeIcfEdits in SaveEditedConstants.
    if (IsIcfEdit(control)) {
        if (opt.EditorReady) opt.ConstantsChanged = true;
        return !CheckIcfEdit(control, text);
    }
    InstrumentConstants* c = Calibration();
    if (IsLampRatioEdit(control)) {
        // All three texts are checked again, so a valid ratio is stored even while another one is
        // invalid. The return value reports only the control just edited.
        const bool r6 = ConvertsToWhole(fieldTexts_["CalR6"]);
        const bool r5 = ConvertsToWhole(fieldTexts_["CalR5"]);
        const bool hours = !CheckNumber("", fieldTexts_["TimeCorrection"], "");
        if (opt.EditorReady && c != nullptr) {
            if (r6) c->CalR6 = WholeNumber(fieldTexts_["CalR6"]);
            if (r5) c->CalR5 = WholeNumber(fieldTexts_["CalR5"]);
            if (hours) c->TimeCorrection = ParseOptionReal("", fieldTexts_["TimeCorrection"]);
            MarkChanged();
        }
        return control == "CalR6" ? r6 : control == "CalR5" ? r5 : hours;
    }
    if (IsStrayLightEdit(control)) {
        // Without a ready calibration the text is only checked as a number.
        if (!opt.EditorReady || c == nullptr) return !CheckNumber(control, text, "");
        const bool valid = TakeStrayLightEdit(control, text, *c);
        MarkChanged();
        return valid;
    }
    if (IsReplacementEtcEdit(control)) {
        const bool valid = ConvertsToWhole(text);
        if (opt.EditorReady && c != nullptr) {
            // The whole number is stored into a double field. 0 means that no replacement ETC is
            // in force.
            if (valid) (control == "NewO3ETC" ? c->NewO3ETC : c->NewSO2ETC) = WholeNumber(text);
            MarkChanged();
        }
        return valid;
    }
    return true;
}

void InstrumentEditor::ColourChosen(int colour) {
    OneInstrument* instrument = Instrument();
    if (instrument == nullptr) return;
    // The colour goes into the instrument at once, unlike the styles, which wait for OK.
    instrument->Colour = colour;
    MarkChanged();
}

void InstrumentEditor::StyleChanged(int symbol, int lineOld, int lineNew) {
    if (fillingInstrument_) return;
    styles_ = {symbol, lineOld, lineNew};
    MarkChanged();
}

// ---- Commands ----

void InstrumentEditor::SaveEditedConstantsIfChanged() {
    // Only edits of ICF fields made while EditorReady was on set ConstantsChanged.
    if (run_.Opt.ConstantsChanged) SaveEditedConstants();
}

void InstrumentEditor::SaveEditedConstants() {
    Options& opt = run_.Opt;
    // The flag is cleared first, so a Cancel, an invalid entry or a failed write drops the offer:
    // the user is not asked again for the same edits.
    opt.ConstantsChanged = false;
    InstrumentConstants* edited = opt.EditedCalibration;
    if (edited == nullptr) return;
    if (run_.Ui.AskOkCancel(kConfirmTitle, kConfirmSave, MessageIcon::Warning) != Answer::Ok) return;
    SaveFileRequest request;
    request.Title = "Save the changed constants as an ICF file";
    request.ProposedName = edited->IcfFile.Str();
    request.FilterCaption = "ICF files for Brewer #" + InstrumentText();
    // For instrument 17 this gives the filter "icf*.017" and the default extension ".017".
    request.FilterPattern = "icf*." + InstrumentText();
    request.DefaultExtension = "." + InstrumentText();
    const std::string path = files_.ChooseSaveFile(request);
    if (path.empty()) return;
    // The calibration takes the edits only once they are in the new file: a write that fails
    // leaves it as it was.
    InstrumentConstants saved = *edited;
    // The edits are applied to a copy. An invalid entry leaves both the file and the calibration
    // untouched.
    if (const auto invalid = TakeIcfEdits(fieldTexts_, saved)) {
        run_.Ui.ShowMessage("Error", invalid->message + " The constants were not saved.", MessageIcon::Error);
        return;
    }
    // The calibration keeps its ICF path: the new file is a new set of constants for a later
    // calibration, and the values shown come from the old file again when it is reloaded.
    try {
        WriteIcfFile(saved, path);
    } catch (const FileWriteError& error) {
        run_.Ui.ShowMessage("Error", "The ICF file " + path + " could not be written: " + error.Reason(),
                            MessageIcon::Error);
        return;
    }
    *edited = saved;
}

NewInstrumentOutcome InstrumentEditor::AddInstrument(const std::string& numberText) {
    // A text that is not a whole number keeps the dialog open. A whole number outside 1 to
    // kMaxNumber closes it after the message.
    if (const auto invalid = CheckWholeNumber("InstrN", numberText, "an instrument number")) {
        run_.Ui.ShowMessage("Oops!", invalid->message, MessageIcon::Error);
        return NewInstrumentOutcome::KeptOpen;
    }
    const int number = WholeNumber(numberText);
    if (number <= 0 || number > AllInstruments::kMaxNumber) {
        run_.Ui.ShowMessage("Oops!", "Unaccepteble instrument number!", MessageIcon::Error);
        return NewInstrumentOutcome::Closed;
    }
    if (db_.Contains(number)) {
        run_.Ui.ShowMessage("Warning!", "This instrument is already in the list.", MessageIcon::Warning);
    } else {
        db_.AddInstrument(number);
    }
    // Position is indexed by instrument number. An existing number is simply selected again, after
    // the warning.
    instrument_ = db_.Position[static_cast<std::size_t>(number)];
    RefreshInstrumentList();
    InstrumentsChange(instrument_);
    return NewInstrumentOutcome::Closed;
}

void InstrumentEditor::RemoveInstrument() {
    // The save offer comes while the calibration still exists. EditedCalibration is cleared before
    // removal so that it cannot point into the removed instrument.
    SaveEditedConstantsIfChanged();
    if (db_.Count() == 0 || Instrument() == nullptr) return;
    db_.Unchanged = false;
    // The calibration shown belongs to the instrument that goes.
    run_.Opt.EditedCalibration = nullptr;
    run_.Opt.EditorReady = false;
    db_.RemoveInstrumentAt(instrument_);
    // The selection moves to the first remaining instrument, or to -1 when none is left.
    instrument_ = db_.Count() > 0 ? 0 : -1;
    RefreshInstrumentList();
    InstrumentsChange(instrument_);
}

void InstrumentEditor::RemoveCalibration() {
    OneInstrument* instrument = Instrument();
    // The save offer and the clearing of the edited pointer come before removal. InstrumentsChange
    // then shows calibration 0 of the same instrument.
    if (instrument == nullptr || instrument->CalibrationCount() == 0 || calibration_ < 0) return;
    SaveEditedConstantsIfChanged();
    run_.Opt.EditedCalibration = nullptr;
    run_.Opt.EditorReady = false;
    instrument->RemoveCalibration(calibration_);
    InstrumentsChange(instrument_);
    MarkChanged();
}

void InstrumentEditor::ClearCalibrationDetails(CalibrationDetails& details) {
    details.Clear();
    MarkChanged();
    if (const OneInstrument* instrument = Instrument()) details.StartDateChange(*instrument);
}

void InstrumentEditor::PrepareNewCalibration(CalibrationDetails& details) {
    SaveEditedConstantsIfChanged();
    ClearCalibrationDetails(details);
    // A dialog left in edit mode by Cancel must not overwrite the selected calibration.
    details.Edit = false;
}

bool InstrumentEditor::PrepareEditCalibration(CalibrationDetails& details) {
    SaveEditedConstantsIfChanged();
    // A non-null calibration implies a selected instrument, so the later dereference of
    // Instrument() holds.
    const InstrumentConstants* c = Calibration();
    if (c == nullptr) return false;
    details.FillFrom(*c);
    details.StartDateChange(*Instrument());
    return true;
}

std::optional<InvalidEntry> InstrumentEditor::ApplyCalibrationDetails(CalibrationDetails& details) {
    // Entries and constant files are checked on a trial record built from defaults, so a refusal
    // changes nothing in the instrument.
    if (auto invalid = details.FindInvalidEntry()) return invalid;
    OneInstrument* instrument = Instrument();
    if (instrument == nullptr) return std::nullopt;
    InstrumentConstants entered;
    ResetConstants(entered);
    details.WriteInto(entered);
    if (const auto problem = CheckCalibrationFiles(entered)) {
        return InvalidEntry{FileNameEdit(problem->Kind), problem->Message + ". The calibration was not taken."};
    }
    InstrumentConstants* changed = nullptr;
    if (details.Edit) {
        // Edit is cleared before it is used, so the dialog's next OK adds a calibration unless
        // editing is prepared again.
        details.Edit = false;
        changed = Calibration();
        if (changed == nullptr) return std::nullopt;
        details.WriteInto(*changed);
        // Sorting may move the rewritten calibration; the loop below finds its index again by
        // address.
        instrument->SortCalibrations();
    } else {
        InstrumentConstants record;
        ResetConstants(record);
        details.WriteInto(record);
        changed = &instrument->AddCalibration(record, true);
    }
    MarkChanged();
    int index = 0;
    while (index < instrument->CalibrationCount() && &instrument->CalibrationAt(index) != changed) ++index;
    InstrumentsChange(instrument_, index);
    return std::nullopt;
}

// ---- OK ----

std::optional<InvalidEntry> InstrumentEditor::FindInvalidEntry() const {
    // With no instrument selected there is nothing to check. The texts are those cached or last
    // edited, named ndETC1 to ndETC5 as the view's controls are.
    if (instrument_ < 0 || instrument_ >= db_.Count()) return std::nullopt;
    for (std::size_t f = 0; f < 5; ++f) {
        const std::string filter = std::to_string(f + 1);
        if (auto invalid = CheckWholeNumber("ndETC" + filter, ndEtcTexts_[f], "the ND" + filter + " ETC correction")) {
            return invalid;
        }
    }
    return std::nullopt;
}

void InstrumentEditor::TakeInstrumentOptions() {
    OneInstrument* instrument = Instrument();
    // If any ND text is invalid, nothing is stored, neither the styles nor the corrections.
    if (instrument == nullptr || FindInvalidEntry()) return;
    instrument->Symbol = styles_[0];
    instrument->LineOld = styles_[1];
    instrument->LineNew = styles_[2];
    // Text f goes to NdETC slot f + 1, as AttributesOf read it.
    for (std::size_t f = 0; f < 5; ++f) instrument->NdETC[f + 1] = WholeNumber(ndEtcTexts_[f]);
}

}  // namespace quorvane
