/*
 * Keeps a process-wide started flag, wraps malloc and free, and converts between UTF-8 and UTF-16
 * through QString.
 */
#include "platform/gdiplus_startup.h"

#include <QString>
#include <cstdlib>

namespace drelk {

namespace {
bool gStarted = false;
}

int GdiplusStartup(std::uintptr_t* token) {
  gStarted = true;
  if (token != nullptr) *token = 1;
  return 0;
}

bool GdiplusStarted() { return gStarted; }

// Asks for one byte when the size is zero, since malloc(0) may return null and would look like a
// failure.
void* GdiplusAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void GdiplusFree(void* pointer) { std::free(pointer); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  const QString text = QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
  return text.toUtf8().toStdString();
}

}  // namespace drelk
