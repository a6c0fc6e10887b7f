// SPDX-License-Identifier: GPL-3.0-or-later
// The window tells the operator what happened: days of the El Arenosillo campaign processed with
// a calibration that names only its ICF file, aerosol and ozone temperature on and no cross-section
// tables, and a file without B-file content among them. No message box stops the run; the Messages
// page lists each cause once with its count, the failed file has its table row with the reason,
// the status bar shows the tally and opens the page. Also the page's filter and copy, its clearing
// with the table, the chart's note for AOD without tables and the file list of a directory that
// cannot be read.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <set>
#include <tuple>

#include "app/GuiSession.h"
#include "app/MessagesPage.h"
#include "app/ResultsTablePage.h"
#include "app/StatusPanelBar.h"
#include "browser/BrowserPanel.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "constants/CrossSectionStore.h"

using quorvane::gui::GuiSession;
using quorvane::gui::SessionSetup;

namespace {

const QString kCampaign = QString(QUORVANE_SHARED_DIR) + "/corpus/bfiles/are2019";
const QString kIcf186 = QString(QUORVANE_SHARED_DIR) + "/corpus/constants/are2019-index-text/ICF15317.186";

}  // namespace

class MessagesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        boxes_ = 0;
    }

    void campaignDaysWithAnIncompleteCalibrationNeverStopTheRun() {
        if (!QFile::exists(kIcf186) || !QDir(kCampaign + "/186").exists()) QSKIP("no corpus");
        QVERIFY(QDir().mkpath(work_->filePath("xsec")));  // the tables are looked for here: empty
        QVERIFY(QDir().mkpath(work_->filePath("out")));
        WriteSettings(
            "[Instruments]\nNumberOfInstruments=1\nIndex001=186\n[186]\nColour=255\nNumberOfCalibrations=1\n"
            "[Instrument#186Calibration001]\nStartingDate=43466\nCalR5=520\nCalR6=1180\nIcfFile=" +
            kIcf186 + "\n");
        auto session = Open({"Recalculate=1", "CalculateAerosol=1", "CalculateTemperature=1",
                             "CrossSectionDir=" + work_->filePath("xsec"), "SameOutputDirectory=0",
                             "OutputDir=" + work_->filePath("out")});
        const QString empty = work_->filePath("B17919.186");
        QFile(empty).open(QIODevice::WriteOnly);
        QStringList paths;
        for (const char* instrument : {"186", "033"})
            for (const char* day : {"170", "171", "172"})
                paths << kCampaign + "/" + instrument + "/B" + day + "19." + instrument;
        paths << empty;

        const quorvane::RunSummary summary = session->OpenAndProcess(paths);

        QCOMPARE(summary.Processed, 6);
        QCOMPARE(summary.Failed, 1);
        QCOMPARE(boxes_, 0);  // no message box, during the run or after it

        // Each cause is one entry of the run: once per severity, Text and reason, the damaged
        // blocks once per file and kind.
        const quorvane::MessageList& list = session->MainWindow().Messages->Messages();
        std::set<std::tuple<quorvane::Severity, std::string, std::string, std::string>> causes;
        int blockEntries = 0;
        int blocksCounted = 0;
        const quorvane::MessageEntry* tables = nullptr;
        for (const quorvane::MessageEntry& entry : list.Entries()) {
            const std::string perFile = entry.Block.empty() ? std::string() : entry.Files.at(0);
            QVERIFY2(
                causes.insert({entry.Level, entry.Text, entry.Block.empty() ? entry.Reason : "", perFile})
                    .second,
                quorvane::EntryLine(entry).c_str());
            QVERIFY2(entry.Files.size() <= static_cast<std::size_t>(entry.Count),
                     quorvane::EntryLine(entry).c_str());
            if (!entry.Block.empty()) {
                ++blockEntries;
                blocksCounted += entry.Count;
                QCOMPARE(entry.Files.size(), std::size_t{1});
            }
            if (entry.Text == quorvane::kCrossSectionNotFoundText) tables = &entry;
        }
        // The instruments cut blocks short on these days: listed per file, counted.
        QVERIFY(blockEntries > 0);
        QVERIFY(blocksCounted > blockEntries);
        // The five missing tables of the run are one entry naming each.
        QVERIFY(tables != nullptr);
        QCOMPARE(tables->Level, quorvane::Severity::Warning);
        QCOMPARE(tables->Files.size(), std::size_t{5});
        QVERIFY(tables->Reason.find(work_->filePath("xsec").toStdString()) != std::string::npos);

        // The failed file has its row with the reason; the log keeps its line with the reason.
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        QCOMPARE(grid->rowCount(), 7);
        const int last = grid->rowCount() - 1;
        QCOMPARE(grid->item(last, 0)->text(), QString("B17919.186"));
        QCOMPARE(grid->item(last, 1)->text(),
                 QString("failed: no day header and no record of a B-file in it"));
        QFile log(work_->filePath("bfilelog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll())
                    .contains("An error occured while processing file " + empty +
                              ": no day header and no record of a B-file in it\n"));

        // The tally in the status bar; after a failure the page is brought forward, and a click on
        // the tally brings it back.
        quorvane::gui::MainForm& form = session->MainWindow();
        const quorvane::MessageTally tally = list.Tally();
        QCOMPARE(tally.FailedFiles, 1);
        QCOMPARE(tally.Warnings, static_cast<int>(list.Entries().size()) - 1);
        QCOMPARE(form.MainStatusBar->TallyText(), QString::fromStdString(tally.Text()));
        QVERIFY(form.MainStatusBar->TallyText().startsWith("1 file failed, "));
        QCOMPARE(form.PageControl1->currentWidget(), form.MessagesSheet);
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        form.resize(1180, 760);  // room for the six panels and the tally after them
        form.show();
        quorvane::gui::StatusPanelBar* bar = form.MainStatusBar;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->PanelWidth() * 6 + 30, bar->height() / 2));
        QCOMPARE(form.PageControl1->currentWidget(), form.MessagesSheet);

        // AOD without its tables: the chart says which are missing and where to set their directory.
        quorvane::gui::GraphPage& graph = *form.Charts;
        graph.ToPlot->setCurrentIndex(static_cast<int>(quorvane::ToPlotChoice::AOD));
        QVERIFY(graph.Note().contains("o3_bass_paur_228K.txt and so2_brewer_295K.txt"));
        QVERIFY(graph.Note().contains("CrossSectionDir"));
        QVERIFY(graph.Graph->NoteText().contains("o3_bass_paur_228K.txt"));
        // In place of values: no aerosol points (they would be zeros) are drawn.
        const auto aodShown = [&graph] {
            int shown = 0;
            for (int n = 1; n <= graph.Model().FileCount(); ++n)
                if (const quorvane::Graph* ds = graph.Model().GraphOf(n, quorvane::kDsGraph))
                    shown += ds->Aod.IsActive() ? 1 : 0;
            return shown;
        };
        QCOMPARE(aodShown(), 0);
        graph.ToPlot->setCurrentIndex(static_cast<int>(quorvane::ToPlotChoice::SO2));
        QVERIFY(graph.Graph->NoteText().isEmpty());
        QVERIFY(graph.Model().GraphOf(1, quorvane::kDsGraph)->OldSo2.IsActive());
    }

    void filterCopyAndClearingWithTheTable() {
        auto session = Open();
        const QString missing = work_->filePath("b17524.301");
        session->Process(
            {missing.toStdString(), (QString(QUORVANE_SAMPLES_DIR) + "/b17224.301").toStdString()});
        quorvane::gui::MessagesPage& page = *session->MainWindow().Messages;
        page.Add({quorvane::Severity::Warning, "cross-section table not found", "so2_brewer_295K.txt",
                  "looked for in /x", ""});
        page.Refresh();
        QCOMPARE(page.List->topLevelItemCount(), 2);
        QCOMPARE(page.List->topLevelItem(0)->text(quorvane::gui::MessagesPage::kSeverity), QString("error"));
        QCOMPARE(page.List->topLevelItem(0)->text(quorvane::gui::MessagesPage::kFile), QString("b17524.301"));
        QCOMPARE(page.List->topLevelItem(0)->text(quorvane::gui::MessagesPage::kMessage),
                 QString("B-file not processed: No such file or directory"));

        page.ShowErrors->setChecked(false);
        QCOMPARE(page.List->topLevelItemCount(), 1);
        page.CopyMessages->click();  // nothing selected: every line shown
        QVERIFY(QApplication::clipboard()->text().endsWith(
            " warning so2_brewer_295K.txt: cross-section table not found: looked for in /x\n"));
        QVERIFY(!QApplication::clipboard()->text().contains("b17524.301"));
        page.ShowErrors->setChecked(true);

        QVERIFY(page.SaveTo(work_->filePath("messages.txt")));
        QFile saved(work_->filePath("messages.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()).count('\n'), 2);

        session->MainWindow().TablePage->ClearTable->click();
        QCOMPARE(page.List->topLevelItemCount(), 0);
        QCOMPARE(session->MainWindow().MainStatusBar->TallyText(), QString("No messages"));
    }

    // Outside a run (a dialog loading a calibration's files) what one action reported comes in one
    // box, and is listed on the page as well.
    void reportsOutsideARunComeInOneBox() {
        auto session = Open();
        QString shown;
        session->Ui().SetMessageSink(
            [&](const std::string& title, const std::string& text, quorvane::MessageIcon, bool) {
                ++boxes_;
                shown = QString::fromStdString(title + "|" + text);
                return quorvane::Answer::Ok;
            });
        const quorvane::RunMessage dcf{quorvane::Severity::Warning, "Can't open DCF file dcf17019.186", "",
                                       "", ""};
        session->Ui().Report(dcf);
        session->Ui().Report({quorvane::Severity::Warning, "cross-section table not found",
                              "so2_brewer_295K.txt", "looked for in /x", ""});
        session->Ui().Report(dcf);
        QCOMPARE(boxes_, 0);  // not while the action goes on
        QTRY_COMPARE(boxes_, 1);
        QCOMPARE(shown, QString("Warning!|Can't open DCF file dcf17019.186\n"
                                "so2_brewer_295K.txt: cross-section table not found: looked for in /x"));
        QCOMPARE(session->MainWindow().Messages->Messages().Entries().size(), std::size_t{2});
        QTest::qWait(20);
        QCOMPARE(boxes_, 1);
    }

    // A directory that cannot be read (here: gone since it was entered) says so in the file list.
    void aDirectoryThatCannotBeReadSaysSoInTheFileList() {
        auto session = Open();
        quorvane::gui::BrowserPanel& browser = *session->MainWindow().LeftBrowser;
        const QString gone = work_->filePath("gone");
        QVERIFY(QDir().mkpath(gone));
        QFile(gone + "/b17224.301").open(QIODevice::WriteOnly);
        QVERIFY(browser.SetCurrentDirectory(gone));
        QCOMPARE(browser.Directory->count(), 1);
        QVERIFY(QDir(gone).removeRecursively());
        browser.Refresh();
        QCOMPARE(browser.Directory->count(), 1);
        QCOMPARE(browser.Directory->item(0)->text(),
                 QString("This directory cannot be read: No such file or directory."));
        QVERIFY(!(browser.Directory->item(0)->flags() & Qt::ItemIsSelectable));
        browser.SelectAll();
        QVERIFY(browser.SelectedFilePaths().isEmpty());
    }

  private:
    void WriteSettings(const QString& text) {
        QFile ini(work_->filePath("Quorvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(text.toUtf8());
    }

    // Every message box the session would show is counted (and answered OK).
    std::unique_ptr<GuiSession> Open(const QStringList& assignments = {}) {
        SessionSetup setup{work_->filePath("Quorvane.ini").toStdString(), {}, false};
        for (const QString& assignment : assignments) setup.Assignments.push_back(assignment.toStdString());
        auto session = std::make_unique<GuiSession>(setup);
        session->Ui().SetMessageSink(
            [this](const std::string&, const std::string& text, quorvane::MessageIcon, bool) {
                ++boxes_;
                qWarning("message box: %s", text.c_str());
                return quorvane::Answer::Ok;
            });
        return session;
    }

    std::unique_ptr<QTemporaryDir> work_;
    int boxes_ = 0;
};

QTEST_MAIN(MessagesWindowTest)
#include "MessagesWindowTest.moc"
