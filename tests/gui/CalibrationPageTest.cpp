// SPDX-License-Identifier: GPL-3.0-or-later
// The Calibration page after a calibration transfer of the sample days from instrument 301
// (offscreen): the instruments that received new constants, the core's values in the page's
// formats, and "Save" writing the ETC file from the page's fields and the ICF from the record.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QMap>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <fstream>
#include <map>

#include "OptionsFixture.h"
#include "analyses/CalibrationPageView.h"
#include "analyses/ConstantFileWriter.h"
#include "common/TextFormat.h"
#include "app/ErrorLog.h"
#include "files/ProcessedFiles.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "calibration/CalibrationPage.h"
#include "constants/AllInstruments.h"
#include "analyses/NewCalibrationOffer.h"
#include "constants/OneInstrument.h"

using namespace quorvane;
using testing_support::ScriptedFiles;
using testing_support::ScriptedUi;
using testing_support::WhenModalOpens;

namespace {

// Processes the four sample B files once in initTestCase, transferring the calibration from
// reference instrument 301. The resulting new-constants table and per-instrument transfer
// agreements are kept in members that every later test reads, and each test builds its own
// CalibrationPage over them. chooser_ answers each file request with the next path a test loads
// into it and records every request made. Save asks for the ETC file before the ICF, so paths are
// loaded in that order. ui_ is shared as well, so each test expects it to hold no messages.
QString Field(QWidget* page, const char* name) { return page->findChild<QLineEdit*>(name)->text(); }

// Reads a file into lines without their line ends. A file that cannot be opened gives an empty
// vector.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

class CalibrationPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so everything it processes is shared. Recalculation is
    // off, results go to the scratch directory, and run_ is pointed at the member database.
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        opt_.TransferCalibration = true;
        opt_.ReferenceInstrN = "301";
        opt_.Recalculate = false;
        opt_.OutputDir = scratch_.path().toStdString();
        opt_.SameOutputDirectory = false;
        run_.Database = &database_;
        std::vector<std::string> paths;
        // The pattern takes "b" followed by five characters and any extension, such as b17224.301,
        // sorted by name. Exactly four sample files must match.
        for (const QString& name : QDir(QUORVANE_SAMPLES_DIR).entryList({"b?????.*"}, QDir::Files, QDir::Name))
            paths.push_back((QString(QUORVANE_SAMPLES_DIR) + "/" + name).toStdString());
        QCOMPARE(paths.size(), std::size_t{4});
        const ErrorLog log(scratch_.filePath("bfilelog.txt").toStdString());
        ProcessingSteps steps;
        ProcessingDriver driver(run_, files_, log, steps);
        QCOMPARE(driver.ProcessFiles(paths).Processed, 4);
        QVERIFY(!files_.NewConstants.Empty());
        // Each transfer's agreement is kept under its instrument number, for the chart test to use
        // later.
        for (const InstrumentTransfer& transfer : steps.Transfers) agreements_[transfer.Instrument] = transfer.Agreement;
        // 302 is an MKIV whose two days reach too few large slant columns for a stray-light fit.
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(ui_.messages[0].find("instrument 302: no stray-light fit: only ") != std::string::npos);
        // Cleared so that later tests checking for no messages see only their own.
        ui_.messages.clear();
    }

    void listsTheNewInstrumentWithTheCoresConstants() {
        // Only instrument 302 received new constants. The page must show the same strings that
        // ViewNewConstants formats for it.
        gui::CalibrationPage page(files_.NewConstants, opt_, chooser_, ui_);
        page.Refresh();
        QCOMPARE(page.NewInstrumentsN->count(), 1);
        QCOMPARE(page.NewInstrumentsN->currentText(), QString("302"));
        const CalibrationPageView view = ViewNewConstants(files_.NewConstants, 302, opt_);
        QCOMPARE(page.Constants->title(), QString("New constants"));
        QCOMPARE(Field(&page, "NewO3ETC"), QString::fromStdString(view.NewO3ETC));
        QCOMPARE(Field(&page, "NewSO2ETC"), QString::fromStdString(view.NewSO2ETC));
        QCOMPARE(Field(&page, "NewO3Abs"), QString::fromStdString(view.NewO3Abs));
        QCOMPARE(Field(&page, "NewO3SO2Abs"), QString::fromStdString(view.NewO3SO2Abs));
        // The constants the instrument had, beside the new ones.
        const auto& previous = files_.NewConstants.At(302)->Previous;
        // The old values use fixed patterns: "#####" for the ETC and "0.####" for the absorption
        // coefficient.
        QCOMPARE(Field(&page, "OldO3ETC"), QString::fromStdString(FormatFloat("#####", previous.O3ETC)));
        QCOMPARE(Field(&page, "OldO3Abs"), QString::fromStdString(FormatFloat("0.####", previous.O3Abs)));
        QVERIFY(Field(&page, "OldO3ETC") != Field(&page, "NewO3ETC"));
        QCOMPARE(Field(&page, "AvgOzone"), QString::fromStdString(view.AvgOzone));
        QCOMPARE(Field(&page, "NumberOfPoints"), QString::fromStdString(view.NumberOfPoints));
        QCOMPARE(Field(&page, "StrayLight"), QString::fromStdString(view.StrayLight));
        QVERIFY(!view.NewO3ETC.empty());
        QVERIFY(Field(&page, "NumberOfPoints").toInt() > 0);
        // Without aerosol or temperature the per-slit fields are not filled.
        QCOMPARE(Field(&page, "NewETCWl2"), QString());
    }

    void saveWritesTheEtcFileFromTheFieldsAndTheIcfFromTheRecord() {
        gui::CalibrationPage page(files_.NewConstants, opt_, chooser_, ui_);
        page.Refresh();
        auto* fourth = page.findChild<QLineEdit*>("NewETCWl4");
        QTest::keyClicks(fourth, "1234");
        const std::string etc = scratch_.filePath("etc17324.302").toStdString();
        const std::string icf = scratch_.filePath("icf17324.302").toStdString();
        // Answers the two requests in order: ETC first, then ICF.
        chooser_.paths = {etc, icf};
        page.Save->click();
        QCOMPARE(chooser_.requests.size(), std::size_t{2});
        QCOMPARE(chooser_.requests[0].Title, std::string("Please specify the file for the new absolute ETC constants."));
        QCOMPARE(chooser_.requests[0].FilterPattern, std::string("etc*.302"));
        QCOMPARE(chooser_.requests[1].Title, std::string("Please specify the new ICF file."));
        const std::vector<std::string> lines = Lines(etc);
        QCOMPARE(lines.size(), std::size_t{6});
        QCOMPARE(lines[0], std::string("0"));
        QCOMPARE(lines[3], std::string("1234"));
        // The fields the page leaves empty without aerosol or temperature calculation are the
        // computed values, as quorvane-cli writes them, never empty rows.
        const auto computed = AbsoluteEtcTexts(files_.NewConstants.At(302)->Constants);
        QCOMPARE(lines[1], computed[0]);
        QCOMPARE(lines[5], computed[4]);
        QVERIFY(!lines[1].empty());
        std::ifstream written(icf);
        const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        // The ICF comes from the constants record stamped with today's date, not from the page's
        // fields.
        QCOMPARE(text, FormatIcf(files_.NewConstants.At(302)->Constants, Today()));
        QVERIFY(ui_.messages.empty());
    }

    void chartShowsTheInstrumentAgainstTheReferenceBeforeAndAfter() {
        gui::CalibrationPage page(files_.NewConstants, opt_, chooser_, ui_);
        page.Refresh();
        // With no agreements set, the chart has nothing to plot.
        QVERIFY(!page.Chart().HasPoints());  // no agreement given
        QCOMPARE(agreements_.size(), std::size_t{1});
        page.SetAgreements(agreements_);
        page.Refresh();
        const TransferAgreement& agreement = agreements_.at(302);
        QVERIFY(!agreement.Empty());
        // Both the before-by-time and after-by-slant-ozone series hold one entry per agreement
        // point.
        QCOMPARE(page.Chart().BeforeByTime().size(), agreement.Points().size());
        QCOMPARE(page.Chart().AfterBySlantOzone().size(), agreement.Points().size());
        QCOMPARE(page.Chart().Title().front(), std::string("Brewer #302 against the reference #301, ") +
                                                   std::to_string(agreement.Statistics().Pairs) + " pairs");
        // the simulated days: the new constants bring #302 nearer to #301
        QVERIFY(std::abs(agreement.Statistics().MeanAfter) <= std::abs(agreement.Statistics().MeanBefore) + 0.05);
    }

    void untickedFilesAreNotAskedFor() {
        gui::CalibrationPage page(files_.NewConstants, opt_, chooser_, ui_);
        page.Refresh();
        chooser_.requests.clear();
        // With the ETC box unticked, Save asks only for the ICF.
        page.SaveNewETCFile->setChecked(false);
        // An empty list answers the ICF request as if it were cancelled.
        chooser_.paths = {};  // the ICF dialog is cancelled
        page.Save->click();
        QCOMPARE(chooser_.requests.size(), std::size_t{1});
        // ICFdddyy.302 for the day of the instrument's last file, in the directory of its files.
        const NewConstantsTable::Entry& entry = *files_.NewConstants.At(302);
        // The proposed name lies in the samples directory and is built from the instrument's last
        // day.
        QCOMPARE(chooser_.requests[0].ProposedName,
                 std::string(QUORVANE_SAMPLES_DIR) + "/" + NewConstantFileName("ICF", entry.LastDay, "302"));
        QCOMPARE(NewConstantFileName("ICF", entry.LastDay, "302").substr(0, 3), std::string("ICF"));
    }

    // After the ICF is saved the calibration that takes the saved files is offered for the database,
    // with the stray-light model the transfer fitted, which neither file holds.
    void savedFilesAreOfferedAsACalibrationThatKeepsTheStrayLightModel() {
        // Works on a copy of the table with a stray-light fit set, so the shared table is
        // untouched. The callback counts each accepted offer.
        NewConstantsTable table = files_.NewConstants;
        NewConstantsTable::Entry fitted = *table.At(302);
        fitted.Constants.StrayLightFit = {-93.45, 3.612, 4.1};
        table.Set(302, fitted);
        AllInstruments database;
        int saves = 0;
        gui::CalibrationPage page(table, opt_, chooser_, ui_);
        page.OfferCalibrationsTo(database, [&](const NewCalibrationOffer&) { ++saves; });
        page.Refresh();
        const std::string etc = scratch_.filePath("ETC17324.302").toStdString();
        const std::string icf = scratch_.filePath("ICF17324.302").toStdString();

        // "Not now" leaves the database alone.
        chooser_.paths = {etc, icf};
        // The offer dialog appears after the ICF is saved. Choosing NotNow must leave the database
        // empty and call nothing.
        WhenModalOpens([](QWidget* dialog) { dialog->findChild<QPushButton*>("NotNow")->click(); });
        page.Save->click();
        QCOMPARE(database.Count(), 0);
        QCOMPARE(saves, 0);

        // The same two paths are given again for the second Save.
        chooser_.paths = {etc, icf};
        QMap<QString, QString> rows;
        QDate offeredStart;
        WhenModalOpens([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("New calibration in the database"));
            auto* form = dialog->findChild<QFormLayout*>();
            for (int row = 0; row < form->rowCount(); ++row) {
                auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
                auto* value = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
                // Only rows whose label and value are both QLabels are collected, keyed by the
                // label text.
                if (label != nullptr && value != nullptr) rows[label->text()] = value->text();
            }
            auto* start = dialog->findChild<QDateEdit*>("StartDate");
            offeredStart = start->date();
            start->setDate(start->date().addDays(1));  // moved by the user
            dialog->findChild<QPushButton*>("Add")->click();
        });
        page.Save->click();
        // Only the first two of the fit's three numbers appear on this row.
        QCOMPARE(rows.value("Stray light a, b"), QString("-93.45, 3.612"));
        QCOMPARE(rows.value("ICF file"), QString::fromStdString(icf));
        QCOMPARE(rows.value("Instrument"), QString("302 (added to the database)"));
        const DateParts first = DecodeDate(fitted.FirstDay);
        QCOMPARE(offeredStart, QDate(first.year, first.month, first.day));
        QVERIFY(fitted.FirstDay < fitted.LastDay);  // the first day, not the one the files are named after
        QCOMPARE(saves, 1);
        QVERIFY(database.Contains(302));
        const OneInstrument& added = database.FindInstrument(302);
        QCOMPARE(added.CalibrationCount(), 1);
        const InstrumentConstants& calibration = added.CalibrationAt(0);
        // The offered date is the first day's date. Moving it one day gives floor(FirstDay) + 1;
        // for example, a FirstDay of 45000.4 would be offered as 45000 and saved as 45001.
        QCOMPARE(calibration.StartingDate, std::floor(fitted.FirstDay) + 1);
        QCOMPARE(calibration.IcfFile.Str(), icf);
        QCOMPARE(calibration.EtcFile.Str(), etc);
        QVERIFY(calibration.StrayLightFit == (StrayLightModel{-93.45, 3.612, 4.1}));
        // Constants the files do not carry, such as CalR6, come from the instrument's previous
        // constants.
        QCOMPARE(calibration.CalR6, fitted.Previous.CalR6);
        QVERIFY(ui_.messages.empty());
    }

private:
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir scratch_;
    Options opt_;
    ScriptedUi ui_;
    ScriptedFiles chooser_;
    // Built from opt_ and ui_, which are declared above it because members are constructed in
    // declaration order.
    RunContext run_{opt_, ui_};
    AllInstruments database_;
    ProcessedFiles files_;
    std::map<int, TransferAgreement> agreements_;
};

QTEST_MAIN(CalibrationPageTest)
#include "CalibrationPageTest.moc"
