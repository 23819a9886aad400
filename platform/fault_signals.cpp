#include "platform/fault_signals.h"

#include <dirent.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace drelk {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr int kSignalCount = sizeof(kFaultSignals) / sizeof(kFaultSignals[0]);
// Room for the report's formatting and the stack walk, besides the kernel's frame.
constexpr std::size_t kAlternateStackSize = 256 * 1024;
// A fault this close to the stack pointer ran into the stack's guard page.
constexpr std::uintptr_t kStackOverflowReach = 64 * 1024;

std::atomic<FaultHandler> gHandler{nullptr};
std::atomic<void (*)()> gNestedHandler{nullptr};
struct sigaction gPreviousActions[kSignalCount];
bool gInstalled = false;
// One thread reports at a time; a second faulting thread waits for the first
// to end the process (or its own thread).
std::atomic<bool> gReporting{false};
thread_local bool tInHandler = false;
// Set while RunRecoveringFromFaults runs its work: a fault jumps back here.
thread_local sigjmp_buf* tRecovery = nullptr;

// Threads that were running before the handler was installed get their
// alternate stack through this signal, which each of them handles itself.
constexpr int kGiveStackSignalBelowMax = 7;
std::atomic<int> gStacksGiven{0};
// How long the installation waits for threads that block the signal.
constexpr int kGiveStackWaitMilliseconds = 500;

int SignalIndex(int signal) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kFaultSignals[i] == signal) return i;
  return -1;
}

void ReadRegisters(const void* context, FaultSnapshot& fault) {
  const auto* uc = static_cast<const ucontext_t*>(context);
  if (!uc) return;
#if defined(__x86_64__)
  fault.instructionPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
  fault.framePointer = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RBP]);
  fault.stackPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  fault.instructionPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
  fault.framePointer = static_cast<std::uintptr_t>(uc->uc_mcontext.regs[29]);
  fault.stackPointer = static_cast<std::uintptr_t>(uc->uc_mcontext.sp);
#endif
}

bool IsWriteAccess(const void* context) {
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  // Bit 1 of the page-fault error code: the access was a write.
  return uc && (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
  (void)context;
  return false;
#endif
}

FaultSnapshot Snapshot(int signal, const siginfo_t* info, const void* context) {
  FaultSnapshot fault;
  ReadRegisters(context, fault);
  fault.faultAddress = fault.instructionPointer;
  const auto target = reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr);
  const int code = info ? info->si_code : 0;
  // kill, sigqueue and tgkill leave a code of 0 or less and name the sender
  // where a fault names its address; abort() is the program's own.
  if (info && code <= 0) {
    const bool ownProcess = info->si_pid == getpid();
    if (!(ownProcess && signal == SIGABRT)) {
      fault.code = ownProcess ? kFaultSignalRaised : kFaultSignalFromOtherProcess;
      fault.parameterCount = 2;
      fault.parameters[0] = static_cast<std::uintptr_t>(signal);
      fault.parameters[1] = static_cast<std::uintptr_t>(info->si_pid);
      return fault;
    }
  }
  switch (signal) {
    case SIGSEGV:
    case SIGBUS: {
      const std::uintptr_t sp = fault.stackPointer;
      const bool nearStack = sp != 0 && target + kStackOverflowReach >= sp && target < sp + kStackOverflowReach;
      if (signal == SIGSEGV && nearStack && code > 0) {
        fault.code = kFaultStackOverflow;
        break;
      }
      fault.code = kFaultAccessViolation;
      fault.parameterCount = 2;
      fault.parameters[0] = IsWriteAccess(context) ? 1 : 0;
      fault.parameters[1] = target;
      break;
    }
    case SIGFPE:
      fault.code = code == FPE_INTDIV   ? kFaultIntegerDivideByZero
                   : code == FPE_FLTDIV ? kFaultFloatDivideByZero
                                        : kFaultFloatInvalid;
      break;
    case SIGILL:
      fault.code = (code == ILL_PRVOPC || code == ILL_PRVREG) ? kFaultPrivilegedInstruction
                                                                : kFaultIllegalInstruction;
      break;
    case SIGTRAP:
      fault.code = kFaultBreakpoint;
      break;
    default:
      fault.code = kFaultAbort;
      break;
  }
  return fault;
}

