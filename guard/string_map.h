#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text-keyed stores of the guard: one for the process, one per thread.
namespace drelk {

// Entries in insertion order; a missing key and a stored 0 both read as 0.
// Finding a key builds no text, so a fault handler may look stores up.
class StringMap {
 public:
  std::intptr_t Find(std::string_view key) const;
  void Set(std::string_view key, std::intptr_t value);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;
    std::intptr_t value;
  };
  std::vector<Entry> entries_;
};

// The process's one map (this program is one module, so a global holds it).
StringMap& ProcessStringMap();
std::intptr_t ProcessMapGet(std::string_view key);
void ProcessMapSet(std::string_view key, std::intptr_t value);

// The calling thread's own map, created empty on first use.
StringMap& ThreadStringMap();
// The calling thread's map when it exists, without creating it.
const StringMap* ExistingThreadStringMap();
std::intptr_t ThreadMapGet(std::string_view key);
void ThreadMapSet(std::string_view key, std::intptr_t value);
// Frees the calling thread's map (the next use makes a new one).
void ReleaseThreadStringMap();

}  // namespace drelk
