#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 inside the program and GBK (code page 936) in every file.
// The conversion is lossless for file bytes: a byte that does not start a
// valid GBK character decodes to the private-use character U+F700 + byte and
// encodes back to that same byte, so reading and writing a file never alters
// texts the program cannot read. A name between two "/" that is no UTF-8 as a
// whole (one the system gives in another encoding, GBK mostly) is written as
// its very bytes, also those of it that happen to make a UTF-8 character.
namespace drelk {

std::string GbkToUtf8(std::string_view gbk);
// Characters that GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// GB18030 (the project file) covers all of Unicode; bytes that do not decode
// are kept the same way as for GBK.
std::string Gb18030ToUtf8(std::string_view gb18030);
std::string Utf8ToGb18030(std::string_view utf8);

// Whether a file or folder name is no UTF-8 as a whole: bytes the system
// gave in another encoding.
bool IsForeignFileName(std::string_view name);
// A text to show with each foreign name in it read as GBK (a byte that is no
// GBK as its Latin-1 letter), the rest as it is.
std::string NameForDisplay(std::string_view text);

// The longest prefix of a GBK text that fits in max_bytes without splitting a
// two-byte character.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t max_bytes);

// Byte count of the GBK form of a UTF-8 text.
inline std::size_t GbkLength(std::string_view utf8) { return Utf8ToGbk(utf8).size(); }

}  // namespace drelk
