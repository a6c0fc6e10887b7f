// SPDX-License-Identifier: GPL-3.0-or-later
// The new-instrument and calibration dialogs driven through their controls (offscreen): instrument
// numbers, "NEVER!" and "Today", a new calibration dated before all others, editing a calibration,
// and an entry that does not convert.
#include <QDateEdit>
#include <QFileDialog>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <fstream>

#include "OptionsFixture.h"
#include "calibration/CalibrationDialog.h"
#include "calibration/NewInstrumentDialog.h"
#include "options/CalibrationPanel.h"
#include "options/InstrumentConstantsPage.h"
#include "options/InstrumentPanel.h"

using quorvane::testing_support::OptionsFixture;
using quorvane::testing_support::WhenModalOpens;

namespace {

// Drives the new-instrument and calibration dialogs of an OptionsFixture through their named child
// widgets, as a user would, then checks the fixture's recorded messages, its instrument database
// and the form's lists. A modal dialog blocks inside the Click that opens it, so each test queues
// its dialog actions with WhenModalOpens before clicking. Those actions run while the dialog is
// modal and end with OK or Cancel, which lets the outer Click return. Edit and Click stop the run
// with qFatal when a named child is absent, so a renamed widget fails at once instead of being
// dereferenced as null.
QLineEdit* Edit(QWidget* root, const char* name) {
    auto* edit = root->findChild<QLineEdit*>(name);
    if (edit == nullptr) qFatal("no edit %s", name);
    return edit;
}

void Click(QWidget* root, const char* name) {
    auto* button = root->findChild<QPushButton*>(name);
    if (button == nullptr) qFatal("no button %s", name);
    button->click();
}

// 185's calibrations start on day 45000 (15 March 2023) and 45300.25 (9 January 2024, 06:00).
const QDate kFirstStart(2023, 3, 15);
const QDate kSecondStart(2024, 1, 9);

// Runs action on the file dialog once it is the modal window (it opens from within another one).
void WhenFileDialogOpens(std::function<void(QFileDialog*)> action) {
    // Polls every 20 ms from the event loop of whichever dialog is modal. While the active modal
    // widget is not yet a QFileDialog, for example the calibration dialog that is still opening
    // it, the lambda schedules itself again with the same action, with no limit on tries. The
    // action is captured by value because the lambda outlives this call.
    QTimer::singleShot(20, [action] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            action(files);
        } else {
            WhenFileDialogOpens(action);
        }
    });
}

}  // namespace

