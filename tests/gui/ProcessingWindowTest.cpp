// SPDX-License-Identifier: GPL-3.0-or-later
// Processing through the window: the progress window and its bar, the results table, Abort and
// Quick between files, messages and the error log of failed files, the commands disabled while a
// run is active, the close request, the status-bar switches and the table's Clear and Export.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/GuiSession.h"
#include "app/MessagesPage.h"
#include "app/ResultsTablePage.h"
#include "app/StatusPanelBar.h"
#include "app/TableRow.h"
#include "bfile/BFileContent.h"
#include "browser/BrowserPanel.h"

using quorvane::gui::GuiSession;
using quorvane::gui::SessionSetup;

namespace {

// The title and text of one message passed to the session's message sink.
struct Message {
    std::string title;
    std::string text;
};

// Returns an empty string when the file cannot be opened, so a missing export compares equal to an
// empty one.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Cells without an item read as empty strings, so rows whose reason cell spans the others can
// still be compared.
QStringList GridRow(const QTableWidget* grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

}  // namespace

// Each test works on copies of the sample files in a fresh temporary directory, and messages_
// collects what the session reports instead of showing boxes.
class ProcessingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
        data_ = work_->filePath("data");
        QVERIFY(QDir().mkpath(data_));
        // The copies let tests delete, rename or add files without touching the shared samples.
        for (const QString& name : QDir(QUORVANE_SAMPLES_DIR).entryList(QDir::Files))
            QVERIFY(QFile::copy(QString(QUORVANE_SAMPLES_DIR) + "/" + name, data_ + "/" + name));
        messages_.clear();
    }

    void samplesMoveTheBarAndAddOneRowPerFile() {
        auto session = Open();
        QList<int> bar;
        // Each value the bar takes is recorded. With four files this is one value at the start and
        // one after each file: 0, 25, 50, 75 and 100.
        connect(session->Progress().xProgress, &QProgressBar::valueChanged, this, [&](int value) { bar << value; });
        bool shownDuringRun = false;
        // CurrentFileChanged fires as each file begins, so this captures the window's visibility
        // during the run.
        connect(&session->Progress(), &quorvane::gui::ProgressWindow::CurrentFileChanged, this,
                [&] { shownDuringRun = session->Progress().isVisible(); });

        session->MainWindow().ShowFiles(data_, Samples());
        const quorvane::RunSummary summary = session->ProcessClick();

        QCOMPARE(summary.Processed, 4);
        QCOMPARE(bar, QList<int>({0, 25, 50, 75, 100}));
        QVERIFY(shownDuringRun);
        QVERIFY(!session->Progress().isVisible());
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        QCOMPARE(grid->rowCount(), 4);  // the files right below the heading
        for (int number = 1; number <= 4; ++number) {
            QStringList expected;
            // At is 1-based here: entry number n is expected in grid row n - 1, with cells built
            // the same way the table builds them.
            for (const std::string& cell : quorvane::TableRow::Of(*session->Files().List.At(number)).Cell)
                expected << QString::fromStdString(cell);
            QCOMPARE(GridRow(grid, number - 1), expected);
            QCOMPARE(expected[0], Samples()[number - 1]);
        }
        // The reader asks for the sun-scan page at the end of every file.
        QCOMPARE(session->Ui().SunScanRefreshCount(), 4);
        QVERIFY(messages_.empty());
    }

    void progressWindowPlacement() {
        auto session = Open();
        const quorvane::gui::ProgressWindow& progress = session->Progress();
        QCOMPARE(progress.windowTitle(), QString("Processing. Please wait."));
        QCOMPARE(progress.pos(), QPoint(100, 100));
        QVERIFY(progress.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!progress.isVisible());
        QCOMPARE(progress.Abort->text(), QString("Abort"));
        QCOMPARE(progress.Quick->text(), QString("Quick"));
        // Progress warnings are already on right after the session is opened.
        QVERIFY(session->Run().WarningsEnabled);  // switched on once the progress window exists
    }

    void abortDuringTheThirdOfFiveFiles() {
        // The fifth file is a copy of the first under another day's name.
        QVERIFY(QFile::copy(data_ + "/b17224.301", data_ + "/b17424.301"));
        auto session = Open();
        QStringList begun;
        connect(&session->Progress(), &quorvane::gui::ProgressWindow::CurrentFileChanged, this,
                [&](const QString& name) {
                    begun << name;
                    // Abort is pressed as the third file begins. The count below shows that this
                    // file is still completed and the later ones are never read.
                    if (begun.size() == 3) session->Progress().Abort->click();
                });
        session->MainWindow().ShowFiles(data_, Samples() << "b17424.301");
        const quorvane::RunSummary summary = session->ProcessClick();

        QVERIFY(summary.Aborted);
        QCOMPARE(begun, Samples().mid(0, 3));
        QCOMPARE(session->Files().List.Count(), 3);  // the third is completed, four and five are not read
        QCOMPARE(session->MainWindow().TablePage->Browser->rowCount(), 3);
        QVERIFY(!session->Progress().isVisible());
        // The abort request does not carry over into the next run.
        QVERIFY(!session->Ui().AbortRequested());  // cleared when the run ends
        QVERIFY(session->MainWindow().Process->isEnabled());
    }

    void quickSkipsTheGraphPageFromTheNextFileOn() {
        auto session = Open();
        QStringList onGraph;
        // Replacing the graph-page step with a recorder shows which files reached it.
        session->Steps().GraphPage = [&](quorvane::BFileContent& content, quorvane::RunContext&) {
            onGraph << QString::fromStdString(content.FileName);
        };
        quorvane::gui::ProgressWindow& progress = session->Progress();
        QList<bool> quickShown;  // the line "Quick process" as each file begins
        connect(&progress, &quorvane::gui::ProgressWindow::CurrentFileChanged, this, [&] {
            quickShown << progress.QuickProcess->isVisible();
            // Pressed only while enabled, which happens as the first file begins. That file was
            // already past the point of choice, so it is still graphed, as onGraph shows.
            if (progress.Quick->isEnabled()) progress.Quick->click();
        });
        session->MainWindow().ShowFiles(data_, Samples());
        QCOMPARE(session->ProcessClick().Processed, 4);

        QCOMPARE(onGraph, QStringList({"b17224.301"}));  // pressed during the first file
        QCOMPARE(session->MainWindow().TablePage->Browser->rowCount(), 4);
        // The first entry is false because Quick had not yet been pressed when the first file
        // began.
        QCOMPARE(quickShown, QList<bool>({false, true, true, true}));  // said from the press on

        // Quick was for that run: the next one shows every file again, and says nothing of Quick.
        QVERIFY(!session->Opt().QuickProcess);
        QVERIFY(!session->Ui().QuickRequested());
        // Removes the clicking handler (every connection of this receiver to that signal) before
        // the second run.
        disconnect(&progress, &quorvane::gui::ProgressWindow::CurrentFileChanged, this, nullptr);
        quickShown.clear();
        connect(&progress, &quorvane::gui::ProgressWindow::CurrentFileChanged, this,
                [&] { quickShown << progress.QuickProcess->isVisible(); });
        onGraph.clear();
        QCOMPARE(session->ProcessClick().Processed, 4);
        QCOMPARE(onGraph.size(), 4);
        QCOMPARE(quickShown, QList<bool>({false, false, false, false}));
        QVERIFY(progress.Quick->isEnabled());

        // The options' "Quick process" holds for every run, and the window says so from the start.
        session->Opt().QuickProcess = true;
        quickShown.clear();
        onGraph.clear();
        QCOMPARE(session->ProcessClick().Processed, 4);
        QVERIFY(onGraph.isEmpty());
        QCOMPARE(quickShown, QList<bool>({true, true, true, true}));
    }

    // No box during the run: the Messages page lists the file, the table has its row with the
    // reason, and the page comes forward after the run.
    void missingFileIsReportedAndTheRunGoesOn() {
        auto session = Open();
        const std::string missing = (data_ + "/b17524.301").toStdString();
        // Deleting the first file makes the run meet a path that no longer exists.
        QFile::remove(QString::fromStdString(missing));
        const quorvane::RunSummary summary = session->Process({missing, (data_ + "/b17224.302").toStdString()});
        QCOMPARE(summary.Processed, 1);
        QCOMPARE(summary.Failed, 1);
        QVERIFY(messages_.empty());
        const quorvane::MessageList& list = session->MainWindow().Messages->Messages();
        QCOMPARE(list.Entries().size(), std::size_t{1});
        QCOMPARE(quorvane::EntryText(list.Entries()[0]), std::string("b17524.301: B-file not processed: No such file or directory"));
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(GridRow(grid, 0).mid(0, 2), QStringList({"b17524.301", "failed: No such file or directory"}));
        // A failed row puts its reason in column 1 and spans it over the remaining columns.
        QCOMPARE(grid->columnSpan(0, 1), quorvane::TableRow::kColumns - 1);
        QCOMPARE(GridRow(grid, 1)[0], QString("b17224.302"));
        // A missing file gets no entry in bfilelog.txt, unlike the unreadable file in the next
        // test.
        QVERIFY(!QFile::exists(work_->filePath("bfilelog.txt")));  // no log entry for a missing file
        QCOMPARE(session->MainWindow().PageControl1->currentWidget(), session->MainWindow().MessagesSheet);
        QCOMPARE(session->MainWindow().MainStatusBar->TallyText(), QString("1 file failed"));
    }

    void badFileIsLoggedWithItsReasonAndTheRunGoesOn() {
        auto session = Open();
        // Same content under an unexpected extension. The reason is taken from the message entry,
        // not fixed here, so the test follows whatever the reader reports.
        QVERIFY(QFile::copy(data_ + "/b17224.301", data_ + "/b17224.abc"));
        const std::string bad = (data_ + "/b17224.abc").toStdString();
        const quorvane::RunSummary summary = session->Process({bad, (data_ + "/b17324.302").toStdString()});
        QCOMPARE(summary.Failed, 1);
        QCOMPARE(summary.Processed, 1);
        const quorvane::MessageEntry& entry = session->MainWindow().Messages->Messages().Entries().at(0);
        QVERIFY(!entry.Reason.empty());
        // The log line is written exactly as "An error occured with file <path>: <reason>"
        // followed by a newline.
        QCOMPARE(ReadText(work_->filePath("bfilelog.txt")),
                 QString::fromStdString("An error occured with file " + bad + ": " + entry.Reason + "\n"));
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(GridRow(grid, 0)[1], QString::fromStdString("failed: " + entry.Reason));
        QVERIFY(messages_.empty());
    }

    void commandsAreDisabledWhileARunIsActive() {
        auto session = Open();
        quorvane::gui::MainForm& form = session->MainWindow();
        QList<bool> enabled;
        connect(&session->Progress(), &quorvane::gui::ProgressWindow::CurrentFileChanged, this, [&] {
            // Four flags are taken as the single file begins: Process, Clear, Options and the
            // directory list.
            enabled << form.Process->isEnabled() << form.Clear->isEnabled() << form.Options1->isEnabled()
                    << form.LeftBrowser->DirectoryListBox1->isEnabled();
        });
        session->Process({(data_ + "/b17224.301").toStdString()});
        QCOMPARE(enabled, QList<bool>({false, false, false, false}));
        QVERIFY(form.Process->isEnabled() && form.Clear->isEnabled() && form.Options1->isEnabled() &&
                form.LeftBrowser->DirectoryListBox1->isEnabled());
    }

    void closingDuringARunAbortsItFirst() {
        auto session = Open();
        quorvane::gui::MainForm& form = session->MainWindow();
        form.show();
        bool closedDuringRun = true;
        connect(&session->Progress(), &quorvane::gui::ProgressWindow::CurrentFileChanged, this,
                [&] { closedDuringRun = form.close(); });
        form.ShowFiles(data_, Samples());
        const quorvane::RunSummary summary = session->ProcessClick();
        QVERIFY(!closedDuringRun);
        QVERIFY(summary.Aborted);
        QCOMPARE(summary.Begun, 1);
        // The window closes only after the run has ended, so the check polls through the event
        // loop.
        QTRY_VERIFY(!form.isVisible());  // closes once the run has ended
    }

    void doubleClickOnTheSecondPanelSwitchesRecalculation() {
        auto session = Open();
        quorvane::gui::MainForm& form = session->MainWindow();
        form.show();
        quorvane::gui::StatusPanelBar* bar = form.MainStatusBar;
        // The click points assume panels of equal width: width / 2 hits panel 0, 1.5 widths hit
        // panel 1, and 2 widths plus 3 pixels land just inside panel 2.
        const int width = bar->PanelWidth();
        QCOMPARE(bar->PanelText(1), QString("REC:OFF"));

        // A double click on panel 0 changes nothing.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(width / 2, bar->height() / 2));  // panel 0
        QCOMPARE(bar->PanelText(1), QString("REC:OFF"));
        QVERIFY(!session->Opt().Recalculate);

        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(width + width / 2, bar->height() / 2));
        QCOMPARE(bar->PanelText(1), QString("REC:ON"));
        QVERIFY(session->Opt().Recalculate);

        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(2 * width + 3, bar->height() / 2));
        // The double click on panel 2 switches the calibration transfer on, and the panel shows
        // its reference and the tolerance in minutes.
        QCOMPARE(bar->PanelText(2), QString("CAL: #017 (%1 min)").arg(session->Opt().Tolerance));
        QVERIFY(session->Opt().TransferCalibration);

        bar->SetSelectionText("3 files selected");
        bar->SetMousePositionText("12:00 310.5");
        QCOMPARE(bar->PanelText(0), QString("3 files selected"));
        QCOMPARE(bar->PanelText(5), QString("12:00 310.5"));
    }

    void clearAndExportTable() {
        auto session = Open();
        quorvane::gui::ResultsTablePage& page = *session->MainWindow().TablePage;
        session->Process({(data_ + "/b17224.301").toStdString(), (data_ + "/b17224.302").toStdString()});
        QCOMPARE(page.Browser->rowCount(), 2);

        const QString exported = work_->filePath("table.txt");
        // An empty result means the export succeeded.
        QVERIFY(page.ExportTo(exported).isEmpty());
        // The heading plus two rows give three newlines.
        QCOMPARE(ReadText(exported).count('\n'), 3);
        page.ClearTable->click();
        QCOMPARE(page.Browser->rowCount(), 0);
        // The second export after Clear adds only the heading, giving four lines in all with the
        // last equal to the first.
        QVERIFY(page.ExportTo(exported).isEmpty());  // appended: only the heading this time
        const QStringList lines = ReadText(exported).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], lines[0]);
        // The heading ends with a tab after the last column.
        QCOMPARE(lines[0], QString("FileName\tDS Ozone\tDS So2\tSL\tETC used\tICF file used\t"));
    }

    // "Watch for changes in these b-files": the files processed again renew their rows where they
    // stand (a file gone since is a failed row in its place, and back again a row of values); a
    // Process after that still adds rows.
    void filesProcessedAgainRenewTheirRows() {
        auto session = Open();
        const QString first = data_ + "/b17224.301";
        const QString second = data_ + "/b17224.302";
        session->Process({first.toStdString(), second.toStdString()});
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        const QStringList firstRow = GridRow(grid, 0);
        const QStringList secondRow = GridRow(grid, 1);

        const QString kept = work_->filePath("b17224.301.kept");
        // The file is moved out of the data directory so that the next pass finds it missing.
        QVERIFY(QFile::rename(first, kept));
        // Rows are renewed where they stand, so the count stays at 2 and the second row is
        // unchanged.
        session->ReprocessAll();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(GridRow(grid, 0).mid(0, 2), QStringList({"b17224.301", "failed: No such file or directory"}));
        QCOMPARE(grid->columnSpan(0, 1), quorvane::TableRow::kColumns - 1);
        QCOMPARE(GridRow(grid, 1), secondRow);

        QVERIFY(QFile::rename(kept, first));
        session->ReprocessAll();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(GridRow(grid, 0), firstRow);
        // Once the file is back, its row holds values again and the span is gone.
        QCOMPARE(grid->columnSpan(0, 1), 1);

        // A plain Process appends a row even for a file that is already in the table.
        session->Process({second.toStdString()});
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(GridRow(grid, 2), secondRow);
    }

    // During a run the table shows the row of the file just done, however many rows there are.
    void theNewestRowIsInView() {
        auto session = Open();
        quorvane::gui::MainForm& form = session->MainWindow();
        // The small window keeps 20 rows from fitting. TabSheet1 is brought forward so the table
        // has a visible viewport.
        form.resize(700, 450);
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QTableWidget* grid = form.TablePage->Browser;
        QList<bool> lastInView;  // as each file begins, the row of the one before
        connect(&session->Progress(), &quorvane::gui::ProgressWindow::CurrentFileChanged, this, [&] {
            const int last = grid->rowCount() - 1;
            // When file n begins, the last row belongs to file n - 1. The first begin finds no
            // rows, so 20 files give 19 entries.
            if (last >= 0) lastInView << grid->viewport()->rect().contains(grid->visualItemRect(grid->item(last, 0)));
        });
        QStringList paths;
        for (int pass = 0; pass < 5; ++pass) paths << Samples();
        std::vector<std::string> files;
        for (const QString& name : paths) files.push_back((data_ + "/" + name).toStdString());
        session->Process(files);
        QCOMPARE(grid->rowCount(), 20);
        QVERIFY(grid->viewport()->height() < 20 * grid->rowHeight(0));  // not all of them fit
        QCOMPARE(lastInView, QList<bool>(19, true));
        // The last row, that of the twentieth file, is in view after the run.
        QVERIFY(grid->viewport()->rect().contains(grid->visualItemRect(grid->item(19, 0))));
    }

    // ExportTable writes to the very file chosen: no extension added, none doubled.
    void exportTableKeepsTheNameChosen() {
        auto session = Open();
        quorvane::gui::ResultsTablePage& page = *session->MainWindow().TablePage;
        session->Process({(data_ + "/b17224.301").toStdString()});
        const QDir exports(work_->filePath("exports"));
        QVERIFY(QDir().mkpath(exports.path()));
        for (const QString& name : {QString("results.tab"), QString("table"), QString("table.txt")}) {
            // The zero-delay timer fires inside the modal dialog's event loop, where the dialog is
            // the active modal widget. Capturing name by reference works because the timer runs
            // during click(), while name is still alive.
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                dialog->selectFile(exports.filePath(name));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            page.ExportTable->click();
        }
        // The three files carry exactly the names chosen.
        QCOMPARE(exports.entryList(QDir::Files, QDir::Name), QStringList({"results.tab", "table", "table.txt"}));
        // The heading plus the one processed row give two newlines.
        QCOMPARE(ReadText(exports.filePath("table")).count('\n'), 2);
    }

    void commandLinePathsFromSeveralDirectoriesInTheOrderGiven() {
        const QString other = work_->filePath("other");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::rename(data_ + "/b17324.302", other + "/b17324.302"));
        auto session = Open();
        // A file path, then a directory: the file comes first, then the three files left in the
        // directory.
        const quorvane::RunSummary summary = session->OpenAndProcess({other + "/b17324.302", data_});
        QCOMPARE(summary.Processed, 4);
        QCOMPARE(summary.Failed, 0);
        const QTableWidget* grid = session->MainWindow().TablePage->Browser;
        QStringList names;
        for (int row = 0; row < grid->rowCount(); ++row) names << grid->item(row, 0)->text();
        QCOMPARE(names, QStringList({"b17324.302", "b17224.301", "b17224.302", "b17324.301"}));
        // The browser shows the first path's directory with that file selected.
        QCOMPARE(session->MainWindow().CurrentDirectory(), other);
        QCOMPARE(session->MainWindow().SelectedFilePaths(), QStringList({other + "/b17324.302"}));

        // A path that does not exist fails with "not found", a different reason than the one for a
        // listed file that is missing.
        const quorvane::RunSummary missing = session->OpenAndProcess({work_->filePath("nothing-here")});
        QCOMPARE(missing.Failed, 1);
        QVERIFY(messages_.empty());
        QCOMPARE(session->RunTally().Text(), std::string("1 file failed"));
        QCOMPARE(quorvane::EntryText(session->MainWindow().Messages->Messages().Entries().back()),
                 std::string("nothing-here: B-file not processed: not found"));
        const QTableWidget* table = session->MainWindow().TablePage->Browser;
        QCOMPARE(GridRow(table, table->rowCount() - 1).mid(0, 2), QStringList({"nothing-here", "failed: not found"}));
    }

    void databaseIsLoadedBeforeTheOptionsBehindTheWaitWindow() {
        QFile ini(work_->filePath("Quorvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file holds both an option and a one-instrument database, so both loads can be
        // checked.
        ini.write("[Options]\nRecalculate=1\n[Instruments]\nNumberOfInstruments=1\nIndex001=301\n[301]\nColour=1\n");
        ini.close();
        // The MaxStd=2.3 assignment applies on top of the file, and panel 3 shows it padded with
        // three spaces.
        auto session = Open({"MaxStd=2.3"});
        QCOMPARE(session->Database().Count(), 1);
        QVERIFY(session->Opt().Recalculate);
        QCOMPARE(session->MainWindow().MainStatusBar->PanelText(3), QString("STD<=2.3   "));  // --set on top
        QVERIFY(!session->Wait().isVisible());

        quorvane::gui::WaitWindow& wait = session->Wait();
        session->MainWindow().show();
        wait.Begin("Saving...");
        QCOMPARE(wait.windowTitle(), QString("Saving..."));
        QCOMPARE(wait.Label->text(), QString("Please wait...."));
        QCOMPARE(wait.WaitProgress->value(), 0);
        const QPoint offCentre = wait.frameGeometry().center() - session->MainWindow().frameGeometry().center();
        // A distance of at most 2 pixels allows for rounding when the two windows are centred.
        QVERIFY2(offCentre.manhattanLength() <= 2, "the wait window sits at the centre of the main window");
        // 40 of 100 is shown as "40%".
        session->Ui().ReportProgress(40, 100);
        QCOMPARE(wait.WaitProgress->text(), QString("40%"));
        wait.End();
        QVERIFY(!wait.isVisible());
    }

private:
    // Same as the other test's Open, except that title and text are kept apart.
    std::unique_ptr<GuiSession> Open(const QStringList& assignments = {}) {
        SessionSetup setup{work_->filePath("Quorvane.ini").toStdString(), {}, false};
        for (const QString& assignment : assignments) setup.Assignments.push_back(assignment.toStdString());
        auto session = std::make_unique<GuiSession>(setup);
        session->Ui().SetMessageSink([this](const std::string& title, const std::string& text, quorvane::MessageIcon,
                                            bool) {
            messages_.push_back({title, text});
            return quorvane::Answer::Ok;
        });
        return session;
    }

    // The four sample files in the order the tests expect rows.
    static QStringList Samples() { return {"b17224.301", "b17224.302", "b17324.301", "b17324.302"}; }

    std::unique_ptr<QTemporaryDir> work_;
    QString data_;
    std::vector<Message> messages_;
};

QTEST_MAIN(ProcessingWindowTest)
#include "ProcessingWindowTest.moc"
