#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The exception guard's one option record of the process.
namespace drelk {

// Called before the report is shown, with ten zero arguments; its result is ignored.
using CrashReportCallback = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                    std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

inline constexpr const char* kDefaultOwnerWindowClass = "Afx:10000000:b:10011:1900015:0";

struct CrashGuardOptions {
  int showMessageBox = 0;
  CrashReportCallback reportCallback = nullptr;
  int endThreadOnly = 0;
  std::string ownerWindowClass;
  int passCppExceptions = 0;
  int skipSystemFrames = 0;
  int includeCallStack = 0;
  int outermostFirst = 0;
  int maxSymbolOffset = 0;
  int enabled = 0;
  int initialized = 0;
};

// The process-wide record, published in the process map; nullptr until the
// guard has been installed.
extern CrashGuardOptions* gCrashGuardOptions;

// Creates the record when missing and writes its defaults once.
CrashGuardOptions& EnsureCrashGuardOptions();
// A copy of the process-wide record.
CrashGuardOptions GetCrashGuardOptions();
// Copies every field but `initialized` into the process-wide record.
void ApplyCrashGuardOptions(const CrashGuardOptions& options);

// The arguments of ConfigureCrashGuard; an absent one leaves its field alone.
struct CrashGuardConfiguration {
  std::optional<CrashReportCallback> reportCallback;
  std::optional<int> showMessageBox;
  std::optional<int> endThreadOnly;
  std::optional<bool> catchRuntimeErrors;  // absent means true; not stored
  std::optional<std::string> ownerWindowClass;  // applied only when not empty
  std::optional<int> passCppExceptions;
  std::optional<int> includeCallStack;
  std::optional<int> skipSystemFrames;
  std::optional<int> maxSymbolOffset;  // applied only when greater than 0
  std::optional<int> outermostFirst;
};

// Applies the given options and enables the guard.
void ConfigureCrashGuard(const CrashGuardConfiguration& configuration = {});

}  // namespace drelk
