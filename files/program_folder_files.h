#pragma once
// The program folder's own files: tools.ini, System/最近打开.ini and
// System/zjdk.txt. Each is read and written only as a plain file; one that
// is a folder, device or pipe is left alone and the defaults stand in for it.

#include <string>
#include <vector>

namespace drelk {

// Said at start-up, followed by the file's path, for each such file.
inline constexpr const char* kProgramFileUnusableMessage =
    "程序文件夹中的文件不是普通文件，无法使用，已按默认设置继续：";

// The program folder's own files that stand there as no plain file.
std::vector<std::string> UnusableProgramFolderFiles();

}  // namespace drelk
