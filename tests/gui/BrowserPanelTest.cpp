// SPDX-License-Identifier: GPL-3.0-or-later
// The B-file browser in the window: the file list, the instrument and day lists, the filter box and the
// masks that checking gives, the selection texts of the first status panel, Ctrl+A, File > Recent dirs
// kept across restarts, and the change watcher taking a burst of appends as one change.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "app/GuiSession.h"
#include "bfile/BFileContent.h"
#include "app/StatusPanelBar.h"
#include "browser/BFileChangeWatcher.h"
#include "browser/BrowserPanel.h"
#include "browser/RecentDirsMenu.h"
#include "options/SettingsPaths.h"

using quorvane::gui::BFileChangeWatcher;
using quorvane::gui::BrowserPanel;
using quorvane::gui::GuiSession;
using quorvane::gui::MainForm;

namespace {

// Opens the file in binary append mode, so each call creates it if missing and otherwise only
// grows it by text. The watcher tests rely on that growth in size.
void Touch(const QString& path, const char* text = "") {
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::app);
    out << text;
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Pairs each entry's label with its pattern, taken from the item data, as "label|pattern".
QStringList FilterEntries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i) + "|" + box->itemData(i).toString();
    return entries;
}

// Sets the check state through the item, as a user's click would. The text must match exactly one
// item.
void Check(QListWidget* list, const QString& text, bool checked = true) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    items.front()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Separators are skipped, so only the directory entries and "&Clear list" remain.
QStringList MenuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

}  // namespace

