#include "core/footprint_stored_names.h"

#include <cstddef>
#include <string>
#include <unordered_set>

#include "core/footprint_library_format.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

// What an empty name is stored as, as a footprint made without a name is.
constexpr const char* kUnnamedFootprint = "COMPONENT_1";
// Lines of the message beyond which the rest is only counted.
constexpr std::size_t kListedChanges = 40;

// The base cut short enough to take the suffix within the name field.
std::string StoredNameWithSuffix(const std::string& base, const std::string& suffix) {
  const std::size_t room = FootprintDirectoryEntry::kNameSize - suffix.size();
  return base.substr(0, GbkPrefixLength(base, room)) + suffix;
}

}  // namespace

std::vector<std::string> StoredFootprintNames(const std::vector<std::string>& names) {
  std::vector<std::string> stored(names.size());
  std::unordered_set<std::string> taken;
  // A name already in the library's form keeps it: it is what the board's
  // components and the person call the footprint.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string base = FootprintDirectoryEntry::StoredName(names[i]);
    // Held whole: a character GBK cannot hold comes back another one.
    if (base.empty() || base != Utf8ToGbk(names[i]) || GbkToUtf8(base) != names[i] || taken.contains(base)) continue;
    stored[i] = base;
    taken.insert(base);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!stored[i].empty()) continue;
    std::string base = FootprintDirectoryEntry::StoredName(names[i]);
    if (base.empty()) base = kUnnamedFootprint;
    std::string candidate = base;
    // 3000 entries at most: a free number is always found below 10^4.
    for (int n = 1; taken.contains(candidate); ++n) candidate = StoredNameWithSuffix(base, "~" + std::to_string(n));
    stored[i] = candidate;
    taken.insert(candidate);
  }
  return stored;
}

std::vector<FootprintNameChange> ChangedFootprintNames(const std::vector<std::string>& names,
                                                       const std::vector<std::string>& stored) {
  std::vector<FootprintNameChange> changes;
  for (std::size_t i = 0; i < names.size() && i < stored.size(); ++i) {
    // As the library gives it back: also a name whose characters GBK cannot
    // hold, stored under the same bytes, is one the person would not find.
    const std::string back = GbkToUtf8(stored[i]);
    if (back != names[i]) changes.push_back({names[i], back});
  }
  return changes;
}

std::string FootprintNameChangesMessage(const std::vector<FootprintNameChange>& changes) {
  if (changes.empty()) return {};
  std::string text =
      "封装库中的封装名称为大写、最多12个字节且各不相同，以下 " + std::to_string(changes.size()) +
      " 个封装以新的名称存入封装库（原名称 → 封装库中的名称）：";
  for (std::size_t i = 0; i < changes.size() && i < kListedChanges; ++i) {
    const std::string& name = changes[i].name;
    text += "\n" + (name.empty() ? std::string("（无名称）") : name) + " → " + changes[i].stored;
  }
  if (changes.size() > kListedChanges)
    text += "\n……另有 " + std::to_string(changes.size() - kListedChanges) + " 个没有列出";
  return text;
}

}  // namespace drelk
