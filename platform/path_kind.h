#pragma once

#include <string>

namespace drelk {

// What stands at a path the program is about to read, as the messages tell
// it apart. Found without opening anything but a plain file, and that
// without waiting: a pipe is never opened.
enum class PathKind {
  kMissing,        // nothing there (a link to nothing counts as nothing)
  kNotAPlainFile,  // a folder, device or pipe, also behind a link
  kUnreadable,     // a plain file this user may not read, or a folder on the way refuses to tell
  kReadableFile,
};

PathKind KindOfPath(const std::string& path);

}  // namespace drelk
