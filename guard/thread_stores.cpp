/*
 * Gives each thread its own exception record, try list and stack of tracked routines, created on
 * first use. The first two are held as pointers cast to integers in the thread's string map, the
 * last behind a thread-local pointer. The Existing lookups never create anything and give null on
 * a thread without stores, so PrepareThreadStores must run before a fault if RecordThreadReport
 * and SaveLastException are to keep it. ReleaseThreadStores undoes all of this, with the map going
 * last.
 */
#include "guard/thread_stores.h"

#include <memory>

#include "guard/crash_guard_options.h"
#include "guard/string_map.h"

namespace drelk {

namespace {

constexpr const char* kRecordKey = "_SEH.m_threadContext";
constexpr const char* kTryListKey = "_SEH.m_tryList";

thread_local std::vector<CallStackEntry>* tCallStack = nullptr;

}  // namespace

ExceptionRecord::ExceptionRecord() {
  reportText_.reserve(FixedText::kCapacity);
  callStackText_.reserve(FixedText::kCapacity);
}

bool ExceptionRecord::IsThreadGone() const { return threadId_ == 0 || !ThreadIsRunning(threadId_); }

void ExceptionRecord::SetReport(const char* report, std::size_t reportLength, const char* callStack,
                                std::size_t callStackLength) {
  reportText_.assign(report, reportLength);
  callStackText_.assign(callStack, callStackLength);
}

void ExceptionRecord::SetItem(int key, const std::string& text) {
  for (Item& item : items_) {
    if (item.key == key) {
      item.text = text;
      // A known key keeps its place in the list, so the order shown is that of first setting.
      return;
    }
  }
  items_.push_back({key, text});
}

std::string ExceptionRecord::ItemText(int key) const {
  for (const Item& item : items_)
    if (item.key == key) return item.text;
  return {};
}

void ExceptionRecord::FullTextInto(FixedText& text) const {
  text.Append(reportText_.data(), reportText_.size());
  // Without an options object the call stack is left out, just as when the option is 0.
  const bool includeCallStack = gCrashGuardOptions && gCrashGuardOptions->includeCallStack != 0;
  if (includeCallStack && !callStackText_.empty())
    text.Append("CallStack:").EndLine().Append(callStackText_.data(), callStackText_.size());
  if (items_.empty()) return;
  text.EndLine().Append("附属信息：");
  // A single item is shown without its key: key 7 with text "x" prints as "x", but as "[7] = x"
  // once a second item exists.
  if (items_.size() == 1) {
    text.Append(items_.front().text.c_str()).EndLine();
    return;
  }
  text.EndLine();
  for (const Item& item : items_)
    text.Append("[").AppendDecimal(item.key).Append("] = ").Append(item.text.c_str()).EndLine();
}

std::string ExceptionRecord::FullText() const {
  auto text = std::make_unique<FixedText>();
  FullTextInto(*text);
  return text->str();
}

void TryList::Push(std::intptr_t value) { head_ = new Node{head_, value}; }

std::intptr_t TryList::Top() const { return head_ ? head_->value : 0; }

std::intptr_t TryList::Pop() {
  // A pushed 0 gives the same answer as an empty list, so only IsEmpty tells them apart.
  if (!head_) return 0;
  Node* node = head_;
  const std::intptr_t value = node->value;
  head_ = node->next;
  delete node;
  return value;
}

void TryList::Clear() {
  while (!IsEmpty()) Pop();
}

// Pops here because the TryList destructor would free only its nodes, leaving the RegionContext
// blocks they point to allocated.
ThreadContext::~ThreadContext() {
  while (!IsEmpty()) Pop();
}

void ThreadContext::Push(const RegionContext& context) {
  // The list carries plain integers, so the context is copied to a heap block and its address
  // pushed; the matching Pop owns and deletes that block.
  tryList_.Push(reinterpret_cast<std::intptr_t>(new RegionContext(context)));
}

RegionContext ThreadContext::Top() const {
  const auto* block = reinterpret_cast<const RegionContext*>(tryList_.Top());
  return block ? *block : RegionContext{};
}

RegionContext ThreadContext::Pop() {
  auto* block = reinterpret_cast<RegionContext*>(tryList_.Pop());
  if (!block) return RegionContext{};
  const RegionContext context = *block;
  delete block;
  return context;
}

ExceptionRecord& ThreadExceptionRecord() {
  if (ExceptionRecord* record = ExistingThreadExceptionRecord()) return *record;
  auto* record = new ExceptionRecord();
  record->SetThread(CurrentThreadId());
  ThreadMapSet(kRecordKey, reinterpret_cast<std::intptr_t>(record));
  return *record;
}

// Looks a store up without creating the thread's map: a fault handler asks.
std::intptr_t ExistingThreadValue(const char* key) {
  const StringMap* map = ExistingThreadStringMap();
  return map ? map->Find(key) : 0;
}

ExceptionRecord* ExistingThreadExceptionRecord() {
  return reinterpret_cast<ExceptionRecord*>(ExistingThreadValue(kRecordKey));
}

void RecordThreadReport(const FixedText& report, const FixedText& callStack) {
  if (ExceptionRecord* record = ExistingThreadExceptionRecord())
    record->SetReport(report.data(), report.size(), callStack.data(), callStack.size());
}

std::string ThreadReportText() { return ThreadExceptionRecord().FullText(); }

TryListHolder& ThreadTryList() {
  if (TryListHolder* holder = ExistingThreadTryList()) return *holder;
  auto* holder = new TryListHolder();
  ThreadMapSet(kTryListKey, reinterpret_cast<std::intptr_t>(holder));
  return *holder;
}

TryListHolder* ExistingThreadTryList() { return reinterpret_cast<TryListHolder*>(ExistingThreadValue(kTryListKey)); }

void SaveLastException(const FaultSnapshot& fault) {
  // A thread that has no holder yet drops the fault here, since creating one would allocate.
  if (TryListHolder* holder = ExistingThreadTryList()) {
    holder->lastException = fault;
    holder->hasLastException = true;
  }
}

const std::vector<CallStackEntry>* ExistingThreadCallStack() { return tCallStack; }

std::vector<CallStackEntry>& ThreadCallStack() {
  if (!tCallStack) tCallStack = new std::vector<CallStackEntry>();
  return *tCallStack;
}

void InstallCallStackTracking(const std::string& routineName, std::uintptr_t returnAddress) {
  // An entry with address 0 would look like the "none" answer of PopTrackedRoutine, so nothing is
  // pushed and no pop may be paired with this call.
  if (returnAddress == 0) return;
  ThreadCallStack().push_back({returnAddress, routineName});
}

std::uintptr_t PopTrackedRoutine() {
  std::vector<CallStackEntry>& tracked = ThreadCallStack();
  if (tracked.empty()) return 0;
  const std::uintptr_t address = tracked.back().returnAddress;
  tracked.pop_back();
  return address;
}

void PrepareThreadStores() {
  ThreadExceptionRecord();
  ThreadTryList();
  // Room for eight nested routines up front, so the vector itself does not regrow until the ninth.
  ThreadCallStack().reserve(8);
}

void ReleaseThreadStores() {
  // The creating accessor always yields a valid object, so a store that was never made is created
  // and deleted at once.
  delete &ThreadExceptionRecord();
  // With the entry at 0 the Existing lookup reports no record instead of a dangling pointer.
  ThreadMapSet(kRecordKey, 0);
  delete &ThreadTryList();
  ThreadMapSet(kTryListKey, 0);
  delete &ThreadCallStack();
  tCallStack = nullptr;
  // Must stay last: the ThreadMapSet calls above would create a new map if this one were already
  // gone.
  ReleaseThreadStringMap();
}

}  // namespace drelk
