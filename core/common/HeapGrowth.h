#pragma once
// The memory a processing run keeps grows with every file it reads. Each fresh 4 KiB page of the
// heap is a page fault when it is first written, and on a virtual machine a page fault is dear: a
// year of files took a third of its time in them. The heap is made to grow in large steps, and
// every step is marked for transparent huge pages, which take 512 pages in one fault.
namespace quorvane {

// Lets the heap grow by at least 4 MiB at a time. For the whole process; harmless to repeat.
void GrowHeapInLargeSteps();

// Marks the part of the heap that grew since the last call for huge pages (the system gives them
// where it is set to "madvise" or "always"). Cheap when the heap did not grow.
void AdviseHugePagesForHeapGrowth();

// Lets the system provide the pages of the heap's unused room beyond the memory in use (the room
// grows in large steps), so that they need not be faulted in one by one when they come into use.
// Meant for a thread with time on its hands while another one fills the heap; the contents of the
// heap do not change.
void PopulateHeapAhead();

}  // namespace quorvane
