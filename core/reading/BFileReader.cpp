// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/BFileReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "bfile/BFileContent.h"
#include "bfile/FieldText.h"
#include "bfile/SunScanCollections.h"
#include "common/DateTime.h"
#include "common/FileWriteError.h"
#include "common/InputStream.h"
#include "common/TextFormat.h"
#include "constants/NewWeightings.h"
#include "options/Options.h"
#include "output/OutputDirectory.h"
#include "output/ResultFile.h"
#include "reading/BlockReader.h"
#include "reading/UmkehrExport.h"
#include "run/RunContext.h"

namespace quorvane {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

struct BlockKind {
    const char* Keyword;
    BFileContent::BlockList BFileContent::*List;
    int RecordCount;
    bool Moon;
    bool DsZsOrSl;  // evaluated again after reading when the caller does so
};

constexpr BlockKind kDsBlocks = {"ds", &BFileContent::DsBlocks, 5, false, true};
constexpr BlockKind kZsBlocks = {"zs", &BFileContent::ZsBlocks, 7, false, true};
constexpr BlockKind kSlBlocks = {"sl", &BFileContent::SlBlocks, 7, false, true};
constexpr BlockKind kFmBlocks = {"fm", &BFileContent::FmBlocks, 5, true, false};
constexpr BlockKind kFzBlocks = {"fz", &BFileContent::FzBlocks, 4, false, false};
constexpr BlockKind kDbBlocks = {"db", &BFileContent::DbBlocks, 5, false, false};
constexpr BlockKind kFlBlocks = {"fl", &BFileContent::FlBlocks, 4, false, false};
constexpr BlockKind kLsBlocks = {"ls", &BFileContent::LsBlocks, 5, false, false};

// The words a record can begin with.
enum class RecordWord {
    Other,
    Version2,
    Dh,
    Inst,
    Mkii,
    Mkiii,
    Mkiv,
    Disp,
    Zeni,
    Summary,
    Ds,
    Um,
    Hg,
    Hn,
    Ls,
    Co,
    Zs,
    Sl,
    Fm,
    Fz,
    Db,
    Fl,
    Hpscan,
    Coeffile,
};

struct KnownWord {
    std::string_view Text;  // lower case
    RecordWord Word;
};

constexpr std::array<KnownWord, 23> kKnownWords = {{
    {"version=2", RecordWord::Version2}, {"dh", RecordWord::Dh},         {"inst", RecordWord::Inst},
    {"mkii", RecordWord::Mkii},          {"mkiii", RecordWord::Mkiii},   {"mkiv", RecordWord::Mkiv},
    {"disp", RecordWord::Disp},          {"zeni", RecordWord::Zeni},     {"summary", RecordWord::Summary},
    {"ds", RecordWord::Ds},              {"um", RecordWord::Um},         {"hg", RecordWord::Hg},
    {"hn", RecordWord::Hn},              {"ls", RecordWord::Ls},         {"co", RecordWord::Co},
    {"zs", RecordWord::Zs},              {"sl", RecordWord::Sl},         {"fm", RecordWord::Fm},
    {"fz", RecordWord::Fz},              {"db", RecordWord::Db},         {"fl", RecordWord::Fl},
    {"hpscan", RecordWord::Hpscan},      {"coeffile", RecordWord::Coeffile},
}};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole field equals the lower-case word but for the case of its letters.
bool EqualsIgnoringCase(std::string_view field, std::string_view lowerWord) {
    if (field.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (LowerAscii(field[i]) != lowerWord[i]) return false;
    }
    return true;
}

// The record word a field holds, compared without regard to case; Other for any other field.
const KnownWord* KnownWordOf(std::string_view field) {
    if (field.size() < 2 || field.size() > 9) return nullptr;
    // Every record word begins with a letter; most fields that come here are numbers.
    const char first = LowerAscii(field[0]);
    if (first < 'a' || first > 'z') return nullptr;
    for (const KnownWord& known : kKnownWords) {
        if (known.Text[0] == first && EqualsIgnoringCase(field, known.Text)) return &known;
    }
    return nullptr;
}

class BFileReader {
public:
    BFileReader(BFileContent& content, RunContext& run, InputStream& stream, DsZsSlEvaluation evaluation)
        : content_(content), run_(run), opt_(run.Opt), stream_(stream), evaluation_(evaluation) {}

