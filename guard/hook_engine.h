#pragma once

#include <cstdint>

#include "platform/thread_creation_hook.h"

// Holds the one hook of the guard: the process's thread-creation entry led
// through a replacement that may wrap each new thread's start routine.
namespace drelk {

class HookEngine {
 public:
  void SetUnhookOnDestroy(int value) { unhookOnDestroy_ = value; }
  int UnhookOnDestroy() const { return unhookOnDestroy_; }
  void SetUserValue(int value) { userValue_ = value; }
  int UserValue() const { return userValue_; }

  // Leads thread creation through the replacement; true when the creation
  // entry of the process is ours, so every new thread passes it.
  bool Install(ThreadCreationFilter replacement, ThreadCreationFailed failed);
  // 1 restores, 2 bypasses: either way new threads start unchanged from then
  // on. True when something was undone.
  bool Unhook(int mode);
  // Releases the engine as the exit routine does.
  void Destroy();

  bool IsHooked() const { return replacement_ != nullptr; }
  // The system's own creation entry, 0 when not hooked.
  void* Target() const { return target_; }

 private:
  void* target_ = nullptr;
  ThreadCreationFilter replacement_ = nullptr;
  int unhookOnDestroy_ = 0;
  int userValue_ = 0;
};

extern HookEngine gHookEngine;

// Sets the engine's unhook-on-destroy flag, as the start-up builds it.
void InitHookEngine();

}  // namespace drelk
