#pragma once
// The two binary forms of a text string.
//
// TextElementRecord, the current record (type 6): [type][int32 length]
// [int32 layer][x][y][height][strokeWidth][rotation][u8 fontKind][u8 mirror]
// [int32 textLength][text bytes], lengths and angles as int32 of value x 10000.
//
// OldTextBody, 62 bytes of board files 1.0 and 2.0: [int16 layer][x][y]
// [height][strokeWidth][rotation][int32 fontKind][int32 mirror][32 text bytes
// padded with zeros]; old component records hold it behind two spare bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelk {

struct TextElementRecord {
  std::int32_t layer = 0;
  double x = 0.0;  // mil, relative to the writer's origin
  double y = 0.0;
  double height = 0.0;
  double strokeWidth = 0.0;
  double rotation = 0.0;  // degrees
  int fontKind = 0;
  int mirror = 0;    // the byte as stored; 1 is mirrored
  std::string text;  // GBK bytes, up to the first zero byte

  // Reads a whole record or only its body (what follows the length). Bytes
  // missing at the end read as zeros and a shorter text.
  static TextElementRecord Read(std::string_view bytes);
  // The whole record; outLength, when given, receives its size.
  std::string ToBytes(int* outLength = nullptr) const;
};

struct OldTextBody {
  static constexpr std::size_t kSize = 62;
  // The body behind two spare bytes, as old component records hold it.
  static constexpr std::size_t kFieldSize = 64;

  std::int32_t layer = 0;  // int16 as stored
  double x = 0.0;          // absolute board mil
  double y = 0.0;
  double height = 0.0;
  double strokeWidth = 0.0;
  double rotation = 0.0;
  std::int32_t fontKind = 0;
  std::int32_t mirror = 0;  // 1 is mirrored
  std::string text;         // GBK bytes, up to the first zero byte

  // Reads a 62-byte body, or the 64-byte field skipping its first two
  // bytes; bytes missing at the end read as zeros.
  static OldTextBody Read(std::string_view bytes);
};

}  // namespace drelk
