/*
 * Linear-search text maps, one shared by the process and one per thread, the latter behind a
 * thread-local pointer that stays null until the thread first asks for its map.
 */
#include "guard/string_map.h"

namespace drelk {

namespace {

thread_local StringMap* tThreadMap = nullptr;

}  // namespace

std::intptr_t StringMap::Find(std::string_view key) const {
  for (const Entry& entry : entries_)
    if (entry.key == key) return entry.value;
  return 0;
}

void StringMap::Set(std::string_view key, std::intptr_t value) {
  for (Entry& entry : entries_) {
    if (entry.key == key) {
      entry.value = value;
      return;
    }
  }
  // Reached only for a new key, so keys stay unique and the first match in Find is the sole one.
  entries_.push_back({std::string(key), value});
}

StringMap& ProcessStringMap() {
  // Never destroyed: threads may still read it while the process ends.
  static StringMap* map = new StringMap();
  return *map;
}

std::intptr_t ProcessMapGet(std::string_view key) { return ProcessStringMap().Find(key); }
void ProcessMapSet(std::string_view key, std::intptr_t value) { ProcessStringMap().Set(key, value); }

StringMap& ThreadStringMap() {
  if (!tThreadMap) tThreadMap = new StringMap();
  return *tThreadMap;
}

const StringMap* ExistingThreadStringMap() { return tThreadMap; }

std::intptr_t ThreadMapGet(std::string_view key) { return ThreadStringMap().Find(key); }
void ThreadMapSet(std::string_view key, std::intptr_t value) { ThreadStringMap().Set(key, value); }

void ReleaseThreadStringMap() {
  // Frees the map alone: a value that is really a pointer must be deleted by its owner beforehand.
  delete tThreadMap;
  tThreadMap = nullptr;
}

}  // namespace drelk
