/*
 * Holds what the GDI+ wrappers share: handle storage with its change hook, memory calls, startup,
 * per-thread status and error text, and text conversion.
 */
#include "graphics/gdiplus_object.h"

#include <cstdlib>

#include "platform/gdiplus_startup.h"
#include "platform/text_codec.h"

namespace drelk {

thread_local std::int32_t gGdiplusLastStatus = 0;
thread_local std::string gGraphicsLastError;
std::uintptr_t gGdiplusToken = 0;

void GdiplusObject::SetNativeHandle(GdiplusHandle handle) {
  // Stored before the hook runs, so an override that calls GetNativeHandle sees the new handle.
  nativeHandle_ = handle;
  OnNativeHandleSet(handle);
}

void* GdiplusObject::Allocate(std::size_t size) { return GdiplusAlloc(size); }

void GdiplusObject::Free(void* pointer) { GdiplusFree(pointer); }

int StartGdiplus() {
  GdiplusStartup(&gGdiplusToken);
  return 0;
}

void AppendGraphicsError(const std::string& message) { gGraphicsLastError += message; }

void ReplaceGraphicsError(const std::string& message) { gGraphicsLastError = message; }

std::u16string TextToUtf16(const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  units.push_back(u'\0');
  return units;
}

}  // namespace drelk
