#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdiplus_types.h"

namespace drelk {

// The native handle a wrapper holds: the platform's GDI+-style object
// (graphics, pen, brush, font, ...), passed around as an opaque pointer.
using GdiplusHandle = void*;

// Base of the canvas and of every GDI+ wrapper: holds the native handle and
// tells the derived class whenever it changes, so the class can keep a typed
// copy of its own.
class GdiplusObject {
 public:
  GdiplusObject() = default;
  virtual ~GdiplusObject() = default;
  GdiplusObject(const GdiplusObject&) = default;
  GdiplusObject& operator=(const GdiplusObject&) = default;

  GdiplusHandle GetNativeHandle() const { return nativeHandle_; }
  void SetNativeHandle(GdiplusHandle handle);
  virtual void OnNativeHandleSet(GdiplusHandle handle) = 0;
  static void* Allocate(std::size_t size);
  static void Free(void* pointer);

 private:
  GdiplusHandle nativeHandle_ = nullptr;
};

// Starts the GDI+-style layer once for the process; never stopped. Returns 0.
int StartGdiplus();

// Status of the last flat call made by any GDI+ wrapper method on this
// thread (0 = Ok).
extern thread_local std::int32_t gGdiplusLastStatus;
// Failure texts collected by the GDI wrapper methods on this thread; nothing
// shows them.
extern thread_local std::string gGraphicsLastError;
extern std::uintptr_t gGdiplusToken;

// Appends a failure text to gGraphicsLastError (canvas and region methods).
void AppendGraphicsError(const std::string& message);
// Replaces gGraphicsLastError with a failure text (pen and brush methods).
void ReplaceGraphicsError(const std::string& message);

// The UTF-16 form of a text for GDI+-style calls; always ends in a NUL unit
// (an empty text gives just the NUL).
std::u16string TextToUtf16(const std::string& text);

}  // namespace drelk
