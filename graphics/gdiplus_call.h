#pragma once

#include "graphics/gdiplus_object.h"
#include "platform/gdiplus_types.h"

namespace drelk {

// Records the status of a flat call in gGdiplusLastStatus; true when it is Ok.
inline bool RecordStatus(GpStatus status) {
  gGdiplusLastStatus = status;
  return status == kGpOk;
}

// The native object of a wrapper argument, as the type the flat call takes.
template <typename T>
T* NativeOf(const GdiplusObject& object) {
  return static_cast<T*>(object.GetNativeHandle());
}

}  // namespace drelk
