// SPDX-License-Identifier: GPL-3.0-or-later
// The Calibration page after a calibration transfer of the sample days from instrument 301
// (offscreen): the instruments that received new constants, the core's values in the page's
// formats, and "Save" writing the ETC file from the page's fields and the ICF from the record.
#include <QCheckBox>
#include <QComboBox>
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

using namespace quorvane;
using testing_support::ScriptedFiles;
using testing_support::ScriptedUi;

namespace {

QString Field(QWidget* page, const char* name) { return page->findChild<QLineEdit*>(name)->text(); }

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
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        opt_.TransferCalibration = true;
        opt_.ReferenceInstrN = "301";
        opt_.Recalculate = false;
        opt_.OutputDir = scratch_.path().toStdString();
        opt_.SameOutputDirectory = false;
        run_.Database = &database_;
        std::vector<std::string> paths;
        for (const QString& name : QDir(QUORVANE_SAMPLES_DIR).entryList({"b?????.*"}, QDir::Files, QDir::Name))
            paths.push_back((QString(QUORVANE_SAMPLES_DIR) + "/" + name).toStdString());
        QCOMPARE(paths.size(), std::size_t{4});
        const ErrorLog log(scratch_.filePath("bfilelog.txt").toStdString());
        ProcessingSteps steps;
        ProcessingDriver driver(run_, files_, log, steps);
        QCOMPARE(driver.ProcessFiles(paths).Processed, 4);
        QVERIFY(!files_.NewConstants.Empty());
        for (const InstrumentTransfer& transfer : steps.Transfers) agreements_[transfer.Instrument] = transfer.Agreement;
        // 302 is an MKIV whose two days reach too few large slant columns for a stray-light fit.
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QVERIFY(ui_.messages[0].find("instrument 302: no stray-light fit: only ") != std::string::npos);
        ui_.messages.clear();
    }

    void listsTheNewInstrumentWithTheCoresConstants() {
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
        std::ifstream written(icf);
        const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        QCOMPARE(text, FormatIcf(files_.NewConstants.At(302)->Constants, Today()));
        QVERIFY(ui_.messages.empty());
    }

    void chartShowsTheInstrumentAgainstTheReferenceBeforeAndAfter() {
        gui::CalibrationPage page(files_.NewConstants, opt_, chooser_, ui_);
        page.Refresh();
        QVERIFY(!page.Chart().HasPoints());  // no agreement given
        QCOMPARE(agreements_.size(), std::size_t{1});
        page.SetAgreements(agreements_);
        page.Refresh();
        const TransferAgreement& agreement = agreements_.at(302);
        QVERIFY(!agreement.Empty());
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
        page.SaveNewETCFile->setChecked(false);
        chooser_.paths = {};  // the ICF dialog is cancelled
        page.Save->click();
        QCOMPARE(chooser_.requests.size(), std::size_t{1});
        // ICFdddyy.302 for the day of the instrument's last file, in the directory of its files.
        const NewConstantsTable::Entry& entry = *files_.NewConstants.At(302);
        QCOMPARE(chooser_.requests[0].ProposedName,
                 std::string(QUORVANE_SAMPLES_DIR) + "/" + NewConstantFileName("ICF", entry.LastDay, "302"));
        QCOMPARE(NewConstantFileName("ICF", entry.LastDay, "302").substr(0, 3), std::string("ICF"));
    }

private:
    QTemporaryDir scratch_;
    Options opt_;
    ScriptedUi ui_;
    ScriptedFiles chooser_;
    RunContext run_{opt_, ui_};
    AllInstruments database_;
    ProcessedFiles files_;
    std::map<int, TransferAgreement> agreements_;
};

QTEST_MAIN(CalibrationPageTest)
#include "CalibrationPageTest.moc"
