// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/BFileList.h"

#include "bfile/BFileContent.h"

namespace quorvane {

BFileList::BFileList() = default;
BFileList::~BFileList() = default;

// Slots above Count() can still return content kept after ResetCount.
BFileContent* BFileList::At(int number) const {
    if (number < 1 || static_cast<std::size_t>(number) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(number)].get();
}

int BFileList::FindFileByName(const std::string& fileName) const {
    // Only numbers up to Count() are searched, so contents kept after ResetCount are not found by
    // name.
    for (int number = 1; number <= count_; ++number) {
        const BFileContent* content = At(number);
        if (content && content->FileName == fileName) return number;
    }
    return 0;
}

int BFileList::TakeNextNumber() {
    if (count_ >= kCapacity) return 0;
    return ++count_;
}

void BFileList::Replace(int number, std::unique_ptr<BFileContent> content) {
    const auto slot = static_cast<std::size_t>(number);
    // Grows the vector so that a number at or beyond its size gets a slot.
    if (slots_.size() <= slot) slots_.resize(slot + 1);
    // The old content is destroyed before the new one is moved in.
    slots_[slot].reset();
    slots_[slot] = std::move(content);
}

}  // namespace quorvane
