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

// The words every message uses for why a file cannot be read, so that each
// names the same cause the same way: "没有找到" + what, or what followed by
// one of the reasons below ("图片文件不是普通文件（是文件夹、设备或管道），
// 无法读取"). The caller adds what follows and the path. "" for a plain file
// that may be read. A failed write names a path that is no plain file with
// the same kNotAPlainFile.
inline constexpr const char* kNotAPlainFile = "不是普通文件（是文件夹、设备或管道）";
inline constexpr const char* kCannotBeRead = "，无法读取";
inline constexpr const char* kNoReadPermissionReason = "无法读取（没有读取权限）";
std::string UnreadablePathWords(PathKind kind, const std::string& what);

}  // namespace drelk
