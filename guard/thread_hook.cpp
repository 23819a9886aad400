#include "guard/thread_hook.h"

#include <new>

#include "guard/hook_engine.h"
#include "guard/string_map.h"
#include "guard/thread_stores.h"
#include "platform/fault_signals.h"

namespace drelk {

struct ThreadStartContext {
  ThreadStartRoutine startRoutine;
  void* parameter;
  void* alternateStack;
};

namespace {

constexpr const char* kHookKey = "_SEH.createThread.hook";

// Runs on the new thread: the body under the guard, then its stores freed,
// also when the thread leaves through pthread_exit or cancellation.
void* GuardedThreadStart(void* parameter) {
  auto* context = static_cast<ThreadStartContext*>(parameter);
  struct Cleanup {
    ThreadStartContext* context;
    ~Cleanup() { GuardedThreadCleanup(context); }
  } cleanup{context};
  context->alternateStack = AttachAlternateSignalStack();
  PrepareThreadStores();
  return context->startRoutine(context->parameter);
}

bool WrapThreadStart(ThreadStartRoutine& start, void*& parameter) {
  // Without its context the thread starts unguarded rather than not at all.
  auto* context = new (std::nothrow) ThreadStartContext{start, parameter, nullptr};
  if (!context) return false;
  start = GuardedThreadStart;
  parameter = context;
  return true;
}

void ThreadNotCreated(void* parameter) { delete static_cast<ThreadStartContext*>(parameter); }

}  // namespace

void HookThreadCreation() {
  if (ProcessMapGet(kHookKey) != 0) return;
  if (gHookEngine.Install(WrapThreadStart, ThreadNotCreated)) ProcessMapSet(kHookKey, 1);
}

void GuardedThreadCleanup(ThreadStartContext* context) {
  ReleaseThreadStores();
  ReleaseAlternateSignalStack(context->alternateStack);
  delete context;
}

}  // namespace drelk
