/*
 * Compares the program's own walk over loaded modules and their symbols with the loader's answers:
 * dladdr for the symbol nearest an address, dl_iterate_phdr for the modules and their ranges. Both
 * sides are asked within the same process, so no address has to be fixed in the test.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <zlib.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/process_modules.h"

// Default visibility lets the symbol be exported for dladdr to find, and C linkage keeps its name
// unmangled.
extern "C" __attribute__((noinline, visibility("default"))) int ProcessModulesTestExport(int value) {
  return value * 3 + 1;
}

namespace drelk {
namespace {

// The walk reads the loader's tables itself; it must name every address as
// the loader's own lookup does.
TEST(ProcessModules, SymbolsAgreeWithTheLoadersLookup) {
  const std::uintptr_t routines[] = {
      reinterpret_cast<std::uintptr_t>(&ProcessModulesTestExport),
      reinterpret_cast<std::uintptr_t>(&std::qsort),
      reinterpret_cast<std::uintptr_t>(&std::strlen),
      reinterpret_cast<std::uintptr_t>(&zlibVersion),
      reinterpret_cast<std::uintptr_t>(&QCoreApplication::applicationDirPath),
      reinterpret_cast<std::uintptr_t>(&dladdr),
  };
  int compared = 0;
  for (const std::uintptr_t routine : routines) {
    // The larger offsets may land in a neighbouring routine or in a gap; both lookups must still
    // give the same answer.
    for (const std::uintptr_t offset : {0, 1, 7, 40, 300, 5000}) {
      const std::uintptr_t address = routine + offset;
      Dl_info info{};
      // dladdr also succeeds for an address inside a module when no symbol matches, leaving
      // dli_saddr null; that counts as not found.
      const bool loader = dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_saddr != nullptr;
      std::uintptr_t start = 0;
      char name[512] = "unset";
      const bool ours = NearestExportedSymbol(address, start, name, sizeof(name));
      ASSERT_EQ(ours, loader) << std::hex << address;
      if (!loader) continue;
      EXPECT_EQ(start, reinterpret_cast<std::uintptr_t>(info.dli_saddr)) << std::hex << address;
      EXPECT_STREQ(name, info.dli_sname ? info.dli_sname : "") << std::hex << address;
      ++compared;
    }
  }
  // Guards against a run where the loader finds next to nothing and the comparisons are skipped;
  // 36 addresses are tried.
  EXPECT_GT(compared, 12);
}

TEST(ProcessModules, ModulesMatchTheLoadersListExecutableFirst) {
  struct Expected {
    std::string name;
    std::uintptr_t base;
    std::uintptr_t end;
  };
  std::vector<Expected> expected;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        std::uintptr_t low = UINTPTR_MAX, high = 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
          low = std::min<std::uintptr_t>(low, info->dlpi_phdr[i].p_vaddr);
          // The memory size includes the zero-filled tail of a segment, which its size in the file
          // leaves out.
          high = std::max<std::uintptr_t>(high, info->dlpi_phdr[i].p_vaddr + info->dlpi_phdr[i].p_memsz);
        }
        const char* slash = std::strrchr(info->dlpi_name, '/');
        static_cast<std::vector<Expected>*>(data)->push_back(
            {slash ? slash + 1 : info->dlpi_name, info->dlpi_addr + low, info->dlpi_addr + high});
        return 0;
      },
      &expected);
  auto modules = std::make_unique<ModuleRange[]>(512);
  const std::size_t count = ListProcessModules(modules.get(), 512);
  ASSERT_EQ(count, expected.size());
  EXPECT_STREQ(modules[0].name, "tests_platform");
  for (std::size_t i = 0; i < count; ++i) {
    // The loader lists the main program under an empty name, so entry 0 is compared with the
    // executable's file name above instead.
    if (i > 0) {
      EXPECT_EQ(modules[i].name, expected[i].name);
    }
    EXPECT_EQ(modules[i].base, expected[i].base) << modules[i].name;
    EXPECT_EQ(modules[i].end, expected[i].end) << modules[i].name;
  }
  // A list shorter than the modules is filled as far as it goes.
  EXPECT_EQ(ListProcessModules(modules.get(), 2), 2u);
}

}  // namespace
}  // namespace drelk
