// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Export WOUDC TotalOzone…": the files of the processed sample days, the question before
// replacing, missing station metadata asked for in the station dialog, the dialog itself, and
// nothing processed.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "../core/TestSupport.h"
#include "WoudcFileValidator.h"
#include "app/GuiSession.h"
#include "options/SettingsFile.h"
#include "output/WoudcStation.h"
#include "woudc/WoudcExportCommand.h"
#include "woudc/WoudcStationDialog.h"

using quorvane::gui::GuiSession;
using quorvane::gui::SessionSetup;

namespace {

// One message the session showed, as recorded by the sink installed in Open; question marks a
// message that asked the user to choose, which lets the tests tell the replace question and the
// missing-metadata question from plain information or errors.
struct Message {
    std::string title;
    std::string text;
    bool question = false;
};

// Reads a whole file as text through the shared test helper, so a test can see whether an export
// replaced a file's contents or left them alone.
QString ReadText(const QString& path) {
    return QString::fromStdString(quorvane::testing_support::ReadAll(path.toStdString()));
}

}  // namespace

// Each slot drives a real session's WOUDC export through its menu action, with the message sink,
// directory chooser and station editor replaced by recording lambdas, and the station metadata
// written straight into the same settings file the session reads.
class WoudcExportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test slot, so each test starts with new directories, a fresh
    // copy of every sample file and no recorded messages; answer_ goes back to Ok so a Cancel set
    // by one test cannot leak into the next.
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        data_ = work_->filePath("data");
        output_ = work_->filePath("woudc");
        QVERIFY(QDir().mkpath(data_));
        QVERIFY(QDir().mkpath(output_));
        for (const QString& name : QDir(QUORVANE_SAMPLES_DIR).entryList(QDir::Files))
            QVERIFY(QFile::copy(QString(QUORVANE_SAMPLES_DIR) + "/" + name, data_ + "/" + name));
        messages_.clear();
        answer_ = quorvane::Answer::Ok;
    }

    void theMenuEntrySitsAboveExit() {
        auto session = Open();
        // indexOf gives -1 for an action that is not in the menu, so entry >= 0 checks that the
        // entry is present and entry < exit checks that it comes before Exit.
        const QList<QAction*> actions = session->MainWindow().File1->actions();
        const qsizetype exit = actions.indexOf(session->MainWindow().Exit1);
        const qsizetype entry = actions.indexOf(session->WoudcExport().ExportWoudc1);
        QVERIFY(entry >= 0);
        QVERIFY(entry < exit);
        QCOMPARE(session->WoudcExport().ExportWoudc1->text(), QString::fromUtf8("Export WOUDC TotalOzone\u2026"));
    }

    // Metadata set after the window opened (as quorvane-cli db woudc would) counts.
    void processedSamplesGiveOneValidFilePerInstrument() {
        auto session = Open();
        Process(*session);
        SetStation(301);
        SetStation(302);
        Export(*session);

        // Sorting by name fixes the order compared: one file per instrument, each named from the
        // first day, the model, the instrument number and the agency written by SetStation.
        const QStringList files = QDir(output_).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({"20240620.Brewer.MKIII.301.Agency.csv", "20240620.Brewer.MKIV.302.Agency.csv"}));
        for (const QString& name : files) {
            // The validator returns an empty string when a file breaks none of its rules, so
            // comparing with QString() prints every violation when the test fails.
            QCOMPARE(QString::fromStdString(quorvane::woudc_testing::WoudcFileViolations((output_ + "/" + name).toStdString())),
                     QString());
        }
        // A successful export shows exactly one Information message, and that message names the
        // path of the first written file.
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].title, std::string("Information"));
        QVERIFY(QString::fromStdString(messages_[0].text).contains(output_ + "/" + files[0]));
    }

    void replacingIsAskedFirst() {
        auto session = Open();
        Process(*session);
        SetStation(301);
        SetStation(302);
        const QString file = output_ + "/20240620.Brewer.MKIII.301.Agency.csv";
        QFile stale(file);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();

        // With a file of the same name already present, Cancel on the replace question must keep
        // the stale contents and write nothing else, not even the other instrument's file, so the
        // directory still holds one file.
        answer_ = quorvane::Answer::Cancel;
        Export(*session);
        QCOMPARE(messages_.size(), std::size_t{1});
        QVERIFY(messages_[0].question);
        QVERIFY(QString::fromStdString(messages_[0].text).contains(file));
        QCOMPARE(ReadText(file), QString("stale"));
        QCOMPARE(QDir(output_).entryList(QDir::Files).size(), 1);

        // With Ok the stale file is overwritten by a real export, which now holds a #DAILY table,
        // and both instruments' files exist: two messages, the question and then the Information
        // about the written files.
        answer_ = quorvane::Answer::Ok;
        messages_.clear();
        Export(*session);
        QCOMPARE(messages_.size(), std::size_t{2});  // the question, then the files written
        QVERIFY(ReadText(file).contains("#DAILY"));
        QCOMPARE(QDir(output_).entryList(QDir::Files).size(), 2);
    }

    // An instrument without station metadata is offered the station dialog; declined, nothing is
    // written and the message names what is missing; entered, the export goes on.
    void missingMetadataIsAskedForInTheWindow() {
        auto session = Open();
        Process(*session);
        SetStation(301);
        std::vector<int> edited;
        // EditStation stands in for the station dialog: it records each instrument it is offered
        // for and returns whether metadata was entered.
        session->WoudcExport().EditStation = [&](int instrument) {
            edited.push_back(instrument);
            return false;  // the dialog cancelled
        };
        // Only 302 lacks metadata: the question lists the four missing fields, declining leads to
        // an Error message that does not point to quorvane-cli, and no file is written for either
        // instrument.
        Export(*session);
        QCOMPARE(messages_.size(), std::size_t{2});
        QVERIFY(messages_[0].question);
        QVERIFY(QString::fromStdString(messages_[0].text)
                    .startsWith("The WOUDC station metadata of instrument 302 lacks the agency, the station id, "
                                "the country and the height."));
        QCOMPARE(messages_[1].title, std::string("Error"));
        QVERIFY(!QString::fromStdString(messages_[1].text).contains("quorvane-cli"));
        QCOMPARE(edited, std::vector<int>{302});
        QVERIFY(QDir(output_).isEmpty());

        messages_.clear();
        edited.clear();
        session->WoudcExport().EditStation = [&](int instrument) {
            edited.push_back(instrument);
            SetStation(instrument);
            return true;
        };
        Export(*session);
        QCOMPARE(edited, std::vector<int>{302});
        QCOMPARE(QDir(output_).entryList(QDir::Files).size(), 2);
        QCOMPARE(messages_.back().title, std::string("Information"));
    }

    // The station page: what the settings hold, checked texts saved at OK, a refused text named and
    // nothing saved.
    void stationPageShowsChecksAndSavesTheMetadata() {
        auto session = Open();
        Process(*session);
        SetStation(301);
        // PrepareStationDialog returns the dialog filled for instrument 301 without showing it, so
        // the test can set its fields and press OK directly.
        quorvane::gui::WoudcStationDialog& dialog = session->WoudcExport().PrepareStationDialog(301);
        QCOMPARE(dialog.WoudcInstrument->currentText(), QString("301"));
        QCOMPARE(dialog.Country->text(), QString("CHE"));
        QCOMPARE(dialog.Missing->text(), QString("Everything an export needs is set."));

        // Switching the instrument combo reloads the fields: 302 has no metadata yet, so the
        // agency is empty and the missing-fields text names it.
        dialog.WoudcInstrument->setCurrentIndex(dialog.WoudcInstrument->findText("302"));
        QCOMPARE(dialog.Agency->text(), QString());
        QVERIFY(dialog.Missing->text().contains("agency"));
        QStringList problems;
        // ShowProblem replaces the message box for refused fields and collects their texts.
        dialog.ShowProblem = [&](const QString&, const QString& text) { problems << text; };
        dialog.Agency->setText("INTA");
        dialog.StationId->setText("213");
        dialog.Country->setText("es");  // two letters: refused
        dialog.Height->setText("41.5");
        // The two-letter country is refused: exactly one problem starting with "Country: ", and
        // nothing is saved for 302.
        dialog.OKClick();
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith("Country: "), qPrintable(problems[0]));
        QVERIFY(!quorvane::LoadWoudcStation(quorvane::SettingsFile(SettingsPath().toStdString()), 302));

        // A three-letter lower-case code is accepted and saved upper-case as ESP; no new problem
        // appears, the dialog is accepted and the saved height is 41.5.
        dialog.Country->setText("esp");
        dialog.OKClick();
        QCOMPARE(problems.size(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const auto saved = quorvane::LoadWoudcStation(quorvane::SettingsFile(SettingsPath().toStdString()), 302);
        QVERIFY(saved.has_value());
        QCOMPARE(saved->Agency, std::string("INTA"));
        QCOMPARE(saved->StationId, 213);
        QCOMPARE(saved->Country, std::string("ESP"));
        QCOMPARE(*saved->Height, 41.5);
        // 301 is untouched.
        QCOMPARE(quorvane::LoadWoudcStation(quorvane::SettingsFile(SettingsPath().toStdString()), 301)->Country,
                 std::string("CHE"));
    }

    void nothingProcessedNothingWritten() {
        auto session = Open();
        SetStation(301);
        // Without processed days the export shows a single Information message and writes no file.
        Export(*session);
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].title, std::string("Information"));
        QVERIFY(QDir(output_).isEmpty());

        messages_.clear();
        // A cancelled directory chooser returns an empty string, after which the action stops
        // without showing any message.
        session->WoudcExport().ChooseDirectory = [] { return QString(); };  // the dialog cancelled
        session->WoudcExport().ExportWoudc1->trigger();
        QVERIFY(messages_.empty());
    }

