// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The B-file browser of the main window's left column: the file list of one directory (names of the
// B-file form only), the instrument list ("###"), the day list ("JD"), the file filter box and the
// mask that checking instruments and days gives the file list. The window feeds it the names of the
// directory's files and draws what it holds.
#include <cstddef>
#include <string>
#include <vector>

#include "common/DirectoryListing.h"

namespace quorvane {

// One entry of a check list: an instrument (".185") or a day ("12705").
struct CheckEntry {
    std::string Text;
    bool Checked = false;
    bool operator==(const CheckEntry&) const = default;
};

// One entry of the filter box.
struct FilterEntry {
    std::string Caption;
    std::string Mask;
    bool operator==(const FilterEntry&) const = default;
};

class BFileBrowser {
public:
    // The first entry of the filter box and the file list's mask before any directory is entered.
    static constexpr const char* kAllBFilesCaption = "All b-files (b*.*)";
    static constexpr const char* kAllBFilesMask = "b*.*";
    static constexpr const char* kListMask = "b?????.*";

    BFileBrowser();

    // DirectoryListBox1Change: a directory was entered; fileNames are the names of its files in any
    // order. Rebuilds the file list (under the first filter entry's mask), both check lists (nothing
    // checked) and the filter box.
    void DirectoryListBox1Change(const std::vector<std::string>& fileNames);

    // The directory was read again (same directory, e.g. before a mask change): the file list follows,
    // the check lists and the filter box stay as they are.
    void Reread(const std::vector<std::string>& fileNames);
    // The same two for the directory as ListDirectory read it: one that cannot be read gives an
    // empty file list that says why (FileListNotice).
    void DirectoryListBox1Change(const DirectoryListing& listing);
    void Reread(const DirectoryListing& listing);

    // InstrumentSelectionClickCheck after an entry of either check list was checked or unchecked.
    void SetInstrumentChecked(std::size_t index, bool checked);
    void SetDayChecked(std::size_t index, bool checked);

    // The filter box entry at index was chosen: the file list takes its mask.
    void FileFilterChange(std::size_t index);

    // The file list: names of the B-file form that fit the mask (all of them for an empty mask), in
    // name order (case ignored, then as written).
    const std::vector<std::string>& Files() const { return files_; }
    const std::string& Mask() const { return mask_; }
    // What the file list says in place of files: "This directory cannot be read: Permission
    // denied."; empty for a directory that was read.
    const std::string& FileListNotice() const { return notice_; }
    const std::vector<CheckEntry>& Instruments() const { return instruments_; }  // sorted
    const std::vector<CheckEntry>& Days() const { return days_; }                // in file-list order
    const std::vector<FilterEntry>& Filters() const { return filters_; }
    // The filter box's filter: "caption|mask|caption|mask...".
    std::string FilterText() const;

    // The text of the first status-bar panel for a number of selected files.
    static std::string SelectionText(std::size_t selected);

    // True when the file list keeps name: it fits b?????.* (case ignored), is exactly 10 characters long
    // and its characters 2 to 6 are an integer.
    static bool IsListedName(const std::string& name);

private:
    void InstrumentSelectionClickCheck();
    void ApplyMask();

    std::vector<std::string> listed_;  // every name the file list may show, in name order
    std::vector<std::string> files_;
    std::string mask_ = kListMask;
    std::vector<CheckEntry> instruments_;
    std::vector<CheckEntry> days_;
    std::vector<FilterEntry> filters_;
    std::string notice_;
};

}  // namespace quorvane
