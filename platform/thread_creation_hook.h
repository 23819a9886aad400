#pragma once

// Every thread the process creates, by any library, passes through one
// creation entry of ours first (the program's pthread_create stands in front
// of the system's), where a filter may wrap its start routine.
namespace drelk {

using ThreadStartRoutine = void* (*)(void*);

// Called on the creating thread for each new thread of the process; may
// replace the start routine and its parameter. Returns false to leave the
// creation unchanged.
using ThreadCreationFilter = bool (*)(ThreadStartRoutine& start, void*& parameter);

// Called when the system refused a thread the filter had wrapped, with the
// parameter the filter made.
using ThreadCreationFailed = void (*)(void* parameter);

// Sets the filter (nullptr: threads start unchanged). True when the creation
// entry of the process is ours, so the filter will see every new thread.
bool SetThreadCreationFilter(ThreadCreationFilter filter, ThreadCreationFailed failed);
ThreadCreationFilter CurrentThreadCreationFilter();

// The system's own creation entry, or nullptr when it cannot be found.
void* SystemThreadCreateEntry();

}  // namespace drelk
