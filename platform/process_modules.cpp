#include "platform/process_modules.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <sys/auxv.h>

#include <errno.h>

#include <algorithm>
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
  std::strncpy(gExecutableName, slash ? slash + 1 : path, sizeof(gExecutableName) - 1);
}

const char* FileNameOf(const char* path) {
  if (!path || !*path) return gExecutableName;
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

struct ModuleWalk {
  ModuleRange* modules;
  std::size_t capacity;
  std::size_t count;
};

int AddModule(dl_phdr_info* info, size_t, void* data) {
  auto* walk = static_cast<ModuleWalk*>(data);
  if (walk->count >= walk->capacity) return 1;
  std::uintptr_t low = UINTPTR_MAX;
  std::uintptr_t high = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    low = std::min<std::uintptr_t>(low, segment.p_vaddr);
    high = std::max<std::uintptr_t>(high, segment.p_vaddr + segment.p_memsz);
  }
  if (high == 0) return 0;
  // The kernel's virtual shared object has no file of its own.
  const char* name = FileNameOf(info->dlpi_name);
  ModuleRange& module = walk->modules[walk->count++];
  module.name = name;
  module.base = info->dlpi_addr + low;
  module.end = info->dlpi_addr + high;
  return 0;
}

}  // namespace

std::size_t ListProcessModules(ModuleRange* modules, std::size_t capacity) {
  RememberExecutableName();
  ModuleWalk walk{modules, capacity, 0};
  if (capacity > 0) dl_iterate_phdr(AddModule, &walk);
  return walk.count;
}

bool NearestExportedSymbol(std::uintptr_t address, std::uintptr_t& symbolStart, const char*& name) {
  Dl_info info{};
  if (address == 0 || dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_saddr) return false;
  symbolStart = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
  name = info.dli_sname ? info.dli_sname : "";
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
  static const std::uintptr_t entry = getauxval(AT_ENTRY);
  return entry != 0 && address >= entry && address - entry < kEntryRoutineReach;
}

std::uintptr_t OwnModuleBase() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnModuleBase), &info) == 0) return 0;
  return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

void PrepareStackWalk() {
  RememberExecutableName();
  IsInProgramEntryRoutine(0);
  void* frames[4];
  backtrace(frames, 4);
}

}  // namespace drelk
