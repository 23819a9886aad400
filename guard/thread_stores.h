#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guard/fixed_text.h"
#include "platform/fault_signals.h"

// A thread's own stores of the guard: its report, its last fault and the
// routines it tracks by name.
namespace drelk {

// The report of one thread and what the user is shown of it.
class ExceptionRecord {
 public:
  struct Item {
    int key = 0;
    std::string text;
  };

  ExceptionRecord();

  void SetThread(long threadId) { threadId_ = threadId; }
  long ThreadId() const { return threadId_; }
  // True when the recorded thread has ended (or none is recorded).
  bool IsThreadGone() const;
  std::string ReportText() const { return reportText_; }
  std::string CallStackText() const { return callStackText_; }
  // Replaces both texts; within the room reserved at creation this touches no
  // heap, so a fault handler may call it.
  void SetReport(const char* report, std::size_t reportLength, const char* callStack, std::size_t callStackLength);
  void SetItem(int key, const std::string& text);
  std::string ItemText(int key) const;
  // The report, the call stack when the options include it, then the items.
  void FullTextInto(FixedText& text) const;
  std::string FullText() const;

 private:
  long threadId_ = 0;
  std::string reportText_;
  std::vector<Item> items_;
  std::string callStackText_;
};

// A stack of values in a singly linked list.
class TryList {
 public:
  TryList() = default;
  TryList(const TryList&) = delete;
  TryList& operator=(const TryList&) = delete;
  // Frees what is still pushed.
  ~TryList() { Clear(); }

  void Push(std::intptr_t value);
  // 0 when empty.
  std::intptr_t Top() const;
  std::intptr_t Pop();
  bool IsEmpty() const { return head_ == nullptr; }
  void Clear();

 private:
  struct Node {
    Node* next;
    std::intptr_t value;
  };
  Node* head_ = nullptr;
};

// The 24-byte context of a guarded region.
using RegionContext = std::array<std::uint8_t, 24>;

// A stack of region contexts, each kept in a block of its own.
class ThreadContext {
 public:
  ThreadContext() = default;
  ThreadContext(const ThreadContext&) = delete;
  ThreadContext& operator=(const ThreadContext&) = delete;
  // Frees the blocks still pushed.
  ~ThreadContext();

  void Push(const RegionContext& context);
  // A copy of the top context, all zero when empty.
  RegionContext Top() const;
  // Removes the top context and returns it, all zero when empty.
  RegionContext Pop();
  bool IsEmpty() const { return tryList_.IsEmpty(); }

 private:
  TryList tryList_;
};

// A thread's guarded regions and its copy of its last fault.
struct TryListHolder {
  ThreadContext context;
  FaultSnapshot lastException;
  bool hasLastException = false;
};

// A routine tracked by name while it runs: the frame whose caller resumes at
// `returnAddress` is shown under `routineName`.
struct CallStackEntry {
  std::uintptr_t returnAddress = 0;
  std::string routineName;
};

ExceptionRecord& ThreadExceptionRecord();
// The calling thread's record when it exists already, else nullptr (a fault
// handler must not create one).
ExceptionRecord* ExistingThreadExceptionRecord();
void RecordThreadReport(const FixedText& report, const FixedText& callStack);
std::string ThreadReportText();

TryListHolder& ThreadTryList();
TryListHolder* ExistingThreadTryList();
void SaveLastException(const FaultSnapshot& fault);

std::vector<CallStackEntry>& ThreadCallStack();
const std::vector<CallStackEntry>* ExistingThreadCallStack();
// Tracks the routine that returns to `returnAddress` until PopTrackedRoutine.
void InstallCallStackTracking(const std::string& routineName, std::uintptr_t returnAddress);
// Removes the innermost tracked routine; its return address, 0 when none.
std::uintptr_t PopTrackedRoutine();

// Creates every store of the calling thread, so that its fault handler finds them.
void PrepareThreadStores();
// Frees the calling thread's stores.
void ReleaseThreadStores();

}  // namespace drelk
