/*
 * Turns raw stack addresses into indented text lines and picks the address of the executable's
 * code that a crash is traced to. FormatCallStack walks the addresses, innermost at index 0, from
 * the far end and has FrameText describe each one by tracked routine, exported symbol, module
 * offset or bare number. The lookups share the caller's ModuleList, which is filled the first time
 * it is found empty. AnalysisAddress works on the same addresses and list but produces no text.
 */
#include "guard/call_stack_text.h"

#include <cstring>

#include "guard/crash_guard_options.h"
#include "guard/thread_stores.h"

namespace drelk {

namespace {

// The system's own modules at the base of every stack.
constexpr const char* kSystemModules[] = {"libc.so.6", "ld-linux-x86-64.so.2", "libpthread.so.0"};

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  // At least one string has ended here, so this is true only if both have: "libc.so" against
  // "libc.so.6" compares the terminator with '.' and fails.
  return *a == *b;
}

bool IsSystemModule(const char* name) {
  for (const char* system : kSystemModules)
    if (SameIgnoringCase(name, system)) return true;
  return false;
}

// The system's start code at the base of the main thread's stack: the C
// library's frames and the executable's entry routine that calls them.
bool IsSystemBaseFrame(std::uintptr_t address, const char* module) {
  return IsSystemModule(module) || IsInProgramEntryRoutine(address);
}

// The name of a tracked routine whose caller resumes at `callerAddress`.
const char* TrackedRoutineName(std::uintptr_t callerAddress) {
  // The name returned points into the tracked entry, so it must be used before that list changes.
  const std::vector<CallStackEntry>* tracked = ExistingThreadCallStack();
  if (!tracked) return nullptr;
  for (const CallStackEntry& entry : *tracked)
    if (entry.returnAddress == callerAddress) return entry.routineName.c_str();
  return nullptr;
}

void FrameText(std::uintptr_t address, std::uintptr_t callerAddress, bool hasCaller, ModuleList& modules,
               const CrashGuardOptions& options, bool dropSystemFrame, bool returnAddress, bool& skipped, FixedText& line) {
  skipped = false;
  if (hasCaller) {
    // A tracked entry stores where its routine will return to, which is the next outer address;
    // that is why the caller's address identifies this frame. Checking this first also means a
    // tracked frame is never dropped as a system frame.
    if (const char* name = TrackedRoutineName(callerAddress)) {
      line.Append("[");
      FormatHex8(line, address);
      line.Append("]").Append(name);
      return;
    }
  }
  const std::uintptr_t base = ModuleBaseOfAddress(address, modules);
  if (base != 0) {
    const char* module = ModuleNameOfAddress(address, modules);
    if (dropSystemFrame && IsSystemBaseFrame(address, module)) {
      skipped = true;
      return;
    }
    FixedText symbol;
    // A return address may lie just past the end of a routine that never
    // returns: its call instruction is what names the frame.
    const std::uintptr_t lookup = returnAddress ? address - 1 : address;
    std::uintptr_t offset = NearestExportName(lookup, symbol);
    // Puts back the byte taken off for the lookup. With a symbol at 0x1000 and a return address of
    // 0x1010, the lookup uses 0x100F and finds 0xF, and the line shows +0x10.
    if (!symbol.empty()) offset += address - lookup;
    // A negative limit counts as 0, since the cast would otherwise turn it into a huge one. With
    // no symbol the offset is 0, so the module form is used; a symbol too far away falls through
    // to the bare address.
    if (offset <= static_cast<std::uintptr_t>(options.maxSymbolOffset < 0 ? 0 : options.maxSymbolOffset)) {
      if (!symbol.empty()) {
        line.Append("[").Append(module).Append("].").Append(symbol);
        if (offset != 0) {
          line.Append("+0x");
          FormatHexShort(line, offset);
        }
      } else {
        line.Append("[").Append(module).Append("]+0x");
        FormatHexShort(line, address - base);
        line.Append("=");
        FormatHex8(line, address);
      }
      return;
    }
  }
  line.Append("0x");
  FormatHex8(line, address);
}

}  // namespace

const ModuleRange* ModuleList::Find(std::uintptr_t address) const {
  // Both ends of a range are inclusive, and the first match wins.
  for (std::size_t i = 0; i < count; ++i)
    if (items[i].base <= address && address <= items[i].end) return &items[i];
  return nullptr;
}

