/*
 * Lists the loaded modules, finds the export around an address and takes the calling thread's
 * return addresses. Module data comes from ForEachLoadedModule, which hands each module to a
 * callback together with a small struct on the caller's stack; the callback fills the struct and
 * returns false to end the walk. The executable's name is shared state, filled once and used for
 * list entries. PrepareStackWalk belongs at start-up, before a fault handler relies on the rest.
 */
#include "platform/process_modules.h"

#include "platform/internal/loaded_modules.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <sys/auxv.h>

#include <errno.h>

#include <cstring>

namespace drelk {

namespace {

// The executable's own entry has no name in the walk.
char gExecutableName[256] = "";

void RememberExecutableName() {
  if (gExecutableName[0]) return;
  const char* path = program_invocation_name;
  if (!path) return;
  const char* slash = std::strrchr(path, '/');
  // Copies at most 255 bytes; the array starts zeroed, so its last byte remains the terminator.
  std::strncpy(gExecutableName, slash ? slash + 1 : path, sizeof(gExecutableName) - 1);
}

struct ModuleWalk {
  ModuleRange* modules;
  std::size_t capacity;
  std::size_t count;
};

bool AddModule(const loaded::LoadedModule& module, void* data) {
  auto* walk = static_cast<ModuleWalk*>(data);
  if (walk->count >= walk->capacity) return false;
  ModuleRange& range = walk->modules[walk->count++];
  char path[1024];
  loaded::ReadText(module.path, path, sizeof(path));
  const char* slash = std::strrchr(path, '/');
  // "/usr/lib/libx.so" becomes "libx.so"; an empty path falls back to the executable's name.
  const char* name = module.executable || !path[0] ? gExecutableName : slash ? slash + 1 : path;
  std::strncpy(range.name, name, sizeof(range.name) - 1);
  range.name[sizeof(range.name) - 1] = '\0';
  range.base = module.low;
  range.end = module.high;
  return true;
}

struct SymbolSearch {
  std::uintptr_t address;
  std::uintptr_t start;
  char* name;
  std::size_t capacity;
  bool found;
};

bool SearchModule(const loaded::LoadedModule& module, void* data) {
  auto* search = static_cast<SymbolSearch*>(data);
  if (search->address < module.low || search->address >= module.high) return true;
  // One module holds the address, so the walk ends here whether or not an export was found.
  search->found = loaded::ContainingExport(module, search->address, search->start, search->name, search->capacity);
  return false;
}

}  // namespace

std::size_t ListProcessModules(ModuleRange* modules, std::size_t capacity) {
  RememberExecutableName();
  ModuleWalk walk{modules, capacity, 0};
  if (capacity > 0) loaded::ForEachLoadedModule(AddModule, &walk);
  return walk.count;
}

bool NearestExportedSymbol(std::uintptr_t address, std::uintptr_t& symbolStart, char* name, std::size_t capacity) {
  if (address == 0) return false;
  SymbolSearch search{address, 0, name, capacity, false};
  loaded::ForEachLoadedModule(SearchModule, &search);
  if (!search.found) return false;
  symbolStart = search.start;
  return symbolStart <= address;
}

std::size_t CaptureReturnAddresses(std::uintptr_t* addresses, std::size_t capacity) {
  static_assert(sizeof(void*) == sizeof(std::uintptr_t));
  const int taken = backtrace(reinterpret_cast<void**>(addresses), static_cast<int>(capacity));
  return taken > 0 ? static_cast<std::size_t>(taken) : 0;
}

bool IsInProgramEntryRoutine(std::uintptr_t address) {
  // The entry routine is a few instructions ending in the call of the C
  // library's start-up; its return address lies within these bytes.
  constexpr std::uintptr_t kEntryRoutineReach = 64;
  const std::uintptr_t entry = getauxval(AT_ENTRY);
  // The order matters: unsigned subtraction would wrap for an address below the entry. With entry
  // 0x1000, 0x1000 to 0x103F pass.
  return entry != 0 && address >= entry && address - entry < kEntryRoutineReach;
}

std::uintptr_t OwnModuleBase() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnModuleBase), &info) == 0) return 0;
  return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

void PrepareStackWalk() {
  RememberExecutableName();
  // Called for its side effect of running getauxval once; 0 is never inside.
  IsInProgramEntryRoutine(0);
  void* frames[4];
  // The first backtrace call may load the unwinder library and allocate, which a fault handler
  // must not do.
  backtrace(frames, 4);
}

}  // namespace drelk
