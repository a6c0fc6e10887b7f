// SPDX-License-Identifier: GPL-3.0-or-later
// The graph page on the sample days: the footer and titles, what the check boxes and ToPlot draw,
// clearing, deleting a point with Ctrl+click, saving the chart and printing it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QProcess>
#include <memory>

#include "app/ErrorLog.h"
#include "files/ProcessedFiles.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "bfile/BFileContent.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "charts/SeriesPlottable.h"
#include "options/Options.h"

using quorvane::gui::GraphPage;
using quorvane::gui::SeriesPlottable;

namespace {

// Processing that shows each file on the page and writes nothing.
class ShowOnPage : public quorvane::ProcessingSteps {
public:
    explicit ShowOnPage(GraphPage& page) : page_(page) {}
    void ShowOnGraphPage(quorvane::BFileContent& content, quorvane::RunContext& run) override {
        page_.ShowFileResults(content, run.Opt, run.Database);
    }
    void WriteResultFiles(quorvane::BFileContent&, quorvane::RunContext&) override {}

private:
    GraphPage& page_;
};

// The four sample days processed, with recalculation and the SL correction, onto a page.
struct SampleRun {
    SampleRun() {
        opt.Recalculate = true;
        opt.ApplySL = true;
        page.resize(900, 560);
        std::vector<std::string> paths;
        for (const char* name : {"b17224.301", "b17224.302", "b17324.301", "b17324.302"})
            paths.push_back(std::string(QUORVANE_SAMPLES_DIR) + "/" + name);
        driver.ProcessFiles(paths);
    }

    GraphPage page;
    quorvane::Options opt;
    quorvane::SilentUserInterface ui;
    quorvane::RunContext run{opt, ui};
    quorvane::ProcessedFiles files;
    quorvane::ErrorLog log{"/dev/null"};
    ShowOnPage steps{page};
    quorvane::ProcessingDriver driver{run, files, log, steps};
};

int ShownPoints(const GraphPage& page) {
    int points = 0;
    for (const SeriesPlottable* plottable : page.Graph->ShownPlottables()) points += plottable->dataCount();
    return points;
}

// Where the pictures of a run by hand go (QUORVANE_TEST_PICTURES), to look at them.
void KeepPicture(GraphPage& page, const QString& name) {
    const QString dir = qEnvironmentVariable("QUORVANE_TEST_PICTURES");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    page.Graph->replot();
    page.grab().save(dir + "/" + name + ".png");
}

// Pixels in the colour instrument 301 is drawn in (lime, without a database colour).
int InstrumentPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 255, 0)) ++count;
    return count;
}

}  // namespace

class GraphPageTest : public QObject {
    Q_OBJECT
private slots:
    void footerTitlesAndWhatIsDrawn() {
        SampleRun sample;
        GraphPage& page = sample.page;
        QCOMPARE(page.Model().FileCount(), 4);
        QCOMPARE(QString::fromStdString(page.Model().Footer), QString("Quorvane Hill (46.8N,9.8E)"));
        const quorvane::Graph* ds = page.Model().GraphOf(1, quorvane::kDsGraph);
        QVERIFY(ds != nullptr);
        QVERIFY(QString::fromStdString(ds->NewOzone.Line.Title).startsWith("301 ds o3  n (dR6: "));
        KeepPicture(page, "graph-start");

        const int oldOnly = ShownPoints(page);
        QVERIFY(oldOnly > 0);
        page.New->click();
        QVERIFY(ShownPoints(page) > oldOnly);
        page.Ozone->click();
        for (auto* p : page.Graph->ShownPlottables()) qDebug() << "off" << p->name() << p->dataCount();
        QCOMPARE(ShownPoints(page), 0);
        page.Ozone->click();

        QVERIFY(!page.Te->isEnabled());
        page.ToPlot->setCurrentText("SL");
        QVERIFY(page.Te->isEnabled());
        QCOMPARE(page.Original->text(), QString("Old/R6"));
        KeepPicture(page, "graph-sl");
        page.ToPlot->setCurrentText("HG");
        QVERIFY(!page.Te->isEnabled());
        KeepPicture(page, "graph-hg");
        page.ToPlot->setCurrentText("SO2");
        KeepPicture(page, "graph-so2");

        page.ClearClick();
        QCOMPARE(page.Model().FileCount(), 0);
        QCOMPARE(ShownPoints(page), 0);
        QCOMPARE(QString::fromStdString(page.Model().Footer), QString("----"));
        QCOMPARE(page.Graph->PlottablesMade(), 0);
    }

