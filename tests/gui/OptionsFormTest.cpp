// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog driven through its controls (offscreen): the limit check at OK, the offer to
// save edited ICF values, the EditorReady guard, lamp ratios saved into the right instrument,
// Cancel after adding an instrument, the enabling rules and options taken at OK or at once.
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "OptionsFixture.h"
#include "calibration/NewInstrumentDialog.h"
#include "options/AdvancedPage.h"
#include "options/CalibrationPanel.h"
#include "options/OutputPage.h"
#include "options/InstrumentConstantsPage.h"
#include "options/InstrumentPanel.h"
#include "options/OptionBinder.h"

using quorvane::Answer;
using quorvane::testing_support::OptionsFixture;
using quorvane::testing_support::WhenModalOpens;

namespace {

// A missing control stops the whole test program with its name, rather than letting a later call
// dereference a null pointer.
template <typename Widget = QWidget>
Widget* Find(QWidget* root, const char* name) {
    auto* widget = root->findChild<Widget*>(name);
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
}

// Selecting everything first makes the typed text replace the old value. Typing key by key raises
// the same edit signals a user's typing would.
void Type(QWidget* root, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(root, name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// click() toggles a checkable button and emits its signals, just as a mouse click would.
void Click(QWidget* root, const char* name) { Find<QAbstractButton>(root, name)->click(); }

// This is the text in ScriptedUi's "title: text" form, asked on OK when an instrument's values are
// not saved.
const std::string kSaveQuestion = "Warning!: Some information has been changed. Would you like to save it?";

}  // namespace

class OptionsFormTest : public QObject {
    Q_OBJECT
private slots:
    // Since the window must be active for focus to be checked, the test waits for it before
    // typing.
    void commaInMaxStdIsRefusedAndTheEditGetsTheFocus() {
        OptionsFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.form->PageControl->setCurrentIndex(0);
        Type(f.form.get(), "MaxStd", "2,5");
        Click(f.form.get(), "OK");
        // OK is refused with one error. The dialog stays open, switches to page 1 where the field
        // lives and focuses it. The options still hold 2.5, and no question is asked.
        QCOMPARE(f.ui.messages, std::vector<std::string>{
            "Error: \"2,5\"is not a valid value for maximum allowed ozone std. Please enter a valid number."});
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.form->PageControl->currentIndex(), 1);
        QVERIFY(Find(f.form.get(), "MaxStd")->hasFocus());
        QCOMPARE(f.opt.MaxStd, 2.5);
        QVERIFY(f.ui.questions.empty());
    }

    void editedAbsorptionIsOfferedForSavingBeforeAnotherCalibration() {
        OptionsFixture f;
        f.form->show();
        auto* page = f.form->InstrumentConstants;
        // Row 1 is 185, whose first calibration has CalR6 420 in the fixture.
        page->Instruments->Instruments->setCurrentRow(1);  // 185, two calibrations
        QCOMPARE(Find<QLineEdit>(f.form.get(), "CalR6")->text(), QString("420"));
        Type(f.form.get(), "O3Abs", "0.35");
        QVERIFY(f.opt.ConstantsChanged);
        // Cancel to the save question still moves to the second calibration (CalR6 425). The edit
        // is dropped, and ConstantsChanged is cleared.
        f.ui.answers = {Answer::Cancel};
        page->Calibrations->CalDate->setCurrentRow(1);
        QCOMPARE(f.ui.questions, std::vector<std::string>{
            "Please confirm...: You seem to have changed some constants. Do you want to save the changes?"});
        QCOMPARE(Find<QLineEdit>(f.form.get(), "CalR6")->text(), QString("425"));
        QVERIFY(!f.opt.ConstantsChanged);
    }

    void fillingCalibrationsNeverCountsAsAnEdit() {
        OptionsFixture f;
        f.form->show();
        auto* page = f.form->InstrumentConstants;
        // Rows 0, 1, 2 and 1 again, with each calibration of each row selected. Loading values
        // into the editors must set neither ConstantsChanged nor any unsaved flag, so OK asks
        // nothing.
        for (int row : {0, 1, 2, 1}) {
            page->Instruments->Instruments->setCurrentRow(row);
            for (int k = 0; k < page->Calibrations->CalDate->count(); ++k) page->Calibrations->CalDate->setCurrentRow(k);
        }
        QVERIFY(!f.opt.ConstantsChanged);
        QVERIFY(f.opt.EditorReady);
        QVERIFY(f.database.Unchanged);
        Click(f.form.get(), "OK");
        QVERIFY(f.ui.questions.empty());
    }

    void lampRatioOfTheThirdInstrumentIsSavedIntoItsSection() {
        OptionsFixture f;
        f.form->show();
        // Row 2 is 301. Only its record loses Saved after the edit, so the other two instruments
        // stay untouched.
        f.form->InstrumentConstants->Instruments->Instruments->setCurrentRow(2);  // 301
        Type(f.form.get(), "CalR6", "1234");
        QVERIFY(!f.database.InstrumentAt(2).Saved);
        QVERIFY(f.database.InstrumentAt(0).Saved);
        QVERIFY(f.database.InstrumentAt(1).Saved);
        // With no scripted answer the save question gets Ok. The new ratio then lands in 301's
        // section, while 017 keeps the 410 written by the fixture.
        Click(f.form.get(), "OK");
        QCOMPARE(f.ui.questions, std::vector<std::string>{kSaveQuestion});
        QVERIFY(!f.form->isVisible());
        const quorvane::SettingsFile saved(f.SettingsPath());
        QCOMPARE(saved.GetInt("Instrument#301Calibration001", "CalR6", 0), 1234L);
        QCOMPARE(saved.GetInt("Instrument#017Calibration001", "CalR6", 0), 410L);
        QVERIFY(f.database.Unchanged);
    }

    void cancelAfterAddingAnInstrumentKeepsItAndAsksNothingLater() {
        OptionsFixture f;
        f.form->show();
        // Armed before the click, because AddInstrument opens the New Instrument dialog modally
        // and the click returns only once that dialog closes.
        WhenModalOpens([](QWidget* dialog) {
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QString("New Instrument"));
            Type(dialog, "InstrN", "44");
            Click(dialog, "OK");
        });
        Click(f.form.get(), "AddInstrument");
        QCOMPARE(f.database.Count(), 4);
        QListWidget* list = f.form->InstrumentConstants->Instruments->Instruments;
        // Instrument 44 is listed with three digits, as "044".
        QCOMPARE(list->currentItem()->text(), QString("044"));
        // Cancel closes the form but keeps the added instrument, already stored: the database
        // reports Unchanged, and a later OK asks nothing.
        Click(f.form.get(), "Cancel");
        QVERIFY(!f.form->isVisible());
        QVERIFY(f.database.Unchanged);

        f.form->show();
        QCOMPARE(list->count(), 4);
        Click(f.form.get(), "OK");
        QVERIFY(f.ui.questions.empty());
        QCOMPARE(f.database.Count(), 4);
    }

