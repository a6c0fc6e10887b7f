// SPDX-License-Identifier: GPL-3.0-or-later
// The graph page on the sample days: the footer and titles, what the check boxes and ToPlot draw,
// clearing, deleting a point with Ctrl+click, what a point is on hover, zooming and panning with
// the mouse, NDF and Avg without processing again, drawing during a run, saving the chart and
// printing it.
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
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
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
#include "charts/GraphPlottable.h"
#include "charts/SeriesPlottable.h"
#include "charts/ChartStyle.h"
#include "charts/ChartStyleMapping.h"
#include "options/Options.h"

using quorvane::gui::GraphPage;
using quorvane::gui::GraphPlottable;
using quorvane::gui::SeriesPlottable;

namespace {

// Processing that shows each file on the page and writes nothing.
class ShowOnPage : public quorvane::ProcessingSteps {
public:
    // Tests the graph page by running the four sample B files through ProcessingDriver with steps
    // that hand each processed file to the page and write no result files. The tests then click
    // the page's controls and send mouse and wheel events to its chart. SampleRun owns everything
    // one run needs, and the optional prepare callback reaches the page before any file is
    // processed. PixelOf maps a member's data point to chart pixels through the axis it is drawn
    // against, so the sent events land on real points. The last test runs the application
    // offscreen and counts instrument 301's palette colour in the pictures it saves.
    explicit ShowOnPage(GraphPage& page) : page_(page) {}
    void ShowOnGraphPage(quorvane::BFileContent& content, quorvane::RunContext& run) override {
        page_.ShowFileResults(content, run.Opt, run.Database);
    }
    // Left empty so that a run writes no result files.
    void WriteResultFiles(quorvane::BFileContent&, quorvane::RunContext&) override {}

private:
    GraphPage& page_;
};

// The four sample days processed, with recalculation and the SL correction, onto a page.
struct SampleRun {
    // prepare: what the page is told before the files are processed.
    explicit SampleRun(const std::function<void(GraphPage&)>& prepare = {}) {
        // Runs before any file is processed, for example to install the busy test used by the
        // redraw test.
        if (prepare) prepare(page);
        opt.Recalculate = true;
        opt.ApplySL = true;
        // Gives the chart its size before anything is drawn.
        page.resize(900, 560);
        std::vector<std::string> paths;
        for (const char* name : {"b17224.301", "b17224.302", "b17324.301", "b17324.302"})
            paths.push_back(std::string(QUORVANE_SAMPLES_DIR) + "/" + name);
        // Processing finishes inside the constructor, so the page already holds all four files
        // when it returns.
        driver.ProcessFiles(paths);
    }

