// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProcessingDriver.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <optional>
#include <stdexcept>
#include <string>

#include "analyses/DailyStatistics.h"
#include "app/ErrorLog.h"
#include "app/InOrderUserInterface.h"
#include "app/ProcessingSteps.h"
#include "bfile/BFileContent.h"
#include "bfile/SunScanCollections.h"
#include "common/FileWriteError.h"
#include "common/HeapGrowth.h"
#include "common/NumberRange.h"
#include "constants/CrossSectionStore.h"
#include "evaluation/BlockEvaluation.h"
#include "files/ProcessedFiles.h"
#include "options/Options.h"
#include "reading/BFileReader.h"
#include "run/RunContext.h"
#include "run/RunMessage.h"

namespace quorvane {

namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string PathOf(const BFileContent& content) {
    if (content.Directory.empty()) return content.FileName;
    if (content.Directory.back() == '/') return content.Directory + content.FileName;
    return content.Directory + "/" + content.FileName;
}

// Shows the progress window for the life of a run and closes it however the run ends.
class ProgressWindowShown {
public:
    explicit ProgressWindowShown(UserInterface& ui) : ui_(ui) {
        ui_.BeginRun();
        ui_.ReportProgress(0, 100);
    }
    ~ProgressWindowShown() { ui_.EndRun(); }
    ProgressWindowShown(const ProgressWindowShown&) = delete;
    ProgressWindowShown& operator=(const ProgressWindowShown&) = delete;

private:
    UserInterface& ui_;
};

// Runs step; the cause when it throws.
template <typename Step>
std::optional<std::string> FailureOf(Step&& step) {
    try {
        step();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::string("the file is too large to be held in memory");
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error");
    }
}

// Whether nothing at all is at the path (not even a broken link).
bool NoSuchFile(const std::string& path) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The carried set whose effective ETCs the day shows: the one most ds blocks used. nullptr when
// every block writes them: a database calibration is in force, or the file carries no set.
const InstrumentConstants* SetShownForTheDay(const BFileContent& content) {
    const DH* header = content.HeaderInForce();
    if (header != nullptr && header->CalibratedFromDatabase()) return nullptr;
    return content.MostUsedCarriedSet();
}

// The reference instrument is named by its number: "17" and "017" both name the files ".017", as
// the calibration transfer and the Calibration page take it.
bool OfReferenceInstrument(const BFileContent& content, const std::string& reference) {
    try {
        return IntegerValueOf(content.InstrumentText) == IntegerValueOf(reference);
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) return {};
    return separator == 0 ? "/" : path.substr(0, separator);
}

void EvaluateBlocks(const BFileContent& content, BFileContent::BlockList& blocks, RunContext& run,
                    const InstrumentConstants* shownSet) {
    for (int i = 1; i <= blocks.Count(); ++i) {
        ScanMeasurement& block = blocks[i];
        EvaluateBlock(block, run, shownSet == nullptr || content.CarriedSetUsedBy(block) == shownSet);
    }
}

}  // namespace

ProcessingDriver::ProcessingDriver(RunContext& run, ProcessedFiles& files, const ErrorLog& log,
                                   ProcessingSteps& steps)
    : run_(run), files_(files), log_(log), steps_(steps) {}

ProcessingDriver::~ProcessingDriver() {
    worker_.Wait();
    if (inOrderUi_) inOrderUi_->SetBeforeEachCall(nullptr);
    run_.BeforeCalibrationLoad = nullptr;
}

void ProcessingDriver::EvaluateWhileReadingNext(InOrderUserInterface& ui) {
    inOrderUi_ = &ui;
    ui.SetBeforeEachCall([this] {
        if (!worker_.IsWorker()) FinishFilesUnderEvaluation();
    });
    run_.BeforeCalibrationLoad = [this] { FinishFilesUnderEvaluation(); };
}