bool ReadWord(std::uintptr_t address, std::uintptr_t& word) {
  return ReadOwnMemory(address, &word, sizeof(word)) == sizeof(word);
}

bool IsReadable(std::uintptr_t address) {
  unsigned char byte = 0;
  return ReadOwnMemory(address, &byte, 1) == 1;
}

struct ResumePoint {
  std::uintptr_t instructionPointer = 0;
  std::uintptr_t stackPointer = 0;
};

ResumePoint ResumePointOf(const void* context) {
  FaultSnapshot registers;
  ReadRegisters(context, registers);
  return {registers.instructionPointer, registers.stackPointer};
}

void SetResumePoint(void* context, const ResumePoint& point) {
  auto* uc = static_cast<ucontext_t*>(context);
  if (!uc) return;
#if defined(__x86_64__)
  uc->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(point.instructionPointer);
  uc->uc_mcontext.gregs[REG_RSP] = static_cast<greg_t>(point.stackPointer);
#elif defined(__aarch64__)
  uc->uc_mcontext.pc = point.instructionPointer;
  uc->uc_mcontext.sp = point.stackPointer;
#endif
}

// A call or jump into nowhere faults on fetching its first instruction, and
// no unwinder can step out of such a frame (trying may fault again). The
// context is moved on to the caller, as if the call had returned, so that
// the walk from inside the handler goes on from there.
void StepPastJumpIntoNowhere(int signal, const siginfo_t* info, void* context, FaultSnapshot& fault) {
  fault.walkStart = fault.instructionPointer;
  if (!context || !info || info->si_code <= 0) return;
  const std::uintptr_t ip = fault.instructionPointer;
  const bool fetchFault =
      (signal == SIGSEGV || signal == SIGBUS) && reinterpret_cast<std::uintptr_t>(info->si_addr) == ip;
  if (!fetchFault && IsReadable(ip)) return;
  ResumePoint caller;
#if defined(__x86_64__)
  // The call has pushed the return address and nothing ran after it.
  if (!ReadWord(fault.stackPointer, caller.instructionPointer)) caller.instructionPointer = 0;
  caller.stackPointer = fault.stackPointer + sizeof(std::uintptr_t);
#elif defined(__aarch64__)
  caller.instructionPointer = static_cast<const ucontext_t*>(context)->uc_mcontext.regs[30];
  caller.stackPointer = fault.stackPointer;
#endif
  if (caller.instructionPointer == 0 || !IsReadable(caller.instructionPointer)) {
    fault.walkStart = 0;
    return;
  }
  SetResumePoint(context, caller);
  fault.walkStart = caller.instructionPointer;
}

// Hands the signal back to whatever handled it before us (the system's
// default: the process dies of it).
void PassOn(int signal, const siginfo_t* info) {
  const int index = SignalIndex(signal);
  if (index >= 0) sigaction(signal, &gPreviousActions[index], nullptr);
  // A fault re-runs its instruction when the handler returns; a sent signal
  // must be sent again.
  if (!info || info->si_code <= 0 || signal == SIGABRT) raise(signal);
}

