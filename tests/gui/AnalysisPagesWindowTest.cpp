// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun Scan, Langley and SL TC pages in the window, on the El Arenosillo days with sun scans
// (skipped without the corpus beside the project): the tabs appear with their instruments, clicks
// on the scans reach the page, the average file is written, and "Clear graph" hides them again.
#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

#include "app/GuiSession.h"
#include "calibration/CalibrationPage.h"
#include "charts/GraphPage.h"
#include "charts/SlTcPage.h"
#include "pages/LangleyPage.h"
#include "pages/SunScanPage.h"

using quorvane::gui::GuiSession;
using quorvane::gui::MainForm;
using quorvane::gui::SessionSetup;

namespace {

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

bool TabShown(MainForm& form, QWidget* page) { return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page)); }

// True when the picture holds more than one colour.
bool HasContent(const QImage& image) {
    if (image.isNull()) return false;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

}  // namespace

class AnalysisPagesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        corpus_ = QString(QUORVANE_SHARED_DIR) + "/corpus/bfiles/are2019";
        if (!QDir(corpus_).exists()) QSKIP("no corpus beside the project");
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
    }

    void scansOfTheCampaignDaysWithQuick() {
        auto session = Open();
        session->Ui().SetQuickRequested(true);  // the page is refreshed after every file all the same
        QVERIFY(Process(*session));
        MainForm& form = session->MainWindow();
        QVERIFY(TabShown(form, form.ScSheet));
        QCOMPARE(Items(form.SunScans->ScInstrN), QStringList({"033", "117", "151", "186"}));
        QCOMPARE(form.SunScans->ScInstrN->currentText(), QString("033"));
        QVERIFY(!form.SunScans->Model().Results().empty());
        QVERIFY(TabShown(form, form.LangleySheet));
        QVERIFY(TabShown(form, form.SlTcSheet));
        QCOMPARE(Items(form.SlTc->Selection), QStringList({"033", "117", "151", "186"}));

        // "Clear graph" empties the run's scans and files: the three tabs go.
        form.Clear->click();
        QVERIFY(!TabShown(form, form.ScSheet));
        QVERIFY(!TabShown(form, form.LangleySheet));
        QVERIFY(!TabShown(form, form.SlTcSheet));
    }

    void clicksOnTheScansAndTheAverageFile() {
        auto session = Open();
        QVERIFY(Process(*session));
        MainForm& form = session->MainWindow();
        quorvane::gui::SunScanPage& page = *form.SunScans;
        page.ScInstrN->setCurrentIndex(3);  // #186
        QCOMPARE(page.Chart1->plotLayout()->elementCount() > 0, true);
        QCOMPARE(page.Model().Instrument(), 186);
        form.resize(1000, 760);
        form.show();
        form.PageControl1->setCurrentWidget(form.ScSheet);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        page.Chart1->replot();

        // A left click on the scan at the lowest step (on the end of the axis) shows it below; a right
        // click takes it out of the line.
        const std::vector<quorvane::PagePoint>& points = page.Model().Results();
        const quorvane::PagePoint scan = *std::min_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        QVERIFY(scan.Index != 0);
        const QPoint at(qRound(page.Chart1->xAxis->coordToPixel(scan.X)), qRound(page.Chart1->yAxis->coordToPixel(scan.Y)));
        QTest::mouseClick(page.Chart1, Qt::LeftButton, {}, at);
        QCOMPARE(page.Model().DetailScan(), scan.Index);
        QVERIFY(page.Model().Used(scan.Index));
        QTest::mouseClick(page.Chart1, Qt::RightButton, {}, at);
        QVERIFY(!page.Model().Used(scan.Index));
        QCOMPARE(page.Model().Chart2Title().back(), std::string("*** CURRENTLY NOT USED ***"));

        const QString saved = work_->filePath("scans.186");
        page.SaveAverageFile(saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(file.readAll()).count('\n'), page.Model().ScanCount());

        // The pictures of the three pages.
        const QString snapshot = work_->filePath("snapshot");
        QVERIFY(session->WriteSnapshot(snapshot).isEmpty());
        for (const char* name : {"sunscan", "langley", "sltc"}) QVERIFY2(HasContent(QImage(snapshot + "/" + name + ".png")), name);
    }

    void withoutTheOptionsNoLangleyOrSlTcPage() {
        auto session = Open({"Recalculate=1", "ETCs=0", "sl_tc=0"});
        QVERIFY(Process(*session));
        MainForm& form = session->MainWindow();
        QVERIFY(TabShown(form, form.ScSheet));
        QVERIFY(!TabShown(form, form.LangleySheet));
        QVERIFY(!TabShown(form, form.SlTcSheet));
    }

    // With AutoCalibration the transferred instruments' files are evaluated again with their new
    // constants: the Calibration page's chart shows their ozone brought to the reference's (#186).
    void autoCalibrationBringsTheTransferredOzoneToTheReferences() {
        auto session = Open({"Recalculate=1", "TransferCalibration=1", "ReferenceInstrN=186", "AutoCalibration=1",
                             "DoNotChangeAbs=1"});
        QVERIFY(Process(*session));
        MainForm& form = session->MainWindow();
        QVERIFY(TabShown(form, form.CalibrationPage));
        quorvane::gui::CalibrationPage& page = session->Calibration();
        QCOMPARE(Items(page.NewInstrumentsN), QStringList({"033", "117", "151"}));
        const std::vector<quorvane::InstrumentTransfer>& transfers = session->Steps().Transfers;
        QCOMPARE(transfers.size(), std::size_t{3});
        for (const quorvane::InstrumentTransfer& transfer : transfers) {
            const quorvane::AgreementStatistics& s = transfer.Agreement.Statistics();
            qInfo("#%03d: %d pairs, before %+.2f %%, after %+.2f %%", transfer.Instrument, s.Pairs, s.MeanBefore, s.MeanAfter);
            QVERIFY(s.Pairs > 20);
            QVERIFY(std::abs(s.MeanAfter) < 0.5);
            if (std::abs(s.MeanBefore) > 0.5) QVERIFY(std::abs(s.MeanAfter) < std::abs(s.MeanBefore));
        }
        // #033 reads 1.4 % low before the transfer: its points after lie nearer a ratio of 1.
        page.NewInstrumentsN->setCurrentIndex(0);
        const quorvane::AgreementChartModel& chart = page.Chart();
        QVERIFY(chart.HasPoints());
        double before = 0;
        double after = 0;
        for (std::size_t i = 0; i < chart.BeforeByTime().size(); ++i) {
            before += chart.BeforeByTime()[i].Y - 1;
            after += chart.AfterByTime()[i].Y - 1;
        }
        QVERIFY(before < 0);
        QVERIFY(std::abs(after) < std::abs(before) / 2);
        QCOMPARE(chart.Title().size(), std::size_t{2});
        QVERIFY(page.AgreementBySlantOzone->plottableCount() >= 3);
    }

private:
    std::unique_ptr<GuiSession> Open(const QStringList& assignments = {"Recalculate=1", "ETCs=1", "sl_tc=1"}) {
        SessionSetup setup{work_->filePath("Quorvane.ini").toStdString(), {}, true};
        // Result files go to the temporary directory, never beside the corpus.
        for (const QString& assignment : assignments + QStringList{"SameOutputDirectory=0", "OutputDir=" + work_->path()})
            setup.Assignments.push_back(assignment.toStdString());
        return std::make_unique<GuiSession>(setup);
    }

    // Days 170 to 172 of the four instruments; false unless all were processed.
    bool Process(GuiSession& session) {
        std::vector<std::string> paths;
        for (const QString instrument : {"033", "117", "151", "186"})
            for (const QString day : {"170", "171", "172"})
                paths.push_back((corpus_ + "/" + instrument + "/B" + day + "19." + instrument).toStdString());
        return session.Process(paths).Processed == 12;
    }

    QString corpus_;
    std::unique_ptr<QTemporaryDir> work_;
};

QTEST_MAIN(AnalysisPagesWindowTest)
#include "AnalysisPagesWindowTest.moc"