RunSummary ProcessingDriver::ProcessFiles(const std::vector<std::string>& paths) {
    RunSummary summary;
    summary.Selected = static_cast<int>(paths.size());
    summary_ = &summary;
    errorLogFailureReported_ = false;
    SunScansOf(run_).Clear();
    // Each run tells of the cross-section tables it misses.
    CrossSectionsOf(run_).ForgetReported();
    GrowHeapInLargeSteps();
    // Quick applies to the run in which it is pressed.
    const bool quickBeforeRun = run_.Opt.QuickProcess;
    std::string lastPath;
    {
        ProgressWindowShown progress(run_.Ui);
        for (const std::string& path : paths) {
            if (run_.Ui.AbortRequested()) {
                FinishFilesUnderEvaluation();
                summary.Aborted = true;
                break;
            }
            if (run_.Ui.QuickRequested()) {
                FinishFilesUnderEvaluation();
                run_.Opt.QuickProcess = true;
            }
            run_.Ui.ProcessPendingMessages();
            if (!RoomInFileList(path)) {
                ReportFullFileList(summary);
                break;
            }
            run_.Ui.ShowCurrentFile(FileNameOf(path));
            ++summary.Begun;
            lastPath = path;

            if (inOrderUi_ != nullptr && run_.Opt.Recalculate) {
                BeginSelectedFile(path, summary);
                continue;
            }
            if (!ProcessSelectedFile(path, summary)) continue;
            ShowProgress(summary.Begun, summary.Selected);
            run_.Ui.ProcessPendingMessages();
        }
        FinishFilesUnderEvaluation();
        if (!lastPath.empty()) files_.LastFileDirectory = DirectoryOf(lastPath);
        TransferCalibrationAfterRun(lastPath);
    }
    run_.Opt.QuickProcess = quickBeforeRun;
    summary_ = nullptr;
    return summary;
}

void ProcessingDriver::BeginSelectedFile(const std::string& path, RunSummary& summary) {
    BFileContent* content = nullptr;
    if (const auto failure = FailureOf([&] { content = &PrepareFile(path); })) {
        FinishFilesUnderEvaluation();
        FileFailed(path, kPreparingFailedText, *failure);
        ++summary.Failed;
        return;
    }
    // The files before it are processed meanwhile. Whatever the reader tells the front end, and a
    // calibration loaded from the database, waits for them (InOrderUserInterface,
    // BeforeCalibrationLoad).
    bool read = false;
    std::string openProblem;
    if (const auto failure =
            FailureOf([&] { read = ReadBFile(*content, run_, DsZsSlEvaluation::AfterReading, &openProblem); })) {
        FinishFilesUnderEvaluation();
        FileFailed(path, kProcessingFailedText, *failure);
        ++summary.Failed;
        return;
    }
    if (!read) {
        FileNotFound(path, openProblem);
        ++summary.Failed;
        return;
    }
    auto file = std::make_unique<FileUnderEvaluation>();
    file->Content = content;
    file->Path = path;
    file->Begun = summary.Begun;
    FileUnderEvaluation& queued = *file;
    file->Job = worker_.Start([this, &queued] { ProcessReadFileBesideReading(queued); });
    underEvaluation_.push_back(std::move(file));
    // Files done are finished; the reading does not run further ahead than a few files. Files
    // waiting for the second thread leave this one time to help clear the heap's next room.
    ReapFilesUnderEvaluation(false);
    if (underEvaluation_.size() >= 2) PopulateHeapAhead(kHeapPiece);
    while (underEvaluation_.size() > kMostFilesUnderEvaluation) ReapFileUnderEvaluation(true);
}

// On the second thread, in the order of the files: everything ProcessReadFile does up to the
// release; a failure is logged there too, so the log and the front end hear of the files in order.
void ProcessingDriver::ProcessReadFileBesideReading(FileUnderEvaluation& file) {
    BFileContent& content = *file.Content;
    const auto failure = FailureOf([&] {
        BeginReadFile(content);
        EvaluateDsZsSlBlocks(content);
        CompleteReadFile(content);
    });
    file.Failed = failure.has_value();
    if (failure) {
        FileFailed(file.Path, kProcessingFailedText, *failure);
    } else {
        ShowProgress(file.Begun, summary_->Selected);
        run_.Ui.ProcessPendingMessages();
    }
    PopulateHeapAhead(kHeapPiece);
}

void ProcessingDriver::FinishFilesUnderEvaluation() { ReapFilesUnderEvaluation(true); }

void ProcessingDriver::ReapFilesUnderEvaluation(bool wait) {
    while (!underEvaluation_.empty() && ReapFileUnderEvaluation(wait)) {
    }
}

bool ProcessingDriver::ReapFileUnderEvaluation(bool wait) {
    FileUnderEvaluation& file = *underEvaluation_.front();
    if (!worker_.Done(file.Job)) {
        if (!wait) return false;
        worker_.WaitFor(file.Job);
    }
    if (file.Failed) {
        ++summary_->Failed;
    } else {
        // Released by the thread that read it: the memory goes back where the next file takes it.
        ReleaseWhatTheDayNoLongerNeeds(*file.Content);
        ++summary_->Processed;
    }
    underEvaluation_.pop_front();
    return true;
}

