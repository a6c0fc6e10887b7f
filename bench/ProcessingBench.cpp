// SPDX-License-Identifier: GPL-3.0-or-later
// Processing speed and memory over the real B-files of the shared corpus, with recalculation on.
//   BM_ReadCorpusFiles: reading alone (ReadBFile without recalculation, so no block is evaluated
//   while reading), every corpus B-file once per iteration.
//   BM_EvaluateCorpusFiles: the evaluation alone, over files read beforehand: what the Process
//   command does after reading with Recalculate on (the ds, zs and sl blocks evaluated with the
//   constants in force, then the day's statistics).
//   BM_ProcessCorpusFiles: the whole per-file processing (reading, evaluation, day statistics).
//   Each reports ms per file (CPU time, the machine may be shared) and MB/s of B-file bytes.
//   BM_Process365Files: a year of one instrument (its corpus files in turn under the day names
//   001..365) in one run that keeps every file, as the Process command does, in a child process:
//   its wall time and its peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/DailyStatistics.h"
#include "app/ErrorLog.h"
#include "app/ProcessingDriver.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "common/TextFormat.h"
#include "evaluation/BlockEvaluation.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace {

namespace fs = std::filesystem;
using quorvane::BFileContent;

const fs::path kBFilesDir = fs::path(QUORVANE_SHARED_DIR) / "corpus" / "bfiles";

bool IsBFileName(const std::string& name) { return name.size() == 10 && (name[0] == 'B' || name[0] == 'b'); }