    // openFile: fill the stream from the B-file named by the content first.
    bool Read(bool openFile) {
        while (content_.Directory.size() > 1 && content_.Directory.back() == '/') content_.Directory.pop_back();
        path_ = JoinPath(content_.Directory, content_.FileName);
        content_.ProvisionalHeader = std::make_unique<DH>(content_.FileName);
        // The side files go where the result files go: "c:\" and an empty OutputDir mean the home
        // directory there too.
        outputDirectory_ = ResultOutputDirectory(content_.Directory, opt_);
        if (opt_.SaveUnrecognized) {
            unrecognizedPath_ = JoinPath(outputDirectory_, content_.FileName + ".un");
            unrecognized_.reset(std::fopen(unrecognizedPath_.c_str(), "a"));
        }
        if (openFile && !stream_.Open(path_)) {
            unrecognized_.reset();
            return false;
        }
        run_.ConstantsReady = false;

        while (!stream_.AtEnd()) {
            const std::string_view read = stream_.ReadField();
            if (read.empty()) continue;
            const KnownWord* known = KnownWordOf(read);
            // A field that is no record word goes nowhere but to the unrecognized lines, before the
            // stream is read on; a record word is dispatched as its own lower-case text.
            if (known == nullptr) {
                if (!opt_.ReadDSOnly) Unrecognized(read);
                continue;
            }
            Dispatch(known->Word, known->Text);
        }

        CloseUnrecognized();
        if (opt_.SaveUmkher) WriteUmkehr([this] { EndUmkehrFile(outputDirectory_, content_.FileName); });
        run_.Ui.RefreshSunScanPage(SunScansOf(run_).Instruments());
        return true;
    }

private:
    // Dispatches a record word; field is its lower-case text.
    void Dispatch(RecordWord word, std::string_view field) {
        switch (word) {
            case RecordWord::Version2: content_.Version = 2; return;
            case RecordWord::Dh: return ReadDayHeader();
            case RecordWord::Inst:
                ++content_.InstCount;
                if (!ReadIcfHead(content_.FileConstants, stream_)) return DropInstrumentBlock();
                run_.ConstantsReady = true;
                return DispatchAfterInstrumentBlock(field);
            case RecordWord::Mkii:
            case RecordWord::Mkiii:
            case RecordWord::Mkiv:
                content_.FileConstants.Model = field;
                if (!ReadIcfTail(content_.FileConstants, stream_, true)) return DropInstrumentBlock();
                return DispatchAfterInstrumentBlock(field);
            case RecordWord::Disp:
                if (!ReadDispersion(content_.FileConstants, stream_)) return DropInstrumentBlock();
                return DispatchAfterInstrumentBlock(field);
            case RecordWord::Zeni:
                if (!ReadZenithCoefficients(content_.FileConstants, stream_)) return DropInstrumentBlock();
                if (content_.InstCount > 0) CarryCompleteSet();
                return;
            case RecordWord::Summary: return PassOverSummaryLine(field);
            case RecordWord::Ds: return ReadBlock(kDsBlocks, field);
            default: break;
        }
        if (opt_.ReadDSOnly) return;
        switch (word) {
            case RecordWord::Um:
                // Without SaveUmkher the record's keyword goes nowhere; the fields of its body
                // follow as any other fields.
                if (opt_.SaveUmkher)
                    WriteUmkehr([this] { WriteUmkehrLine(stream_, outputDirectory_, content_.FileName); });
                return;
            case RecordWord::Hg: return ReadMercuryTest(false);
            case RecordWord::Hn: return ReadMercuryTest(true);
            case RecordWord::Ls: return ReadBlock(kLsBlocks, field);
            case RecordWord::Co: return ReadCommentRecord();
            case RecordWord::Zs: return ReadBlock(kZsBlocks, field);
            case RecordWord::Sl: return ReadBlock(kSlBlocks, field);
            case RecordWord::Fm: return ReadBlock(kFmBlocks, field);
            case RecordWord::Fz: return ReadBlock(kFzBlocks, field);
            case RecordWord::Db: return ReadBlock(kDbBlocks, field);
            case RecordWord::Fl: return ReadBlock(kFlBlocks, field);
            case RecordWord::Hpscan: ReadHpScanRecord(); break;
            case RecordWord::Coeffile: return ReadCoefficientFile();
            default: break;
        }
        Unrecognized(field);
    }

