#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/footprint_library_format.h"
#include "elements/composite/component.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {

std::string BoardDocument::FootprintLibraryImage() const {
  FootprintLibraryFile image = FootprintLibraryFile::Empty();
  std::int32_t position = kFirstFootprintPosition;
  std::vector<std::string> written;
  for (const auto& component : components) {
    // The directory has 3000 entries; further names have no place in it.
    if (position > kLastFootprintPosition) break;
    const std::string name = component->GetPatternName();
    bool seen = false;
    for (const std::string& earlier : written) seen = seen || earlier == name;
    if (seen) continue;

    std::string body;
    const int length = component->BodyToBytes(body);
    if (length == 0) body.clear();
    image.WriteEntry(position, {FootprintDirectoryEntry::StoredName(name), static_cast<std::int32_t>(body.size()),
                                static_cast<std::int32_t>(image.Size())});
    image.AppendBody(body);
    position += static_cast<std::int32_t>(kFootprintEntrySize);
    written.push_back(name);
  }
  return image.Bytes();
}

bool BoardDocument::ExportFootprintLibrary(const std::string& path) const {
  return ReplaceFileContent(path, FootprintLibraryImage());
}

}  // namespace drelk
