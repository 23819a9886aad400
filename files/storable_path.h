#pragma once

#include <string>

namespace drelk {

// A path the user chose that will be stored in a file (a project, a picture,
// the recent lists): files hold texts as GBK, so a name GBK cannot hold, or
// one that is no valid text, would come back naming a file that is not
// there. A name the system gives in bytes of no UTF-8 (a folder unpacked as
// a system whose names are GBK made it) is stored as those bytes and found
// again by them (PathOnDisk). false after telling the user, naming the path.
bool AcceptStorablePath(const std::string& path);
// As AcceptStorablePath, without a word.
bool IsStorablePath(const std::string& path);

inline constexpr const char* kUnstorablePathMessage =
    "路径中有无法保存的字符（只能使用简体中文、英文、数字和常用符号），请换一个路径：";

// A path read from a file, as it names a file here: its text where that is
// there; else, name by name from the top, a name the text does not find is
// looked for by the bytes it was stored as. The text when neither finds it.
std::string PathOnDisk(const std::string& text);

}  // namespace drelk
