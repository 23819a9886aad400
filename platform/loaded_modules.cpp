/*
 * Finds the modules loaded in the running process and the exported symbol that an address lies in.
 * ForEachLoadedModule walks the dynamic loader's list, fills in each module's bias, dynamic
 * section, path address and range, and passes those with a range to a visitor. ContainingExport
 * takes such a module and follows its dynamic section to the symbol, string and hash tables.
 * Loader and module memory is copied out through ReadOwnMemory rather than dereferenced, so a
 * failed read shows as a short count.
 */
#include "platform/internal/loaded_modules.h"

#include <elf.h>
#include <link.h>
#include <sys/auxv.h>

#include <cstring>

#include "platform/fault_signals.h"

namespace drelk::loaded {

namespace {

// Bounds on what a damaged list or table could make the walk read.
constexpr int kMaxModules = 4096;
constexpr std::size_t kMaxProgramHeaders = 256;
constexpr std::size_t kMaxDynamicEntries = 4096;
constexpr std::size_t kMaxSymbols = std::size_t{1} << 22;
constexpr std::size_t kSymbolsPerRead = 128;

template <typename T>
bool ReadValue(std::uintptr_t address, T& value) {
  return ReadOwnMemory(address, &value, sizeof(T)) == sizeof(T);
}

// Sets low and high to the span of all loadable segments, without rounding to pages. With a bias
// of 0x10000 and segments at 0x0 (size 0x1000) and 0x2000 (size 0x500), the module runs from
// 0x10000 up to, but not including, 0x12500.
bool FindRange(LoadedModule& module) {
  std::uintptr_t headers = 0;
  std::size_t count = 0;
  // An executable linked at fixed addresses has a bias of 0, where no ELF header lies, so its
  // program headers come from the auxiliary vector the kernel supplied.
  if (module.executable) {
    headers = getauxval(AT_PHDR);
    count = getauxval(AT_PHNUM);
  } else {
    ElfW(Ehdr) file{};
    if (!ReadValue(module.bias, file) || std::memcmp(file.e_ident, ELFMAG, SELFMAG) != 0) return false;
    headers = module.bias + file.e_phoff;
    count = file.e_phnum;
  }
  std::uintptr_t low = UINTPTR_MAX;
  std::uintptr_t high = 0;
  for (std::size_t i = 0; i < count && i < kMaxProgramHeaders; ++i) {
    ElfW(Phdr) header{};
    if (!ReadValue(headers + i * sizeof(header), header)) return false;
    if (header.p_type != PT_LOAD) continue;
    if (header.p_vaddr < low) low = header.p_vaddr;
    if (header.p_vaddr + header.p_memsz > high) high = header.p_vaddr + header.p_memsz;
  }
  if (high == 0) return false;
  module.low = module.bias + low;
  module.high = module.bias + high;
  return true;
}

struct DynamicTables {
  std::uintptr_t symbols = 0;
  std::uintptr_t strings = 0;
  std::uintptr_t stringsSize = 0;
  std::uintptr_t hash = 0;
  std::uintptr_t gnuHash = 0;
};

bool ReadDynamicTables(const LoadedModule& module, DynamicTables& tables) {
  // The loader relocates these entries in place, except in modules it maps
  // read-only (the kernel's virtual one), where they stay file addresses.
  const auto address = [&](std::uintptr_t value) {
    // With a bias of 0x7f0000000000, the value 0x3a8 lies below it and becomes 0x7f00000003a8,
    // while an entry already relocated lies above it and stays. A bias of 0 changes nothing.
    return value != 0 && value < module.bias ? value + module.bias : value;
  };
  for (std::size_t i = 0; i < kMaxDynamicEntries; ++i) {
    ElfW(Dyn) entry{};
    if (!ReadValue(module.dynamic + i * sizeof(entry), entry) || entry.d_tag == DT_NULL) break;
    switch (entry.d_tag) {
      case DT_SYMTAB:
        tables.symbols = address(entry.d_un.d_ptr);
        break;
      case DT_STRTAB:
        tables.strings = address(entry.d_un.d_ptr);
        break;
      case DT_STRSZ:
        tables.stringsSize = entry.d_un.d_val;
        break;
      case DT_HASH:
        tables.hash = address(entry.d_un.d_ptr);
        break;
      case DT_GNU_HASH:
        tables.gnuHash = address(entry.d_un.d_ptr);
        break;
      default:
        break;
    }
  }
  return tables.symbols != 0 && tables.strings != 0 && (tables.hash != 0 || tables.gnuHash != 0);
}

// The number of dynamic symbols: the chain count of the plain hash table, or
// one past the last symbol any chain of the GNU hash table reaches.
std::size_t SymbolCount(const DynamicTables& tables) {
  if (tables.hash != 0) {
    std::uint32_t chains = 0;
    return ReadValue(tables.hash + 4, chains) ? chains : 0;
  }
  std::uint32_t header[4] = {};
  if (!ReadValue(tables.gnuHash, header)) return 0;
  const std::uint32_t buckets = header[0];
  const std::uint32_t first = header[1];
  // Skips the four header words and the Bloom filter, whose length in address-sized words is
  // header[2], to reach the buckets.
  const std::uintptr_t bucketTable = tables.gnuHash + sizeof(header) + std::uintptr_t{header[2]} * sizeof(ElfW(Addr));
  std::uint32_t last = 0;
  for (std::uint32_t i = 0; i < buckets; ++i) {
    std::uint32_t bucket = 0;
    if (!ReadValue(bucketTable + i * sizeof(bucket), bucket)) return 0;
    if (bucket > last) last = bucket;
  }
  // Empty buckets hold 0, so here no symbol is hashed and only those before the first hashed index
  // are counted.
  if (last < first) return first;
  const std::uintptr_t chainTable = bucketTable + std::uintptr_t{buckets} * sizeof(std::uint32_t);
  // The highest chain starts at last but may run on; the low bit of a chain word marks its end.
  // With first 5 and last 9 the scan begins at chain word 4, and if the word for symbol 11 is the
  // first with the bit set, the count is 12.
  for (std::size_t index = last; index < kMaxSymbols; ++index) {
    std::uint32_t hash = 0;
    if (!ReadValue(chainTable + (index - first) * sizeof(hash), hash)) return 0;
    if (hash & 1) return index + 1;
  }
  return 0;
}

// The loader's own rule: a global or weak symbol that other modules can see,
// not thread-local, defined, holding the address within its size (at its
// very start when it has none). The fields are laid out alike in both ELF
// classes.
bool Holds(const ElfW(Sym) & symbol, std::uintptr_t bias, std::uintptr_t address) {
  const unsigned bind = ELF64_ST_BIND(symbol.st_info);
  const unsigned visibility = ELF64_ST_VISIBILITY(symbol.st_other);
  if ((bind != STB_GLOBAL && bind != STB_WEAK) || visibility == STV_HIDDEN || visibility == STV_INTERNAL) return false;
  // A thread-local value is an offset into a thread's block and an absolute one does not move with
  // the module, so adding the bias to either would give a meaningless address.
  if (ELF64_ST_TYPE(symbol.st_info) == STT_TLS || symbol.st_shndx == SHN_ABS) return false;
  if (symbol.st_shndx == SHN_UNDEF && symbol.st_value == 0) return false;
  const std::uintptr_t start = bias + symbol.st_value;
  if (address < start) return false;
  if (symbol.st_shndx == SHN_UNDEF || symbol.st_size == 0) return address == start;
  return address < start + symbol.st_size;
}

}  // namespace

void ForEachLoadedModule(ModuleVisitor visit, void* data) {
  std::uintptr_t entry = 0;
  if (!ReadValue(reinterpret_cast<std::uintptr_t>(&_r_debug.r_map), entry)) return;
  for (int n = 0; entry != 0 && n < kMaxModules; ++n) {
    link_map map{};
    if (!ReadValue(entry, map)) return;
    LoadedModule module;
    module.bias = map.l_addr;
    module.dynamic = reinterpret_cast<std::uintptr_t>(map.l_ld);
    module.path = reinterpret_cast<std::uintptr_t>(map.l_name);
    module.executable = n == 0;
    // A module without a range is skipped and the walk goes on; a visitor's false ends it.
    if (FindRange(module) && !visit(module, data)) return;
    entry = reinterpret_cast<std::uintptr_t>(map.l_next);
  }
}

std::size_t ReadText(std::uintptr_t address, char* buffer, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t length = 0;
  // Read in small pieces: a text may end just before unreadable memory.
  constexpr std::size_t kPiece = 64;
  while (address != 0 && length + 1 < capacity) {
    // Leaves room for the terminator: for a long text, a capacity of 100 gives full reads of 64
    // and 35 bytes, with the zero at index 99.
    const std::size_t want = capacity - 1 - length < kPiece ? capacity - 1 - length : kPiece;
    const std::size_t got = ReadOwnMemory(address + length, buffer + length, want);
    if (got == 0) break;
    const void* end = std::memchr(buffer + length, '\0', got);
    if (end) {
      length = static_cast<std::size_t>(static_cast<const char*>(end) - buffer);
      break;
    }
    length += got;
  }
  buffer[length] = '\0';
  return length;
}

bool ContainingExport(const LoadedModule& module, std::uintptr_t address, std::uintptr_t& start, char* name,
                      std::size_t capacity) {
  DynamicTables tables;
  if (!ReadDynamicTables(module, tables)) return false;
  const std::size_t count = SymbolCount(tables);
  bool found = false;
  std::uintptr_t bestStart = 0;
  std::uint32_t bestName = 0;
  ElfW(Sym) symbols[kSymbolsPerRead];
  for (std::size_t first = 0; first < count && first < kMaxSymbols; first += kSymbolsPerRead) {
    const std::size_t want = count - first < kSymbolsPerRead ? count - first : kSymbolsPerRead;
    const std::size_t got =
        ReadOwnMemory(tables.symbols + first * sizeof(ElfW(Sym)), symbols, want * sizeof(ElfW(Sym))) / sizeof(ElfW(Sym));
    for (std::size_t i = 0; i < got; ++i) {
      if (!Holds(symbols[i], module.bias, address)) continue;
      const std::uintptr_t symbolStart = module.bias + symbols[i].st_value;
      // Where symbols overlap, the highest start, nearest the address, wins; of equal starts the
      // first in the table is kept.
      if (found && symbolStart <= bestStart) continue;
      found = true;
      bestStart = symbolStart;
      bestName = symbols[i].st_name;
    }
    if (got < want) break;
  }
  if (!found) return false;
  start = bestStart;
  // A name offset past the string table yields an empty name, but the symbol still counts as
  // found. A size of 0 means no size was learnt, and the offset is then taken as it is.
  if (tables.stringsSize != 0 && bestName >= tables.stringsSize) {
    if (capacity > 0) name[0] = '\0';
  } else {
    ReadText(tables.strings + bestName, name, capacity);
  }
  return true;
}

}  // namespace drelk::loaded
