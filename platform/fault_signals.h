#pragma once

#include <cstddef>
#include <cstdint>

// Fatal faults of any thread of the process (access faults, stack overflow,
// division by zero, illegal instructions, traps, abort) reach one handler on
// the faulting thread, running on that thread's alternate signal stack.
namespace drelk {

// Codes of the fault kinds, the values the reports have always shown.
constexpr std::uint32_t kFaultAccessViolation = 0xC0000005;
constexpr std::uint32_t kFaultIntegerDivideByZero = 0xC0000094;
constexpr std::uint32_t kFaultFloatDivideByZero = 0xC000008E;
constexpr std::uint32_t kFaultStackOverflow = 0xC00000FD;
constexpr std::uint32_t kFaultIllegalInstruction = 0xC000001D;
constexpr std::uint32_t kFaultBreakpoint = 0x80000003;
constexpr std::uint32_t kFaultPrivilegedInstruction = 0xC0000096;
// abort(): the program asked to end abnormally.
constexpr std::uint32_t kFaultAbort = 0x40000015;
// Any other floating-point trap.
constexpr std::uint32_t kFaultFloatInvalid = 0xC0000090;
// A fault signal that no fault raised: sent by another process (kill), or
// raised by the program itself for another reason than abort().
// Parameters: [0] the signal, [1] the sender's process id.
constexpr std::uint32_t kFaultSignalFromOtherProcess = 0x40010005;
constexpr std::uint32_t kFaultSignalRaised = 0x40010006;

constexpr int kFaultMaxParameters = 15;

// What the handler learns of one fault.
struct FaultSnapshot {
  std::uint32_t code = 0;
  std::uint32_t flags = 0;
  std::uintptr_t faultAddress = 0;  // the faulting instruction
  std::uint32_t parameterCount = 0;
  // An access fault: [0] 0 read / 1 write, [1] the address touched.
  std::uintptr_t parameters[kFaultMaxParameters] = {};
  std::uintptr_t framePointer = 0;
  std::uintptr_t instructionPointer = 0;
  std::uintptr_t stackPointer = 0;
  // Where a walk of the thread's stack from inside the handler meets the
  // faulting context: the instruction pointer, or, after a call or jump into
  // nowhere, the caller's return address read from the context (the walk
  // then goes on from the caller; 0 when even that could not be read).
  std::uintptr_t walkStart = 0;
};

// Runs on the faulting thread inside the signal handler: only
// async-signal-safe work. Returning false passes the fault on to the system's
// default handling (the process dies of the signal).
using FaultHandler = bool (*)(const FaultSnapshot& fault);

// Installs the process-wide fault handler (once; later calls replace the
// routine) and gives the calling thread its alternate signal stack.
void InstallFaultHandler(FaultHandler handler);
// A nested fault while the handler runs lands here instead.
void SetNestedFaultHandler(void (*handler)());

// Runs work(data) inside the fault handler; a fault inside the work returns
// false to here instead of reaching the nested handler (for walks over a
// stack that may be damaged).
bool RunRecoveringFromFaults(void (*work)(void*), void* data);

// "SIGSEGV" and the like for the fault signals, "" for any other.
const char* FaultSignalName(int signal);

// Each thread needs its own alternate stack to report a stack overflow.
// Returns an opaque block to release when the thread ends.
void* AttachAlternateSignalStack();
void ReleaseAlternateSignalStack(void* block);

// The system's id of the calling thread.
long CurrentThreadId();
// True while the thread with that id runs in this process.
bool ThreadIsRunning(long threadId);
// True on the process's main thread.
bool IsMainThread();
// Ends only the calling thread, at once, without unwinding (safe in a handler).
[[noreturn]] void EndCurrentThreadNow();
// Ends the process at once with the exit code (safe in a handler).
[[noreturn]] void EndProcessNow(int exitCode);
// Copies up to `length` bytes from an address of this process without
// faulting; returns how many could be read (safe in a handler).
std::size_t ReadOwnMemory(std::uintptr_t address, void* buffer, std::size_t length);
// Writes bytes to standard error (safe in a handler).
void WriteStandardError(const char* text, std::size_t length);

}  // namespace drelk
