// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/BFileBrowser.h"

#include <algorithm>
#include <cctype>

#include "browser/FileMask.h"
#include "common/CaseInsensitive.h"

namespace quorvane {

namespace {

// Case ignored first, then as written, so the order does not depend on the directory.
bool InNameOrder(const std::string& a, const std::string& b) {
    // Lowered copies are compared first, so B12705.185 and b12705.185 sort next to each other.
    // Only when the lowered copies are equal does the plain comparison decide, and then "B..."
    // comes before "b...".
    const std::string lowerA = Lowered(a), lowerB = Lowered(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
}

// An integer as a number conversion takes it: an optional sign and at least one decimal digit.
bool IsInteger(const std::string& text) {
    // One leading sign is skipped. The test first < size rejects "", "+" and "-" on their own, so
    // "12705" and "+1270" count while "127a5" does not.
    std::size_t first = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    return first < text.size() && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                                              [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The extension with its dot (".185"); empty when the name has none.
std::string ExtensionOf(const std::string& name) {
    // rfind finds the last dot, so "b12705.x.185" gives ".185".
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Characters 2 to 6 of a name: the day of the year and the two-digit year.
std::string DayOf(const std::string& name) { return name.substr(1, 5); }

std::vector<FilterEntry> ParseFilter(const std::string& filter) {
    std::vector<FilterEntry> entries;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The text is split at every '|' and empty parts are kept; "A|b*.*|B|b*.185" gives four parts.
    for (auto bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start)) {
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(filter.substr(start));
    // Each pair of parts becomes one caption and mask. A last part with no partner is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

// What the file list says for a directory that cannot be read.
std::string NoticeOf(const DirectoryListing& listing) {
    return listing.Problem.empty() ? std::string() : "This directory cannot be read: " + listing.Problem + ".";
}

}  // namespace

BFileBrowser::BFileBrowser() : filters_{{kAllBFilesCaption, kListMask}} {}

bool BFileBrowser::IsListedName(const std::string& name) {
    return name.size() == 10 && MatchesMask(name, kListMask) && IsInteger(DayOf(name));
}


void BFileBrowser::Reread(const DirectoryListing& listing) {
    Reread(listing.Names);
    // The name-list overload clears notice_, so the notice has to be set after that call.
    notice_ = NoticeOf(listing);
}

void BFileBrowser::DirectoryListBox1Change(const DirectoryListing& listing) {
    DirectoryListBox1Change(listing.Names);
    notice_ = NoticeOf(listing);
}

void BFileBrowser::Reread(const std::vector<std::string>& fileNames) {
    notice_.clear();
    listed_.clear();
    for (const std::string& name : fileNames)
        if (IsListedName(name)) listed_.push_back(name);
    // Sorting here keeps listed_, files_ and the day list in name order, whatever order the
    // directory gave the names in.
    std::sort(listed_.begin(), listed_.end(), InNameOrder);
    ApplyMask();
}

void BFileBrowser::DirectoryListBox1Change(const std::vector<std::string>& fileNames) {
    instruments_.clear();
    days_.clear();
    std::string filter = std::string(kAllBFilesCaption) + "|" + kAllBFilesMask;
    std::string dayFilter;
    // The mask is set before Reread so that ApplyMask builds the file list with the first filter
    // entry's mask.
    mask_ = kAllBFilesMask;
    Reread(fileNames);
    for (const std::string& name : listed_) {
        const std::string instrument = ExtensionOf(name);
        // Each extension is added once, with case ignored, by searching the filter text built so
        // far. For ".185" this appends the caption "#185" and the mask "b*.185".
        if (!ContainsIgnoringCase(filter, instrument)) {
            filter += "|#" + instrument.substr(1) + "|b*" + instrument;
            instruments_.push_back({instrument});
        }
        const std::string day = DayOf(name);
        // Days are collected in a separate text that is appended after all instruments, so the
        // filter box lists every instrument before any day. Day "12705" adds "|12705|b12705.*".
        if (!day.empty() && day.find('.') == std::string::npos && !ContainsIgnoringCase(dayFilter, day)) {
            dayFilter += "|" + day + "|b" + day + ".*";
            days_.push_back({day});
        }
    }
    // stable_sort keeps file-list order among instruments that compare equal. Days are left in
    // file-list order.
    std::stable_sort(instruments_.begin(), instruments_.end(),
                     [](const CheckEntry& a, const CheckEntry& b) { return InNameOrder(a.Text, b.Text); });
    filters_ = ParseFilter(filter + dayFilter);
}

void BFileBrowser::SetInstrumentChecked(std::size_t index, bool checked) {
    // An index out of range changes nothing and leaves the mask as it is.
    if (index >= instruments_.size()) return;
    instruments_[index].Checked = checked;
    InstrumentSelectionClickCheck();
}

void BFileBrowser::SetDayChecked(std::size_t index, bool checked) {
    if (index >= days_.size()) return;
    days_[index].Checked = checked;
    InstrumentSelectionClickCheck();
}

void BFileBrowser::InstrumentSelectionClickCheck() {
    std::string instrumentMask;
    std::vector<std::string> checkedInstruments;
    for (const CheckEntry& instrument : instruments_) {
        if (!instrument.Checked) continue;
        if (!instrumentMask.empty()) instrumentMask += ";";
        // Checked instruments are joined with ';', for example "b*.185;b*.186".
        instrumentMask += "b*" + instrument.Text;
        checkedInstruments.push_back(instrument.Text);
    }
    std::string dayMask;
    auto append = [&dayMask](const std::string& mask) {
        if (!dayMask.empty()) dayMask += ";";
        dayMask += mask;
    };
    for (const CheckEntry& day : days_) {
        if (!day.Checked) continue;
        // Checked days are crossed with checked instruments: day 12705 with .185 and .186 gives
        // "b12705.185;b12705.186". With no instrument checked, a day gives "b12705.*".
        if (checkedInstruments.empty()) append("b" + day.Text + ".*");
        for (const std::string& instrument : checkedInstruments) append("b" + day.Text + instrument);
    }
    // Any checked day overrides the instrument mask. With nothing checked the mask is empty, and
    // ApplyMask then shows every listed name.
    mask_ = dayMask.empty() ? instrumentMask : dayMask;
    ApplyMask();
}

void BFileBrowser::FileFilterChange(std::size_t index) {
    if (index >= filters_.size()) return;
    mask_ = filters_[index].Mask;
    ApplyMask();
}

void BFileBrowser::ApplyMask() {
    // files_ is rebuilt from listed_ each time, so it keeps name order.
    files_.clear();
    for (const std::string& name : listed_)
        if (mask_.empty() || MatchesMask(name, mask_)) files_.push_back(name);
}

std::string BFileBrowser::FilterText() const {
    std::string text;
    for (const FilterEntry& entry : filters_) {
        if (!text.empty()) text += "|";
        // Entries are joined back into the form that ParseFilter reads.
        text += entry.Caption + "|" + entry.Mask;
    }
    return text;
}

std::string BFileBrowser::SelectionText(std::size_t selected) {
    if (selected == 0) return "No files selected";
    if (selected == 1) return "1 file selected";
    return std::to_string(selected) + " files selected";
}

}  // namespace quorvane
