#include "files/unusable_file.h"

namespace drelk {

std::string UnusableFileText(PathKind kind, const std::string& what, const std::string& path) {
  switch (kind) {
    case PathKind::kMissing:
      return "没有找到" + what + "：" + path;
    case PathKind::kNotAPlainFile:
      return what + kNotAPlainFileWords + path;
    case PathKind::kUnreadable:
      return what + kNoReadPermissionWords + path;
    case PathKind::kReadableFile:
      break;
  }
  return {};
}

std::string UnusableFileText(const std::string& what, const std::string& path) {
  return UnusableFileText(KindOfPath(path), what, path);
}

}  // namespace drelk
