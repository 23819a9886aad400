#pragma once

#include <cstddef>
#include <cstdint>

// The program loader's list of modules, read without its lock and without a
// read that can fault, so that a fault handler can name addresses even while
// another thread holds the loader (in dlopen, waiting for a heap lock the
// faulting thread holds) or the list is being changed.
namespace drelk::loaded {

struct LoadedModule {
  std::uintptr_t bias = 0;     // added to the file's addresses
  std::uintptr_t low = 0;      // first and one past the last loaded address
  std::uintptr_t high = 0;
  std::uintptr_t dynamic = 0;  // its dynamic section
  std::uintptr_t path = 0;     // its path text; empty for the executable
  bool executable = false;
};

// Visits each module in the loader's order, the executable first, until the
// visitor returns false.
using ModuleVisitor = bool (*)(const LoadedModule& module, void* data);
void ForEachLoadedModule(ModuleVisitor visit, void* data);

// Copies the zero-terminated text at the address, cut to capacity - 1 bytes;
// the length copied.
std::size_t ReadText(std::uintptr_t address, char* buffer, std::size_t capacity);

// The module's exported symbol whose extent holds the address, as the
// loader's own lookup (dladdr) finds it: its start and name.
bool ContainingExport(const LoadedModule& module, std::uintptr_t address, std::uintptr_t& start, char* name,
                      std::size_t capacity);

}  // namespace drelk::loaded