// The corpus B-files in name order; empty without the shared directory.
std::vector<fs::path> CorpusBFiles() {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(kBFilesDir, error)) return files;
    for (fs::recursive_directory_iterator entry(kBFilesDir, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file() && IsBFileName(entry->path().filename().string())) files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::int64_t TotalBytes(const std::vector<fs::path>& files) {
    std::int64_t bytes = 0;
    for (const fs::path& file : files) bytes += static_cast<std::int64_t>(fs::file_size(file));
    return bytes;
}

// Processing without result files, graph or table: only what is measured here.
class MeasuredStepsOnly : public quorvane::ProcessingSteps {
public:
    void WriteResultFiles(BFileContent&, quorvane::RunContext&) override {}
};

// Everything one processing run needs, with recalculation on and no front end.
struct ProcessingRun {
    explicit ProcessingRun(bool recalculate = true) { opt.Recalculate = recalculate; }

    quorvane::Options opt;
    quorvane::SilentUserInterface ui;
    quorvane::RunContext run{opt, ui};
    quorvane::ProcessedFiles files;
    quorvane::ErrorLog log{"/dev/null"};
    MeasuredStepsOnly steps;
    quorvane::ProcessingDriver driver{run, files, log, steps};
};

void EvaluateBlocks(BFileContent::BlockList& blocks, quorvane::RunContext& run) {
    for (int i = 1; i <= blocks.Count(); ++i) quorvane::EvaluateBlock(blocks[i], run);
}

// What the driver does with a read file when Recalculate is on.
void EvaluateAsTheDriverDoes(BFileContent& content, quorvane::RunContext& run) {
    EvaluateBlocks(content.DsBlocks, run);
    EvaluateBlocks(content.ZsBlocks, run);
    EvaluateBlocks(content.SlBlocks, run);
    quorvane::ComputeDailyStatistics(content, run);
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of the timed loop, from the first iteration on.
class CpuClock {
public:
    CpuClock() : start_(ProcessCpuMilliseconds()) {}
    double Elapsed() const { return ProcessCpuMilliseconds() - start_; }

private:
    double start_;
};

// ms of CPU time per file (the machine may be shared) and the byte rate.
void ReportPerFile(benchmark::State& state, const CpuClock& clock, std::size_t files, std::int64_t bytesPerPass) {
    const auto filesDone = state.iterations() * static_cast<std::int64_t>(files);
    state.SetBytesProcessed(state.iterations() * bytesPerPass);
    state.counters["files"] = static_cast<double>(files);
    state.counters["cpu_ms_per_file"] = filesDone > 0 ? clock.Elapsed() / static_cast<double>(filesDone) : 0;
}

void BM_ReadCorpusFiles(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusBFiles();
    if (files.empty()) return state.SkipWithError("no corpus B-files (shared directory absent)");
    ProcessingRun processing(false);
    const CpuClock clock;
    for (auto _ : state) {
        for (const fs::path& file : files) {
            BFileContent content(file.string(), 1);
            quorvane::ReadBFile(content, processing.run);
            benchmark::DoNotOptimize(content.DsCount());
        }
    }
    ReportPerFile(state, clock, files.size(), TotalBytes(files));
}
BENCHMARK(BM_ReadCorpusFiles)->Unit(benchmark::kMillisecond);

void BM_EvaluateCorpusFiles(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusBFiles();
    if (files.empty()) return state.SkipWithError("no corpus B-files (shared directory absent)");
    ProcessingRun processing;
    std::vector<std::unique_ptr<BFileContent>> contents;
    for (const fs::path& file : files) {
        contents.push_back(std::make_unique<BFileContent>(file.string(), 1));
        quorvane::ReadBFile(*contents.back(), processing.run);
    }
    const CpuClock clock;
    for (auto _ : state) {
        for (const auto& content : contents) {
            EvaluateAsTheDriverDoes(*content, processing.run);
            benchmark::DoNotOptimize(content->DayStatistics.DsOzoneMean);
        }
    }
    ReportPerFile(state, clock, files.size(), TotalBytes(files));
}
BENCHMARK(BM_EvaluateCorpusFiles)->Unit(benchmark::kMillisecond);

void BM_ProcessCorpusFiles(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusBFiles();
    if (files.empty()) return state.SkipWithError("no corpus B-files (shared directory absent)");
    ProcessingRun processing;
    int failed = 0;
    const CpuClock clock;
    for (auto _ : state) {
        for (const fs::path& file : files) {
            BFileContent content(file.string(), 1);
            failed += processing.driver.ProcessBFile(content) ? 0 : 1;
            benchmark::DoNotOptimize(content.DayStatistics.DsOzoneMean);
        }
    }
    ReportPerFile(state, clock, files.size(), TotalBytes(files));
    state.counters["failed"] = failed;
}
BENCHMARK(BM_ProcessCorpusFiles)->Unit(benchmark::kMillisecond);

// The B-files of the instrument directory that holds the most of them.
std::vector<fs::path> LargestInstrumentSet(const std::vector<fs::path>& files) {
    std::map<fs::path, std::vector<fs::path>> byDirectory;
    for (const fs::path& file : files) byDirectory[file.parent_path()].push_back(file);
    const auto largest = std::max_element(byDirectory.begin(), byDirectory.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    return largest->second;
}

// A directory of links named B001yy.nnn .. B365yy.nnn to the instrument's files in turn.
fs::path MakeYearOfFiles(const std::vector<fs::path>& files) {
    const fs::path dir = fs::temp_directory_path() / ("quorvane-bench-year-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int day = 1; day <= 365; ++day) {
        const fs::path& source = files[static_cast<std::size_t>(day - 1) % files.size()];
        const std::string name = source.filename().string();
        fs::create_symlink(source, dir / (quorvane::StringPrintf("B%03d19", day) + name.substr(6)));
    }
    return dir;
}

struct ChildRun {
    bool Succeeded = false;
    double PeakMegabytes = 0;  // peak resident memory
    double CpuMilliseconds = 0;
};

// Processes the files in one run in a child process, which keeps every file as the Process
// command does.
ChildRun YearRunInChild(const std::vector<std::string>& paths) {
    const pid_t child = fork();
    if (child == 0) {
        ProcessingRun processing;
        const int processed = processing.driver.ProcessFiles(paths).Processed;
        _exit(processed == static_cast<int>(paths.size()) ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ChildRun result;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return result;
    result.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.PeakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    result.CpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    return result;
}

void BM_Process365Files(benchmark::State& state) {
    const std::vector<fs::path> corpus = CorpusBFiles();
    if (corpus.empty()) return state.SkipWithError("no corpus B-files (shared directory absent)");
    const std::vector<fs::path> instrument = LargestInstrumentSet(corpus);
    const fs::path dir = MakeYearOfFiles(instrument);
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(dir)) paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());

    std::int64_t bytes = 0;
    for (const std::string& path : paths) bytes += static_cast<std::int64_t>(fs::file_size(path));

    double peak = 0;
    bool failed = false;
    std::vector<double> cpu;
    for (auto _ : state) {
        const ChildRun child = YearRunInChild(paths);
        failed = failed || !child.Succeeded;
        peak = std::max(peak, child.PeakMegabytes);
        cpu.push_back(child.CpuMilliseconds);
    }
    fs::remove_all(dir);
    if (failed) return state.SkipWithError("the year run failed");
    std::sort(cpu.begin(), cpu.end());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["real_files"] = static_cast<double>(instrument.size());
    state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_Process365Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
