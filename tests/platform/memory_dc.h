#pragma once
// A memory DC with its own black bitmap for the platform tests, given back
// when it goes or when released.

#include "platform/gdi.h"

namespace drelk::test {

class MemoryDc {
 public:
  MemoryDc(int width, int height)
      : dc(CreateCompatibleDc(0)), bitmap(CreateCompatibleBitmap(dc, width, height)), previous(SelectObject(dc, bitmap)) {}
  ~MemoryDc() { Release(); }
  // Gives the DC and its bitmap back now, so that what was selected into the
  // DC can be deleted after it.
  void Release() {
    if (released_) return;
    released_ = true;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDc(dc);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  // The DC, its bitmap and the bitmap's selection were all made.
  bool Made() const { return dc != 0 && bitmap != 0 && previous != 0; }

  const DcHandle dc;
  const BitmapHandle bitmap;
  const GdiObjectHandle previous;

 private:
  bool released_ = false;
};

}  // namespace drelk::test
