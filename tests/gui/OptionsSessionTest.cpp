// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog and the Calibration page in the running program (offscreen): "&Options" opens
// the dialog and the status bar follows its OK, "Save options on exit" with Cancel still saves at
// close and keeps what quorvane-cli saved meanwhile, unreadable option values in one warning, the
// Calibration page after a transfer of the sample days from 301 with its save dialogs,
// and the pictures of --snapshot.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <memory>

#include "OptionsFixture.h"
#include "analyses/CalibrationPageView.h"
#include "common/DateTime.h"
#include "constants/AllInstruments.h"
#include "constants/NewConstantsTable.h"
#include "constants/OneInstrument.h"
#include "options/SettingsFile.h"
#include "run/UserInterface.h"
#include "app/GuiSession.h"
#include "app/SettingsFileWatcher.h"
#include "app/StatusPanelBar.h"
#include "options/CalibrationPanel.h"
#include "options/InstrumentConstantsPage.h"
#include "options/InstrumentPanel.h"
#include "options/OptionsForm.h"

using quorvane::gui::GuiSession;
using quorvane::gui::SessionSetup;
using quorvane::testing_support::WhenModalOpens;

namespace {

std::vector<std::string> Lines(const QString& path) {
    std::ifstream in(path.toStdString());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Chooses path in the save dialog that is open.
void SaveAs(QWidget* dialog, const QString& path) {
    // QVERIFY inside this void helper leaves only the helper on failure, but the failure is still
    // recorded for the running test. The dialog's accept slot is invoked by name, so the dialog
    // finishes as if the chosen file had been confirmed.
    auto* files = qobject_cast<QFileDialog*>(dialog);
    QVERIFY(files != nullptr);
    files->selectFile(path);
    QMetaObject::invokeMethod(files, "accept");
}

// Compares every third pixel in both directions with the top-left pixel, so a null image or one
// that is uniform at every sampled point counts as empty. For example, a 10 by 10 picture is
// checked at x and y in {0, 3, 6, 9}, which is 16 points.
bool HasContent(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first) return true;
    return false;
}

}  // namespace

