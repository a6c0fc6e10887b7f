// Processing speed and memory over the real B-files of the shared corpus, with recalculation on:
// reading, block evaluation and the day's statistics, as the Process command runs them.
//   BM_ProcessCorpusFiles: every corpus B-file once per iteration; ms per file (median wall and
//   CPU time over the files processed, mean CPU time) and bytes per second of CPU time.
//   BM_Process365Files: 365 distinct B-files (corpus files under day names 1..365) kept in one run,
//   as a year of files would be; reports the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "common/TextFormat.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace {

namespace fs = std::filesystem;
using quorvane::BFileContent;

const fs::path kBFilesDir = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";

// The corpus B-files in name order; empty without the shared directory.
std::vector<fs::path> CorpusBFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(kBFilesDir, error)) return files;
    for (fs::recursive_directory_iterator entry(kBFilesDir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (entry->is_regular_file() && name.size() == 10 && (name[0] == 'B' || name[0] == 'b')) {
            files.push_back(entry->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Processing without result files, graph or table: only what is measured here.
class MeasuredStepsOnly : public quorvane::ProcessingSteps {
public:
    void WriteResultFiles(BFileContent&, quorvane::RunContext&) override {}
};

// Everything one processing run needs, with recalculation on and no front end.
struct ProcessingRun {
    ProcessingRun() { opt.Recalculate = true; }

    quorvane::Options opt;
    quorvane::SilentUserInterface ui;
    quorvane::RunContext run{opt, ui};
    quorvane::ProcessedFiles files;
    quorvane::ErrorLog log{"/dev/null"};
    MeasuredStepsOnly steps;
    quorvane::ProcessingDriver driver{run, files, log, steps};
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

void BM_ProcessCorpusFiles(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusBFiles();
    if (files.empty()) {
        state.SkipWithError("no corpus B-files (shared directory absent)");
        return;
    }
    std::int64_t bytesPerPass = 0;
    for (const fs::path& file : files) bytesPerPass += static_cast<std::int64_t>(fs::file_size(file));

    ProcessingRun processing;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    int failed = 0;
    for (auto _ : state) {
        for (const fs::path& file : files) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuMilliseconds();
            BFileContent content(file.string(), 1);
            failed += processing.driver.ProcessBFile(content) ? 0 : 1;
            benchmark::DoNotOptimize(content.DayStatistics.DsOzoneMean);
            cpuMs.push_back(ProcessCpuMilliseconds() - cpuStart);
            wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
                                 .count());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytesPerPass);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["failed"] = failed;
    state.counters["median_file_ms"] = Median(wallMs);
    state.counters["median_file_cpu_ms"] = Median(cpuMs);
    state.counters["mean_file_cpu_ms"] = Mean(cpuMs);
    state.counters["max_file_ms"] = *std::max_element(wallMs.begin(), wallMs.end());
}
// Rates use CPU time: the machine may be shared.
BENCHMARK(BM_ProcessCorpusFiles)->Unit(benchmark::kMillisecond);

// A directory of links named b001yy.nnn .. b365yy.nnn to the corpus files in turn.
fs::path MakeYearOfFiles(const std::vector<fs::path>& files) {
    const fs::path dir = fs::temp_directory_path() / ("quorvane-bench-year-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int day = 1; day <= 365; ++day) {
        const fs::path& source = files[static_cast<std::size_t>(day - 1) % files.size()];
        const std::string name = source.filename().string();
        const std::string linkName = quorvane::StringPrintf("b%03d", day) + name.substr(4);
        fs::create_symlink(source, dir / linkName);
    }
    return dir;
}

void BM_Process365Files(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusBFiles();
    if (files.empty()) {
        state.SkipWithError("no corpus B-files (shared directory absent)");
        return;
    }
    const fs::path dir = MakeYearOfFiles(files);
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(dir)) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());

    int processed = 0;
    for (auto _ : state) {
        ProcessingRun processing;  // one run holding every file, as the Process command keeps them
        processed = processing.driver.ProcessFiles(paths).Processed;
        benchmark::DoNotOptimize(processing.files.List.Count());
    }
    fs::remove_all(dir);
    state.counters["files"] = processed;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_Process365Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
