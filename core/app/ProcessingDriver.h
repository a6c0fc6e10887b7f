// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Process command: runs the selected B-files one after another through reading, evaluation,
// the day's statistics, the graph page, the result files and the results table, logging the files
// that fail without stopping the run; then the calibration transfer when it is switched on.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/WorkerThread.h"

namespace quorvane {

class BFileContent;
class ErrorLog;
class InOrderUserInterface;
class ProcessedFiles;
class ProcessingSteps;
class RunContext;

// How a run went.
struct RunSummary {
    int Selected = 0;   // files handed to the run
    int Begun = 0;      // files taken up before the run ended (an Abort ends it early)
    int Processed = 0;  // files read, evaluated and written
    int Failed = 0;     // files not found or logged as failed
    bool Aborted = false;
};

class ProcessingDriver {
public:
    // Every reference must outlive the driver.
    ProcessingDriver(RunContext& run, ProcessedFiles& files, const ErrorLog& log, ProcessingSteps& steps);
    ~ProcessingDriver();
    ProcessingDriver(const ProcessingDriver&) = delete;
    ProcessingDriver& operator=(const ProcessingDriver&) = delete;

    // With Recalculate, the Process command does everything after the reading of a file (the
    // evaluation of its ds, zs and sl blocks, its statistics, result files and table row) on a
    // second thread, file after file, while the next files are read: for front ends whose steps
    // may run on that thread and whose pages do not look at a file before its table row (a batch
    // run). ui must be the run's front end: before a message, a question (or a page refresh, when
    // it shows pages) from the reading it lets the files under evaluation be finished, and a
    // calibration is not loaded from the database while files are under evaluation, so that the
    // results, the log and the messages come in the order of the files as without it.
    void EvaluateWhileReadingNext(InOrderUserInterface& ui);

    // The Process command over the selected files (full paths, in the order of the file list).
    RunSummary ProcessFiles(const std::vector<std::string>& paths);

    // One file: read it; with Recalculate evaluate its ds, zs and sl blocks again; the day's
    // statistics; with the SL correction take the day's lamp means over and evaluate and compute
    // once more; show it (unless quick), write its result files and add its table row. False when
    // the B-file cannot be opened (the caller reports it). Exceptions of the steps pass through.
    bool ProcessBFile(BFileContent& content);
    // The same for a file already read (ReadBFile): everything after the reading. The blocks the
    // reader passed over as damaged are logged and reported first; a file in which the reader found nothing of a
    // B-file (HasContent) throws, so that it is logged as failed. Afterwards the content keeps of
    // its comments only those the graph page marks, and its blocks no records
    // (BFileContent::ReleaseRecordsOfCompleteDay).
    void ProcessReadFile(BFileContent& content);

    // Processes every file of the list again from disk, in file-number order. Exceptions pass
    // through; the progress window is closed in any case.
    void ReprocessAll();

private:
    // A read file being processed on the second thread.
    struct FileUnderEvaluation {
        BFileContent* Content = nullptr;
        std::string Path;
        int Begun = 0;           // the run's count of files begun when it was begun
        std::uint64_t Job = 0;   // its job on the worker
        bool Failed = false;     // set by the job
    };
    // How many read files may wait for the second thread.
    static constexpr std::size_t kMostFilesUnderEvaluation = 4;
    // The most of the heap's next room one thread clears between two files (PopulateHeapAhead).
    static constexpr std::size_t kHeapPiece = std::size_t{2} << 20;

    // Prepares and processes one file of the run, logging it when it fails; true when processed.
    bool ProcessSelectedFile(const std::string& path, RunSummary& summary);
    // The same with everything after the reading left to the second thread, which takes the files
    // in their order while the next ones are read.
    void BeginSelectedFile(const std::string& path, RunSummary& summary);
    void ProcessReadFileBesideReading(FileUnderEvaluation& file);
    // Waits for the files under evaluation and finishes them: their records are released and they
    // are counted. Nothing when no file is under evaluation.
    void FinishFilesUnderEvaluation();
    // The same for the files done so far, in order; with wait for all of them.
    void ReapFilesUnderEvaluation(bool wait);
    // The first file under evaluation, waiting for it when wait; false when it is not done.
    bool ReapFileUnderEvaluation(bool wait);
    // ProcessReadFile in its three steps: the damaged blocks logged and the check for content; the
    // evaluation of the ds, zs and sl blocks with Recalculate; everything after it.
    void BeginReadFile(BFileContent& content);
    void CompleteReadFile(BFileContent& content);
    // Once the file's result files are written and its row is made: the comments and records
    // nothing reads any more are released.
    void ReleaseWhatTheDayNoLongerNeeds(BFileContent& content);
    // Whether the list of processed files has a number for path (its name is in it, or a slot is free).
    bool RoomInFileList(const std::string& path) const;
    // Once per run, when the list of processed files is full: the rest of the run is not begun.
    void ReportFullFileList(const RunSummary& summary);
    // Creates and files the content of path and reads its UV file; throws when that fails.
    BFileContent& PrepareFile(const std::string& path);
    // A new content for path in slot number, the old one taken out of the table first; the new
    // one is filed where the old one was.
    BFileContent& RenewContent(int number, const std::string& path);
    void ReadUvFileOf(BFileContent& content);
    void EvaluateDsZsSlBlocks(BFileContent& content);
    void TakeOverDayLampMeans(BFileContent& content);
    void TransferCalibrationAfterRun(const std::string& lastPath);
    // A selected file failed: logged (logText + path + ": " + reason), reported, given its table row.
    void FileFailed(const std::string& path, const char* logText, const std::string& reason);
    void FileNotFound(const std::string& path, const std::string& problem);
    // Appends a line to the error log; a log that cannot be written is reported once a run.
    void WriteToErrorLog(const std::string& line);
    void ShowProgress(int done, int total);

    RunContext& run_;
    ProcessedFiles& files_;
    const ErrorLog& log_;
    ProcessingSteps& steps_;
    InOrderUserInterface* inOrderUi_ = nullptr;  // set: evaluation beside reading
    std::deque<std::unique_ptr<FileUnderEvaluation>> underEvaluation_;
    RunSummary* summary_ = nullptr;  // of the Process command under way
    std::atomic<bool> errorLogFailureReported_{false};
    std::string openProblem_;  // why the file ProcessBFile could not open last could not be opened
    WorkerThread worker_;  // last: it stops before the file it may be evaluating goes
};

// The log lines of files that fail while being prepared and while being processed; the path and
// the reason follow.
inline constexpr const char* kPreparingFailedText = "An error occured with file ";
inline constexpr const char* kProcessingFailedText = "An error occured while processing file ";
inline constexpr const char* kErrorLogNotWrittenText = "the error log could not be written";
// Why a file in which the reader found nothing of a B-file fails.
inline constexpr const char* kNoBFileContent = "no day header and no record of a B-file in it";
// A selected B-file that cannot be opened (when the system gives no reason).
inline constexpr const char* kNotFoundReason = "not found";
// The message of a calibration transfer that failed after the run.
inline constexpr const char* kTransferFailedText = "An error occured while transferring calibration";

}  // namespace quorvane
