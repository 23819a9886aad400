/*
 * Keeps one option record for the whole process and finds it through the process map, so code with
 * its own gCrashGuardOptions pointer still reaches the same record. EnsureCrashGuardOptions finds
 * or creates it, and the other functions go through that call. Configuring takes a copy, overlays
 * the given values, then writes the copy back.
 */
#include "guard/crash_guard_options.h"

#include "guard/crash_guard.h"
#include "guard/string_map.h"

namespace drelk {

CrashGuardOptions* gCrashGuardOptions = nullptr;

namespace {

constexpr const char* kOptionsKey = "_SEH.AppGlobalOption";

// Leaves outermostFirst at its member default of 0. With enabled at 0, HandleGuardedException
// passes faults on until ConfigureCrashGuard has run.
void WriteDefaults(CrashGuardOptions& options) {
  options.showMessageBox = 1;
  options.reportCallback = nullptr;
  options.endThreadOnly = 0;
  options.ownerWindowClass = kDefaultOwnerWindowClass;
  options.passCppExceptions = 1;
  options.skipSystemFrames = 1;
  options.includeCallStack = 1;
  options.maxSymbolOffset = 4096;
  options.enabled = 0;
  options.initialized = 1;
}

}  // namespace

CrashGuardOptions& EnsureCrashGuardOptions() {
  if (!gCrashGuardOptions) {
    auto* shared = reinterpret_cast<CrashGuardOptions*>(ProcessMapGet(kOptionsKey));
    if (!shared) {
      // Lives as long as the process: every thread's handler reads it.
      shared = new CrashGuardOptions();
      ProcessMapSet(kOptionsKey, reinterpret_cast<std::intptr_t>(shared));
    }
    gCrashGuardOptions = shared;
  }
  // Tests the flag rather than whether the record was just created, so a record found in the map
  // but not yet filled gets its defaults too.
  if (gCrashGuardOptions->initialized == 0) WriteDefaults(*gCrashGuardOptions);
  return *gCrashGuardOptions;
}

CrashGuardOptions GetCrashGuardOptions() { return EnsureCrashGuardOptions(); }

void ApplyCrashGuardOptions(const CrashGuardOptions& options) {
  CrashGuardOptions& shared = EnsureCrashGuardOptions();
  // Taking over a caller's 0 here would make the next EnsureCrashGuardOptions replace these
  // settings with the defaults.
  const int initialized = shared.initialized;
  shared = options;
  shared.initialized = initialized;
}

void ConfigureCrashGuard(const CrashGuardConfiguration& configuration) {
  CrashGuardOptions options = GetCrashGuardOptions();
  if (configuration.reportCallback) options.reportCallback = *configuration.reportCallback;
  if (configuration.showMessageBox) options.showMessageBox = *configuration.showMessageBox;
  if (configuration.endThreadOnly) options.endThreadOnly = *configuration.endThreadOnly;
  if (configuration.catchRuntimeErrors.value_or(true)) RegisterRuntimeErrorCallback();
  if (configuration.ownerWindowClass && !configuration.ownerWindowClass->empty())
    options.ownerWindowClass = *configuration.ownerWindowClass;
  if (configuration.passCppExceptions) options.passCppExceptions = *configuration.passCppExceptions;
  if (configuration.includeCallStack) options.includeCallStack = *configuration.includeCallStack;
  if (configuration.skipSystemFrames) options.skipSystemFrames = *configuration.skipSystemFrames;
  // Zero or a negative number keeps the current limit, which is 4096 if it was never changed.
  if (configuration.maxSymbolOffset && *configuration.maxSymbolOffset > 0)
    options.maxSymbolOffset = *configuration.maxSymbolOffset;
  if (configuration.outermostFirst) options.outermostFirst = *configuration.outermostFirst;
  options.enabled = 1;
  ApplyCrashGuardOptions(options);
}

}  // namespace drelk
