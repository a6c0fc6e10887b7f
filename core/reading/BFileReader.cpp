#include "reading/BFileReader.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "bfile/BFileContent.h"
#include "bfile/FieldText.h"
#include "bfile/SunScanCollections.h"
#include "common/DateTime.h"
#include "common/InputStream.h"
#include "options/Options.h"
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
};

// The observation block kinds other than ds and sc, in the order they are tried.
constexpr std::array<BlockKind, 6> kOtherBlocks = {{
    {"zs", &BFileContent::ZsBlocks, 7, false},
    {"sl", &BFileContent::SlBlocks, 7, false},
    {"fm", &BFileContent::FmBlocks, 5, true},
    {"fz", &BFileContent::FzBlocks, 4, false},
    {"db", &BFileContent::DbBlocks, 5, false},
    {"fl", &BFileContent::FlBlocks, 4, false},
}};
constexpr BlockKind kDsBlocks = {"ds", &BFileContent::DsBlocks, 5, false};
constexpr BlockKind kLsBlocks = {"ls", &BFileContent::LsBlocks, 5, false};

class BFileReader {
public:
    BFileReader(BFileContent& content, RunContext& run, InputStream& stream)
        : content_(content), run_(run), opt_(run.Opt), stream_(stream) {}

    // openFile: fill the stream from the B-file named by the content first.
    bool Read(bool openFile) {
        while (content_.Directory.size() > 1 && content_.Directory.back() == '/') content_.Directory.pop_back();
        path_ = JoinPath(content_.Directory, content_.FileName);
        content_.ProvisionalHeader = std::make_unique<DH>(content_.FileName);
        outputDirectory_ = opt_.SameOutputDirectory ? content_.Directory : opt_.OutputDir;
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
            // The parsers reuse the stream's field buffer, so the field is dispatched from a copy.
            asRead_.assign(read.data(), read.size());
            lowered_ = asRead_;
            LowerInPlace(lowered_.data(), lowered_.size());
            Dispatch(lowered_);
        }

        unrecognized_.reset();
        if (opt_.SaveUmkher) EndUmkehrFile(outputDirectory_, content_.FileName);
        run_.Ui.RefreshSunScanPage(SunScansOf(run_).Instruments());
        return true;
    }