    void optionsLightFilterLampsAndEnableAodAndO3t() {
        SampleRun sample;
        GraphPage& page = sample.page;
        auto* items = qobject_cast<QStandardItemModel*>(page.ToPlot->model());
        QVERIFY(items != nullptr);
        sample.opt.UseND = {true, false, true, true, true, false};
        sample.opt.CalculateAerosol = true;
        page.ShowOptions(sample.opt);
        for (int filter = 0; filter < 6; ++filter) {
            auto* lamp = page.findChild<QLabel*>(QString("JvLED%1").arg(filter + 1));
            QVERIFY(lamp != nullptr);
            QCOMPARE(lamp->text(), QString::number(filter));
            QCOMPARE(lamp->property("lit").toBool(), sample.opt.UseND[static_cast<std::size_t>(filter)]);
        }
        QVERIFY(items->item(2)->isEnabled());   // AOD
        QVERIFY(!items->item(3)->isEnabled());  // O3T
        page.ToPlot->setCurrentText("AOD");
        QCOMPARE(page.Model().Choices.ToPlot, quorvane::ToPlotChoice::AOD);
        QCOMPARE(QString::fromStdString(page.Model().RightAxis.Title), QString("Aerosol optical depth (natural log)"));
        // Switched off in the options: the page goes back to "Nothing".
        sample.opt.CalculateAerosol = false;
        page.ShowOptions(sample.opt);
        QVERIFY(!items->item(2)->isEnabled());
        QCOMPARE(page.ToPlot->currentText(), QString("Nothing"));
        QCOMPARE(page.Model().Choices.ToPlot, quorvane::ToPlotChoice::Nothing);
        // A disabled choice set from code does not take either.
        page.ToPlot->setCurrentText("O3T");
        QCOMPARE(page.ToPlot->currentText(), QString("Nothing"));
    }

    void ctrlClickDeletesAPoint() {
        SampleRun sample;
        GraphPage& page = sample.page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Graph->replot();
        const quorvane::Graph* ds = page.Model().GraphOf(1, quorvane::kDsGraph);
        const int before = ds->OldOzone.Points.Count();
        QVERIFY(before > 2);
        const quorvane::ChartPoint& point = ds->OldOzone.Points.Points()[1];
        const QPoint at(int(page.Graph->TimeAxis()->coordToPixel(point.X)),
                        int(page.Graph->OzoneAxis()->coordToPixel(point.Y)));
        QTest::mouseClick(page.Graph, Qt::LeftButton, Qt::ControlModifier, at);
        QCOMPARE(ds->OldOzone.Points.Count(), before - 1);
        QCOMPARE(ds->OldOzone.Line.Count(), before - 1);
    }

    void saveAndPrint() {
        SampleRun sample;
        QTemporaryDir dir;
        const QString bmp = dir.filePath("graph.bmp");
        QVERIFY(sample.page.SaveChart(bmp));
        QFile file(bmp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        QVERIFY(sample.page.SaveChart(dir.filePath("graph.png")));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("graph.pdf"));
        sample.page.PrintChart(printer);
        QVERIFY(QFileInfo(dir.filePath("graph.pdf")).size() > 1000);
    }

    void snapshotPicturesEveryRightAxisChoiceWithTheSamplesData() {
        QTemporaryDir work;
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        window.setProcessEnvironment(environment);
        window.start(QUORVANE_GUI_PATH, {"--settings", work.filePath("Quorvane.ini"), "--snapshot",
                                         work.filePath("snapshot"), QUORVANE_SAMPLES_DIR});
        QVERIFY(window.waitForFinished(120000));
        QCOMPARE(window.exitCode(), 0);
        for (const char* name : {"graph", "graph-nothing", "graph-so2", "graph-aod", "graph-o3t", "graph-sl", "graph-hg"}) {
            const QImage picture(work.filePath("snapshot/") + name + ".png");
            QVERIFY2(!picture.isNull(), name);
            QVERIFY2(InstrumentPixels(picture) > 200, name);  // lines and markers of instrument 301
        }
    }
};

QTEST_MAIN(GraphPageTest)
#include "GraphPageTest.moc"
