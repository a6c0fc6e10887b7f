// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/HeapGrowth.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace quorvane {

namespace {

constexpr int kHeapStep = 16 << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

std::mutex heapMutex;
std::uintptr_t advisedUpTo = 0;  // a huge-page boundary; 0 before the heap grows in large steps
std::uintptr_t populatedUpTo = 0;

// Marks the heap from where the last call stopped up to the last huge-page boundary below end for
// huge pages (they come only whole: the rest is marked next time). heapMutex is held.
void AdviseHugePagesUpTo(std::uintptr_t end) {
    const std::uintptr_t boundary = end & ~(kHugePage - 1);
    if (advisedUpTo == 0 || boundary <= advisedUpTo) return;
    madvise(reinterpret_cast<void*>(advisedUpTo), boundary - advisedUpTo, MADV_HUGEPAGE);
    advisedUpTo = boundary;
}

}  // namespace

void GrowHeapInLargeSteps() {
    const std::lock_guard<std::mutex> lock(heapMutex);
    mallopt(M_TOP_PAD, kHeapStep);
    // The heap grows from here: the pages below are in use already.
    if (advisedUpTo != 0) return;
    advisedUpTo = (HeapEnd() + kHugePage - 1) & ~(kHugePage - 1);
    populatedUpTo = advisedUpTo;
}

void AdviseHugePagesForHeapGrowth() {
    const std::lock_guard<std::mutex> lock(heapMutex);
    AdviseHugePagesUpTo(HeapEnd());
}

void PopulateHeapAhead(std::size_t mostBytes) {
#ifdef MADV_POPULATE_WRITE
    std::uintptr_t from = 0;
    std::uintptr_t until = 0;
    {
        const std::lock_guard<std::mutex> lock(heapMutex);
        if (advisedUpTo == 0) return;
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t end = HeapEnd() & ~(page - 1);
        if (end <= populatedUpTo) return;
        AdviseHugePagesUpTo(end);  // first, so that the pages cleared are huge where they can be
        // The piece is this caller's: another thread goes on after it meanwhile.
        from = populatedUpTo;
        until = std::min<std::uintptr_t>(end, (from + mostBytes + page - 1) & ~(page - 1));
        populatedUpTo = until;
    }
    madvise(reinterpret_cast<void*>(from), until - from, MADV_POPULATE_WRITE);
#else
    (void)mostBytes;
#endif
}

}  // namespace quorvane
