#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/footprint_library_format.h"
#include "core/footprint_stored_names.h"
#include "elements/composite/component.h"
#include "platform/replace_file.h"

namespace drelk {

std::string BoardDocument::FootprintLibraryImage(std::vector<FootprintNameChange>* renamed) const {
  // One footprint per distinct pattern name, from the first component that
  // carries it. A deleted component has no footprint on the board, and must
  // not leave an empty one in place of a live component's.
  std::vector<std::string> names;
  std::vector<const Component*> firsts;
  for (const auto& component : components) {
    // The directory has 3000 entries; further names have no place in it.
    if (names.size() >= static_cast<std::size_t>(kFootprintDirectoryEntries)) break;
    if (!component->IsLive()) continue;
    const std::string name = component->GetPatternName();
    bool seen = false;
    for (const std::string& earlier : names) seen = seen || earlier == name;
    if (seen) continue;
    names.push_back(name);
    firsts.push_back(component.get());
  }
  const std::vector<std::string> stored = StoredFootprintNames(names);
  if (renamed) *renamed = ChangedFootprintNames(names, stored);

  FootprintLibraryFile image = FootprintLibraryFile::Empty();
  std::int32_t position = kFirstFootprintPosition;
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    std::string body;
    if (firsts[i]->BodyToBytes(body) == 0) body.clear();
    image.WriteEntry(position, {stored[i], static_cast<std::int32_t>(body.size()), static_cast<std::int32_t>(image.Size())});
    image.AppendBody(body);
    position += static_cast<std::int32_t>(kFootprintEntrySize);
  }
  return image.Bytes();
}

bool BoardDocument::ExportFootprintLibrary(const std::string& path, std::vector<FootprintNameChange>* renamed) const {
  return ReplaceFileContent(path, FootprintLibraryImage(renamed));
}

}  // namespace drelk
