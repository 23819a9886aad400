#pragma once

#include <cstdint>

#include "guard/crash_guard_options.h"
#include "platform/fault_signals.h"

// The process-wide fault and runtime-error reporter.
namespace drelk {

// Start routine: installs the guard once, before the graphics start and
// before any window exists. It reports nothing until ConfigureCrashGuard.
void InstallCrashGuard();

// Hands RuntimeErrorCallback to the C++ runtime's fatal-error hook (std::terminate).
void RegisterRuntimeErrorCallback();

// Handles one fault on the faulting thread: false passes it on; otherwise the
// report is made and the process (or, by option, the thread) ends.
bool HandleGuardedException(const FaultSnapshot& fault);

// Calls the report callback, writes the calling thread's full report to
// standard error and shows it where a window may be shown.
void ShowExceptionReport(bool insideFaultHandler);

// Shows the runtime-error report; result 1. The caller ends the process with
// exit code -1 afterwards.
int RuntimeErrorCallback(int code, const char* message);
int ShowRuntimeErrorReport(int code, const char* message);

// A fault while a report was being made: fixed notice, then the end.
[[noreturn]] void FatalExceptionExit();

// Ends the calling thread, or the process (code 0) when it is the main thread.
[[noreturn]] void EndFaultingThread();

}  // namespace drelk
