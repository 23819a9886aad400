#include "guard/crash_guard.h"

#include <cxxabi.h>

#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "guard/call_stack_text.h"
#include "guard/exception_report.h"
#include "guard/string_map.h"
#include "guard/thread_hook.h"
#include "guard/thread_stores.h"
#include "platform/application.h"
#include "platform/fault_input_grabs.h"
#include "platform/fault_report_viewer.h"
#include "platform/modal_questions.h"
#include "platform/process_modules.h"

namespace drelk {

namespace {

constexpr const char* kReportCaption = "程序异常：";
constexpr const char* kFatalNotice = "程序发生严重错误，无法获取异常信息，程序准备关闭";
constexpr std::size_t kMaxFrames = 128;

// The fault handler's working space: one report at a time (the signal layer
// lets only one thread report), and no heap.
struct FaultWorkspace {
  std::uintptr_t frames[kMaxFrames];
  ModuleList modules;
  FixedText report;
  FixedText callStack;
  FixedText shown;
};
FaultWorkspace* gWorkspace = nullptr;

struct StackWalk {
  std::uintptr_t* frames;
  std::size_t capacity;
  std::size_t count;
};

// The walk reads the stack, which the fault may have damaged: a fault inside
// it keeps the frames found up to there.
std::size_t WalkOwnStack(std::uintptr_t* frames, std::size_t capacity) {
  for (std::size_t i = 0; i < capacity; ++i) frames[i] = 0;
  StackWalk walk{frames, capacity, 0};
  const bool finished = RunRecoveringFromFaults(
      [](void* data) {
        auto* w = static_cast<StackWalk*>(data);
        w->count = CaptureReturnAddresses(w->frames, w->capacity);
      },
      &walk);
  if (!finished)
    while (walk.count < capacity && frames[walk.count] != 0) ++walk.count;
  return walk.count;
}

// The return addresses from the fault outward: the walk starts in the handler
// and runs through the signal frame into the faulting context. A jump into
// nowhere is a frame of its own, ahead of the caller the walk goes on from.
std::size_t FaultFrames(const FaultSnapshot& fault, std::uintptr_t* frames) {
  std::uintptr_t walked[kMaxFrames];
  const std::size_t count = WalkOwnStack(walked, kMaxFrames);
  std::size_t taken = 0;
  if (fault.walkStart != fault.instructionPointer || fault.walkStart == 0) frames[taken++] = fault.instructionPointer;
  if (fault.walkStart == 0) return taken;
  std::size_t first = 0;
  while (first < count && walked[first] != fault.walkStart) ++first;
  if (first == count) {
    frames[taken++] = fault.walkStart;
    return taken;
  }
  for (std::size_t i = first; i < count && taken < kMaxFrames; ++i) frames[taken++] = walked[i];
  return taken;
}

void ComposeShownText(const FixedText& report, const FixedText& callStack, FixedText& shown) {
  shown.Clear();
  if (const ExceptionRecord* record = ExistingThreadExceptionRecord()) {
    record->FullTextInto(shown);
    return;
  }
  shown.Append(report);
  if (gCrashGuardOptions && gCrashGuardOptions->includeCallStack != 0 && !callStack.empty())
    shown.Append("CallStack:").EndLine().Append(callStack);
}

// The report's window is another program's: a grab of pointer and keyboard
// (an open pop-up menu) that the waiting program still holds would keep every
// click and key from it. Only a program that ends after the report may drop
// its grabs behind its display library's back.
void ShowInViewer(const char* text, std::size_t length, const char* caption, bool insideFaultHandler) {
  const CrashGuardOptions* options = gCrashGuardOptions;
  const bool onlyThisThreadEnds = insideFaultHandler && options && options->endThreadOnly == 1 && !IsMainThread();
  if (!onlyThisThreadEnds) ReleaseInputGrabs();
  ShowInFaultReportViewer(text, length, caption);
}

void ShowText(const FixedText& text, bool insideFaultHandler) {
  const CrashGuardOptions* options = gCrashGuardOptions;
  if (options && options->reportCallback) options->reportCallback(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  WriteStandardError(kReportCaption, std::char_traits<char>::length(kReportCaption));
  WriteStandardError("\n", 1);
  WriteStandardError(text.data(), text.size());
  WriteStandardError("\n", 1);
  if (!options || options->showMessageBox != 1) return;
  // Windows belong to the user-interface thread, and a fault handler may
  // enter neither the allocator nor the window system: there the viewer
  // shows the report.
  if (insideFaultHandler || !IsMainThread()) {
    ShowInViewer(text.data(), text.size(), kReportCaption, insideFaultHandler);
    return;
  }
  // Offscreen, the box would wait for a user who cannot see it; the report
  // is on standard error.
  if (AreInteractiveQuestionsInstalled() && !WindowsReachTheScreen()) return;
  ShowMessage(text.str(), kReportCaption, kMbOk | kMbIconStop);
}

std::string CurrentExceptionText() {
  std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "terminate called without an active exception";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string text = "terminate called after throwing an instance of '";
  text += status == 0 && demangled ? demangled.get() : type->name();
  text += "'";
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    text += "\r\n  what():  ";
    text += error.what();
  } catch (...) {
  }
  return text;
}

void ReportFault(const FaultSnapshot& fault, const std::uintptr_t* frames, std::size_t frameCount,
                 bool insideFaultHandler);

// An exception no handler takes, reported as a thrown exception when the
// options do not pass those on: the throw site is the first frame outside
// the C++ runtime's error path.
[[noreturn]] void ReportThrownException() {
  FaultWorkspace& work = *gWorkspace;
  const std::size_t count = CaptureReturnAddresses(work.frames, kMaxFrames);
  work.modules.Fill();
  const auto inRuntime = [&](std::size_t i) {
    const char* module = ModuleNameOfAddress(work.frames[i], work.modules);
    return std::strcmp(module, "libstdc++.so.6") == 0 || std::strcmp(module, "libgcc_s.so.1") == 0;
  };
  std::size_t first = 0;
  while (first < count && !inRuntime(first)) ++first;
  while (first < count && inRuntime(first)) ++first;
  FaultSnapshot fault;
  fault.code = kFaultMsvcThrow;
  fault.faultAddress = first < count ? work.frames[first] : 0;
  ReportFault(fault, work.frames + first, first < count ? count - first : 0, false);
  if (gCrashGuardOptions->endThreadOnly == 1) EndFaultingThread();
  EndProcessNow(0);
}

[[noreturn]] void OnTerminate() {
  static bool terminating = false;
  if (!terminating) {
    terminating = true;
    const CrashGuardOptions* options = gCrashGuardOptions;
    if (options && options->enabled != 0 && options->passCppExceptions == 0 && gWorkspace &&
        abi::__cxa_current_exception_type())
      ReportThrownException();
    RuntimeErrorCallback(0, CurrentExceptionText().c_str());
  }
  // A runtime error is never survived.
  EndProcessNow(-1);
}

// Tracks the start routine by name while it runs.
class TrackedRoutineScope {
 public:
  TrackedRoutineScope(const char* name, std::uintptr_t returnAddress) {
    InstallCallStackTracking(name, returnAddress);
    tracked_ = returnAddress != 0;
  }
  ~TrackedRoutineScope() {
    if (tracked_) PopTrackedRoutine();
  }

