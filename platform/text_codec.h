#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 inside the program and GBK (code page 936) in every file.
// The conversion is lossless for file bytes: a byte that does not start a
// valid GBK character decodes to the private-use character U+F700 + byte and
// encodes back to that same byte, so reading and writing a file never alters
// texts the program cannot read. A byte of no UTF-8 character (a name the
// system gives in another encoding) is written as it is, too.
namespace drelk {

std::string GbkToUtf8(std::string_view gbk);
// Characters that GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// GB18030 (the project file) covers all of Unicode; bytes that do not decode
// are kept the same way as for GBK.
std::string Gb18030ToUtf8(std::string_view gb18030);
std::string Utf8ToGb18030(std::string_view utf8);

// The longest prefix of a GBK text that fits in max_bytes without splitting a
// two-byte character.
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t max_bytes);

// Byte count of the GBK form of a UTF-8 text.
inline std::size_t GbkLength(std::string_view utf8) { return Utf8ToGbk(utf8).size(); }

}  // namespace drelk