    // The "inst", "mkii"/"mkiii"/"mkiv" and "disp" fields of an instrument block that was read go
    // on as any other field: to the unrecognized lines (none of them is a record word of later
    // steps).
    void DispatchAfterInstrumentBlock(std::string_view field) {
        if (opt_.ReadDSOnly) return;
        Unrecognized(field);
    }

    void DropInstrumentBlock() { --content_.InstCount; }

    // A summary line outside a block closes a block the instrument cut short (the block reader has
    // reported it): its fields are unrecognized, and its kind field ("ds") opens no block.
    void PassOverSummaryLine(std::string_view field) {
        const bool ignored = opt_.ReadDSOnly;
        if (!ignored) Unrecognized(field);
        while (!stream_.FieldEndedLine() && !stream_.AtEnd()) {
            const std::string_view read = stream_.ReadField();
            if (read.empty() || ignored) continue;
            Unrecognized(read);
        }
    }

    DH* HeaderForRecords() const { return content_.HeaderInForce(); }

    void ReadDayHeader() {
        ++content_.DhCount;
        if (!content_.Header) content_.Header = std::make_unique<DH>();
        DH& header = *content_.Header;
        header.InstrumentText = content_.InstrumentText;
        header.Version = content_.Version;
        ParseDayHeader(header, stream_, run_);
        header.DayText = content_.DayText;
        header.DayNumber = static_cast<short>(IntegerOrThrow(content_.DayText));
        header.Date = EncodeDate(header.Year, 1, 1) + header.DayNumber - 1;
    }

    // The list is full: the record is not kept, and the user hears of it once for each list of the
    // file that overflows.
    template <typename T>
    bool Room(const RecordList<T>& list, std::string_view kind) {
        if (!list.Full()) return true;
        if (overflowReported_.insert(std::string(kind)).second) {
            run_.Ui.Report({Severity::Warning, "a list of records is full; the rest of its records were not read",
                            path_,
                            "more than " + std::to_string(RecordList<T>::kCapacity) + " " + std::string(kind) +
                                " entries"});
        }
        return false;
    }

    void ReadBlock(const BlockKind& kind, std::string_view field) {
        BFileContent::BlockList& list = content_.*kind.List;
        if (!Room(list, kind.Keyword)) return Unrecognized(field);
        ScanMeasurement* block =
            list.Add(kind.RecordCount, HeaderForRecords(), kind.Moon, RecordRoomOf(run_).Take(kind.RecordCount));
        block->CarriedSet = currentSet_;
        stream_.UnreadField(field);
        BlockProblem problem;
        const EvaluationWhileReading evaluation = kind.DsZsOrSl && evaluation_ == DsZsSlEvaluation::AfterReading
                                                      ? EvaluationWhileReading::DayValuesOnly
                                                      : EvaluationWhileReading::Whole;
        if (!ReadSummaryBlock(*block, stream_, run_, &problem, evaluation)) {
            ReportDroppedBlock(kind.Keyword, *block, problem);
            return list.DropLast();
        }
        lastMinutes_ = block->Record(block->RecordCount).Minutes;
        if (&kind != &kSlBlocks) NoteStandardWeightsInsteadOfNew(*block);
    }

    // With new weightings asked for, constants without a new ETC are evaluated with the standard
    // weights and ETC: the user hears of it once a run for each instrument.
    void NoteStandardWeightsInsteadOfNew(const ScanMeasurement& block) {
        if (!opt_.Recalculate || !opt_.UseNewWeightings) return;
        const InstrumentConstants& constants = ConstantsInForceFor(block);
        if (!StandardWeightsInsteadOfNew(opt_, constants)) return;
        if (!run_.InstrumentsOnStandardWeights.insert(content_.InstrumentText).second) return;
        run_.Ui.Report({Severity::Warning,
                        "the new weightings need a calibration with new ETCs (0 = none): the standard weights "
                        "and ETCs are used",
                        path_,
                        "instrument " + content_.InstrumentText + ": new O3 ETC " +
                            FormatFloat("0", constants.NewO3ETC) + ", new SO2 ETC " +
                            FormatFloat("0", constants.NewSO2ETC)});
    }