private:
    void Dispatch(std::string_view field) {
        if (field == "version=2") {
            content_.Version = 2;
            return;
        }
        if (field == "dh") return ReadDayHeader();
        if (field == "inst") {
            ++content_.InstCount;
            if (!ReadIcfHead(content_.FileConstants, stream_)) return DropInstrumentBlock();
            run_.ConstantsReady = true;
        }
        if (field == "mkii" || field == "mkiii" || field == "mkiv") {
            content_.FileConstants.Model = field;
            if (!ReadIcfTail(content_.FileConstants, stream_, true)) return DropInstrumentBlock();
        }
        if (field == "disp") {
            if (!ReadDispersion(content_.FileConstants, stream_)) return DropInstrumentBlock();
        }
        if (field == "zeni") {
            if (!ReadZenithCoefficients(content_.FileConstants, stream_)) return DropInstrumentBlock();
            if (content_.InstCount > 0) CarryCompleteSet();
            return;
        }
        if (field == "summary") return PassOverSummaryLine();
        if (field == "ds") return ReadBlock(kDsBlocks, field);
        if (opt_.ReadDSOnly) return;
        if (field == "um" && opt_.SaveUmkher) {
            WriteUmkehrLine(stream_, outputDirectory_, content_.FileName);
            return;
        }
        if (field == "hg" || field == "hn") return ReadMercuryTest(field == "hn");
        if (field == "ls") return ReadBlock(kLsBlocks, field);
        if (field == "co") return ReadCommentRecord();
        for (const BlockKind& kind : kOtherBlocks) {
            if (field == kind.Keyword) return ReadBlock(kind, field);
        }
        if (field == "hpscan") ReadHpScanRecord();
        if (field == "coeffile") return ReadCoefficientFile();
        Unrecognized(field);
    }

    void DropInstrumentBlock() { --content_.InstCount; }

    // A summary line outside a block closes a block the instrument cut short (the block reader has
    // reported it): its fields are unrecognized, and its kind field ("ds") opens no block.
    void PassOverSummaryLine() {
        const bool ignored = opt_.ReadDSOnly;
        if (!ignored) Unrecognized(lowered_);
        while (!stream_.FieldEndedLine() && !stream_.AtEnd()) {
            const std::string_view read = stream_.ReadField();
            if (read.empty() || ignored) continue;
            asRead_.assign(read.data(), read.size());
            lowered_ = asRead_;
            LowerInPlace(lowered_.data(), lowered_.size());
            Unrecognized(lowered_);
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

    // The list is full: the record is not kept, and the user hears of it once per file.
    template <typename T>
    bool Room(const RecordList<T>& list, std::string_view kind) {
        if (!list.Full()) return true;
        if (!overflowReported_) {
            overflowReported_ = true;
            run_.Ui.ShowMessage("Warning!",
                                "File " + content_.FileName + " holds more than " +
                                    std::to_string(RecordList<T>::kCapacity) + " " + std::string(kind) +
                                    " entries; the rest of them were not read.",
                                MessageIcon::Warning);
        }
        return false;
    }

    void ReadBlock(const BlockKind& kind, std::string_view field) {
        BFileContent::BlockList& list = content_.*kind.List;
        if (!Room(list, kind.Keyword)) return Unrecognized(field);
        ScanMeasurement* block = list.Add(kind.RecordCount, HeaderForRecords(), kind.Moon);
        block->CarriedSet = currentSet_;
        stream_.UnreadField(field);
        BlockProblem problem;
        if (!ReadSummaryBlock(*block, stream_, run_, &problem)) {
            ReportDroppedBlock(kind.Keyword, *block, problem);
            return list.DropLast();
        }
        lastMinutes_ = block->Record(block->RecordCount).Minutes;
    }

    // A damaged block does not disappear silently: the error log gets a line for it.
    void ReportDroppedBlock(std::string_view kind, const ScanMeasurement& block,
                            const BlockProblem& problem) {
        if (problem.Reason.empty()) return;
        std::string line = "File " + path_ + ": " + std::string(kind) + " block";
        if (problem.RecordsRead > 0)
            line += " at " + FormatDateTime("hh:nn:ss", block.Record(1).Minutes / 1440.0);
        content_.DroppedBlocks.push_back(line + " not read: " + problem.Reason);
    }

    void ReadCommentRecord() {
        if (!Room(content_.Comments, "co")) return Unrecognized("co");
        TComment* comment = content_.Comments.Add();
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
        if (opt_.DontSaveNumbers && IsRealNumber(asRead_)) return;
        std::fprintf(unrecognized_.get(), "%.*s\n", static_cast<int>(field.size()), field.data());
    }

    BFileContent& content_;
    RunContext& run_;
    const Options& opt_;
    InputStream& stream_;
    std::string path_;
    std::string asRead_;
    std::string lowered_;
    std::string outputDirectory_;
    std::string unrecognizedPath_;
    FileHandle unrecognized_;
    bool unrecognizedReported_ = false;
    bool overflowReported_ = false;
    const InstrumentConstants* currentSet_ = nullptr;  // the newest complete set read so far
    double lastMinutes_ = -1;  // time of day of the newest comment, mercury test or block
};

}  // namespace

bool ReadBFile(BFileContent& content, RunContext& run) {
    InputStream stream;
    return BFileReader(content, run, stream).Read(true);
}

void ReadBFile(BFileContent& content, RunContext& run, InputStream& stream) {
    BFileReader(content, run, stream).Read(false);
}

}  // namespace quorvane
