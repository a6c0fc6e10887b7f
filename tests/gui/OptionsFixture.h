// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options dialog's tests start from: a settings file with instruments 017, 185 (two
// calibrations) and 301 whose ICF files exist, the options, the database and a run context whose
// front end records messages and answers questions from a script, and the dialog built from them.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/RunContext.h"
#include "calibration/CalibrationDialog.h"
#include "calibration/NewInstrumentDialog.h"
#include "common/FileChooser.h"
#include "constants/AllInstruments.h"
#include "constants/InstrumentConstants.h"
#include "options/OptionsForm.h"
#include "options/Options.h"
#include "options/OptionsStore.h"
#include "options/SettingsFile.h"

namespace quorvane::testing_support {

// Stands in for the front end: each message and each question is kept as "title: text", so a test
// can compare the whole list of what the user would have seen.
class ScriptedUi : public UserInterface {
public:
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        messages.push_back(title + ": " + text);
    }
    // Questions are answered from the answers queue in order. Once the queue is empty, every
    // further question gets Ok, so a test that queues nothing accepts every offer to save.
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon) override {
        questions.push_back(title + ": " + text);
        if (answers.empty()) return Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<Answer> answers;
};

class ScriptedFiles : public FileChooser {
public:
    // Each request is kept for inspection, and the queued paths are handed out in order. With no
    // path queued the result is an empty string.
    std::string ChooseSaveFile(const SaveFileRequest& request) override {
        requests.push_back(request);
        if (paths.empty()) return {};
        const std::string path = paths.front();
        paths.pop_front();
        return path;
    }
    std::deque<std::string> paths;
    std::vector<SaveFileRequest> requests;
};

// Runs action on the modal dialog that the next statement opens.
inline void WhenModalOpens(std::function<void(QWidget*)> action) {
    // The zero-delay timer fires only when an event loop runs again, which is the modal dialog's
    // own loop, so this must be armed before the statement that opens the dialog. If no modal
    // widget is open by then, the action gets a null pointer.
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

class OptionsFixture {
public:
    // extraIni lands after the OutputDir line, so it can add keys to [Options] or append whole
    // sections. The settings file is written and loaded here, but the database and options are
    // loaded only by the LoadDatabaseAndOptions hook handed to the form.
    explicit OptionsFixture(const std::string& extraIni = "") {
        path_ = dir_.path().toStdString();
        std::string ini = "[Instruments]\nNumberOfInstruments=3\nIndex001=017\nIndex002=185\nIndex003=301\n";
        ini += Instrument("017", {{45000.0, 410}});
        ini += Instrument("185", {{45000.0, 420}, {45300.25, 425}});
        ini += Instrument("301", {{45100.0, 430}});
        ini += "[Options]\nOutputDir=" + path_ + "\n" + extraIni;
        std::ofstream(SettingsPath()) << ini;
        settings.Load(SettingsPath());
        // The run context and the form use this one database, so the tests can check its flags
        // after driving the form.
        run.Database = &database;
        gui::OptionsFormHooks hooks;
        hooks.LoadDatabaseAndOptions = [this] {
            database.LoadDatabase(settings, ui);
            LoadOptions(opt, settings);
        };
        hooks.SaveDatabase = [this] { database.SaveDatabase(settings, ui); };
        form = std::make_unique<gui::OptionsForm>(settings, database, run, files, hooks);
        newInstrument = std::make_unique<gui::NewInstrumentDialog>(form.get());
        calibration = std::make_unique<gui::CalibrationDialog>(form.get());
        // Both dialogs are built with the form passed in and then handed to it, so a test can
        // reach them through the form or through these members.
        form->UseDialogs(newInstrument.get(), calibration.get());
    }

    std::string SettingsPath() const { return path_ + "/Quorvane.ini"; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    Options opt;
    ScriptedUi ui;
    ScriptedFiles files;
    // run is declared after opt and ui, so both exist before it is constructed from them.
    RunContext run{opt, ui};
    AllInstruments database;
    SettingsFile settings;
    std::unique_ptr<gui::OptionsForm> form;
    std::unique_ptr<gui::NewInstrumentDialog> newInstrument;
    std::unique_ptr<gui::CalibrationDialog> calibration;

private:
    // start becomes the section's StartingDate and r6 its CalR6.
    struct Calibration {
        double start;
        int r6;
    };
    // The instrument's sections, and an ICF file for each calibration.
    std::string Instrument(const std::string& number, const std::vector<Calibration>& calibrations) {
        // For 185 this yields NumberOfCalibrations=2, followed by [Instrument#185Calibration001]
        // and [Instrument#185Calibration002].
        std::string ini = "[" + number + "]\nColour=255\nNumberOfCalibrations=" + std::to_string(calibrations.size()) + "\n";
        int k = 0;
        for (const Calibration& c : calibrations) {
            InstrumentConstants record;
            ResetConstants(record);
            // O3Abs and O3ETC grow with k, so the calibrations differ: 0.341 and 3100 for the
            // first, 0.342 and 3110 for the second. Apart from CalStep and DeadTime, the other
            // fields keep their ResetConstants values.
            record.O3Abs = 0.341 + 0.001 * k;
            record.O3ETC = 3100 + 10 * k;
            record.CalStep = 286;
            record.DeadTime = 3.1e-8;
            // The pre-increment makes numbering start at 1 for both the ICF name and the section.
            // For example, 185's second calibration is ICF185_2.TXT in
            // [Instrument#185Calibration002].
            const std::string icf = File("ICF" + number + "_" + std::to_string(++k) + ".TXT");
            WriteIcfFile(record, icf);
            char section[64];
            std::snprintf(section, sizeof section, "[Instrument#%sCalibration%03d]\n", number.c_str(), k);
            ini += section;
            // std::to_string on a double writes six decimals, so 45300.25 is written as
            // StartingDate=45300.250000.
            ini += "StartingDate=" + std::to_string(c.start) + "\nCalR6=" + std::to_string(c.r6) + "\nIcfFile=" + icf + "\n";
        }
        return ini;
    }

    // Removing this directory on destruction takes the settings file and every ICF file with it.
    QTemporaryDir dir_;
    std::string path_;
};

}  // namespace quorvane::testing_support