    // Each row names the buttons clicked in order, the controls that must then be enabled, and
    // those that must be disabled. The "as loaded" row checks the defaults.
    void enablingRules_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("as loaded") << QStringList{}
                                   << QStringList{"GraphLimitedMu", "MaxMu", "MaxSlantOzone", "R6stdLimit"}
                                   << QStringList{"ReferenceInstrN", "Tol", "Remind", "SeparateMK", "MKIISO", "MaxO3",
                                                  "MinO3", "BassNPaur", "Brion", "UseO3FromBfile", "OzoneUpDown",
                                                  "RayleighUpDown", "DontSaveNumbers"};
        QTest::newRow("transfer") << QStringList{"TransferCalibration"}
                                  << QStringList{"ReferenceInstrN", "IgnoreIfNoStandardInstrument", "Remind",
                                                 "AutoCalibration", "ConstOnly", "DoNotChangeAbs", "Tol"}
                                  << QStringList{};
        QTest::newRow("slant ozone") << QStringList{"MaxSO"} << QStringList{"SeparateMK", "MaxSlantOzone"}
                                     << QStringList{"GraphLimitedMu", "MaxMu", "MKIVSO"};
        QTest::newRow("slant ozone by model") << QStringList{"MaxSO", "SeparateMK"}
                                              << QStringList{"MKIISO", "MKIIISO", "MKIVSO", "MKLabel"}
                                              << QStringList{"MaxSlantOzone"};
        QTest::newRow("back to old style") << QStringList{"MaxSO", "SeparateMK", "OldStyle"}
                                           << QStringList{"MaxMu"} << QStringList{"SeparateMK", "MKIISO", "MaxSlantOzone"};
        QTest::newRow("ozone limits") << QStringList{"LimitMaxO3", "LimitMinO3"} << QStringList{"MaxO3", "MinO3"}
                                      << QStringList{};
        QTest::newRow("weightings") << QStringList{"UseNewWeightings"} << QStringList{"BassNPaur", "Brion"}
                                    << QStringList{};
        QTest::newRow("aerosol") << QStringList{"CalculateAerosol"} << QStringList{"UseO3FromBfile"} << QStringList{};
        QTest::newRow("heights") << QStringList{"OzoneDefault", "RayleighDefault"}
                                 << QStringList{"OzoneUpDown", "RayleighUpDown"} << QStringList{};
        QTest::newRow("unrecognized") << QStringList{"SaveUnrecognized"} << QStringList{"DontSaveNumbers"}
                                      << QStringList{};
    }

    // A fresh fixture for each row, so clicks from earlier rows never carry over.
    void enablingRules() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        OptionsFixture f;
        f.form->show();
        for (const QString& name : clicks) Click(f.form.get(), name.toLatin1().constData());
        for (const QString& name : enabled) QVERIFY2(Find(f.form.get(), name.toLatin1().constData())->isEnabled(), qPrintable(name));
        for (const QString& name : disabled)
            QVERIFY2(!Find(f.form.get(), name.toLatin1().constData())->isEnabled(), qPrintable(name));
    }

    void clicksThatSetOtherControls() {
        OptionsFixture f;
        f.form->show();
        // Turning temperature on checks Recalculate as well.
        Click(f.form.get(), "CalculateTemperature");
        QVERIFY(Find<QCheckBox>(f.form.get(), "Recalculate")->isChecked());
        Click(f.form.get(), "OzoneDefault");  // off: the height may be set
        Find<QSpinBox>(f.form.get(), "OzoneUpDown")->setValue(30);
        QCOMPARE(f.opt.OzoneHeight, 30);
        // Turning the default back on resets both the spin box and the option to 22.
        Click(f.form.get(), "OzoneDefault");  // on again: back to 22 km
        QCOMPARE(Find<QSpinBox>(f.form.get(), "OzoneUpDown")->value(), 22);
        QCOMPARE(f.opt.OzoneHeight, 22);
    }

    void optionsAreTakenAtOkOrAtOnce() {
        OptionsFixture f;
        f.form->show();
        Click(f.form.get(), "Recalculate");        // waits for OK
        Click(f.form.get(), "ApplySLcorrection");  // at once
        Click(f.form.get(), "LimitMaxO3");         // read by the processing at the moment of use
        Type(f.form.get(), "MaxO3", "650");
        // After Cancel, only the option waiting for OK is lost. ApplySL, LimitMaxO3 and MaxO3 were
        // already written into the options.
        Click(f.form.get(), "Cancel");
        QVERIFY(!f.opt.Recalculate);
        QVERIFY(f.opt.ApplySL);
        QVERIFY(f.opt.LimitMaxO3);
        QCOMPARE(f.opt.MaxO3, 650.0);

        // Shown again, the controls are filled from the options, so Recalculate is unchecked.
        f.form->show();  // shown again from the options
        QVERIFY(!Find<QCheckBox>(f.form.get(), "Recalculate")->isChecked());
        Click(f.form.get(), "Recalculate");
        Type(f.form.get(), "MaxStd", "1.5");
        Find<QSpinBox>(f.form.get(), "Tol")->setValue(7);
        // MaxSO is the alternative to OldStyle, so OldStyle is off after OK.
        Click(f.form.get(), "MaxSO");
        Click(f.form.get(), "OK");
        QVERIFY(f.opt.Recalculate);
        QCOMPARE(f.opt.MaxStd, 1.5);
        QCOMPARE(f.opt.Tolerance, 7);
        QVERIFY(!f.opt.OldStyle);
        QVERIFY(f.ui.questions.empty());
    }

    // Enter in a field never closes the dialog; a directory that does not exist is offered to be
    // created, and kept only when it is.
    void enterInTheOutputDirectoryNeverClosesTheDialog() {
        OptionsFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        f.form->PageControl->setCurrentWidget(f.form->Output);
        QTemporaryDir scratch;
        const QString missing = scratch.path() + "/results/2019";
        QStringList asked;
        QStringList refusals;
        bool create = false;
        // Both hooks are replaced, so no real dialog opens. The answer to the creation offer is
        // whatever create holds at that moment.
        f.form->Output->AskToCreate = [&](const QString& directory) {
            asked << directory;
            return create;
        };
        f.form->Output->ShowRefusal = [&](const QString& text) { refusals << text; };
        auto* edit = Find<QLineEdit>(f.form.get(), "OutputDirectory");
        const QString before = edit->text();
        // Focus is set first so that Return goes to the edit rather than to the dialog's default
        // button.
        auto typeAndEnter = [&](const QString& text) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        };

        // The first offer is refused. The dialog stays open, nothing is created, and the edit goes
        // back to the directory shown before.
        typeAndEnter(missing);
        QVERIFY(f.form->isVisible());
        QCOMPARE(asked, QStringList{missing});
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(edit->text(), before);  // refused: the directory shown before stays

        // Accepted, the offer creates results and 2019 below the scratch directory. The edit takes
        // the new path, and no refusal is shown.
        create = true;
        typeAndEnter(missing);
        QVERIFY(f.form->isVisible());
        QVERIFY(QFileInfo(missing).isDir());
        QCOMPARE(edit->text(), missing);
        QVERIFY(refusals.isEmpty());

        Type(f.form.get(), "MaxStd", "1.5");
        QTest::keyClick(Find(f.form.get(), "MaxStd"), Qt::Key_Enter);  // the keypad's Enter too
        QVERIFY(f.form->isVisible());
        // Only OK closes the dialog; at that point the created directory becomes OutputDir.
        Click(f.form.get(), "OK");
        QVERIFY(!f.form->isVisible());
        QCOMPARE(QString::fromStdString(f.opt.OutputDir), missing);
    }

    void crossSectionDirectoryIsChosenWithBrowseAndShowsTheTablesFound() {
        QTemporaryDir tables;
        // Only the SO2 table exists there, as an empty file, so the label must report it found and
        // the ozone table not found.
        QVERIFY(QFile(tables.filePath("so2_brewer_295K.txt")).open(QIODevice::WriteOnly));
        OptionsFixture f;
        f.form->show();
        // The hook replaces the directory dialog, so Browse takes the scratch path at once.
        f.form->Advanced->ChooseDirectory = [&](const QString&) { return tables.path(); };
        f.form->Advanced->BrowseCrossSectionDir->click();
        const QString found = f.form->Advanced->CrossSectionTablesFound->text();
        QVERIFY2(found.contains("so2_brewer_295K.txt: found in " + tables.path()), qPrintable(found));
        QVERIFY2(found.contains("o3_bdm_228K.txt: not found"), qPrintable(found));
        Click(f.form.get(), "OK");
        QCOMPARE(QString::fromStdString(f.opt.CrossSectionDir), tables.path());
    }

    void saveTheseOptionsWritesTheOptionsAndEveryInstrument() {
        OptionsFixture f;
        f.form->show();
        Click(f.form.get(), "Recalculate");
        // SaveAsDefault sets SaveAll on the database. After OK, Recalculate is read back from the
        // saved settings file.
        Click(f.form.get(), "SaveAsDefault");
        QVERIFY(f.database.SaveAll);
        Click(f.form.get(), "OK");
        const quorvane::SettingsFile saved(f.SettingsPath());
        QVERIFY(saved.GetBool("Options", "Recalculate", false));
    }
};

QTEST_MAIN(OptionsFormTest)
#include "OptionsFormTest.moc"
