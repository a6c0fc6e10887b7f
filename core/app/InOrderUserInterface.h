// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A front end for processing runs that overlap the files: every call goes on to the front end it
// wraps, one call at a time whichever thread makes it, and a message, a question or (for a front
// end that shows pages) a page refresh first runs the hook the processing driver sets, which waits
// for the files still being processed beside the reading. The front end so hears of the files in
// their order, as in a run that takes them one after another.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "run/UserInterface.h"

namespace quorvane {

class InOrderUserInterface : public UserInterface {
public:
    // showsPages: the front end shows the sun-scan and Langley pages (a terminal does not: their
    // refreshes need not wait).
    InOrderUserInterface(UserInterface& frontEnd, bool showsPages) : frontEnd_(frontEnd), showsPages_(showsPages) {}

    // hook: run before each message, question and page refresh; none when empty.
    void SetBeforeEachCall(std::function<void()> hook) { beforeEachCall_ = std::move(hook); }

    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) override;
    void Report(const RunMessage& message) override;
    void RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) override;
    void ShowLangleyPass(const LangleyPagePass& pass) override;

    // Progress and the run's buttons concern the run as a whole: passed on without waiting.
    void ReportProgress(int done, int total) override;
    bool AbortRequested() override;
    bool QuickRequested() override;
    void BeginRun() override;
    void EndRun() override;
    void ShowCurrentFile(const std::string& fileName) override;
    void ProcessPendingMessages() override;

private:
    void BeforeCall() const {
        if (beforeEachCall_) beforeEachCall_();
    }

    UserInterface& frontEnd_;
    const bool showsPages_;
    std::function<void()> beforeEachCall_;
    std::recursive_mutex calling_;  // one call of the front end at a time
};

}  // namespace quorvane
