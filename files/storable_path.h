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
// As AcceptStorablePath, without a word: whether every name of the path,
// stored in a GBK or a GB18030 file and read back, names the same file.
bool IsStorablePath(const std::string& path);

inline constexpr const char* kUnstorablePathMessage =
    "路径中有无法保存的字符（只能使用简体中文、英文、数字和常用符号），请换一个路径：";

// A path read from a file, as it names a file here: its text where that is
// there; else, name by name from the top, a name the text does not find is
// looked for by the bytes it was stored as. The text when neither finds it.
std::string PathOnDisk(const std::string& text);
// The name in folder that a name read from a file stands for: itself when it
// is there, else the bytes it was stored as when those are; else itself.
std::string NameInFolder(const std::string& folder, const std::string& name);

// A name that is UTF-8 may still be the GBK bytes another system called it
// by ("路" is stored as the very bytes of "·"): where a file names it so, and
// it is found by those bytes, it is remembered and written as the file named
// it. Both are found again by their bytes; only the file's bytes differ.
//
// Remembers each name of path whose bytes, read as GBK, are a name of
// storedText (the project file's own record of where it lies).
void NoteNamesCalledInGbk(const std::string& storedText, const std::string& path);
// path with each name remembered above put as the file named it: the text a
// file holds for it.
std::string PathAsStored(const std::string& path);

}  // namespace drelk
