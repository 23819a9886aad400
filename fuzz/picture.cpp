// Scans (BMP, JPEG, PNG) loaded through the picture loader as an underlay is,
// then their size and resolution read.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "graphics/gdiplus_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string path = fuzz::WriteWorkFile("scan", fuzz::AsText(data, size));
  GdiplusImage picture;
  if (!picture.LoadFromFile(path)) return 0;
  (void)picture.GetWidth();
  (void)picture.GetHeight();
  (void)picture.GetHorizontalResolution();
  (void)picture.GetVerticalResolution();
  picture.Dispose();
  return 0;
}