// Each test slot works in a fresh temporary directory holding the settings file Quorvane.ini.
// Every message the session reports goes to messages_ instead of a box, so a test can require that
// nothing was reported.
class OptionsSessionTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test slot. Replacing the unique_ptr deletes the previous directory, so no
    // test sees another's settings file or saved files.
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        messages_.clear();
    }

    void optionsMenuOpensTheDialogAndTheStatusBarFollowsOk() {
        auto session = Open();
        QString title;
        // The handler is installed before the trigger because trigger() returns only after the
        // dialog has been closed by the handler's OK.
        WhenModalOpens([&](QWidget* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QCheckBox*>("Recalculate")->click();
            dialog->findChild<QPushButton*>("OK")->click();
        });
        session->MainWindow().Options1->trigger();
        QCOMPARE(title, QString("Options"));
        QVERIFY(session->Opt().Recalculate);
        // Panel 1 of the status bar shows the new Recalculate value as soon as OK is pressed.
        QCOMPARE(session->MainWindow().MainStatusBar->PanelText(1), QString("REC:ON"));
    }

    void saveOptionsOnExitThenCancelStillSavesAtClose() {
        auto session = Open();
        WhenModalOpens([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("SaveOptOnExit")->click();
            dialog->findChild<QPushButton*>("Cancel")->click();
        });
        session->MainWindow().Options1->trigger();
        QVERIFY(session->Opt().SaveOnExit);
        // Cancel keeps the switched option in memory only: the settings file has no SaveOnExit key
        // until the window closes.
        QVERIFY(!quorvane::SettingsFile(SettingsPath().toStdString()).HasKey("Options", "SaveOnExit"));
        session->MainWindow().close();
        QVERIFY(quorvane::SettingsFile(SettingsPath().toStdString()).GetBool("Options", "SaveOnExit", false));
    }

    void savingOptionsAtCloseKeepsADatabaseChangeMadeMeanwhile() {
        // SaveOnExit=1 makes the close write the options, so the test can see whether that write
        // keeps the lines the CLI added.
        WriteSettings("[Options]\nSaveOnExit=1\n");
        auto session = Open();
        const QString icf = work_->filePath("ICF06019.185");
        quorvane::InstrumentConstants constants;
        quorvane::ResetConstants(constants);
        quorvane::WriteIcfFile(constants, icf.toStdString());
        // The order matters: the instrument must exist before a calibration can be added to it.
        for (const QStringList& command :
             {QStringList{"add-instrument", "185"}, QStringList{"add-calibration", "185", "--start", "2019-03-01", "--icf", icf}}) {
            QProcess cli;
            // --settings points the CLI at the same file the open window loaded, so both programs
            // write one file.
            cli.start(QUORVANE_CLI_PATH, QStringList{"--settings", SettingsPath(), "db"} + command);
            QVERIFY(cli.waitForFinished(30000));
            QCOMPARE(cli.exitCode(), 0);
        }
        // The asserts require that the close writes the window's own option (WinWidth) and also
        // keeps the instrument and calibration sections the CLI wrote after the session was
        // opened.
        session->MainWindow().close();
        const quorvane::SettingsFile written(SettingsPath().toStdString());
        QVERIFY(written.HasKey("Options", "WinWidth"));
        QCOMPARE(written.GetString("Instruments", "Index001", ""), std::string("185"));
        QCOMPARE(written.GetString("Instrument#185Calibration001", "IcfFile", ""), icf.toStdString());
    }

    void instrumentAddedByTheCliAppearsInTheOpenWindow() {
        WriteSettings("[Instruments]\nNumberOfInstruments=1\nIndex001=017\n");
        auto session = Open();
        auto& status = *session->MainWindow().MainStatusBar;
        // The window's own save is no change by another program.
        session->Database().AddInstrument(33);
        // The wait of two quiet periods plus 200 ms gives the watcher time to react. The empty
        // status message then shows that the window's own save is not taken as a change made
        // elsewhere.
        session->SaveDatabase();
        QTest::qWait(2 * quorvane::gui::SettingsFileWatcher::kQuietPeriodMs + 200);
        QCOMPARE(status.currentMessage(), QString());

        // Returns false on a 30 s timeout or a non-zero exit instead of failing inside. This lets
        // it be used both in a QVERIFY and inside the dialog handler.
        const auto runCli = [this](const QStringList& command) {
            QProcess cli;
            cli.start(QUORVANE_CLI_PATH, QStringList{"--settings", SettingsPath(), "db"} + command);
            return cli.waitForFinished(30000) && cli.exitCode() == 0;
        };
        const QString icf = work_->filePath("ICF06019.185");
        quorvane::InstrumentConstants constants;
        quorvane::ResetConstants(constants);
        quorvane::WriteIcfFile(constants, icf.toStdString());
        QVERIFY(runCli({"add-instrument", "185"}));
        QVERIFY(runCli({"add-calibration", "185", "--start", "2019-03-01", "--icf", icf}));
        // The reload happens asynchronously after the watcher's quiet period, so this polls for up
        // to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(session->Database().FindInstrument(185).CalibrationCount() == 1, 10000);
        QCOMPARE(status.currentMessage(), QString("Database reloaded (saved elsewhere)"));
        // A reload is reported only in the status bar and raises no message.
        QVERIFY(messages_.empty());

        // The database page of the options dialog lists it, with its calibration.
        QStringList listed;
        int calibrations = -1;
        WhenModalOpens([&](QWidget* dialog) {
            // The cast relies on the modal dialog being the OptionsForm.
            auto* form = static_cast<quorvane::gui::OptionsForm*>(dialog);
            QListWidget* instruments = form->InstrumentConstants->Instruments->Instruments;
            for (int row = 0; row < instruments->count(); ++row) listed << instruments->item(row)->text();
            // Selecting the row for 185 fills the calibration dates of that instrument. If 185
            // were absent, indexOf gives -1 and the selection is cleared.
            instruments->setCurrentRow(static_cast<int>(listed.indexOf("185")));
            calibrations = form->InstrumentConstants->Calibrations->CalDate->count();
            // While the options are being edited, a change made elsewhere waits.
            QVERIFY(runCli({"add-instrument", "200"}));
            // The CLI's add-instrument 200 is given the full quiet period, yet the database must
            // still lack 200 while the dialog is open.
            QTest::qWait(2 * quorvane::gui::SettingsFileWatcher::kQuietPeriodMs + 200);
            QVERIFY(!session->Database().Contains(200));
            form->findChild<QPushButton*>("Cancel")->click();
        });
        session->MainWindow().Options1->trigger();
        // The list is read before the CLI adds 200. Instrument 33, added through the window, is
        // shown with three digits as 033.
        QCOMPARE(listed, (QStringList{"017", "033", "185"}));
        QCOMPARE(calibrations, 1);
        // After Cancel closes the dialog, the change that waited is taken in.
        QVERIFY2(session->Database().Contains(200), "taken in when the dialog closed");
    }

    void unreadableOptionValuesAreShownInOneWarning() {
        // "maybe" is no boolean, and "2,5" uses a comma as the decimal sign, so neither value can
        // be read.
        WriteSettings("[Options]\nRecalculate=maybe\nMaxStd=2,5\n");
        auto session = Open();
        session->ShowSettingsWarnings();
        QCOMPARE(messages_.size(), std::size_t{1});
        const QString path = SettingsPath();
        // Both problems come in one message titled "Warning!", joined by a newline. Each problem
        // names the file, the section, the line and the default used instead.
        QCOMPARE(QString::fromStdString(messages_[0]),
                 "Warning!: " + path + ": [Options] Recalculate=maybe cannot be read; the default 0 is used\n" + path +
                     ": [Options] MaxStd=2,5 cannot be read; the default 250 is used");
    }

    void calibrationPageShowsTheTransferAndSavesItsFiles() {
        // The assignments act like --set: the transfer uses 301 as the reference, so 302 is the
        // instrument that gets new constants.
        auto session = Open({"TransferCalibration=1", "ReferenceInstrN=301"});
        // Processing the four sample files switches the main window to the Calibration page.
        QCOMPARE(session->OpenAndProcess({QUORVANE_SAMPLES_DIR}).Processed, 4);
        quorvane::gui::MainForm& form = session->MainWindow();
        QCOMPARE(form.PageControl1->currentWidget(), form.CalibrationPage);
        quorvane::gui::CalibrationPage& page = session->Calibration();
        QCOMPARE(page.NewInstrumentsN->count(), 1);
        QCOMPARE(page.NewInstrumentsN->currentText(), QString("302"));
        // The expected texts come from the same new-constants table through ViewNewConstants. The
        // test therefore checks that the page shows that view, not particular numbers.
        const auto view = quorvane::ViewNewConstants(session->Files().NewConstants, 302, session->Opt());
        QCOMPARE(page.Constants->title(), QString("New constants"));
        for (const auto& [name, text] : {std::pair{"NewO3ETC", view.NewO3ETC}, {"NewSO2ETC", view.NewSO2ETC},
                                         {"NewO3Abs", view.NewO3Abs}, {"AvgOzone", view.AvgOzone},
                                         {"MinMu", view.MinMu}, {"NumberOfPoints", view.NumberOfPoints}})
            QCOMPARE(page.findChild<QLineEdit*>(name)->text(), QString::fromStdString(text));

        // The typed value is the fourth ETC value; it must come back as lines[3] of the saved ETC
        // file.
        QTest::keyClicks(page.findChild<QLineEdit*>("NewETCWl4"), "1234");
        const QString etc = work_->filePath("etc17324.302");
        const QString icf = work_->filePath("icf17324.302");
        QString etcTitle;
        QString offerTitle;
        // Save opens the ETC file dialog, then the ICF file dialog, then the offer. Each handler
        // installs the next one before accepting, because the next dialog opens while the previous
        // accept is still running.
        WhenModalOpens([&](QWidget* dialog) {
            etcTitle = dialog->windowTitle();
            WhenModalOpens([&](QWidget* second) {
                // Then the calibration that takes the two files is offered for the database.
                WhenModalOpens([&](QWidget* offer) {
                    offerTitle = offer->windowTitle();
                    offer->findChild<QPushButton*>("Add")->click();
                });
                SaveAs(second, icf);
            });
            SaveAs(dialog, etc);
        });
        page.Save->click();
        QCOMPARE(offerTitle, QString("New calibration in the database"));
        // ... added and saved into the settings file, starting on the transfer's first day.
        const quorvane::NewConstantsTable::Entry& entry = *session->Files().NewConstants.At(302);
        // A separate instrument list is loaded from the file with a silent interface. This proves
        // the calibration was written to disk and is not only held in the session's memory.
        quorvane::AllInstruments stored;
        quorvane::SettingsFile saved(SettingsPath().toStdString());
        quorvane::SilentUserInterface silent;
        stored.LoadDatabase(saved, silent);
        QVERIFY(stored.Contains(302));
        const quorvane::OneInstrument& added = stored.FindInstrument(302);
        QCOMPARE(added.CalibrationCount(), 1);
        QCOMPARE(added.CalibrationAt(0).IcfFile.Str(), icf.toStdString());
        QCOMPARE(added.CalibrationAt(0).EtcFile.Str(), etc.toStdString());
        // The starting date is FirstDay rounded down to a whole day, which is why the status
        // message below ends the date with 00:00.
        QCOMPARE(added.CalibrationAt(0).StartingDate, std::floor(entry.FirstDay));
        QVERIFY(session->Database().Contains(302));
        QCOMPARE(form.MainStatusBar->currentMessage(),
                 "Instrument 302: calibration from " + QString::fromStdString(quorvane::FormatDateTime("yyyy-mm-dd", entry.FirstDay)) +
                     " 00:00 with " + icf + " added to the database");
        QCOMPARE(etcTitle, QString("Please specify the file for the new absolute ETC constants."));
        const std::vector<std::string> lines = Lines(etc);
        // Six lines: the first is "0" and the fourth is the value typed above.
        QCOMPARE(lines.size(), std::size_t{6});
        QCOMPARE(lines[0], std::string("0"));
        QCOMPARE(lines[3], std::string("1234"));
        QVERIFY(QFile::exists(icf));
        // The ternary avoids calling front() on an empty vector when no message was reported.
        QVERIFY2(messages_.empty(), messages_.empty() ? "" : messages_.front().c_str());
    }

    // Runs the GUI program as its own process with the offscreen platform and allows it up to 120
    // s.
    void snapshotWritesTheOptionsPagesAndTheCalibrationPage() {
        const QString snapshot = work_->filePath("snapshot");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QUORVANE_GUI_PATH, {"--settings", SettingsPath(), "--set", "TransferCalibration=1", "--set",
                                          "ReferenceInstrN=301", "--snapshot", snapshot, QUORVANE_SAMPLES_DIR});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        QList<QImage> pictures;
        // Each of the seven option pages must have content and differ from every earlier picture,
        // so two pages drawn alike would fail.
        for (const char* page : {"program", "calculations", "instrument", "output", "intercomparison", "graphics",
                                 "advanced"}) {
            const QImage picture(snapshot + "/options-" + page + ".png");
            QVERIFY2(HasContent(picture), page);
            for (const QImage& other : pictures) QVERIFY2(picture != other, page);
            pictures << picture;
        }
        const QImage calibration(snapshot + "/calibration.png");
        QVERIFY(HasContent(calibration));
        // The calibration picture must differ from table.png, so the snapshot really switched to
        // the Calibration page.
        QVERIFY(calibration != QImage(snapshot + "/table.png"));
    }

private:
    QString SettingsPath() const { return work_->filePath("Quorvane.ini"); }
    // The temporary stream replaces the whole file and closes it at the end of the statement.
    void WriteSettings(const std::string& text) const { std::ofstream(SettingsPath().toStdString()) << text; }

    // Each assignment is passed on as a "name=value" string. The sink records every message as
    // "title: text" and answers Ok, so no box ever waits for a click.
    std::unique_ptr<GuiSession> Open(const QStringList& assignments = {}) {
        SessionSetup setup{SettingsPath().toStdString(), {}, false};
        for (const QString& assignment : assignments) setup.Assignments.push_back(assignment.toStdString());
        auto session = std::make_unique<GuiSession>(setup);
        session->Ui().SetMessageSink([this](const std::string& title, const std::string& text, quorvane::MessageIcon,
                                            bool) {
            messages_.push_back(title + ": " + text);
            return quorvane::Answer::Ok;
        });
        return session;
    }

    std::unique_ptr<QTemporaryDir> work_;
    std::vector<std::string> messages_;
};

QTEST_MAIN(OptionsSessionTest)
#include "OptionsSessionTest.moc"