 private:
  bool tracked_ = false;
};

}  // namespace

void InstallCrashGuard() {
  EnsureCrashGuardOptions();
  const std::uintptr_t base = OwnModuleBase();
  const std::string key = "_SEH.EntryCatchInstall_" + std::to_string(base);
  if (ProcessMapGet(key) == 1) return;
  TrackedRoutineScope tracked("Kel-SEH._启动子程序", reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  ProcessMapSet(key, 1);
  HookThreadCreation();
  // Everything the fault handler needs exists before the first fault.
  if (!gWorkspace) gWorkspace = new FaultWorkspace();
  PrepareStackWalk();
  PrepareThreadStores();
  PrepareInputGrabRelease();
  SetNestedFaultHandler(FatalExceptionExit);
  InstallFaultHandler(HandleGuardedException);
}

void RegisterRuntimeErrorCallback() { std::set_terminate(OnTerminate); }

bool HandleGuardedException(const FaultSnapshot& fault) {
  const CrashGuardOptions* options = gCrashGuardOptions;
  if (!options || options->enabled == 0 || !gWorkspace) return false;
  if (options->passCppExceptions != 0 && fault.code == kFaultMsvcThrow) return false;
  const std::size_t frameCount = FaultFrames(fault, gWorkspace->frames);
  ReportFault(fault, gWorkspace->frames, frameCount, true);
  if (options->endThreadOnly == 1) EndFaultingThread();
  EndProcessNow(0);
}

namespace {

void ReportFault(const FaultSnapshot& fault, const std::uintptr_t* frames, std::size_t frameCount,
                 bool insideFaultHandler) {
  FaultWorkspace& work = *gWorkspace;
  work.modules.count = 0;
  work.report.Clear();
  work.callStack.Clear();
  FormatCallStack(frames, frameCount, work.modules, work.callStack);
  FormatExceptionReport(fault, frames, frameCount, work.modules, work.report);
  RecordThreadReport(work.report, work.callStack);
  SaveLastException(fault);
  ComposeShownText(work.report, work.callStack, work.shown);
  ShowText(work.shown, insideFaultHandler);
}

}  // namespace

void ShowExceptionReport(bool insideFaultHandler) {
  auto text = std::make_unique<FixedText>();
  if (const ExceptionRecord* record = ExistingThreadExceptionRecord()) record->FullTextInto(*text);
  ShowText(*text, insideFaultHandler);
}

int RuntimeErrorCallback(int code, const char* message) { return ShowRuntimeErrorReport(code, message); }

int ShowRuntimeErrorReport(int code, const char* message) {
  auto report = std::make_unique<FixedText>();
  auto callStack = std::make_unique<FixedText>();
  FormatRuntimeErrorReport(code, message, *report);
  std::uintptr_t frames[kMaxFrames];
  const std::size_t frameCount = CaptureReturnAddresses(frames, kMaxFrames);
  auto modules = std::make_unique<ModuleList>();
  FormatCallStack(frames, frameCount, *modules, *callStack);
  ThreadExceptionRecord();
  RecordThreadReport(*report, *callStack);
  ShowExceptionReport(false);
  return 1;
}

void FatalExceptionExit() {
  const CrashGuardOptions* options = gCrashGuardOptions;
  if (options && options->showMessageBox == 1) {
    const std::size_t length = std::char_traits<char>::length(kFatalNotice);
    WriteStandardError(kFatalNotice, length);
    WriteStandardError("\n", 1);
    ShowInViewer(kFatalNotice, length, "", true);
  }
  if (options && options->endThreadOnly == 1) EndFaultingThread();
  EndProcessNow(0);
}

void EndFaultingThread() {
  // The main thread never ends alone.
  if (IsMainThread()) EndProcessNow(0);
  EndCurrentThreadNow();
}

}  // namespace drelk
