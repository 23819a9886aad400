/*
 * Keeps at most one thread-creation filter in place, with replacement_ doubling as the hooked flag
 * that Install sets only after success and Unhook clears.
 */
#include "guard/hook_engine.h"

namespace drelk {

HookEngine gHookEngine;

bool HookEngine::Install(ThreadCreationFilter replacement, ThreadCreationFailed failed) {
  // A repeated install drops the earlier filter first, so a failure below leaves the engine
  // unhooked.
  Unhook(1);
  if (!replacement || !SystemThreadCreateEntry()) return false;
  if (!SetThreadCreationFilter(replacement, failed)) {
    SetThreadCreationFilter(nullptr, nullptr);
    return false;
  }
  target_ = SystemThreadCreateEntry();
  replacement_ = replacement;
  return true;
}

bool HookEngine::Unhook(int mode) {
  if (!replacement_ || (mode != 1 && mode != 2)) return false;
  SetThreadCreationFilter(nullptr, nullptr);
  target_ = nullptr;
  replacement_ = nullptr;
  return true;
}

void HookEngine::Destroy() {
  if (unhookOnDestroy_ != 0) Unhook(2);
}

void InitHookEngine() { gHookEngine.SetUnhookOnDestroy(1); }

}  // namespace drelk