    // A damaged block does not disappear silently: the error log and the run's messages hear of it.
    void ReportDroppedBlock(std::string_view kind, const ScanMeasurement& block,
                            const BlockProblem& problem) {
        if (problem.Reason.empty()) return;
        DroppedBlock dropped;
        dropped.Kind = std::string(kind);
        dropped.CutShort = problem.CutShort;
        dropped.LogLine = "File " + path_ + ": " + dropped.Kind + " block";
        if (problem.RecordsRead > 0) {
            const std::string time = FormatDateTime("hh:nn:ss", block.Record(1).Minutes / 1440.0);
            dropped.LogLine += " at " + time;
            dropped.Reason = "at " + time + ", ";
        }
        dropped.LogLine += " not read: " + problem.Reason;
        dropped.Reason += problem.Reason;
        content_.DroppedBlocks.push_back(std::move(dropped));
    }

    void ReadCommentRecord() {
        if (!Room(content_.Comments, "co")) return Unrecognized("co");
        TComment* comment = content_.Comments.Add(RecordRoomOf(run_).TakeComment());
        comment->Header = HeaderForRecords();
        if (!ReadComment(*comment, stream_)) return content_.Comments.DropLast();
        lastMinutes_ = MinutesOfTimeField(comment->TimeText.View());
        if (comment->Code.View() != "sc" || comment->Word(1) != "start" || comment->Word(4) < "1") return;

        // A scan whose opening words are not all integers cannot be read: it fails like a
        // damaged block, and the comment is dropped all the same.
        std::array<int, 6> words{};
        bool wordsAreIntegers = true;
        for (int i = 0; i < 6; ++i) wordsAreIntegers = ParseInteger(comment->Word(i + 2), words[i]) && wordsAreIntegers;
        content_.Comments.DropLast();
        if (!wordsAreIntegers || words[2] <= 0 || !Room(content_.ScBlocks, "sc")) return;
        const long long first = words[0];
        const long long last = words[1];
        const long long increment = words[2];
        const long long steps = (last - first) / increment + 1;
        const int day = words[3];
        const int month = words[4];
        const int year = words[5];

        const long long records = 2 * steps;
        const int recordCount =
            records < 0 || records > ScanMeasurement::kMaxRecords ? 0 : static_cast<int>(records);
        ScanMeasurement* block = content_.ScBlocks.Add(recordCount, HeaderForRecords(), false);
        block->CarriedSet = currentSet_;
        block->FirstStep = static_cast<int>(first);
        block->LastStep = static_cast<int>(last);
        block->StepIncrement = static_cast<int>(increment);
        block->Day = static_cast<short>(day);
        block->Month = static_cast<short>(month);
        block->Year = static_cast<short>(year);
        block->Kind = "sc";
        BlockProblem problem;
        if (!ReadSunScanBlock(*block, stream_, run_, &problem)) {
            ReportDroppedBlock("sc", *block, problem);
            content_.ScBlocks.DropLast();
        }
    }

    HG* AddLampRecord(RecordList<HG>& list, bool hn) {
        DH* header = HeaderForRecords();
        HG* hg = list.Add();
        hg->Header = header;
        hg->Time = ClampedHeaderDate(*header);
        hg->CalibrationStep = content_.FileConstants.CalStep;
        hg->IsHn = hn;
        return hg;
    }

    void ReadMercuryTest(bool hn) {
        if (!Room(content_.HgRecords, "hg")) return Unrecognized(hn ? "hn" : "hg");
        HG* hg = AddLampRecord(content_.HgRecords, hn);
        if (ReadHgRecord(*hg, stream_))
            lastMinutes_ = hg->Minutes;
        else
            content_.HgRecords.DropLast();
        AttachToLastSunScan();
    }

    // The newest mercury test goes to the instrument's last sun scan that has none yet.
    void AttachToLastSunScan() {
        if (content_.DhCount <= 0 || content_.HgCount() <= 0 || SunScansOf(run_).Empty()) return;
        SunScanForOneInstrument* scans =
            SunScansOf(run_).Find(LeadingInteger(content_.Header->InstrumentText.View()));
        if (scans == nullptr || scans->Scans.empty()) return;
        SunScanRecord& last = scans->Scans.back();
        if (last.MercuryTest.CalibrationStep != 0) return;
        last.MercuryTest = content_.HgRecords.Last();
        // The sun-scan collections outlive the file's content: keep no pointer into it.
        last.MercuryTest.Header = nullptr;
    }

    void ReadHpScanRecord() {
        if (!Room(content_.HpScans, "hpscan")) return;
        HG* hg = AddLampRecord(content_.HpScans, false);
        if (!ReadHpScan(*hg, stream_)) content_.HpScans.DropLast();
    }

