#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Records of the picture wrappers. A GUID text is the 38-character form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal.
namespace drelk {

struct EncoderParameterEntry {
  std::string guid;
  std::int32_t numberOfValues = 0;
  std::int32_t type = 0;
  std::vector<std::uint8_t> value;
};

struct EncoderParameterList {
  std::int32_t count = 0;
  std::vector<EncoderParameterEntry> entries;
};

struct ImageEncoderInfo {
  std::string clsid;
  std::string formatId;
  std::string codecName;
  std::string dllName;
  std::string formatDescription;
  std::string filenameExtension;
  std::string mimeType;
  std::int32_t flags = 0;
  std::int32_t version = 0;
  std::int32_t sigCount = 0;
  std::int32_t sigSize = 0;
  std::vector<std::uint8_t> sigPattern;
  std::vector<std::uint8_t> sigMask;
};

struct PropertyItemRecord {
  std::int32_t id = 0;
  std::int32_t length = 0;
  std::int32_t type = 0;
  std::vector<std::uint8_t> value;
};

struct PaletteRecord {
  std::int32_t flags = 0;
  std::int32_t count = 0;
  std::vector<std::uint32_t> entries;
};

struct ImageDimension {
  float width = 0;
  float height = 0;
};

// The GUID text of the BMP file format.
inline constexpr const char* kBmpFormatText = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";

}  // namespace drelk
