/*
 * Creates GDI+ bitmaps from files, bytes, raw pixels, GDI objects and resources, and gives access
 * to their pixels. The create paths dispose of the current picture, then let HoldCreated record
 * the status and store the new object, or null after a failure. The handle-set hooks keep the
 * typed pointer used by the pixel calls in step with the stored handle. Most failures show up as
 * false or 0, with the reason left in the shared last status.
 */
#include "graphics/gdiplus_bitmap.h"

#include "graphics/gdiplus_call.h"
#include "graphics/graphics_canvas.h"

namespace drelk {

GdiplusBitmap::~GdiplusBitmap() { GdiplusBitmap::Destroy(); }

GdiplusBitmap::GdiplusBitmap(const GdiplusBitmap& other) : GdiplusImage(other) {}

GdiplusBitmap& GdiplusBitmap::operator=(const GdiplusBitmap& other) {
  GdiplusImage::operator=(other);
  return *this;
}

void GdiplusBitmap::Destroy() {
  // The second dispose finds nothing and does nothing.
  Dispose();
  Dispose();
  stream.Destroy();
}

std::unique_ptr<GdiplusBitmap> GdiplusBitmap::Copy() const { return std::make_unique<GdiplusBitmap>(*this); }

// Passes the handle on to a hook of its own, so a derived class can react to a new bitmap while
// the typed pointer is still set here.
void GdiplusBitmap::OnImageHandleSet(GdiplusHandle handle) { OnBitmapHandleSet(handle); }

void GdiplusBitmap::OnBitmapHandleSet(GdiplusHandle handle) { bitmap = static_cast<GpImage*>(handle); }

// The order matters: GDI+ may read from the source stream as long as the image lives, so the
// stream is closed only after the image is gone. False also means that there was nothing to
// dispose of.
bool GdiplusBitmap::Dispose() {
  if (bitmap == nullptr) return false;
  bool ok = RecordStatus(GpDisposeImage(bitmap));
  SetNativeHandle(nullptr);
  stream.Close();
  return ok;
}

bool GdiplusBitmap::CreateFromFile(const std::string& path, bool useIcm) {
  Dispose();
  // The flat call takes a UTF-16 string, and this local keeps the characters alive until
  // HoldCreated has run the lambda.
  std::u16string units = TextToUtf16(path);
  return HoldCreated<GpImage>(*this, [&](GpImage** made) {
    return useIcm ? GpCreateBitmapFromFileICM(units.c_str(), made) : GpCreateBitmapFromFile(units.c_str(), made);
  });
}

bool GdiplusBitmap::CreateFromBytes(const std::vector<std::uint8_t>& bytes, bool useIcm) {
  Dispose();
  // Opened after Dispose, which would otherwise close the new stream along with the old picture.
  GpStream* source = stream.Open(bytes, true);
  return HoldCreated<GpImage>(*this, [&](GpImage** made) {
    return useIcm ? GpCreateBitmapFromStreamICM(source, made) : GpCreateBitmapFromStream(source, made);
  });
}

// When scan0 is given, GDI+ works directly on the caller's memory, which must outlive the bitmap.
// Stride is the distance in bytes between rows: 100 pixels of 32 bits take 400.
bool GdiplusBitmap::CreateFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                    std::int32_t format, void* scan0) {
  Dispose();
  return HoldCreated<GpImage>(
      *this, [&](GpImage** made) { return GpCreateBitmapFromScan0(width, height, stride, format, scan0, made); });
}

bool GdiplusBitmap::Create(std::int32_t width, std::int32_t height, std::int32_t format) {
  return CreateFromScan0(width, height, 0, format, nullptr);
}

bool GdiplusBitmap::CreateFromGraphics(std::int32_t width, std::int32_t height, const GraphicsCanvas& graphics) {
  Dispose();
  return HoldCreated<GpImage>(*this, [&](GpImage** made) {
    return GpCreateBitmapFromGraphics(width, height, NativeOf<GpGraphics>(graphics), made);
  });
}

bool GdiplusBitmap::CreateFromGdiDib(const void* info, void* bits) {
  Dispose();
  return HoldCreated<GpImage>(*this, [&](GpImage** made) { return GpCreateBitmapFromGdiDib(info, bits, made); });
}

bool GdiplusBitmap::CreateFromHbitmap(BitmapHandle hbitmap, std::uintptr_t hpalette) {
  Dispose();
  return HoldCreated<GpImage>(*this,
                              [&](GpImage** made) { return GpCreateBitmapFromHbitmap(hbitmap, hpalette, made); });
}

bool GdiplusBitmap::CreateFromHicon(std::uintptr_t hicon) {
  Dispose();
  return HoldCreated<GpImage>(*this, [&](GpImage** made) { return GpCreateBitmapFromHicon(hicon, made); });
}

bool GdiplusBitmap::CreateFromResource(std::uintptr_t instance, std::uintptr_t name) {
  Dispose();
  return HoldCreated<GpImage>(*this, [&](GpImage** made) { return GpCreateBitmapFromResource(instance, name, made); });
}

// Makes a separate GDI bitmap that the caller must release with DeleteObject. The result stays 0
// if the call writes no handle.
BitmapHandle GdiplusBitmap::GetHbitmap(std::uint32_t background) const {
  std::uintptr_t handle = 0;
  RecordStatus(GpCreateHbitmapFromBitmap(bitmap, &handle, background));
  return handle;
}

// The icon is a new one, and the caller destroys it.
std::uintptr_t GdiplusBitmap::GetHicon() const {
  return QueryValue<std::uintptr_t>([&](std::uintptr_t* handle) { return GpCreateHiconFromBitmap(bitmap, handle); });
}

// The target is emptied before the call, and since copy starts as null, it stays empty if nothing
// was made.
bool GdiplusBitmap::CloneArea(const GpRectF& area, std::int32_t format, GdiplusBitmap& target) const {
  target.Dispose();
  GpImage* copy = nullptr;
  bool ok = RecordStatus(GpCloneBitmapArea(area.x, area.y, area.width, area.height, format, bitmap, &copy));
  target.SetNativeHandle(copy);
  return ok;
}

// Each successful lock must be ended by UnlockBits with the same data record; pixels written
// through the lock are only sure to reach the bitmap then.
bool GdiplusBitmap::LockBits(const GpRect* rect, std::uint32_t flags, std::int32_t format, GpBitmapData* data) {
  return RecordStatus(GpBitmapLockBits(bitmap, rect, flags, format, data));
}

bool GdiplusBitmap::UnlockBits(GpBitmapData* data) { return RecordStatus(GpBitmapUnlockBits(bitmap, data)); }

// A failed read gives 0, which is also fully transparent black, so only the last status tells the
// two apart.
std::uint32_t GdiplusBitmap::GetPixel(std::int32_t x, std::int32_t y) const {
  return QueryValue<std::uint32_t>([&](std::uint32_t* argb) { return GpBitmapGetPixel(bitmap, x, y, argb); });
}

bool GdiplusBitmap::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
  return RecordStatus(GpBitmapSetPixel(bitmap, x, y, argb));
}

bool GdiplusBitmap::SetResolution(float dpiX, float dpiY) {
  return RecordStatus(GpBitmapSetResolution(bitmap, dpiX, dpiY));
}

}  // namespace drelk
