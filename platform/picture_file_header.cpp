#include "platform/picture_file_header.h"

#include <QFile>
#include <cstdio>
#include <memory>

#include "platform/internal/picture_codecs.h"

namespace drelk {

bool ReadPictureFileInfo(const std::string& path, PictureFileInfo* info) {
  const QByteArray name = QFile::encodeName(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.constData(), "rb"), std::fclose);
  if (!file) return false;
  unsigned char signature[2] = {};
  if (std::fread(signature, 1, 2, file.get()) != 2 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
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
