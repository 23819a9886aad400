/*
 * Joins the reason a path cannot be read, a full-width colon and the path, looking up the kind
 * when none is given.
 */
#include "files/unusable_file.h"

namespace drelk {

std::string UnusableFileText(PathKind kind, const std::string& what, const std::string& path) {
  if (kind == PathKind::kReadableFile) return {};
  return UnreadablePathWords(kind, what) + "：" + path;
}

std::string UnusableFileText(const std::string& what, const std::string& path) {
  return UnusableFileText(KindOfPath(path), what, path);
}

}  // namespace drelk
