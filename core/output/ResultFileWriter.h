// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the result files of one processed B-file: one line per observation block or record into
// the per-kind files the options ask for (direct sun, db, fm, fz, zenith sky, comments, standard
// lamp, mercury lamp), the day-header file, the morning and afternoon logs, and then the daily
// average files. Every file is written within its own step, in one write (ResultFile); a file that
// cannot be written is reported, and the others are still written.
#include <string>

#include "bfile/RecordList.h"

namespace quorvane {

class BFileContent;
class DH;
class ResultFile;
class ResultFileNames;
class RunContext;
class ScanMeasurement;
class TComment;
struct HG;

// Called by the processing run once per processed B-file, after it is read and evaluated (also under
// quick processing). Writes nothing for a content that has no day header at all.
void WriteResultFiles(const BFileContent& content, RunContext& run);

class ResultFileWriter {
  public:
    ResultFileWriter(const BFileContent& content, const DH& header, const ResultFileNames& names,
                     RunContext& run);

    void WriteAll();

    void WriteBlockLine(const ScanMeasurement& block, ResultFile& file) const;
    void WriteLogLine(const ScanMeasurement& block, ResultFile& file, bool morning) const;
    void WriteHgLine(const HG& record, ResultFile& file) const;
    void WriteCommentLine(const TComment& record, ResultFile& measurementsFile,
                          ResultFile& diagnosticsFile) const;

  private:
    using BlockList = RecordList<ScanMeasurement>;

    // One per-kind file of blocks: "stem-graph." + N or stem + F, with the w when weighted.
    void WriteBlockFile(const char* appendStem, const char* shortStem, bool weighted,
                        const BlockList& blocks) const;
    void TouchDayHeaderFile() const;
    void WriteCommentFiles() const;
    void WriteLampFiles() const;
    void WriteLampLog() const;
    void WriteMercuryLampFile() const;
    // The morning and the afternoon log of one kind of blocks, always replaced.
    void WriteLogPair(const char* morningStem, const char* afternoonStem, const BlockList& blocks) const;
    void WriteLogPass(const BlockList& blocks, ResultFile& file, bool morning) const;

    const BFileContent& content_;
    const DH& header_;
    const ResultFileNames& names_;
    RunContext& run_;
};

}  // namespace quorvane
