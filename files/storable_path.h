#pragma once

#include <string>

namespace drelk {

// A path the user chose that will be stored in a file (a project, a picture,
// the recent lists): files hold texts as GBK, so a name GBK cannot hold, or
// one that is no valid text, would come back naming a file that is not
// there. false after telling the user, naming the path.
bool AcceptStorablePath(const std::string& path);

inline constexpr const char* kUnstorablePathMessage =
    "路径中有无法保存的字符（只能使用简体中文、英文、数字和常用符号），请换一个路径：";

}  // namespace drelk
