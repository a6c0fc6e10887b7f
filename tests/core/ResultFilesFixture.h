// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small processed B-file in memory (b12705.185: 7 May 2005, instrument 185) for the tests of the
// result and daily average files, with a temporary output directory and a front end that records
// its messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "bfile/BFileContent.h"
#include "bfile/DH.h"
#include "common/DateTime.h"
#include "options/Options.h"
#include "run/RunContext.h"
#include "run/UserInterface.h"

namespace quorvane::testing_support {

namespace fs = std::filesystem;

class RecordingUserInterface : public UserInterface {
  public:
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        Messages.push_back(title + " " + text);
    }
    Answer AskOkCancel(const std::string&, const std::string&, MessageIcon) override { return Answer::Ok; }
    void Report(const RunMessage& message) override {
        Reports.push_back(message);
        UserInterface::Report(message);
    }
    std::vector<std::string> Messages;  // every message, reported ones as shown
    std::vector<RunMessage> Reports;
};

inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class ResultFilesFixture : public ::testing::Test {
  protected:
    static constexpr double kDay = 38479;  // 7 May 2005, day 127

    void SetUp() override {
        ASSERT_FALSE(directory_.empty()) << "no temporary directory";
        content_ = std::make_unique<BFileContent>((directory_ / "b12705.185").string(), 1);
        content_->Header = std::make_unique<DH>("b12705.185");
        content_->DhCount = 1;
        DH& header = *content_->Header;
        header.DayNumber = 127;
        header.Year = 2005;
        header.Month = 5;
        header.DayOfMonth = 7;
        header.DayText = "127";
        header.Date = kDay;
        header.Location = "Toronto";
        header.ConstantsInForce = &header.CarriedConstants;
    }
    DH& Header() { return *content_->Header; }

    // A block of n records at the given time of day (hours) whose summary passes quality control
    // under the default limits.
    ScanMeasurement& AddBlock(BFileContent::BlockList& list, const char* kind, int n, double hours) {
        ScanMeasurement& block = *list.Add(n, content_->Header.get(), std::string_view(kind) == "fm");
        block.Kind = kind;
        BlockSummary& s = block.Computed;
        s.Time = kDay + hours / 24;
        s.Azimuth = 123.456;
        s.FilterPosition = 128;
        s.Temperature = 25.4;
        s.Ozone = 312.3;
        s.OzoneStd = 0.8;
        s.SO2 = -1.2;
        s.SO2Std = 1.5;
        s.Mu = 1.234;
        block.Read.FifthValue = 45.678;
        block.Read.Mu = 1.234;
        for (int r = 1; r <= n; ++r) {
            block.Record(r).Kind = kind;
            block.Record(r).Ozone = 310 + r + r / 100.0;
        }
        return block;
    }

    Options opt_;
    RecordingUserInterface ui_;
    RunContext run_{opt_, ui_};
    const TemporaryDirectory temporary_{"quorvane-results"};
    const fs::path directory_ = temporary_.Path();
    std::unique_ptr<BFileContent> content_;
};

}  // namespace quorvane::testing_support
