#pragma once
// What is said of a file the program is to read but cannot use, by what
// stands at its path, so that every message names the real cause.

#include <string>

#include "platform/path_kind.h"

namespace drelk {

inline const std::string kNotAPlainFileWords = std::string(kNotAPlainFile) + kCannotBeRead + "：";
inline const std::string kNoReadPermissionWords = std::string(kNoReadPermissionReason) + "：";

// `what` names the file as the messages do ("工程文件"); the path follows.
// "" for a plain file that may be read.
std::string UnusableFileText(PathKind kind, const std::string& what, const std::string& path);

// The same for whatever stands at path now.
std::string UnusableFileText(const std::string& what, const std::string& path);

}  // namespace drelk
