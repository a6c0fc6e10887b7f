#pragma once
// The Process command: runs the selected B-files one after another through reading, evaluation,
// the day's statistics, the graph page, the result files and the results table, logging the files
// that fail without stopping the run; then the calibration transfer when it is switched on.
#include <string>
#include <vector>

namespace quorvane {

class BFileContent;
class ErrorLog;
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

    // The Process command over the selected files (full paths, in the order of the file list).
    RunSummary ProcessFiles(const std::vector<std::string>& paths);

    // One file: read it; with Recalculate evaluate its ds, zs and sl blocks again; the day's
    // statistics; with the SL correction take the day's lamp means over and evaluate and compute
    // once more; show it (unless quick), write its result files and add its table row. False when
    // the B-file cannot be opened (reported to the user). Exceptions of the steps pass through.
    bool ProcessBFile(BFileContent& content);
    // The same for a file already read (ReadBFile): everything after the reading. The blocks the
    // reader passed over as damaged are logged first; a file in which the reader found nothing of a
    // B-file (HasContent) throws, so that it is logged as failed. Afterwards the content keeps of
    // its comments only those the graph page marks.
    void ProcessReadFile(BFileContent& content);

    // Processes every file of the list again from disk, in file-number order. Exceptions pass
    // through; the progress window is closed in any case.
    void ReprocessAll();

private:
    // Prepares and processes one file of the run, logging it when it fails; true when processed.
    bool ProcessSelectedFile(const std::string& path, RunSummary& summary);
    // Creates and files the content of path and reads its UV file; throws when that fails.
    BFileContent& PrepareFile(const std::string& path);
    // A new content for path in slot number, the old one taken out of the table first; the new
    // one is filed where the old one was.
    BFileContent& RenewContent(int number, const std::string& path);
    void ReadUvFileOf(BFileContent& content);
    void EvaluateDsZsSlBlocks(BFileContent& content);
    void TakeOverDayLampMeans(BFileContent& content);
    void TransferCalibrationAfterRun(const std::string& lastPath);
    void LogFailedFile(const std::string& path, const std::string& logLine, const std::string& reason);
    void ShowProgress(int done, int total);

    RunContext& run_;
    ProcessedFiles& files_;
    const ErrorLog& log_;
    ProcessingSteps& steps_;
};

// The log lines of files that fail while being prepared and while being processed.
inline constexpr const char* kPreparingFailedText = "An error occured with file ";
inline constexpr const char* kProcessingFailedText = "An error occured while processing file ";
inline constexpr const char* kTransferFailedText = "An error occured while transferring calibration. File ";

}  // namespace quorvane