    void ReadCoefficientFile() {
        ++content_.InstCount;
        const bool head = ReadIcfHead(content_.FileConstants, stream_);
        stream_.ReadField();  // the rest of the line
        const bool dispersion = ReadDispersionWithZero(content_.FileConstants, stream_);
        if (head && dispersion) {
            CarryCompleteSet();
        } else {
            DropInstrumentBlock();
        }
    }

    // A complete set of constants: the header carries it from now on, and the blocks that follow
    // remember it as the set they were measured with.
    void CarryCompleteSet() {
        if (!content_.Header) return;
        content_.Header->CarriedConstants = content_.FileConstants;
        content_.CarriedSets.push_back({content_.FileConstants, lastMinutes_});
        currentSet_ = &content_.CarriedSets.back().Constants;
    }

    // An unrecognized field, as read, is written in lower case (numbers only without
    // DontSaveNumbers).
    void Unrecognized(std::string_view field) {
        if (!opt_.SaveUnrecognized) return;
        if (!unrecognized_) {
            // Reported once per file; the lines are not kept.
            if (!unrecognizedReported_) {
                unrecognizedReported_ = true;
                run_.Ui.ShowMessage("Error", "File " + unrecognizedPath_ + " could not be appended.",
                                    MessageIcon::Error);
            }
            return;
        }
        if (opt_.DontSaveNumbers && IsRealNumber(field)) return;
        std::array<char, InputStream::kMaxFieldLength> lowered{};
        const std::size_t length = std::min(field.size(), lowered.size());
        for (std::size_t i = 0; i < length; ++i) lowered[i] = LowerAscii(field[i]);
        if (std::fprintf(unrecognized_.get(), "%.*s\n", static_cast<int>(length), lowered.data()) < 0 &&
            unrecognizedError_ == 0) {
            unrecognizedError_ = errno;
        }
    }

    // A line or the end marker of the Umkehr file that could not be appended is an error of the
    // run, told once per B-file.
    template <typename Write>
    void WriteUmkehr(Write&& write) {
        try {
            write();
        } catch (const FileWriteError& error) {
            if (umkehrReported_) return;
            umkehrReported_ = true;
            run_.Ui.Report({Severity::Error, "the Umkehr file could not be appended", error.Path(), error.Reason()});
        }
    }

    // Closes the unrecognized-lines file; lines that did not reach it are an error of the run.
    void CloseUnrecognized() {
        std::FILE* file = unrecognized_.release();
        if (file == nullptr) return;
        const bool closed = std::fclose(file) == 0;
        if (!closed && unrecognizedError_ == 0) unrecognizedError_ = errno;
        if (unrecognizedError_ == 0) return;
        run_.Ui.Report(RunMessage{Severity::Error, kResultFileNotWrittenText, unrecognizedPath_,
                                  SystemReason(unrecognizedError_)});
    }

    BFileContent& content_;
    RunContext& run_;
    const Options& opt_;
    InputStream& stream_;
    const DsZsSlEvaluation evaluation_;
    std::string path_;
    std::string outputDirectory_;
    std::string unrecognizedPath_;
    FileHandle unrecognized_;
    int unrecognizedError_ = 0;  // the errno of the first line that did not reach the file
    bool unrecognizedReported_ = false;
    std::set<std::string> overflowReported_;  // the kinds whose list is full
    bool umkehrReported_ = false;
    const InstrumentConstants* currentSet_ = nullptr;  // the newest complete set read so far
    double lastMinutes_ = -1;  // time of day of the newest comment, mercury test or block
};

}  // namespace

bool ReadBFile(BFileContent& content, RunContext& run, DsZsSlEvaluation evaluation, std::string* openProblem) {
    InputStream stream;
    stream.ReuseRoom(std::move(run.FileBytes));
    bool read = false;
    try {
        read = BFileReader(content, run, stream, evaluation).Read(true);
    } catch (...) {
        run.FileBytes = stream.ReleaseRoom();  // the room serves the next file all the same
        throw;
    }
    if (!read && openProblem != nullptr) *openProblem = stream.OpenProblem();
    run.FileBytes = stream.ReleaseRoom();
    return read;
}

void ReadBFile(BFileContent& content, RunContext& run, InputStream& stream, DsZsSlEvaluation evaluation) {
    BFileReader(content, run, stream, evaluation).Read(false);
}

}  // namespace quorvane
