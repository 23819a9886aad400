#pragma once
// What is said of a file the program is to read but cannot use, by what
// stands at its path, so that every message names the real cause.

#include <string>

#include "platform/path_kind.h"

namespace drelk {

inline constexpr const char* kNotAPlainFileWords = "不是普通文件（是文件夹、设备或管道），无法读取：";
inline constexpr const char* kNoReadPermissionWords = "无法读取（没有读取权限）：";

// `what` names the file as the messages do ("工程文件"); the path follows.
// "" for a plain file that may be read.
std::string UnusableFileText(PathKind kind, const std::string& what, const std::string& path);

// The same for whatever stands at path now.
std::string UnusableFileText(const std::string& what, const std::string& path);

}  // namespace drelk
