/*
 * Tells what stands at a path by a stat and then a trial open, and words the cause for a message
 * when it cannot be read.
 */
#include "platform/path_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace drelk {

PathKind KindOfPath(const std::string& path) {
  struct stat info {};
  if (path.empty()) return PathKind::kMissing;
  // stat follows links, so a dangling one ends as missing, as does a failure other than EACCES.
  if (::stat(path.c_str(), &info) != 0) return errno == EACCES ? PathKind::kUnreadable : PathKind::kMissing;
  if (!S_ISREG(info.st_mode)) return PathKind::kNotAPlainFile;
  // Without O_NONBLOCK, a pipe put here since the stat would hold the open until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Gone between the two calls: nothing there any more.
    return errno == ENOENT ? PathKind::kMissing : PathKind::kUnreadable;
  }
  ::close(fd);
  return PathKind::kReadableFile;
}

std::string UnreadablePathWords(PathKind kind, const std::string& what) {
  switch (kind) {
    case PathKind::kMissing:
      return "没有找到" + what;
    case PathKind::kNotAPlainFile:
      return what + kNotAPlainFile + kCannotBeRead;
    case PathKind::kUnreadable:
      return what + kNoReadPermissionReason;
    case PathKind::kReadableFile:
      break;
  }
  return {};
}

}  // namespace drelk
