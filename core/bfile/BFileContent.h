#pragma once
// Everything known about one B-file of the run: where it is, what its name says, its day header,
// the constants it carries, its observation blocks, mercury tests, hp scans and comments, the
// mid-times of its UV scans and the day's statistics. The content owns all of them.
#include <memory>
#include <string>

#include "bfile/DH.h"
#include "bfile/DayStatistics.h"
#include "bfile/HG.h"
#include "bfile/RecordList.h"
#include "bfile/ScanMeasurement.h"
#include "bfile/TComment.h"
#include "bfile/UvTimes.h"
#include "constants/InstrumentConstants.h"

namespace quorvane {

class BFileContent {
public:
    using BlockList = RecordList<ScanMeasurement>;

    // path: the full path of the B-file; the name is matched without regard to case.
    BFileContent(const std::string& path, int fileNumber);
    BFileContent(const BFileContent&) = delete;
    BFileContent& operator=(const BFileContent&) = delete;

    // The header records point to: Header once a dh record was read, else ProvisionalHeader
    // (nullptr only before reading starts).
    DH* HeaderInForce() const { return DhCount > 0 && Header ? Header.get() : ProvisionalHeader.get(); }

    std::unique_ptr<DH> Header;             // the file's day header; null until a dh record
    std::unique_ptr<DH> ProvisionalHeader;  // built from the file name when reading starts
    InstrumentConstants FileConstants{};    // assembled from the file's instrument blocks
    std::string InstrumentText;             // characters 8-10 of the name, e.g. "185"
    std::string UvFileName;                 // Directory + "/uv" + characters 2-10 of the name
    int FileNumber = 0;
    int DhCount = 0;
    int InstCount = 0;
    int AcceptedDs = 0;
    int AcceptedZs = 0;
    int AcceptedSl = 0;
    int AcceptedFm = 0;
    int Version = 0;  // 2 once a "version=2" line was read

    RecordList<HG> HgRecords;      // "hg" and "hn"
    RecordList<HG> HpScans;
    RecordList<TComment> Comments;
    BlockList ScBlocks;
    BlockList DbBlocks;
    BlockList DsBlocks;
    BlockList ZsBlocks;
    BlockList SlBlocks;
    BlockList FmBlocks;
    BlockList FzBlocks;
    BlockList LsBlocks;
    BlockList FlBlocks;

    UvTimeList UvTimes{};
    quorvane::DayStatistics DayStatistics{};

    std::string FileName;   // the name without directory, at most ten characters
    std::string Directory;  // without a trailing separator
    std::string DayText;    // characters 2-4 of the name, e.g. "127"

    int DsCount() const { return DsBlocks.Count(); }
    int ZsCount() const { return ZsBlocks.Count(); }
    int SlCount() const { return SlBlocks.Count(); }
    int FmCount() const { return FmBlocks.Count(); }
    int FzCount() const { return FzBlocks.Count(); }
    int DbCount() const { return DbBlocks.Count(); }
    int FlCount() const { return FlBlocks.Count(); }
    int LsCount() const { return LsBlocks.Count(); }
    int ScCount() const { return ScBlocks.Count(); }
    int HgCount() const { return HgRecords.Count(); }
    int HpCount() const { return HpScans.Count(); }
    int CoCount() const { return Comments.Count(); }
};

}  // namespace quorvane
