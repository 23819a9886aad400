#pragma once

#include <cstddef>
#include <cstdint>

// The modules (executable and shared objects) loaded into the process, their
// exported symbols, and the return addresses on the calling thread's stack.
// Everything here works on caller-provided arrays so that a fault handler can
// use it without touching the heap, and nothing here takes the program
// loader's lock or reads memory in a way that can fault.
namespace drelk {

// One module; an address a lies in it when base <= a <= end.
struct ModuleRange {
  char name[128] = {};  // file name without its folder
  std::uintptr_t base = 0;
  std::uintptr_t end = 0;
};

// Fills at most `capacity` modules in load order, the executable first;
// returns how many were filled.
std::size_t ListProcessModules(ModuleRange* modules, std::size_t capacity);

// The exported symbol whose extent holds the address: true with its start
// and name (cut to the capacity; empty for an unnamed export).
bool NearestExportedSymbol(std::uintptr_t address, std::uintptr_t& symbolStart, char* name, std::size_t capacity);

// Return addresses of the calling thread, innermost first, up to `capacity`;
// returns how many were taken. In a fault handler the list runs through the
// signal frame into the faulting routine and its callers.
std::size_t CaptureReturnAddresses(std::uintptr_t* addresses, std::size_t capacity);

// True for an address inside the executable's entry routine, the start code
// that calls the C library's start-up and, through it, main.
bool IsInProgramEntryRoutine(std::uintptr_t address);

// Load address of the module that holds this code, 0 when not found.
std::uintptr_t OwnModuleBase();

// Loads what the stack walk needs, so that its first use inside a fault
// handler does not have to.
void PrepareStackWalk();

}  // namespace drelk
