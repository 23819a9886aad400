#include "platform/fault_signals.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// Hands the signal back to whatever handled it before us (the system's
// default: the process dies of it).
void PassOn(int signal, const siginfo_t* info) {
  const int index = SignalIndex(signal);
  if (index >= 0) sigaction(signal, &gPreviousActions[index], nullptr);
  // A fault re-runs its instruction when the handler returns; a sent signal
  // must be sent again.
  if (!info || info->si_code <= 0 || signal == SIGABRT) raise(signal);
}

void OnFaultSignal(int signal, siginfo_t* info, void* context) {
  if (tInHandler) {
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
  const FaultSnapshot fault = Snapshot(signal, info, context);
  const bool handled = handler(fault);
  tInHandler = false;
  gReporting.store(false);
  if (!handled) PassOn(signal, info);
}

}  // namespace

void InstallFaultHandler(FaultHandler handler) {
  gHandler.store(handler);
  AttachAlternateSignalStack();
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction action {};
  action.sa_sigaction = OnFaultSignal;
  // NODEFER: a fault inside the handler must reach it again (the nested case).
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFaultSignals[i], &action, &gPreviousActions[i]);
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