    // Declared first because steps keeps a reference to it. The members below are built in order,
    // so run, steps and driver each find what they use already constructed.
    GraphPage page;
    quorvane::Options opt;
    quorvane::SilentUserInterface ui;
    quorvane::RunContext run{opt, ui};
    quorvane::ProcessedFiles files;
    // The processing log is thrown away.
    quorvane::ErrorLog log{"/dev/null"};
    ShowOnPage steps{page};
    quorvane::ProcessingDriver driver{run, files, log, steps};
};

// Sums the point counts of the members currently shown. 0 means nothing of the model is drawn.
int ShownPoints(const GraphPage& page) {
    int points = 0;
    for (const GraphPlottable* plottable : page.Graph->ShownMembers()) points += plottable->Member().Count();
    return points;
}

// The pixel of a point of a member of the chart.
QPoint PixelOf(const GraphPage& page, const quorvane::LinesWithPoints& member, int index) {
    const quorvane::PlotPoint& point = member.Points()[static_cast<std::size_t>(index)];
    // Members on the left axis are placed by the ozone axis, and all others by the second axis.
    QCPAxis* value = member.Axis == quorvane::VerticalAxis::Left ? page.Graph->OzoneAxis() : page.Graph->SecondAxis();
    return QPoint(int(std::lround(page.Graph->TimeAxis()->coordToPixel(point.X))),
                  int(std::lround(value->coordToPixel(point.Y))));
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event carries the local position and its global one. sendEvent delivers it at once,
    // before returning.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 4; ++step)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

// A sample run shown on the screen, the chart drawn.
void Expose(GraphPage& page) {
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Replotted after exposure so that coordToPixel reflects the size actually shown.
    page.Graph->replot();
}

// Where the pictures of a run by hand go (QUORVANE_TEST_PICTURES), to look at them.
void KeepPicture(GraphPage& page, const QString& name) {
    const QString dir = qEnvironmentVariable("QUORVANE_TEST_PICTURES");
    // Without the variable, no picture is saved.
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    page.Graph->replot();
    page.grab().save(dir + "/" + name + ".png");
}

// Pixels in (or, smoothed at the edge of a thin line or a hollow marker, near) the colour
// instrument 301 is drawn in without a database colour (orange).
int InstrumentPixels(const QImage& image) {
    const int colour = quorvane::PaletteColour(quorvane::InstrumentPalette::ColourBlindSafe, 301);
    // The colour holds red in its low byte, green in the next byte, and blue in bits 16 to 23.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A total channel difference below 40 counts as a match, so anti-aliased edges are
            // included.
            if (std::abs(qRed(pixel) - r) + std::abs(qGreen(pixel) - g) + std::abs(qBlue(pixel) - b) < 40) ++count;
        }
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
        QVERIFY(QString::fromStdString(ds->NewOzone.Title).startsWith("301 ds o3 new (dR6: "));
        KeepPicture(page, "graph-start");

        // At the start only values as read are drawn. New adds the recalculated values, and Ozone
        // toggles all ozone members off and back on.
        const int oldOnly = ShownPoints(page);
        QVERIFY(oldOnly > 0);
        page.New->click();
        QVERIFY(ShownPoints(page) > oldOnly);
        page.Ozone->click();
        QCOMPARE(ShownPoints(page), 0);
        page.Ozone->click();

        // Te is enabled only while SL is chosen.
        QVERIFY(!page.Te->isEnabled());
        page.ToPlot->setCurrentText("SL");
        QVERIFY(page.Te->isEnabled());
        QCOMPARE(page.Original->text(), QString("Old/R5"));
        QCOMPARE(page.New->text(), QString("New/R6"));
        KeepPicture(page, "graph-sl");
        page.ToPlot->setCurrentText("HG");
        QVERIFY(!page.Te->isEnabled());
        KeepPicture(page, "graph-hg");
        page.ToPlot->setCurrentText("SO2");
        KeepPicture(page, "graph-so2");

        // Clearing empties the model, resets the footer to "----" and leaves no plottables made.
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
        // One flag for each of the six filters. The lamps JvLED1 to JvLED6 show 0 to 5, with "lit"
        // following these flags.
        sample.opt.UseND = {true, false, true, true, true, false};
        sample.opt.CalculateAerosol = true;
        page.ShowOptions(sample.opt);
        for (int filter = 0; filter < 6; ++filter) {
            auto* lamp = page.findChild<QLabel*>(QString("JvLED%1").arg(filter + 1));
            QVERIFY(lamp != nullptr);
            QCOMPARE(lamp->text(), QString::number(filter));
            QCOMPARE(lamp->property("lit").toBool(), sample.opt.UseND[static_cast<std::size_t>(filter)]);
        }
        // Item 2 is enabled by CalculateAerosol. Item 3 stays disabled because its own option is
        // left off.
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
        const int before = ds->OldOzone.Count();
        QVERIFY(before > 2);
        // Ctrl+click on point 1 of file 1's ds old ozone must remove exactly that one point.
        QTest::mouseClick(page.Graph, Qt::LeftButton, Qt::ControlModifier, PixelOf(page, ds->OldOzone, 1));
        QCOMPARE(ds->OldOzone.Count(), before - 1);
    }

    void hoverSaysWhatAPointIsAndTheStatusBarWhereTheMouseIs() {
        SampleRun sample;
        GraphPage& page = sample.page;
        Expose(page);
        QString position;
        QObject::connect(&page, &GraphPage::MousePositionChanged, &page, [&](const QString& text) { position = text; });
        const quorvane::Graph* ds = page.Model().GraphOf(2, quorvane::kDsGraph);
        // Hovering point 3 of file 2's ds old ozone must show a tooltip with the member's title,
        // the unit, mu and the date. The status text must give a finite position.
        SendMouse(page.Graph, QEvent::MouseMove, PixelOf(page, ds->OldOzone, 3), Qt::NoButton, Qt::NoButton);
        QVERIFY2(QToolTip::text().startsWith("302 ds o3 old\n"), qPrintable(QToolTip::text()));
        QVERIFY(QToolTip::text().contains(" DU\nmu "));
        QVERIFY(QToolTip::text().contains("/06/2024 "));
        QVERIFY(position.contains(':'));
        QVERIFY(!position.contains("INF", Qt::CaseInsensitive));
    }