bool ProcessingDriver::ProcessSelectedFile(const std::string& path, RunSummary& summary) {
    BFileContent* content = nullptr;
    if (const auto failure = FailureOf([&] { content = &PrepareFile(path); })) {
        FileFailed(path, kPreparingFailedText, *failure);
        ++summary.Failed;
        return false;
    }
    bool processed = false;
    if (const auto failure = FailureOf([&] { processed = ProcessBFile(*content); })) {
        FileFailed(path, kProcessingFailedText, *failure);
        ++summary.Failed;
        return false;
    }
    if (!processed) {
        FileNotFound(path, openProblem_);
        ++summary.Failed;
        return false;
    }
    ++summary.Processed;
    return true;
}

bool ProcessingDriver::RoomInFileList(const std::string& path) const {
    return files_.List.Count() < BFileList::kCapacity || files_.List.FindFileByName(FileNameOf(path)) != 0;
}

void ProcessingDriver::ReportFullFileList(const RunSummary& summary) {
    FinishFilesUnderEvaluation();
    const int left = summary.Selected - summary.Begun;
    run_.Ui.Report({Severity::Error, "the list of processed files is full: split the run into smaller ones", "",
                    "it holds " + std::to_string(BFileList::kCapacity) + " files; " + std::to_string(left) +
                        (left == 1 ? " file" : " files") + " of the run were not processed"});
}

BFileContent& ProcessingDriver::PrepareFile(const std::string& path) {
    const std::string fileName = FileNameOf(path);
    int number = files_.List.FindFileByName(fileName);
    if (number == 0) number = files_.List.TakeNextNumber();
    if (number == 0) throw std::length_error("the list of processed files is full");
    BFileContent& content = RenewContent(number, path);
    if (!run_.Opt.QuickProcess && OfReferenceInstrument(content, run_.Opt.ReferenceInstrN)) {
        files_.ReferenceFileNumber = number;
    }
    files_.Table.Enter(content);
    if (run_.Opt.UVFiles) ReadUvFileOf(content);
    return content;
}

BFileContent& ProcessingDriver::RenewContent(int number, const std::string& path) {
    // A file selected twice: a content under evaluation is not replaced before it is finished.
    for (const auto& file : underEvaluation_) {
        if (files_.List.At(number) == file->Content) {
            FinishFilesUnderEvaluation();
            break;
        }
    }
    bool wasFiled = false;
    if (const BFileContent* old = files_.List.At(number)) wasFiled = files_.Table.Remove(*old);
    files_.List.Replace(number, std::make_unique<BFileContent>(path, number));
    BFileContent& content = *files_.List.At(number);
    if (wasFiled) files_.Table.Enter(content);
    return content;
}

void ProcessingDriver::ReadUvFileOf(BFileContent& content) {
    files_.UvScans.Scans.clear();
    std::string problem;
    const std::string path = content.UvFileName();
    // Many days have no UV file; one that is there but cannot be read is said.
    if (!ReadUvFile(path, files_.UvScans, content.UvTimes, &problem) && !NoSuchFile(path)) {
        run_.Ui.Report({Severity::Warning, "the UV file could not be read", path, problem});
    }
}

bool ProcessingDriver::ProcessBFile(BFileContent& content) {
    // With Recalculate the ds, zs and sl blocks are evaluated below: the reader leaves them alone.
    const DsZsSlEvaluation evaluation =
        run_.Opt.Recalculate ? DsZsSlEvaluation::AfterReading : DsZsSlEvaluation::WhileReading;
    if (!ReadBFile(content, run_, evaluation, &openProblem_)) return false;
    ProcessReadFile(content);
    return true;
}

void ProcessingDriver::ProcessReadFile(BFileContent& content) {
    BeginReadFile(content);
    if (run_.Opt.Recalculate) EvaluateDsZsSlBlocks(content);
    CompleteReadFile(content);
    ReleaseWhatTheDayNoLongerNeeds(content);
}

void ProcessingDriver::BeginReadFile(BFileContent& content) {
    const std::string path = PathOf(content);
    for (const DroppedBlock& block : content.DroppedBlocks) {
        WriteToErrorLog(block.LogLine);
        run_.Ui.Report(RunMessage{Severity::Warning, block.WhatHappened(), path, block.Reason, block.Kind});
    }
    if (!content.HasContent()) throw std::runtime_error(kNoBFileContent);
}

