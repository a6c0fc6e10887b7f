// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything known about one B-file of the run: where it is, what its name says, its day header,
// the constants it carries, its observation blocks, mercury tests, hp scans and comments, the
// mid-times of its UV scans and the day's statistics. The content owns all of them.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bfile/CarriedSet.h"
#include "bfile/DH.h"
#include "bfile/DayStatistics.h"
#include "bfile/DroppedBlock.h"
#include "bfile/HG.h"
#include "bfile/RecordList.h"
#include "bfile/RecordRoom.h"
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
    // Every complete set of constants the file carries, in reading order; the header's carried
    // constants are a copy of the last one. Blocks point into this list: a list keeps the sets
    // where they are while more are added, and holds no more room than the sets take.
    std::list<CarriedSet> CarriedSets;
    std::string InstrumentText;             // characters 8-10 of the name, e.g. "185"
    int FileNumber = 0;
    int DhCount = 0;
    int InstCount = 0;
    int AcceptedDs = 0;
    int AcceptedZs = 0;
    int AcceptedSl = 0;
    int AcceptedFm = 0;
    int Version = 0;  // 2 once a "version=2" line was read
    // Read, evaluated and its day's statistics computed: the run finished with this file's data.
    bool DayComplete = false;
    // Every block the reader passed over as damaged, in reading order.
    std::vector<DroppedBlock> DroppedBlocks;

    // Once the file's result files are written and its table row is made, the comments serve only
    // the graph page, which marks the "si" and "re" comments: every other comment is released.
    // Processing the file again reads them again.
    // The comments released go to room, for the comments of the next files.
    void KeepOnlyGraphMarkComments(RecordRoom& room);
    // Likewise the records of every block are released: the graph page and the analyses after the
    // run read the blocks' summaries, and of the sl records the lamp readings, which the
    // calibration transfer and the lamp temperature coefficients use.
    // Their room goes to room, for the blocks of the next files.
    void ReleaseRecordsOfCompleteDay(RecordRoom& room);

    // The companion UV file: Directory + "/uv" + characters 2-10 of the name, in the case of the
    // B-file's name, or a file of that name in another case when only such a file is there. Looked
    // for when asked (only UV processing needs it), not for every file of a run.
    std::string UvFileName() const;

    // Whether the reader found anything of a B-file in it: a day header, an instrument block or a
    // record that it kept. An empty file or one of random bytes has none.
    bool HasContent() const;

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

    UvTimeList UvTimes = UvTimeList(1, 0.0);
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
    int CarriedSetCount() const { return static_cast<int>(CarriedSets.size()); }
    // Set 1..CarriedSetCount() in reading order.
    const CarriedSet& CarriedSetNumber(int number) const;
    int ScCount() const { return ScBlocks.Count(); }
    int HgCount() const { return HgRecords.Count(); }
    int HpCount() const { return HpScans.Count(); }
    int CoCount() const { return Comments.Count(); }

    // The carried set a block is evaluated with when no database calibration is in force: the set
    // it remembers, or the last set for a block read before the first one (such a block is
    // evaluated with the header's carried constants, a copy of the last set). nullptr when the
    // file carries no complete set.
    const InstrumentConstants* CarriedSetUsedBy(const ScanMeasurement& block) const;
    // The carried set most ds blocks were evaluated with (the later one when two are used equally
    // often); nullptr when there are no ds blocks or no carried sets.
    const InstrumentConstants* MostUsedCarriedSet() const;
    // The number of ds blocks evaluated with a carried set of this file.
    int DsBlocksEvaluatedWith(const InstrumentConstants& set) const;
    // The one set of constants shown for the day as a whole: the database calibration in force, or
    // else the carried set most ds blocks used, or else the header's carried constants.
    const InstrumentConstants& DayConstants() const;

private:
    // Every list of observation blocks (const ones for a const content).
    template <typename Content>
    static auto BlockListsOf(Content& content) {
        return std::array{&content.ScBlocks, &content.DbBlocks, &content.DsBlocks, &content.ZsBlocks, &content.SlBlocks,
                          &content.FmBlocks, &content.FzBlocks, &content.LsBlocks, &content.FlBlocks};
    }
};

}  // namespace quorvane
