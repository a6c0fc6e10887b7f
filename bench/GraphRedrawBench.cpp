// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the graph page redraws with a year of files: 365 simulated sample-like days (one
// instrument at the samples' station) are written to a temporary directory, processed with
// recalculation onto an offscreen graph page, and then each redraw toggles a quantity or rescales
// an axis and renders the chart. Prints one line:
//   graph redraw with 365 files: median N ms, worst N ms
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "charts/GraphChart.h"
#include "charts/GraphPage.h"
#include "common/DateTime.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"
#include "simulation/BFileSimulator.h"

namespace {

namespace fs = std::filesystem;
using quorvane::gui::GraphPage;

constexpr int kFiles = 365;
constexpr int kWarmUps = 3;
constexpr int kRedraws = 20;

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "quorvane-graph-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A year of days of one instrument at the samples' station, ozone following the seasons.
std::vector<std::string> SimulateYear(const std::string& directory) {
    std::vector<std::string> paths;
    const quorvane::DateTime first = quorvane::EncodeDate(2023, 1, 1);
    for (int day = 0; day < kFiles; ++day) {
        quorvane::SimulationRequest request;
        request.Instrument = 301;
        request.Date = first + day;
        request.Station = "Quorvane Hill";
        request.Latitude = 46.8;
        request.Longitude = -9.8;
        request.Pressure = 845;
        request.Ozone = 320 + 40 * std::sin((day - 20) * 2 * 3.14159265 / 365);
        request.SO2 = 1;
        request.Seed = static_cast<unsigned long long>(day + 1);
        request.OutputDirectory = directory;
        quorvane::BFileSimulator(request).Run();
        paths.push_back(directory + "/" + quorvane::BFileSimulator::FileNameFor(301, request.Date));
    }
    return paths;
}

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

double Milliseconds(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TemporaryDirectory directory;
    if (directory.Path().empty()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    const std::vector<std::string> paths = SimulateYear(directory.Path());

    GraphPage page;
    page.resize(1000, 620);
    quorvane::Options opt;
    opt.Recalculate = true;
    quorvane::SilentUserInterface ui;
    quorvane::RunContext run(opt, ui);
    quorvane::ProcessedFiles files;
    quorvane::ErrorLog log("/dev/null");
    ShowOnPage steps(page);
    quorvane::ProcessingDriver(run, files, log, steps).ProcessFiles(paths);
    if (page.Model().FileCount() != kFiles) {
        std::fprintf(stderr, "only %d files shown\n", page.Model().FileCount());
        return 1;
    }

    // One user action each: a quantity toggled, the second quantity changed, an axis rescaled.
    const std::vector<std::function<void()>> actions = {
        [&] { page.New->click(); },
        [&] { page.ToPlot->setCurrentIndex(1); },
        [&] { page.Zs->click(); },
        [&] {
            page.Model().SetAxisRange(quorvane::VerticalAxis::Left, {200, 500});
            page.Redraw();
        },
        [&] { page.ToPlot->setCurrentIndex(0); },
        [&] { page.ShowMu->click(); },
    };
    std::vector<double> times;
    for (int i = 0; i < kWarmUps + kRedraws; ++i) {
        const double ms = Milliseconds([&] {
            actions[static_cast<std::size_t>(i) % actions.size()]();
            page.Graph->replot(QCustomPlot::rpImmediateRefresh);
        });
        if (i >= kWarmUps) times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[times.size() / 2] + times[(times.size() - 1) / 2]) / 2;
    std::printf("graph redraw with %d files: median %.0f ms, worst %.0f ms\n", kFiles, median, times.back());
    return 0;
}