void ProcessingDriver::CompleteReadFile(BFileContent& content) {
    ComputeDailyStatistics(content, run_);
    if (run_.Opt.ApplySL) {
        TakeOverDayLampMeans(content);
        EvaluateDsZsSlBlocks(content);
        ComputeDailyStatistics(content, run_);
    }
    content.DayComplete = true;
    if (!run_.Opt.QuickProcess) steps_.ShowOnGraphPage(content, run_);
    steps_.WriteResultFiles(content, run_);
    steps_.AddTableRow(content, run_);
}

void ProcessingDriver::ReleaseWhatTheDayNoLongerNeeds(BFileContent& content) {
    content.KeepOnlyGraphMarkComments(RecordRoomOf(run_));
    content.ReleaseRecordsOfCompleteDay(RecordRoomOf(run_));
    AdviseHugePagesForHeapGrowth();
}

void ProcessingDriver::EvaluateDsZsSlBlocks(BFileContent& content) {
    const InstrumentConstants* shownSet = SetShownForTheDay(content);
    EvaluateBlocks(content, content.DsBlocks, run_, shownSet);
    EvaluateBlocks(content, content.ZsBlocks, run_, shownSet);
    EvaluateBlocks(content, content.SlBlocks, run_, shownSet);
}

// The SL correction works with the day's own lamp means, cut to integers; every header a block
// may point to gets them.
void ProcessingDriver::TakeOverDayLampMeans(BFileContent& content) {
    const int r5 = TruncatedToInt(content.DayStatistics.SlR5Mean);
    const int r6 = TruncatedToInt(content.DayStatistics.SlR6Mean);
    for (DH* header : {content.Header.get(), content.ProvisionalHeader.get()}) {
        if (!header) continue;
        header->DayR5 = r5;
        header->DayR6 = r6;
    }
}

void ProcessingDriver::ReprocessAll() {
    ProgressWindowShown progress(run_.Ui);
    steps_.BeginReprocessing(run_);
    struct Ending {
        ProcessingSteps& Steps;
        RunContext& Run;
        ~Ending() { Steps.EndReprocessing(Run); }
    } ending{steps_, run_};
    const int count = files_.List.Count();
    for (int number = 1; number <= count; ++number) {
        const BFileContent* old = files_.List.At(number);
        if (!old) continue;
        BFileContent& content = RenewContent(number, PathOf(*old));
        if (!ProcessBFile(content)) FileNotFound(PathOf(content), openProblem_);
        ShowProgress(number, count);
    }
}

void ProcessingDriver::TransferCalibrationAfterRun(const std::string& lastPath) {
    if (!run_.Opt.TransferCalibration) return;
    if (files_.ReferenceFileNumber == 0) {
        if (!run_.Opt.IgnoreIfNoStandardInstrument) {
            run_.Ui.Report({Severity::Note, kNoReferenceDataText, "",
                            "no file of the reference instrument " + run_.Opt.ReferenceInstrN + " was processed"});
        }
        return;
    }
    try {
        steps_.TransferCalibration(files_, run_);
    } catch (const std::exception& error) {
        run_.Ui.Report(RunMessage{Severity::Error, kTransferFailedText, lastPath, error.what()});
    } catch (...) {
        run_.Ui.Report(RunMessage{Severity::Error, kTransferFailedText, lastPath, "unknown error"});
    }
}

// The log keeps its line for the file, with the reason after it; the front end hears of the file
// with the reason, and the results table gets its row.
void ProcessingDriver::FileFailed(const std::string& path, const char* logText, const std::string& reason) {
    WriteToErrorLog(logText + path + ": " + reason);
    run_.Ui.Report(RunMessage{Severity::Error, kFileNotProcessedText, path, reason});
    steps_.FileFailed(path, reason);
}

// A file that cannot be opened has no line in the error log; problem is the system's reason.
void ProcessingDriver::FileNotFound(const std::string& path, const std::string& problem) {
    const std::string reason = problem.empty() ? std::string(kNotFoundReason) : problem;
    run_.Ui.Report(RunMessage{Severity::Error, kFileNotProcessedText, path, reason});
    steps_.FileFailed(path, reason);
}

void ProcessingDriver::WriteToErrorLog(const std::string& line) {
    try {
        log_.LogProcessingError(line);
    } catch (const FileWriteError& error) {
        if (errorLogFailureReported_.exchange(true)) return;
        run_.Ui.Report(RunMessage{Severity::Error, kErrorLogNotWrittenText, error.Path(), error.Reason()});
    }
}

void ProcessingDriver::ShowProgress(int done, int total) {
    if (total > 0) run_.Ui.ReportProgress(100 * done / total, 100);
}

}  // namespace quorvane