private:
    // Opens a session on the test's settings file with Recalculate=1; the sink records every
    // message and answers questions with answer_, all other messages with Ok, reading both members
    // through the captured this.
    std::unique_ptr<GuiSession> Open() {
        SessionSetup setup{SettingsPath().toStdString(), {"Recalculate=1"}, false};
        auto session = std::make_unique<GuiSession>(setup);
        session->Ui().SetMessageSink([this](const std::string& title, const std::string& text, quorvane::MessageIcon,
                                            bool question) {
            messages_.push_back({title, text, question});
            return question ? answer_ : quorvane::Answer::Ok;
        });
        return session;
    }

    // The session, SetStation and the LoadWoudcStation checks all use this one file inside the
    // temporary directory, so metadata written by either side is seen by the other.
    QString SettingsPath() const { return work_->filePath("Quorvane.ini"); }

    // Writes complete station metadata for an instrument straight into the settings file, as the
    // command line tool would, while the session stays open.
    void SetStation(int instrument) const {
        quorvane::SettingsFile settings(SettingsPath().toStdString());
        quorvane::WoudcStation station;
        station.Agency = "Agency";
        station.StationId = 999;
        station.Country = "CHE";
        station.Height = 1590;
        quorvane::SaveWoudcStation(settings, instrument, station);
    }

    void Process(GuiSession& session) {
        // Selects the two sample days of both instruments; all four files must process, and the
        // messages from processing are cleared so tests count only what the export shows.
        session.MainWindow().ShowFiles(data_, {"b17224.301", "b17224.302", "b17324.301", "b17324.302"});
        QCOMPARE(session.ProcessClick().Processed, 4);
        messages_.clear();
    }

    // The menu entry, with the directory chooser answering the output directory.
    void Export(GuiSession& session) const {
        // Replaces the folder dialog with one that returns output_, then triggers the menu action
        // as a click would.
        session.WoudcExport().ChooseDirectory = [this] { return output_; };
        session.WoudcExport().ExportWoudc1->trigger();
    }

    // Recreated in init; assigning a new QTemporaryDir destroys the previous one, which removes
    // the last test's directory.
    std::unique_ptr<QTemporaryDir> work_;
    QString data_;
    QString output_;
    // Filled by the sink lambda from Open and cleared by init, Process and the tests themselves
    // before the part they count.
    std::vector<Message> messages_;
    quorvane::Answer answer_ = quorvane::Answer::Ok;
};

QTEST_MAIN(WoudcExportTest)
#include "WoudcExportTest.moc"
