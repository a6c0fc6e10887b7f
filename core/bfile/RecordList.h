// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of records of one kind, numbered from 1, with a count. An entry whose parser fails is
// dropped by decrementing the count: the object stays in its slot until the next entry of the
// kind reuses (and replaces) it. The list holds at most kCapacity entries.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quorvane {

template <typename T>
class RecordList {
public:
    static constexpr int kCapacity = 9999;

    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    int Count() const { return count_; }
    bool Full() const { return count_ >= kCapacity; }

    // Makes a new entry in slot Count() + 1, releasing the object left there. nullptr (and nothing
    // changed) when the list is full.
    template <typename... Args>
    T* Add(Args&&... args) {
        if (Full()) return nullptr;
        ++count_;
        const auto slot = static_cast<std::size_t>(count_);
        if (slots_.size() <= slot) slots_.resize(slot + 1);
        slots_[slot].reset();
        slots_[slot] = std::make_unique<T>(std::forward<Args>(args)...);
        return slots_[slot].get();
    }
    // The same with an object made beforehand (one used before, say); nullptr when the list is
    // full (the object goes).
    T* Add(std::unique_ptr<T> object) {
        if (Full()) return nullptr;
        ++count_;
        const auto slot = static_cast<std::size_t>(count_);
        if (slots_.size() <= slot) slots_.resize(slot + 1);
        slots_[slot] = std::move(object);
        return slots_[slot].get();
    }
    // Drops the last entry; its object stays in the slot until the slot is reused.
    void DropLast() {
        if (count_ > 0) --count_;
    }

    // Entry 1..Count(); slots above the count may hold a dropped object.
    T& operator[](int number) { return *slots_[static_cast<std::size_t>(number)]; }
    const T& operator[](int number) const { return *slots_[static_cast<std::size_t>(number)]; }
    T* Slot(int number) const {
        const auto slot = static_cast<std::size_t>(number);
        return number >= 0 && slot < slots_.size() ? slots_[slot].get() : nullptr;
    }
    T& Last() { return (*this)[count_]; }

    // Keeps the entries for which keep(entry) is true, in their order, and releases every other
    // object, dropped ones included; the slots shrink to the entries kept.
    template <typename Keep>
    void KeepOnly(Keep keep) {
        std::vector<std::unique_ptr<T>> released;
        KeepOnly(keep, released);
    }
    // The same, handing the entries not kept to released (dropped objects go).
    template <typename Keep>
    void KeepOnly(Keep keep, std::vector<std::unique_ptr<T>>& released) {
        std::vector<std::unique_ptr<T>> kept(1);
        for (int number = 1; number <= count_; ++number) {
            auto& slot = slots_[static_cast<std::size_t>(number)];
            if (keep(std::as_const(*slot)))
                kept.push_back(std::move(slot));
            else
                released.push_back(std::move(slot));
        }
        count_ = static_cast<int>(kept.size()) - 1;
        slots_ = std::move(kept);
    }

private:
    std::vector<std::unique_ptr<T>> slots_;  // slot 0 never used
    int count_ = 0;
};

}  // namespace quorvane
