// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The B-files processed since the program started, by file number 1..9999. The list owns every
// content; a file processed again by the same name gets its old number back. "Clear graph" sets
// the count back to 0 without destroying the contents, whose slots are then reused.
#include <memory>
#include <string>
#include <vector>

namespace quorvane {

class BFileContent;

class BFileList {
public:
    static constexpr int kCapacity = 9999;

    BFileList();
    ~BFileList();
    BFileList(const BFileList&) = delete;
    BFileList& operator=(const BFileList&) = delete;

    // The highest file number in use.
    int Count() const { return count_; }
    // The content in slot number (1..kCapacity), nullptr when there is none.
    BFileContent* At(int number) const;

    // The first number from 1 to Count() whose content has exactly this file name (case counts,
    // the directory does not); 0 when there is none.
    int FindFileByName(const std::string& fileName) const;
    // Count() + 1, made the new count; 0 (and nothing changed) when the list is full.
    int TakeNextNumber();
    // Puts content in slot number, destroying the content held there before.
    void Replace(int number, std::unique_ptr<BFileContent> content);
    // Count back to 0; the contents stay until their slots are reused.
    void ResetCount() { count_ = 0; }

private:
    std::vector<std::unique_ptr<BFileContent>> slots_;  // slot 0 never used; grows on demand
    int count_ = 0;
};

}  // namespace quorvane