    void anEmptyChartShowsItsAxesWithoutNumbers() {
        SampleRun sample;
        GraphPage& page = sample.page;
        Expose(page);
        QVERIFY(page.Graph->TimeAxis()->tickLabels());
        page.ClearClick();
        QVERIFY(!page.Graph->TimeAxis()->tickLabels());
        QVERIFY(!page.Graph->OzoneAxis()->tickLabels());
        QCOMPARE(page.Graph->TimeAxis()->label(), QString("UTC"));
        // Starts non-empty, so the empty comparison proves the signal was sent with empty text.
        QString position = "x";
        QObject::connect(&page, &GraphPage::MousePositionChanged, &page, [&](const QString& text) { position = text; });
        SendMouse(page.Graph, QEvent::MouseMove, page.Graph->OzoneRect()->rect().center(), Qt::NoButton, Qt::NoButton);
        QCOMPARE(position, QString());
    }

    // Each kind's marker: values as read are hollow (white inside), recalculated ones filled.
    void markersAreFilledForNewValuesAndHollowForOld() {
        const QColor colour(0x00, 0x72, 0xB2);
        for (const quorvane::MarkerStyle kind : {quorvane::MarkerStyle::Circle, quorvane::MarkerStyle::Triangle,
                                                 quorvane::MarkerStyle::Rectangle, quorvane::MarkerStyle::DownTriangle,
                                                 quorvane::MarkerStyle::Diamond}) {
            for (const bool filled : {true, false}) {
                // Drawn on a 24 by 24 transparent image, size 15 and centred at (12, 12). Only the
                // centre pixel is judged: the colour when filled, white when hollow.
                QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QCPPainter painter(&image);
                quorvane::gui::DrawMarker(&painter, quorvane::gui::ShapeOf(kind), 15, colour, filled, QPointF(12, 12));
                painter.end();
                const QColor centre = image.pixelColor(12, 12);
                QVERIFY2(filled ? centre == colour : centre == QColor(Qt::white),
                         qPrintable(QString("marker %1 %2: %3").arg(int(kind)).arg(filled).arg(centre.name())));
            }
        }
    }