std::uintptr_t ModuleBaseOfAddress(std::uintptr_t address, ModuleList& modules) {
  if (modules.count == 0) modules.Fill();
  const ModuleRange* module = modules.Find(address);
  return module ? module->base : 0;
}

const char* ModuleNameOfAddress(std::uintptr_t address, ModuleList& modules) {
  if (modules.count == 0) modules.Fill();
  const ModuleRange* module = modules.Find(address);
  return module ? module->name : "";
}

std::uintptr_t NearestExportName(std::uintptr_t address, FixedText& name) {
  name.Clear();
  std::uintptr_t start = 0;
  char symbol[512];
  // An empty name is the sign of failure, because a return of 0 also means the address is exactly
  // the start of a symbol.
  if (!NearestExportedSymbol(address, start, symbol, sizeof(symbol))) return 0;
  if (symbol[0])
    name.Append(symbol);
  else
    FormatHex8(name, start);
  return address - start;
}

void AppendHexValue(FixedText& text, std::uint64_t value, int digits) {
  text.AppendHex(value, (digits == 2 || digits == 4 || digits == 8) ? digits : 0);
}

std::string FormatHexValue(std::uint64_t value, int digits) {
  FixedText text;
  AppendHexValue(text, value, digits);
  return text.str();
}

void FormatHex8(FixedText& text, std::uint64_t value) { AppendHexValue(text, value, 8); }

void FormatHexShort(FixedText& text, std::uint64_t value) {
  // Picks the narrowest of three widths: 255 takes 2 digits, 256 and 65535 take 4, and 65536 takes
  // 8.
  AppendHexValue(text, value, value < 256 ? 2 : value > 65535 ? 8 : 4);
}

void FormatCallStack(const std::uintptr_t* addresses, std::size_t count, ModuleList& modules, FixedText& text) {
  static const CrashGuardOptions kNoOptions{};
  const CrashGuardOptions& options = gCrashGuardOptions ? *gCrashGuardOptions : kNoOptions;
  // Lines are made from the outermost frame inward, so that system frames at
  // the base of the stack can be dropped before anything else is shown.
  constexpr std::size_t kMaxLines = 128;
  struct Line {
    std::size_t start;
    std::size_t length;
  };
  Line lines[kMaxLines];
  std::size_t lineCount = 0;
  FixedText scratch;
  for (std::size_t k = count; k-- > 0 && lineCount < kMaxLines;) {
    const std::size_t start = scratch.size();
    bool skipped = false;
    // Once a line has been kept, later system frames are shown, so only the unbroken run at the
    // base disappears.
    const bool dropSystemFrame = options.skipSystemFrames != 0 && lineCount == 0;
    // Index 0 is where execution stood; the addresses after it are return addresses, which
    // FrameText looks up one byte earlier.
    FrameText(addresses[k], k + 1 < count ? addresses[k + 1] : 0, k + 1 < count, modules, options, dropSystemFrame,
              k > 0, skipped, scratch);
    if (skipped) continue;
    lines[lineCount++] = {start, scratch.size() - start};
  }
  for (std::size_t i = 0; i < lineCount; ++i) {
    // Lines were stored outermost first, so the default order reads them backwards: with three
    // lines, i = 0 takes lines[2]. Each line is indented one blank more than the one before.
    const Line& line = options.outermostFirst != 0 ? lines[i] : lines[lineCount - 1 - i];
    text.AppendBlanks(i + 1).Append(scratch.data() + line.start, line.length).EndLine();
  }
}

bool AnalysisAddress(const std::uintptr_t* addresses, std::size_t count, ModuleList& modules,
                     std::uintptr_t& address) {
  if (modules.count == 0) modules.Fill();
  if (modules.count == 0 || count == 0) return false;
  // Relies on Fill putting the executable first in the list.
  const ModuleRange& executable = modules.items[0];
  std::size_t k = 0;
  std::uintptr_t current = addresses[0];
  // A fault in no module (a call into nowhere) is looked past to its callers.
  bool step = true;
  // The search starts at addresses[1], passes over frames in other modules and stops at the first
  // one in the executable. A caller that lies in no module ends it with false, and `address` is
  // then left untouched.
  while (step || modules.Find(current)) {
    step = false;
    if (++k >= count) return false;
    current = addresses[k];
    if (executable.base <= current && current <= executable.end) break;
  }
  if (current == 0 || !modules.Find(current)) return false;
  address = current;
  return true;
}

}  // namespace drelk
