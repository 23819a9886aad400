#pragma once
// The program folder's own files: tools.ini, System/最近打开.ini and
// System/zjdk.txt. Each is read and written only as a plain file this user
// can read; one that is a folder, device or pipe, or a file that cannot be
// read, is left alone and the defaults stand in for it.

#include <string>
#include <vector>

#include "platform/path_kind.h"

namespace drelk {

// Said at start-up, followed by the file's path, for each such file.
inline const std::string kProgramFileUnusableMessage =
    UnreadablePathWords(PathKind::kNotAPlainFile, "程序文件夹中的文件") + "，已按默认设置继续：";
inline const std::string kProgramFileUnreadableMessage =
    UnreadablePathWords(PathKind::kUnreadable, "程序文件夹中的文件") + "，已按默认设置继续，该文件不会被改写：";

struct UnusableProgramFile {
  std::string path;
  std::string message;  // one of the two above
};

// The program folder's own files that stand there as no plain file, or as
// one that cannot be read, with what to say of each.
std::vector<UnusableProgramFile> UnusableProgramFolderFiles();

}  // namespace drelk
