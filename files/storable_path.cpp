#include "files/storable_path.h"

#include <algorithm>
#include <filesystem>

#include "core/storable_text.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// Each name of the path comes back from a file as it is, or is stored as its
// own bytes (no character of it lost or changed), which find it again.
bool IsStorablePath(const std::string& path) {
  if (IsStorableText(path)) return true;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    if (!IsStorableText(name) && Utf8ToGbk(name) != name) return false;
    start = end + 1;
  }
  return true;
}

bool AcceptStorablePath(const std::string& path) {
  if (IsStorablePath(path)) return true;
  ShowMessage(kUnstorablePathMessage + path, "错误", kMbOk | kMbIconStop);
  return false;
}

std::string PathOnDisk(const std::string& text) {
  if (text.empty() || Exists(text)) return text;
  std::string found;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string name = text.substr(start, end - start);
    const std::string asText = found + name;
    const std::string asBytes = found + Utf8ToGb18030(name);
    if (name.empty() || Exists(asText) || asBytes == asText || !Exists(asBytes)) {
      found = asText;
    } else {
      found = asBytes;
    }
    if (end < text.size()) found += '/';
    start = end + 1;
  }
  return Exists(found) ? found : text;
}

}  // namespace drelk
