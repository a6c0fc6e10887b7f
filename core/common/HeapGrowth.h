// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory a processing run keeps grows with every file it reads. Each fresh 4 KiB page of the
// heap is a page fault when it is first written, and on a virtual machine a page fault is dear: a
// year of files took a third of its time in them. The heap is made to grow in large steps, and
// every step is marked for transparent huge pages, which take 512 pages in one fault.
#include <cstddef>

namespace quorvane {

// Lets the heap grow by at least 16 MiB at a time. For the whole process; harmless to repeat.
void GrowHeapInLargeSteps();

// Marks the part of the heap that grew since the last call for huge pages (the system gives them
// where it is set to "madvise" or "always"). Cheap when the heap did not grow.
void AdviseHugePagesForHeapGrowth();

// Lets the system provide the pages of the heap's unused room beyond the memory in use (the room
// grows in large steps), at most mostBytes of them from where the last call stopped, so that they
// need not be faulted in one by one when they come into use. Meant for threads with time on their
// hands while another one fills the heap; two may do it at once. The contents of the heap do not
// change.
void PopulateHeapAhead(std::size_t mostBytes);

}  // namespace quorvane