// Every slot builds its own OptionsFixture, so no test sees another's database, form or messages.
class CalibrationDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the text typed, the single message expected (empty meaning none), the
    // instrument count afterwards and whether the dialog closed. The fixture starts with three
    // instruments, so only the accepted "500" raises the count to 4. "0" and "501" fall outside 1
    // to 500, "185" is already listed, and "5x" does not convert.
    void instrumentNumbers_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("closed");
        QTest::newRow("0") << "0" << "New Instrument: Unacceptable instrument number: instrument numbers run from 1 to 500." << 3 << true;
        QTest::newRow("501") << "501" << "New Instrument: Unacceptable instrument number: instrument numbers run from 1 to 500." << 3 << true;
        QTest::newRow("500") << "500" << "" << 4 << true;
        QTest::newRow("present") << "185" << "Warning!: This instrument is already in the list." << 3 << true;
        // This is the only row that leaves the dialog open, with the typed text kept for
        // correction.
        QTest::newRow("no number") << "5x" << "New Instrument: \"5x\" is not a valid value for an instrument number. "
                                              "Please enter a whole number." << 3 << false;
    }

    void instrumentNumbers() {
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, count);
        QFETCH(bool, closed);
        OptionsFixture f;
        f.form->show();
        f.newInstrument->show();
        f.newInstrument->InstrN->setText(number);
        Click(f.newInstrument.get(), "OK");
        // The whole message vector is compared, so an empty message column means no message may
        // appear at all.
        QCOMPARE(f.ui.messages, message.isEmpty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{message.toStdString()});
        QCOMPARE(f.database.Count(), count);
        QCOMPARE(f.newInstrument->isVisible(), !closed);
        // The out-of-range rows stop here because they leave no list selection to check.
        if (closed && message.startsWith("New Instrument")) return;
        QListWidget* list = f.form->InstrumentConstants->Instruments->Instruments;
        // For "185" the list selects the existing entry, and for "500" the new one. rightJustified
        // pads to three digits, so a number such as "5" would appear as "005".
        if (closed) QCOMPARE(list->currentItem()->text(), number.rightJustified(3, '0'));
        else QCOMPARE(f.newInstrument->InstrN->text(), number);
    }

    // The start date is typed year first, as it is shown; the calendar pops up on request.
    void startDateIsTypedAsIsoDate() {
        OptionsFixture f;
        f.form->show();
        // Row 1 selects the second instrument, which the later tests show has two calibrations.
        f.form->InstrumentConstants->Instruments->Instruments->setCurrentRow(1);
        QDate typed;
        QString startDay;
        bool popup = false;
        // Registered before the click that opens the dialog, because that Click does not return
        // until the dialog closes.
        WhenModalOpens([&](QWidget* dialog) {
            auto* start = dialog->findChild<QDateEdit*>("StartDate");
            popup = start->calendarPopup();
            start->setFocus();
            start->setSelectedSection(QDateTimeEdit::YearSection);  // as Tab into the field leaves it
            QTest::keyClicks(start, "2019-06-19");
            typed = start->date();
            startDay = Edit(dialog, "StartJD")->text();
            Click(dialog, "Cancel");
        });
        Click(f.form.get(), "NewCalibr");
        QCOMPARE(typed, QDate(2019, 6, 19));
        // StartJD shows the day of the year. For 19 June 2019 (not a leap year) that is
        // 31+28+31+30+31+19 = 170.
        QCOMPARE(startDay, QString("170"));
        QVERIFY(popup);
    }

    void newInstrumentDialogShowsItsWholeTitle() {
        OptionsFixture f;
        f.newInstrument->show();
        const int title = f.newInstrument->fontMetrics().horizontalAdvance(f.newInstrument->windowTitle());
        // The window must be wider than its title text by more than 100 pixels.
        QVERIFY(f.newInstrument->width() > title + 100);
    }

    void effectiveUntilNeverAndToday() {
        OptionsFixture f;
        f.form->show();
        f.form->InstrumentConstants->Instruments->Instruments->setCurrentRow(1);
        QStringList seen;
        WhenModalOpens([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Calibration details"));
            auto* start = dialog->findChild<QDateEdit*>("StartDate");
            QCOMPARE(start->date(), QDate::currentDate());  // a cleared dialog starts today
            QCOMPARE(Edit(dialog, "CalR6")->text(), QString("0"));
            QCOMPARE(Edit(dialog, "ICFFileName")->text(), QString("NoFileAssigned"));
            // The three dates are the later calibration's own start, the day after the first
            // start, and the day after the later start. Each setDate recomputes the end fields,
            // which are read back after every change.
            for (const QDate& date : {kSecondStart, kFirstStart.addDays(1), kSecondStart.addDays(1)}) {
                start->setDate(date);
                seen << Edit(dialog, "EndDate")->text() + "|" + Edit(dialog, "EndTime")->text() + "|" +
                            Edit(dialog, "StartJD")->text() + "|" + Edit(dialog, "EndJD")->text();
            }
            Click(dialog, "Cancel");
        });
        Click(f.form.get(), "NewCalibr");
        QCOMPARE(seen.size(), 3);
        // At the later calibration's start the new entry is effective forever: EndDate and EndTime
        // show NEVER!, StartJD is 9 (9 January) and EndJD stays empty.
        QCOMPARE(seen[0], QString("NEVER!|NEVER!|9|"));
        const QString second = kSecondStart.toString(Qt::ISODate);
        // 16 March 2023 is day 31+28+16 = 75. It runs until the later calibration starts at 06:00
        // on day 9.
        QCOMPARE(seen[1], second + "|06:00:00|75|9");
        // After the last start the entry runs until "Today", with no end time, and EndJD is
        // today's day of the year.
        QCOMPARE(seen[2], QString("Today||10|%1").arg(QDate::currentDate().dayOfYear()));
        // Cancel adds nothing, so the instrument keeps its two calibrations.
        QCOMPARE(f.database.InstrumentAt(1).CalibrationCount(), 2);
    }

    // A start of 2020-02-01 12:00 is earlier than both existing calibrations, so it is inserted at
    // row 0 and selected. Its end date becomes the old first calibration's start.
    void newCalibrationDatedBeforeAllOthersBecomesTheFirstEntry() {
        OptionsFixture f;
        f.form->show();
        f.form->InstrumentConstants->Instruments->Instruments->setCurrentRow(1);
        WhenModalOpens([&](QWidget* dialog) {
            dialog->findChild<QDateEdit*>("StartDate")->setDate(QDate(2020, 2, 1));
            dialog->findChild<QTimeEdit*>("StartTime")->setTime(QTime(12, 0));
            Edit(dialog, "CalR6")->setText("401");
            Edit(dialog, "ICFFileName")->setText(QString::fromStdString(f.File("ICF185_1.TXT")));
            Click(dialog, "OK");
        });
        Click(f.form.get(), "NewCalibr");
        QListWidget* dates = f.form->InstrumentConstants->Calibrations->CalDate;
        QCOMPARE(dates->count(), 3);
        QCOMPARE(dates->currentRow(), 0);
        QCOMPARE(dates->item(0)->text(), QDate(2020, 2, 1).toString(Qt::ISODate));
        QCOMPARE(Edit(f.form.get(), "CalR6")->text(), QString("401"));
        QCOMPARE(Edit(f.form.get(), "CalTime")->text(), QString("12:00:00"));
        QCOMPARE(Edit(f.form.get(), "EndDate")->text(), kFirstStart.toString(Qt::ISODate));
        const auto& first = f.database.InstrumentAt(1).CalibrationAt(0);
        // The 12:00 start time adds half a day to the encoded date.
        QCOMPARE(first.StartingDate, quorvane::EncodeDate(2020, 2, 1) + 0.5);
        QCOMPARE(first.DcfFile.Str(), std::string("NoFileAssigned"));
        // Taking the calibration marks the database as modified.
        QVERIFY(!f.database.Unchanged);
    }

    // Row 1 of CalDate is the later calibration, 9 January 2024 at 06:00. Being the latest, it
    // shows NEVER! as its end.
    void editedCalibrationKeepsItsPlaceInTheList() {
        OptionsFixture f;
        f.form->show();
        f.form->InstrumentConstants->Instruments->Instruments->setCurrentRow(1);
        f.form->InstrumentConstants->Calibrations->CalDate->setCurrentRow(1);
        WhenModalOpens([&](QWidget* dialog) {
            QCOMPARE(dialog->findChild<QDateEdit*>("StartDate")->date(), kSecondStart);
            QCOMPARE(dialog->findChild<QTimeEdit*>("StartTime")->time(), QTime(6, 0));
            QCOMPARE(Edit(dialog, "CalR6")->text(), QString("425"));
            QCOMPARE(Edit(dialog, "EndDate")->text(), QString("NEVER!"));  // the one being edited starts that day
            Edit(dialog, "NewO3ETC")->setText("3150");
            Click(dialog, "OK");
        });
        Click(f.form.get(), "EditCalibration");
        // Editing replaces the entry in place: the count stays 2, the same row stays selected, and
        // the form shows the new value.
        QCOMPARE(f.database.InstrumentAt(1).CalibrationCount(), 2);
        QCOMPARE(f.database.InstrumentAt(1).CalibrationAt(1).NewO3ETC, 3150.0);
        QCOMPARE(f.form->InstrumentConstants->Calibrations->CalDate->currentRow(), 1);
        QCOMPARE(Edit(f.form.get(), "NewO3ETC")->text(), QString("3150"));
    }

    // Four files are created: two instrument-017 ICF names differing only in case, a DCF, and an
    // ICF for instrument 185. Only the two 017 ICF files may be offered, although the proposed
    // filter is lower case.
    void browseOffersTheInstrumentsFilesWithoutRegardToCase() {
        OptionsFixture f;
        for (const char* name : {"ICF17019.017", "icf18019.017", "dcf17019.017", "icf17019.185"})
            std::ofstream(f.File(name)) << "\n";
        f.form->show();  // instrument 017 is selected
        QStringList offered;
        QString proposed;
        WhenModalOpens([&](QWidget* dialog) {
            Edit(dialog, "ICFFileName")->setText(QString::fromStdString(f.File("ICF017_1.TXT")));
            WhenFileDialogOpens([&](QFileDialog* files) {
                proposed = files->selectedNameFilter();
                QTest::qWait(300);  // the directory is read in the background
                // "listView" and "fileNameEdit" are the child names inside Qt's widget-based
                // QFileDialog, which is what appears offscreen.
                auto* view = files->findChild<QListView*>("listView");
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                    offered << view->model()->index(r, 0, view->rootIndex()).data().toString();
                auto* name = files->findChild<QLineEdit*>("fileNameEdit");
                name->setText("ICF17019.017");
                // Return accepts the typed name, and the calibration dialog's field then holds the
                // full path.
                QTest::keyClick(name, Qt::Key_Return);
            });
            Click(dialog, "Browse");
            // This runs only after the file dialog has closed, because Browse blocks while it is
            // open.
            QCOMPARE(Edit(dialog, "ICFFileName")->text(), QString::fromStdString(f.File("ICF17019.017")));
            Click(dialog, "Cancel");
        });
        Click(f.form.get(), "NewCalibr");
        QCOMPARE(proposed, QString("icf*.017"));
        // Sorted because the file model lists entries in its own order.
        offered.sort(Qt::CaseInsensitive);
        QCOMPARE(offered, QStringList({"ICF17019.017", "icf18019.017"}));
    }

    // No row is selected, so the dialog works on instrument 0. A rejected OK must leave both typed
    // entries, report one conversion error and add no calibration.
    void entryThatDoesNotConvertKeepsTheDialogAndItsInput() {
        OptionsFixture f;
        f.form->show();
        bool stillOpen = false;
        QString kept;
        WhenModalOpens([&](QWidget* dialog) {
            Edit(dialog, "CalR5")->setText("4x");
            Edit(dialog, "ICFFileName")->setText("/data/icf17019.017");
            Click(dialog, "OK");
            // Read immediately after OK, because a rejected OK returns with the dialog still
            // shown.
            stillOpen = dialog->isVisible();
            kept = Edit(dialog, "ICFFileName")->text() + " " + Edit(dialog, "CalR5")->text();
            Click(dialog, "Cancel");
        });
        Click(f.form.get(), "NewCalibr");
        QVERIFY(stillOpen);
        QCOMPARE(kept, QString("/data/icf17019.017 4x"));
        QCOMPARE(f.ui.messages, std::vector<std::string>{
            "Error: \"4x\" is not a valid value for R5 (SO2). Please enter a whole number."});
        QCOMPARE(f.database.InstrumentAt(0).CalibrationCount(), 1);
    }

    // A constant file that is not there or does not read keeps the dialog open with what the user
    // typed, says which file and why, and puts the cursor in its entry; nothing enters the database.
    void constantFileThatDoesNotReadKeepsTheDialogAndPointsAtIt() {
        OptionsFixture f;
        f.form->show();
        const std::string damaged = f.File("etc18019.017");
        // The third row holds the letter O where a digit belongs, so reading stops at row 3.
        std::ofstream(damaged) << "0\n79754\n79O98\n";
        bool stillOpen = false;
        QString focused;
        WhenModalOpens([&](QWidget* dialog) {
            Edit(dialog, "ICFFileName")->setText(QString::fromStdString(f.File("ICF017_1.TXT")));
            Edit(dialog, "ETCFileName")->setText(QString::fromStdString(damaged));
            Click(dialog, "OK");
            stillOpen = dialog->isVisible();
            // focusWidget may be null, and then the name is left empty.
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            Click(dialog, "Cancel");
        });
        Click(f.form.get(), "NewCalibr");
        QVERIFY(stillOpen);
        QCOMPARE(focused, QString("ETCFileName"));
        QCOMPARE(f.ui.messages, std::vector<std::string>{"Error: ETC file " + damaged +
                                                         ", row 3: \"79O98\" is not a number. The calibration was "
                                                         "not taken."});
        QCOMPARE(f.database.InstrumentAt(0).CalibrationCount(), 1);
    }
};

QTEST_MAIN(CalibrationDialogsTest)
#include "CalibrationDialogsTest.moc"
