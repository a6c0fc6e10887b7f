// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 1-based series of values for the statistics routines, held on the stack for the usual block
// sizes so that evaluating a block does not allocate.
#include <array>
#include <span>
#include <vector>

namespace quorvane {

class SeriesBuffer {
public:
    static constexpr int kInlineCapacity = 64;

    explicit SeriesBuffer(int capacity) {
        if (capacity + 1 > kInlineCapacity) heap_.resize(static_cast<std::size_t>(capacity) + 1);
    }
    SeriesBuffer(const SeriesBuffer&) = delete;
    SeriesBuffer& operator=(const SeriesBuffer&) = delete;

    void Clear() { count_ = 0; }
    void Add(double value) { Data()[static_cast<std::size_t>(++count_)] = value; }
    int Count() const { return count_; }
    double operator[](int number) const { return View()[static_cast<std::size_t>(number)]; }
    // Element 0 unused; values in 1..Count().
    std::span<const double> View() const {
        return heap_.empty() ? std::span<const double>(inline_) : std::span<const double>(heap_);
    }

private:
    std::span<double> Data() { return heap_.empty() ? std::span<double>(inline_) : std::span<double>(heap_); }

    std::array<double, kInlineCapacity> inline_{};
    std::vector<double> heap_;
    int count_ = 0;
};

}  // namespace quorvane
