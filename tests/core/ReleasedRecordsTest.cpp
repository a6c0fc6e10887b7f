// SPDX-License-Identifier: GPL-3.0-or-later
// Once a day is complete its records are released: what the quality control, the filter colour,
// the lamp temperature coefficients and the calibration transfer read of a block stays the same,
// and the room of the records serves the blocks of the next file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bfile/BFileContent.h"
#include "bfile/BlockFilter.h"
#include "bfile/RecordRoom.h"
#include "common/WorkerThread.h"
#include "evaluation/QualityControl.h"
#include "options/Options.h"

namespace quorvane {
namespace {

TEST(ReleasedRecordsTest, QualityControlAndFilterSeeTheBlockAsBeforeTheRelease) {
    struct Case {
        const char* kind;
        int firstCount;   // slit 6 of the first record
        int secondCount;  // slit 6 of the second record
        int filterPosition;
        bool limitIntensity;
    };
    const Case cases[] = {
        {"fz", 40000, 20, 128, false},   // first fz record too bright against the second
        {"fz", 20, 40000, 64, false},    // not too bright
        {"ds", 40000, 20, 192, false},   // only fz records are compared
        {"ds", 9999, 50000, 0, true},    // below the lowest intensity
        {"ds", 10000, 5, 256, true},     // just enough
    };
    Options opt;
    opt.GraphLimitedStd = false;
    opt.OldStyle = false;
    opt.SeparateMK = false;
    opt.MaxSlantOzone = 1e9;
    opt.LimitMaxO3 = false;
    opt.LimitMinO3 = false;
    for (const Case& c : cases) {
        opt.LimitIntensity = c.limitIntensity;
        ScanMeasurement block(5, nullptr, false);
        block.Record(1).Kind = c.kind;
        block.Record(1).Counts[6] = c.firstCount;
        block.Record(1).FilterPosition = c.filterPosition;
        block.Record(2).Counts[6] = c.secondCount;
        block.Computed.Ozone = 300;
        block.Computed.Mu = 1.5;
        const bool passed = PassesQualityControl(block, opt, 0);
        const int filter = FilterNumberOf(block);

        EXPECT_FALSE(block.ReleaseRecords().empty());
        EXPECT_TRUE(block.RecordsReleased());
        EXPECT_EQ(PassesQualityControl(block, opt, 0), passed) << c.kind << " " << c.firstCount;
        EXPECT_EQ(FilterNumberOf(block), filter);
        EXPECT_EQ(filter, c.filterPosition / 64);
        EXPECT_EQ(block.RecordCount, 5);
        EXPECT_TRUE(block.ReleaseRecords().empty());  // once only
    }
}

TEST(ReleasedRecordsTest, LampReadingsStayWhenAskedFor) {
    ScanMeasurement lamp(3, nullptr, false);
    for (int r = 1; r <= 3; ++r) {
        lamp.Record(r).Temperature = 20 + r;
        for (int slit = 0; slit < 8; ++slit) lamp.Record(r).CountRate[static_cast<std::size_t>(slit)] = 1000 * r + slit;
    }
    std::vector<LampReading> before;
    for (int r = 1; r <= 3; ++r) before.push_back(lamp.LampReadingOf(r));
    EXPECT_EQ(before[1].Temperature, 22);
    EXPECT_EQ(before[1].CountRate[0], 2002);  // slit 2
    EXPECT_EQ(before[1].CountRate[4], 2006);  // slit 6

    lamp.ReleaseRecords(true);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(lamp.LampReadingOf(r).Temperature, before[r - 1].Temperature);
        EXPECT_EQ(lamp.LampReadingOf(r).CountRate, before[r - 1].CountRate);
    }

    ScanMeasurement other(3, nullptr, false);
    other.Record(1).Temperature = 30;
    other.ReleaseRecords();
    EXPECT_EQ(other.LampReadingOf(1).Temperature, 0);  // nothing kept
}

TEST(ReleasedRecordsTest, TheRoomOfReleasedRecordsServesBlocksOfTheSameSize) {
    RecordRoom room;
    EXPECT_TRUE(room.Take(5).empty());
    ScanMeasurement first(5, nullptr, false);
    first.Record(3).Ozone = 321;
    std::vector<Scans> released = first.ReleaseRecords();
    const Scans* storage = released.data();
    room.Give(std::move(released));

    EXPECT_TRUE(room.Take(7).empty());
    ScanMeasurement next(5, nullptr, false, room.Take(5));
    EXPECT_EQ(&next.Record(1), storage);                   // the same room
    EXPECT_EQ(next.Record(3).Ozone, 0);                    // fresh records in it
    EXPECT_EQ(next.Record(5).Block, &next);
    EXPECT_TRUE(room.Take(5).empty());                     // taken once
}

TEST(ReleasedRecordsTest, CommentsTheGraphDoesNotMarkServeTheNextFileAsNew) {
    BFileContent content("/data/b17019.186", 1);
    for (const char* code : {"si", "hg", "RE"}) {
        TComment* comment = content.Comments.Add();
        comment->Code = code;
        comment->Text = std::string(code) + ": a comment long enough to be kept apart from its object";
        comment->SplitWords();
        comment->Time = 0.5;
    }
    const TComment* released = &content.Comments[2];
    RecordRoom room;
    content.KeepOnlyGraphMarkComments(room);

    ASSERT_EQ(content.CoCount(), 2);
    EXPECT_EQ(content.Comments[2].Code.View(), "RE");
    const std::unique_ptr<TComment> again = room.TakeComment();
    EXPECT_EQ(again.get(), released);
    EXPECT_EQ(again->Code.View(), "");
    EXPECT_TRUE(again->Text.empty());
    EXPECT_EQ(again->WordCount, 0);
    EXPECT_EQ(again->Time, 0);
    EXPECT_NE(room.TakeComment(), nullptr);  // a fresh one once none is left
}

TEST(WorkerThreadTest, RunsEachJobOnItsOwnThreadOneAfterAnother) {
    WorkerThread worker;
    std::vector<int> done;
    bool onWorker = false;
    for (int job = 1; job <= 3; ++job) {
        worker.Start([&, job] {
            onWorker = worker.IsWorker();
            done.push_back(job);
        });
        EXPECT_FALSE(worker.IsWorker());
    }
    worker.Wait();
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(onWorker);
}

}  // namespace
}  // namespace quorvane