class BrowserPanelTest : public QObject {
    Q_OBJECT
private slots:
    // Unless the environment already names a settings file, one in scratch_ is used. That keeps
    // the recent directories and other settings out of the user's own.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("QUORVANE_SETTINGS"))
            qputenv("QUORVANE_SETTINGS", (scratch_.path() + "/Quorvane.ini").toUtf8());
        QVERIFY(example_.isValid());
        // Creates empty files: two instruments on day 12705 and one on 12805. "bad.txt" and
        // "b1x705.185" do not match the b-file pattern and must stay out of every list.
        for (const char* name : {"b12705.185", "b12805.185", "b12705.017", "bad.txt", "b1x705.185"})
            Touch(example_.filePath(name));
    }

    void init() {
        // Each test starts with no settings file, so recent directories added by one test never
        // reach the next.
        settingsPath_ = QString::fromStdString(quorvane::ResolveSettingsPath(""));
        QFile::remove(settingsPath_);
    }

    void directoryGivesFilesInstrumentsDaysAndFilters() {
        GuiSession session(settingsPath_.toStdString());
        BrowserPanel& browser = *session.MainWindow().LeftBrowser;
        QVERIFY(browser.SetCurrentDirectory(example_.path()));
        QCOMPARE(browser.CurrentDirectory(), example_.path());
        // The lists come out sorted, and the two non-matching files are absent.
        QCOMPARE(Texts(browser.Directory), QStringList({"b12705.017", "b12705.185", "b12805.185"}));
        QCOMPARE(Texts(browser.InstrumentSelection), QStringList({".017", ".185"}));
        QCOMPARE(Texts(browser.DaySelection), QStringList({"12705", "12805"}));
        // The filter offers "all b-files" first, then one entry per instrument and one per day,
        // each with its wildcard pattern.
        QCOMPARE(FilterEntries(browser.FileFilter),
                 QStringList({"All b-files (b*.*)|b*.*", "#017|b*.017", "#185|b*.185", "12705|b12705.*",
                              "12805|b12805.*"}));
        QCOMPARE(browser.FileFilter->currentIndex(), 0);

        browser.FileFilter->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand. Entry 1, "#017", leaves the single .017 file.
        emit browser.FileFilter->activated(1);
        QCOMPARE(Texts(browser.Directory), QStringList({"b12705.017"}));
        // A directory that does not exist is refused, and the previous directory stays current.
        QVERIFY(!browser.SetCurrentDirectory(example_.filePath("missing")));
        QCOMPARE(browser.CurrentDirectory(), example_.path());
    }

    void checkListsRewriteTheMask() {
        GuiSession session(settingsPath_.toStdString());
        BrowserPanel& browser = *session.MainWindow().LeftBrowser;
        browser.SetCurrentDirectory(example_.path());

        // Checking only a day gives that day with any instrument.
        Check(browser.DaySelection, "12805");
        QCOMPARE(QString::fromStdString(browser.Model().Mask()), QString("b12805.*"));
        QCOMPARE(Texts(browser.Directory), QStringList({"b12805.185"}));
        Check(browser.InstrumentSelection, ".017");
        // Day and instrument together give one name, and no such file exists.
        QCOMPARE(QString::fromStdString(browser.Model().Mask()), QString("b12805.017"));
        QCOMPARE(browser.Directory->count(), 0);

        Check(browser.DaySelection, "12805", false);
        QCOMPARE(QString::fromStdString(browser.Model().Mask()), QString("b*.017"));
        Check(browser.InstrumentSelection, ".185");
        Check(browser.DaySelection, "12705");
        // Two instruments on one day give one pattern per pair, joined by ";".
        QCOMPARE(QString::fromStdString(browser.Model().Mask()), QString("b12705.017;b12705.185"));
        QCOMPARE(Texts(browser.Directory), QStringList({"b12705.017", "b12705.185"}));

        Check(browser.DaySelection, "12705", false);
        Check(browser.InstrumentSelection, ".017", false);
        Check(browser.InstrumentSelection, ".185", false);
        // With nothing checked the mask is empty.
        QCOMPARE(QString::fromStdString(browser.Model().Mask()), QString());
    }

    void firstStatusPanelFollowsTheSelection() {
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        BrowserPanel& browser = *form.LeftBrowser;
        browser.SetCurrentDirectory(example_.path());
        QCOMPARE(form.MainStatusBar->PanelText(0), QString("No files selected"));

        QListWidget* list = browser.Directory;
        // Item 1 of the sorted list is b12705.185.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(form.MainStatusBar->PanelText(0), QString("1 file selected"));
        QCOMPARE(browser.SelectedFilePaths(), QStringList({example_.filePath("b12705.185")}));

        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(browser.SelectedFileNames(), QStringList({"b12705.017", "b12705.185", "b12805.185"}));
        QCOMPARE(form.MainStatusBar->PanelText(0), QString("3 files selected"));

        // A Ctrl-click on a selected item removes it from the selection, leaving two of three.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(form.MainStatusBar->PanelText(0), QString("2 files selected"));
        browser.SelectFiles({});
        QCOMPARE(form.MainStatusBar->PanelText(0), QString("No files selected"));
    }

    void recentDirectoriesPersistAndVanishedOnesAreRemoved() {
        QTemporaryDir first, second;
        QVERIFY(first.isValid() && second.isValid());
        {
            // The session is destroyed at the end of this block, which writes the two directories
            // to the settings file.
            GuiSession session(settingsPath_.toStdString());
            session.MainWindow().RecentDirectories->Add(first.path());
            session.MainWindow().RecentDirectories->Add(second.path());
        }
        const QString vanished = second.path();
        QVERIFY(second.remove());

        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        // The newest entry is first. The directory removed from disk is still listed after a
        // restart, until it is chosen.
        QCOMPARE(MenuTexts(form.Dirs), QStringList({"&1 " + vanished, "&2 " + first.path(), "&Clear list"}));

        form.Dirs->actions().at(1)->trigger();  // the first directory
        QCOMPARE(form.CurrentDirectory(), first.path());
        // Choosing the vanished directory leaves the current directory as it was and drops the
        // entry from the menu.
        form.Dirs->actions().at(0)->trigger();  // the vanished one
        QCOMPARE(form.CurrentDirectory(), first.path());
        QCOMPARE(MenuTexts(form.Dirs), QStringList({"&1 " + first.path(), "&Clear list"}));
        {
            // Reopening shows that the removal was saved.
            GuiSession reopened(settingsPath_.toStdString());
            QCOMPARE(MenuTexts(reopened.MainWindow().Dirs), QStringList({"&1 " + first.path(), "&Clear list"}));
            reopened.MainWindow().RecentDirectories->ClearAction()->trigger();
            QCOMPARE(MenuTexts(reopened.MainWindow().Dirs), QStringList({"&Clear list"}));
            // With the list empty, Clear list is disabled, and the empty list persists in the next
            // session.
            QVERIFY(!reopened.MainWindow().RecentDirectories->ClearAction()->isEnabled());
        }
        GuiSession cleared(settingsPath_.toStdString());
        QVERIFY(cleared.MainWindow().RecentDirectories->List().Empty());
    }

    void watcherTakesABurstOfAppendsAsOneChange() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("b12705.185"), other = dir.filePath("b12705.017");
        Touch(file, "dh\n");
        Touch(other, "dh\n");
        BFileChangeWatcher watcher;
        // A change is reported once no further change has followed for 400 ms. Five appends 20 ms
        // apart fall inside that window and give one request.
        watcher.SetQuietPeriod(400);
        QSignalSpy requests(&watcher, &BFileChangeWatcher::ReprocessRequested);
        watcher.SetProcessedFiles({file, other});
        watcher.SetWatching(true);
        QVERIFY(watcher.WatchedPaths().contains(file));
        QVERIFY(watcher.WatchedPaths().contains(dir.path()));
        QTest::qWait(100);  // the statuses are taken

        for (int i = 0; i < 5; ++i) {
            Touch(file, "ds 1 2 3\n");
            QTest::qWait(20);
        }
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 1, 3000);
        // Waits twice the quiet period to show that no second request follows the burst.
        QTest::qWait(800);
        QCOMPARE(requests.count(), 1);

        // A new file in the directory changes no processed file's size.
        Touch(dir.filePath("b12805.185"), "dh\n");
        QTest::qWait(800);
        QCOMPARE(requests.count(), 1);

        // Off: nothing is watched and appends go unnoticed.
        watcher.SetWatching(false);
        QVERIFY(watcher.WatchedPaths().isEmpty());
        Touch(other, "ds\n");
        QTest::qWait(400);
        QCOMPARE(requests.count(), 1);

        // While a run holds the watcher, a change waits for its end.
        watcher.SetWatching(true);
        // Switching on again finds the file larger than when it was last taken, so one request
        // follows.
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 2, 3000);  // the append made while off
        watcher.SetHeld(true);
        Touch(file, "ds\n");
        QTest::qWait(800);
        QCOMPARE(requests.count(), 2);
        watcher.SetHeld(false);
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 3, 3000);
    }

    void growingAProcessedFileWhileWatchingReprocessesItOnce() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString file = data.filePath("b17224.301");
        QVERIFY(QFile::copy(QString(QUORVANE_SAMPLES_DIR) + "/b17224.301", file));
        // Makes the copy writable by its owner so the appends below can grow it.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        int reprocessed = 0;
        // Counts each run that reaches this step, standing in for a reprocessing.
        session.Steps().ForgetShownInstruments = [&](quorvane::RunContext&) { ++reprocessed; };
        form.ShowFiles(data.path(), {"b17224.301"});
        QCOMPARE(session.ProcessClick().Processed, 1);
        QCOMPARE(session.Watcher().ProcessedFiles(), QStringList({file}));

        session.Watcher().SetQuietPeriod(400);
        form.LeftBrowser->WatchForChanges->click();
        QTest::qWait(100);  // the sizes are taken
        // Three appends 30 ms apart make up one record and fall within the 400 ms quiet period, so
        // exactly one reprocessing is expected.
        for (int i = 0; i < 3; ++i) {  // the instrument writes a record in pieces
            Touch(file, i < 2 ? "co12:00:00re: " : "Running re from qvday\n");
            QTest::qWait(30);
        }
        QTRY_COMPARE_WITH_TIMEOUT(reprocessed, 1, 3000);
        QTest::qWait(900);
        QCOMPARE(reprocessed, 1);
        // Reprocessing keeps the same single file instead of adding it again.
        QCOMPARE(session.Files().List.Count(), 1);

        // "Clear graph" forgets the processed files: growing the file changes nothing any more.
        form.Clear->click();
        QVERIFY(session.Watcher().ProcessedFiles().isEmpty());
        Touch(file, "co12:00:30re: Running re from qvday\n");
        QTest::qWait(900);
        QCOMPARE(reprocessed, 1);
    }

    void watchCheckBoxIsShownAndSwitchesTheWatcher() {
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        form.show();
        BrowserPanel& browser = *form.LeftBrowser;
        QCOMPARE(browser.WatchForChanges->text(), QString("Watch for changes in these b-files"));
        QVERIFY(browser.WatchForChanges->isVisible());
        browser.WatchForChanges->click();
        QVERIFY(browser.DirChange->Watching());
        browser.WatchForChanges->click();
        QVERIFY(!browser.DirChange->Watching());
    }

private:
    // Holds the settings file used when the environment names none.
    QTemporaryDir scratch_;
    // Holds the five example files, made once for all tests.
    QTemporaryDir example_;
    // The settings path resolved and removed before each test.
    QString settingsPath_;
};

QTEST_MAIN(BrowserPanelTest)
#include "BrowserPanelTest.moc"
