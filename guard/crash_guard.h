#pragma once

// The process-wide fault and runtime-error reporter.
namespace drelk {

// Start routine: installs the guard before GDI+ starts and before any window
// exists. The reporter itself comes with the guard's own work; for now this
// installs nothing.
void InstallCrashGuard();

}  // namespace drelk
