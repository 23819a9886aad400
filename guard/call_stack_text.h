#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "guard/fixed_text.h"
#include "platform/process_modules.h"

// The call-stack text of a report and the module facts around an address.
// Nothing here touches the heap: it runs inside fault handlers.
namespace drelk {

// The process's modules, the executable first.
struct ModuleList {
  static constexpr std::size_t kCapacity = 512;
  ModuleRange items[kCapacity];
  std::size_t count = 0;

  void Fill() { count = ListProcessModules(items, kCapacity); }
  const ModuleRange* Find(std::uintptr_t address) const;
};

// Base, or name, of the first module holding the address (the list is filled
// when empty); 0 or "" when none does.
std::uintptr_t ModuleBaseOfAddress(std::uintptr_t address, ModuleList& modules);
const char* ModuleNameOfAddress(std::uintptr_t address, ModuleList& modules);

// Distance from the nearest exported symbol at or below the address, and its
// name (its address in eight digits when it has none); (0, "") when unknown.
std::uintptr_t NearestExportName(std::uintptr_t address, FixedText& name);

// "%02X", "%04X", "%08X" for 2, 4 and 8 digits, "%X" for any other count.
void AppendHexValue(FixedText& text, std::uint64_t value, int digits);
std::string FormatHexValue(std::uint64_t value, int digits);
// The value in eight digits, appended to the text.
void FormatHex8(FixedText& text, std::uint64_t value);
// The same in two digits below 256, eight above 65535, else four.
void FormatHexShort(FixedText& text, std::uint64_t value);

// One line of a call stack for each return address (innermost first):
// numbered by indentation, innermost first unless the options turn it.
void FormatCallStack(const std::uintptr_t* addresses, std::size_t count, ModuleList& modules, FixedText& text);

// The first return address outward from the fault that lies in the executable.
bool AnalysisAddress(const std::uintptr_t* addresses, std::size_t count, ModuleList& modules,
                     std::uintptr_t& address);

}  // namespace drelk
