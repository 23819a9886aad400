#pragma once

#include <string>

#include "files/project_file.h"

namespace drelk {

inline constexpr const char* kProjectFormatWrongMessage = "工程文件格式不正确，无法打开：";

// Reads the project file at path to open it. What keeps it from opening is
// said, by its real cause (nothing there, no plain file, no permission to
// read, no project in it), and gives false.
bool ReadProjectForOpening(const std::string& path, ProjectFile& loaded);

}  // namespace drelk
