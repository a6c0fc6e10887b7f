// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InOrderUserInterface.h"

namespace quorvane {

// The hook runs before the lock is taken, so the threads it waits for can still pass the lock with
// their own calls. The mutex is recursive, so a call that reenters on the same thread does not
// block itself.
void InOrderUserInterface::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    BeforeCall();
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.ShowMessage(title, text, icon);
}

void InOrderUserInterface::Report(const RunMessage& message) {
    BeforeCall();
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.Report(message);
}

Answer InOrderUserInterface::AskOkCancel(const std::string& title, const std::string& text, MessageIcon icon) {
    BeforeCall();
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    return frontEnd_.AskOkCancel(title, text, icon);
}

// Only a front end that shows pages makes a refresh wait for the hook. For any other, the refresh
// is simply serialized.
void InOrderUserInterface::RefreshSunScanPage(const std::vector<int>& instrumentsWithScans) {
    if (showsPages_) BeforeCall();
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.RefreshSunScanPage(instrumentsWithScans);
}

void InOrderUserInterface::ShowLangleyPass(const LangleyPagePass& pass) {
    if (showsPages_) BeforeCall();
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.ShowLangleyPass(pass);
}

// Never runs the hook: progress reaches the front end at once, under the same one-call-at-a-time
// lock.
void InOrderUserInterface::ReportProgress(int done, int total) {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.ReportProgress(done, total);
}

// The button checks skip the hook too, so a request to abort or go quick is seen without waiting
// for the files in progress.
bool InOrderUserInterface::AbortRequested() {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    return frontEnd_.AbortRequested();
}

bool InOrderUserInterface::QuickRequested() {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    return frontEnd_.QuickRequested();
}

void InOrderUserInterface::BeginRun() {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.BeginRun();
}

void InOrderUserInterface::EndRun() {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.EndRun();
}

void InOrderUserInterface::ShowCurrentFile(const std::string& fileName) {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.ShowCurrentFile(fileName);
}

void InOrderUserInterface::ProcessPendingMessages() {
    const std::lock_guard<std::recursive_mutex> lock(calling_);
    frontEnd_.ProcessPendingMessages();
}

}  // namespace quorvane