// Handles one fault: hands it to the installed handler under a nested
// guard and passes it on when the handler does not take it.
void CrashGuardHandler(int signal, siginfo_t* info, void* context) {
  if (tInHandler) {
    if (tRecovery) siglongjmp(*tRecovery, 1);
    if (auto nested = gNestedHandler.load()) nested();
    EndProcessNow(0);
  }
  FaultHandler handler = gHandler.load();
  if (!handler) return PassOn(signal, info);
  bool expected = false;
  while (!gReporting.compare_exchange_weak(expected, true)) {
    expected = false;
    const timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  tInHandler = true;
  FaultSnapshot fault = Snapshot(signal, info, context);
  const ResumePoint faulting = ResumePointOf(context);
  StepPastJumpIntoNowhere(signal, info, context, fault);
  const bool handled = handler(fault);
  // Passed on, the fault must happen again where it happened.
  SetResumePoint(context, faulting);
  tInHandler = false;
  gReporting.store(false);
  if (!handled) PassOn(signal, info);
}

void OnGiveStack(int, siginfo_t*, void* context) {
  const int saved = errno;
  AttachAlternateSignalStack();
  // Returning from a handler puts back the alternate stack the context holds.
  stack_t current{};
  if (context && sigaltstack(nullptr, &current) == 0) static_cast<ucontext_t*>(context)->uc_stack = current;
  gStacksGiven.fetch_add(1);
  errno = saved;
}

// Threads started before the handler (the window system's, a library's) have
// no alternate stack, so a stack overflow there could never be reported.
void GiveStacksToRunningThreads() {
  const int signal = SIGRTMAX - kGiveStackSignalBelowMax;
  struct sigaction action {};
  action.sa_sigaction = OnGiveStack;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  // Stays installed: a thread that blocks the signal may take it much later.
  if (sigaction(signal, &action, nullptr) != 0) return;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return;
  const int before = gStacksGiven.load();
  const pid_t process = getpid();
  const auto self = static_cast<pid_t>(syscall(SYS_gettid));
  int sent = 0;
  while (const dirent* entry = readdir(tasks)) {
    const auto thread = static_cast<pid_t>(std::atoi(entry->d_name));
    if (thread <= 0 || thread == self) continue;
    if (syscall(SYS_tgkill, process, thread, signal) == 0) ++sent;
  }
  closedir(tasks);
  for (int waited = 0; gStacksGiven.load() - before < sent && waited < kGiveStackWaitMilliseconds; ++waited)
    usleep(1000);
}

}  // namespace

void InstallFaultHandler(FaultHandler handler) {
  gHandler.store(handler);
  AttachAlternateSignalStack();
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction action {};
  action.sa_sigaction = CrashGuardHandler;
  // NODEFER: a fault inside the handler must reach it again (the nested case).
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFaultSignals[i], &action, &gPreviousActions[i]);
  GiveStacksToRunningThreads();
}

bool RunRecoveringFromFaults(void (*work)(void*), void* data) {
  sigjmp_buf recovery;
  sigjmp_buf* outer = tRecovery;
  if (sigsetjmp(recovery, 1) != 0) {
    tRecovery = outer;
    return false;
  }
  tRecovery = &recovery;
  work(data);
  tRecovery = outer;
  return true;
}

const char* FaultSignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGTRAP:
      return "SIGTRAP";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "";
  }
}

void SetNestedFaultHandler(void (*handler)()) { gNestedHandler.store(handler); }

void* AttachAlternateSignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= kAlternateStackSize)
    return nullptr;
  void* block = mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  stack_t stack{};
  stack.ss_sp = block;
  stack.ss_size = kAlternateStackSize;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(block, kAlternateStackSize);
    return nullptr;
  }
  return block;
}

void ReleaseAlternateSignalStack(void* block) {
  if (!block) return;
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == block) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
  }
  munmap(block, kAlternateStackSize);
}

long CurrentThreadId() { return static_cast<long>(syscall(SYS_gettid)); }

bool ThreadIsRunning(long threadId) {
  return syscall(SYS_tgkill, getpid(), static_cast<pid_t>(threadId), 0) == 0 || errno != ESRCH;
}

bool IsMainThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

void EndCurrentThreadNow() {
  // The thread's report ends with it; another faulting thread may go on.
  tInHandler = false;
  gReporting.store(false);
  for (;;) syscall(SYS_exit, 0);
}

void EndProcessNow(int exitCode) { _exit(exitCode); }

std::size_t ReadOwnMemory(std::uintptr_t address, void* buffer, std::size_t length) {
  if (address == 0 || length == 0) return 0;
  iovec local{buffer, length};
  iovec remote{reinterpret_cast<void*>(address), length};
  const ssize_t read = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  return read > 0 ? static_cast<std::size_t>(read) : 0;
}

void WriteStandardError(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

}  // namespace drelk
