// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts: caption, pages, grid, menus and the status bar built from the options,
// and the options saved at close.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include <QCheckBox>
#include <QScreen>
#include <QSplitter>

#include "app/GuiSession.h"
#include "app/WindowPlacement.h"
#include "options/SettingsFile.h"
#include "app/ResultsTablePage.h"
#include "app/StatusPanelBar.h"
#include "browser/BrowserPanel.h"
#include "common/Version.h"
#include "options/SettingsPaths.h"
#include "woudc/WoudcExportCommand.h"

using quorvane::gui::GuiSession;
using quorvane::gui::MainForm;

namespace {

// Writes text as given, replacing any existing file; the session built afterwards reads it as its
// settings.
void WriteFile(const QString& path, const char* text) {
    std::ofstream out(path.toStdString());
    out << text;
}

// Returns tab titles in tab order; with visibleOnly, hidden tabs are left out, so the first-start
// case expects eight titles in all but only three visible.
QStringList TabTexts(const QTabWidget* tabs, bool visibleOnly) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        if (!visibleOnly || tabs->isTabVisible(i)) texts << tabs->tabText(i);
    return texts;
}

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // ctest names a settings file of its own; run by hand, never touch the user's one.
        if (qEnvironmentVariableIsEmpty("QUORVANE_SETTINGS"))
            qputenv("QUORVANE_SETTINGS", (scratch_.path() + "/Quorvane.ini").toUtf8());
    }

    void init() {
        // Every case starts without a settings file.
        settingsPath_ = QString::fromStdString(quorvane::ResolveSettingsPath(""));
        // An empty path would make the remove and every later session meaningless, so the case
        // fails here first.
        QVERIFY(!settingsPath_.isEmpty());
        // The return value is ignored: an absent file is already the wanted state.
        QFile::remove(settingsPath_);
    }

    void firstStartWithoutSettingsFile() {
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        // Without a settings file the window takes its default caption, minimum size and top-left
        // position.
        QCOMPARE(form.windowTitle(), QString("B-files processing software"));
        QCOMPARE(form.minimumSize(), QSize(620, 417));
        QCOMPARE(form.pos(), QPoint(0, 0));

        // Six panels: file selection, recalculation, calibration transfer, the STD and MU limits,
        // and an empty last panel; the three trailing spaces after the STD limit are part of the
        // expected text.
        const QStringList expected = {"No files selected", "REC:OFF", "CAL:OFF", "STD<=2.5   ", "MU<=3.5", ""};
        for (int i = 0; i < 6; ++i) QCOMPARE(form.MainStatusBar->PanelText(i), expected[i]);
        QCOMPARE(form.statusBar()->objectName(), QString("MainStatusBar"));

        // The page control opens on Graph even though Table is its first tab.
        QCOMPARE(form.PageControl1->currentWidget(), form.GraphPage);
        QCOMPARE(form.PageControl1->currentWidget()->objectName(), QString("GraphPage"));
        QCOMPARE(TabTexts(form.PageControl1, false),
                 QStringList({"Table", "Graph", "Messages", "Calibration", "Sun Scan", "Langley", "NDF", "SL TC"}));
        // Only Table, Graph and Messages show at first start; the other five pages exist but are
        // hidden.
        QCOMPARE(TabTexts(form.PageControl1, true), QStringList({"Table", "Graph", "Messages"}));
        QCOMPARE(form.MainStatusBar->TallyText(), QString());  // no run yet
        QCOMPARE(TabTexts(form.LeftBrowser->PageControl2, true), QStringList({"Dirs", "###", "JD"}));
        // The browser opens on the page named TabSheet3.
        QCOMPARE(form.LeftBrowser->PageControl2->currentWidget()->objectName(), QString("TabSheet3"));
        QCOMPARE(form.ToPlot->currentText(), QString("Nothing"));

        // The controls the other commands look up by name.
        for (const char* name : {"DirectoryListBox1", "InstrumentSelection", "DaySelection", "FileFilter",
                                 "Directory", "Process", "Clear", "Browser", "ClearTable", "ExportTable",
                                 "CalibrationPage", "ScSheet", "Graph", "ToPlot", "TabSheet1", "TabSheet4",
                                 "TabSheet5"})
            QVERIFY2(form.findChild<QWidget*>(name) != nullptr, name);
    }

    void resultsGridHeadingsAndWidths() {
        GuiSession session(settingsPath_.toStdString());
        // The results grid is the TablePage's Browser table.
        const QTableWidget* grid = session.MainWindow().TablePage->Browser;
        const QStringList headings = {"FileName", "DS Ozone", "DS So2", "SL", "ETC used", "ICF file used"};
        // Column widths are compared exactly in pixels, so any header resize policy that changes
        // them breaks this case.
        const int widths[] = {80, 139, 80, 138, 162, 400};
        QCOMPARE(grid->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(grid->horizontalHeaderItem(c)->text(), headings[c]);
            QCOMPARE(grid->columnWidth(c), widths[c]);
        }
        // Nothing below the heading until a file is processed.
        QCOMPARE(grid->rowCount(), 0);
    }

    void menus() {
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        QStringList top;
        for (QAction* action : form.menuBar()->actions()) top << action->text();
        // Titles keep their & mnemonic markers.
        QCOMPARE(top, QStringList({"&File", "&Options", "&Help"}));

        QCOMPARE(form.Dirs->title(), QString("Recent dirs"));
        // Recent dirs, the WOUDC station and export, a separator, Exit
        const QList<QAction*> file = form.File1->actions();
        // Exactly five entries; the two WOUDC actions belong to the session's WoudcExport and sit
        // between Recent dirs and the separator.
        QCOMPARE(file.size(), 5);
        QCOMPARE(file[0], form.Dirs->menuAction());
        QCOMPARE(file[1], session.WoudcExport().WoudcStation1);
        QCOMPARE(file[2], session.WoudcExport().ExportWoudc1);
        QVERIFY(file[3]->isSeparator());
        QCOMPARE(file[4], form.Exit1);
        QCOMPARE(form.Exit1->text(), QString("E&xit"));
        QCOMPARE(form.Options1->objectName(), QString("Options1"));
        // The Help menu holds exactly Help then About, in that order.
        QCOMPARE(form.HelpMenu->actions(), QList<QAction*>({form.Help1, form.About1}));
        QCOMPARE(form.Help1->text(), QString("&Help"));
        QCOMPARE(form.Help1->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(form.About1->text(), QString("&About"));
        for (const char* name : {"Dirs", "Exit1", "Options1", "Help1", "About1"})
            QVERIFY2(form.findChild<QObject*>(name) != nullptr, name);
    }

    void aboutBox() {
        GuiSession session(settingsPath_.toStdString());
        QString title, text;
        // The message box runs modally inside trigger(), so the inspection is queued with a zero
        // timer to run from the box's own event loop; accept() closes it so that trigger() can
        // return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        session.MainWindow().About1->trigger();
        // title and text were filled in by reference from the queued lambda before trigger()
        // returned.
        QCOMPARE(title, QString("Quorvane"));
        QVERIFY2(text.contains("Quorvane") && text.contains("Brewer data processing tool") &&
                     text.contains(quorvane::ProgramVersion()),
                 qPrintable(text));
    }

    // Each row gives settings text and the expected panels 1 to 4. By the rows' numbers, MaxStd is
    // read in hundredths and MaxMu in thousandths, shown to one decimal: 229 gives 2.29, shown as
    // 2.3; 2750 gives 2.75, shown as 2.8.
    void statusPanelsFollowOptions_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("panels");  // panels 1 to 4
        QTest::newRow("all on") << QByteArray("[Options]\nRecalculate=1\nTransferCalibration=1\n"
                                              "ReferenceInstrN=185\nTolerance=7\nMaxStd=229\nMaxMu=2750\n")
                                << QStringList({"REC:ON", "CAL: #185 (7 min)", "STD<=2.3   ", "MU<=2.8"});
        // With the graph limits off, the panels read "No limit" whatever the maxima are.
        QTest::newRow("no limits") << QByteArray("[Options]\nGraphLimitedStd=0\nGraphLimitedMu=0\n")
                                   << QStringList({"REC:OFF", "CAL:OFF", "No limit STD", "No limit Mu"});
        // Below one the leading zero is dropped: MaxStd=50 shows ".5" and MaxMu=900 shows ".9".
        QTest::newRow("below one") << QByteArray("[Options]\nMaxStd=50\nMaxMu=900\n")
                                   << QStringList({"REC:OFF", "CAL:OFF", "STD<=.5   ", "MU<=.9"});
    }

    void statusPanelsFollowOptions() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, panels);
        // Written after init removed the old file and before the session reads it.
        WriteFile(settingsPath_, ini.constData());
        GuiSession session(settingsPath_.toStdString());
        // Panels 0 and 5 do not depend on these options and are not checked here.
        for (int i = 0; i < 4; ++i) QCOMPARE(session.MainWindow().MainStatusBar->PanelText(i + 1), panels[i]);
    }

    void rememberedPlacementAndDirectory() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Both Remember flags must be on for the stored placement and directory to be used;
        // LastDir names a real directory, hence the temporary one.
        const QByteArray ini = "[Options]\nRememberWinSize=1\nRememberLastDir=1\nWinLeft=40\nWinTop=30\n"
                               "WinWidth=700\nWinHeight=500\nLastDir=" + dir.path().toUtf8() + "\n";
        WriteFile(settingsPath_, ini.constData());
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        QCOMPARE(form.pos(), QPoint(40, 30));
        QCOMPARE(form.size(), QSize(700, 500));
        QCOMPARE(form.CurrentDirectory(), dir.path());
    }

    // The first session shows that without SaveOnExit a close writes only the window section; the
    // second sets options in memory and closes, and the reopened session shows they were saved.
    void optionsSavedAtCloseOnlyWithSaveOnExit() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            GuiSession session(settingsPath_.toStdString());
            session.MainWindow().close();
            // Only the window's own placement.
            QCOMPARE(quorvane::SettingsFile(settingsPath_.toStdString()).Sections(), std::vector<std::string>{"Window"});
        }
        {
            GuiSession session(settingsPath_.toStdString());
            session.Opt().SaveOnExit = true;
            session.Opt().Recalculate = true;
            session.MainWindow().SetCurrentDirectory(dir.path());
            session.MainWindow().close();
        }
        GuiSession reopened(settingsPath_.toStdString());
        QVERIFY(reopened.Opt().SaveOnExit);
        // Recalculate=true saved at close shows up as REC:ON in panel 1.
        QCOMPARE(reopened.MainWindow().MainStatusBar->PanelText(1), QString("REC:ON"));
        QCOMPARE(QString::fromStdString(reopened.Opt().LastDir), dir.path());
    }

    // The pictures' session shows the window at its first size, whatever the screen: the graph page's
    // two rows of choices are whole beside the browser, and the browser is on the home directory.
    void firstStartShowsTheGraphChoicesWholeOnTheHomeDirectory() {
        // The third SessionSetup field set to true gives the session the comment above calls the
        // pictures' session.
        GuiSession session(quorvane::gui::SessionSetup{settingsPath_.toStdString(), {}, true});
        MainForm& form = session.MainWindow();
        // The browser is on the home directory before the window is even shown.
        QCOMPARE(form.CurrentDirectory(), QString::fromStdString(quorvane::HomeDirectory()));
        form.show();
        // Waiting for exposure lets the layout give controls their real sizes before they are
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.PageControl1->currentWidget(), form.GraphPage);
        QWidget* page = form.GraphPage;
        int boxes = 0;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Only check boxes and combo boxes are measured.
            if (!qobject_cast<QCheckBox*>(control) && !qobject_cast<QComboBox*>(control)) continue;
            if (!control->isVisibleTo(page)) continue;
            ++boxes;
            const QString name = control->objectName();
            // A control narrower than its size hint would cut its text.
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name + " is cut"));
            // mapTo gives the control's top-left corner in page coordinates, so nesting depth does
            // not matter.
            const QRect onPage(control->mapTo(page, QPoint(0, 0)), control->size());
            QVERIFY2(page->rect().contains(onPage), qPrintable(name + " is outside the page"));
        }
        // More than ten found guards against the loop passing because no controls were found.
        QVERIFY(boxes > 10);
        // However narrow the window, the tabs keep their names whole (the bar scrolls instead).
        for (const QTabWidget* tabs : {form.PageControl1, form.LeftBrowser->PageControl2}) {
            QCOMPARE(tabs->elideMode(), Qt::ElideNone);
            QVERIFY(tabs->usesScrollButtons());
        }
    }

    // On a real screen the window fits the screen's free area (the offscreen screen is smaller than
    // the first size).
    void firstStartFitsTheScreen() {
        GuiSession session(settingsPath_.toStdString());
        MainForm& form = session.MainWindow();
        const QRect free = form.screen()->availableGeometry();
        // A precondition: the offscreen screen must be narrower than the first width, otherwise
        // fitting would never be exercised.
        QVERIFY(free.width() < quorvane::WindowPlacement::kFirstWidth);
        // The frame geometry includes window decorations, so the whole window must lie within the
        // free area.
        const QRect frame = form.frameGeometry();
        QVERIFY2(free.contains(frame), qPrintable(QString("%1x%2 at %3,%4 on %5x%6")
                                                      .arg(frame.width()).arg(frame.height()).arg(frame.x())
                                                      .arg(frame.y()).arg(free.width()).arg(free.height())));
    }

    // Closed and opened again, the window is where it was, as large, its browser as wide, on the same
    // directory; [Options] stays as it was. (Sessions of the pictures: larger than the offscreen
    // screen, nothing is fitted to it.)
    void placementRememberedAtClose() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        int browserWidth = 0;
        // Both sessions use the same setup, so neither is fitted to the offscreen screen.
        const quorvane::gui::SessionSetup setup{settingsPath_.toStdString(), {}, true};
        {
            GuiSession session(setup);
            MainForm& form = session.MainWindow();
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.resize(1060, 720);
            form.move(12, 34);
            form.Splitter->setSizes({340, 700});
            // The splitter applies the requested sizes only once events are processed; the width
            // actually taken is read back rather than assumed to be 340.
            QApplication::processEvents();
            browserWidth = form.Splitter->sizes().value(0);
            // Above the left column's minimum, so a restore that fell back to the minimum could
            // not pass by chance.
            QVERIFY2(browserWidth > form.LeftColumn->minimumWidth(),
                     qPrintable(QString("%1 %2").arg(browserWidth).arg(form.LeftColumn->minimumWidth())));
            form.SetCurrentDirectory(dir.path());
            form.close();
        }
        quorvane::SettingsFile saved(settingsPath_.toStdString());
        // SaveOnExit is off, so the close must write no [Options] section.
        QVERIFY(!saved.HasSection("Options"));
        GuiSession reopened(setup);
        MainForm& form = reopened.MainWindow();
        QCOMPARE(form.pos(), QPoint(12, 34));
        QCOMPARE(form.size(), QSize(1060, 720));
        QCOMPARE(form.CurrentDirectory(), dir.path());
        // Splitter sizes are only laid out once the window is shown, so they are compared after
        // exposure.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Splitter->sizes().value(0), browserWidth);
    }

private:
    QTemporaryDir scratch_;
    // Set by init for each case; every session in the case reads and writes this file.
    QString settingsPath_;
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
