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

// The value a flat query call writes, with its status recorded; a failed
// query gives the value it started with, 0.
template <typename T, typename F>
T QueryValue(F call) {
  T value{};
  RecordStatus(call(&value));
  return value;
}

// A copy of a native object by the flat clone call; null for null or when
// the clone fails.
template <typename T, typename F>
T* CloneNative(const T* object, F clone) {
  T* copy = nullptr;
  if (object != nullptr) clone(object, &copy);
  return copy;
}

// Makes the wrapper hold what a flat create call made (null when it failed),
// with the status recorded; true when it succeeded.
template <typename T, typename F>
bool HoldCreated(GdiplusObject& wrapper, F create) {
  T* made = nullptr;
  const bool ok = RecordStatus(create(&made));
  wrapper.SetNativeHandle(made);
  return ok;
}

}  // namespace drelk
