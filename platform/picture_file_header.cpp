/*
 * Recognises a picture by its first two bytes, not by its name, and hands the open file to that
 * format's header reader; other signatures are refused.
 */
#include "platform/picture_file_header.h"

#include <cstdio>
#include <memory>

#include "platform/internal/picture_codecs.h"

namespace drelk {

bool ReadPictureFileInfo(const std::string& path, PictureFileInfo* info) {
  // Opened by its bytes: a name that is no UTF-8 would not survive a QString.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  unsigned char signature[2] = {};
  // Rewound so that the chosen reader sees the signature too; a file under two bytes is refused.
  if (std::fread(signature, 1, 2, file.get()) != 2 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  // A reader may fill fields and still fail, so it gets a local and *info stays as it was.
  PictureFileInfo read;
  bool ok = false;
  if (signature[0] == 0xFF && signature[1] == 0xD8) {
    ok = ReadJpegHeader(file.get(), &read);
  } else if (signature[0] == 0x89 && signature[1] == 'P') {
    ok = ReadPngHeader(file.get(), &read);
  } else if (signature[0] == 'B' && signature[1] == 'M') {
    ok = ReadBmpFileHeader(file.get(), &read);
  }
  if (ok) *info = read;
  return ok;
}

}  // namespace drelk