    // The chart drawn wide, then narrower: a resize draws at once, with the layout of the old
    // size until it is laid out. The time labels are chosen for the width the axis has when they
    // are drawn, and none touches the next.
    void timeLabelsNeverTouchAfterTheChartChangesWidth() {
        SampleRun sample;
        GraphPage& page = sample.page;
        // Drawn wide first, so each narrower or wider resize starts from another size's layout.
        page.resize(1400, 560);
        Expose(page);
        for (const int width : {520, 1300}) {
            page.Graph->resize(width, page.Graph->height());
            QCPAxis* time = page.Graph->TimeAxis();
            const QFontMetrics metrics(time->tickLabelFont());
            const QVector<double> ticks = time->tickVector();
            const QVector<QString> labels = time->tickVectorLabels();
            QVERIFY(ticks.size() >= 2);
            for (int i = 1; i < ticks.size(); ++i) {
                const double apart = time->coordToPixel(ticks[i]) - time->coordToPixel(ticks[i - 1]);
                // Neighbouring labels are centred on their ticks, so they touch when the tick
                // spacing equals half the sum of their widths. For example, labels of 40 and 50
                // pixels need more than 45 pixels between them.
                const double needed = (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0;
                QVERIFY2(apart > needed, qPrintable(QString("%1 and %2 at %3 px").arg(labels[i - 1], labels[i]).arg(width)));
            }
        }
    }

    void wheelZoomsDragPansShiftZoomsARegionAndDoubleClickResets() {
        SampleRun sample;
        GraphPage& page = sample.page;
        Expose(page);
        const QCPRange automatic = page.Graph->TimeAxis()->range();
        const QCPRange ozone = page.Graph->OzoneAxis()->range();
        const QPoint centre = page.Graph->OzoneRect()->rect().center();

        // A delta of 240 is two wheel notches of 120. It must narrow only the time range, to below
        // 90 percent.
        QWheelEvent wheel(QPointF(centre), QPointF(page.Graph->mapToGlobal(centre)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.Graph, &wheel);
        const QCPRange zoomed = page.Graph->TimeAxis()->range();
        QVERIFY(zoomed.size() < 0.9 * automatic.size());
        QCOMPARE(page.Graph->OzoneAxis()->range(), ozone);  // the wheel leaves ozone alone
        QVERIFY(page.Model().TimeViewSet());
        QCOMPARE(page.Model().BottomAxis.Range.Min, zoomed.lower);

        // Dragging 120 pixels to the right moves the view to earlier times, keeping its width
        // within 1e-6.
        Drag(page.Graph, centre, centre + QPoint(120, 0));
        const QCPRange panned = page.Graph->TimeAxis()->range();
        QVERIFY(panned.lower < zoomed.lower);
        QVERIFY(qAbs(panned.size() - zoomed.size()) < 1e-6);
        QCOMPARE(page.Model().BottomAxis.Range.Max, panned.upper);
        QCOMPARE(page.Graph->OzoneAxis()->range(), ozone);

        // With Shift, a 120 by 80 pixel drag zooms both axes into that rectangle.
        Drag(page.Graph, centre - QPoint(60, 40), centre + QPoint(60, 40), Qt::ShiftModifier);
        QVERIFY(page.Graph->TimeAxis()->range().size() < 0.9 * panned.size());
        QVERIFY(page.Graph->OzoneAxis()->range().size() < 0.9 * ozone.size());

        // A double click returns both axes to their automatic ranges and clears the stored time
        // view.
        QTest::mouseDClick(page.Graph, Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(!page.Model().TimeViewSet());
        QCOMPARE(page.Graph->TimeAxis()->range(), automatic);
        QCOMPARE(page.Graph->OzoneAxis()->range(), ozone);
    }

    void ndfAndAvgRedrawWithoutProcessingAgain() {
        SampleRun sample;
        GraphPage& page = sample.page;
        Expose(page);
        const QImage plain = page.Graph->toPixmap().toImage();
        const int processed = sample.files.List.Count();

        // Toggling NDF colouring on changes the picture, and toggling it off gives back the
        // identical image.
        page.ColorNDF->click();
        const QImage coloured = page.Graph->toPixmap().toImage();
        QVERIFY(coloured != plain);
        page.ColorNDF->click();
        QCOMPARE(page.Graph->toPixmap().toImage(), plain);

        page.OldAvg->click();
        int averages = 0;
        for (const SeriesPlottable* series : page.Graph->ShownSeries())
            if (series->name().endsWith(" avg")) ++averages;
        // The image is compared before and after, and the processed file count is checked, to show
        // nothing was processed again.
        QCOMPARE(averages, 4);  // the ozone of each file, as read
        QVERIFY(page.Graph->toPixmap().toImage() != plain);
        QCOMPARE(sample.files.List.Count(), processed);
    }

    void duringARunTheChartIsDrawnWhenTheTimeHasCome() {
        bool busy = true;
        // The busy test answers true throughout processing, so the page keeps its files but delays
        // drawing them.
        auto sample = std::make_unique<SampleRun>([&](GraphPage& page) { page.SetBusy([&busy] { return busy; }); });
        GraphPage& page = sample->page;
        QCOMPARE(page.Model().FileCount(), 4);
        // The files are in the model; the chart waits for its time.
        QVERIFY(page.RedrawPending());
        QCOMPARE(ShownPoints(page), 0);
        busy = false;
        // Once the run is no longer busy, points must appear within two redraw intervals plus 500
        // ms.
        QTRY_VERIFY_WITH_TIMEOUT(ShownPoints(page) > 0, 2 * GraphPage::kRunRedrawMilliseconds + 500);
        QVERIFY(!page.RedrawPending());
    }

    void saveAndPrint() {
        SampleRun sample;
        QTemporaryDir dir;
        const QString bmp = dir.filePath("graph.bmp");
        QVERIFY(sample.page.SaveChart(bmp));
        QFile file(bmp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A BMP file starts with the bytes "BM".
        QCOMPARE(file.read(2), QByteArray("BM"));
        QVERIFY(sample.page.SaveChart(dir.filePath("graph.png")));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("graph.pdf"));
        sample.page.PrintChart(printer);
        // A printed PDF of the chart is expected to exceed 1000 bytes.
        QVERIFY(QFileInfo(dir.filePath("graph.pdf")).size() > 1000);
    }

    void snapshotPicturesEveryRightAxisChoiceWithTheSamplesData() {
        QTemporaryDir work;
        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        window.setProcessEnvironment(environment);
        // Runs the application offscreen with a settings file in the temporary directory and saves
        // snapshots of the sample days into it, allowing two minutes.
        window.start(QUORVANE_GUI_PATH, {"--settings", work.filePath("Quorvane.ini"), "--snapshot",
                                         work.filePath("snapshot"), QUORVANE_SAMPLES_DIR});
        QVERIFY(window.waitForFinished(120000));
        QCOMPARE(window.exitCode(), 0);
        for (const char* name : {"graph", "graph-nothing", "graph-so2", "graph-aod", "graph-o3t", "graph-sl", "graph-hg"}) {
            const QImage picture(work.filePath("snapshot/") + name + ".png");
            QVERIFY2(!picture.isNull(), name);
            // Each picture must exist and hold more than 200 pixels in instrument 301's colour.
            QVERIFY2(InstrumentPixels(picture) > 200, name);  // lines and markers of instrument 301
        }
    }
};

QTEST_MAIN(GraphPageTest)
#include "GraphPageTest.moc"
