/*
 * Declares a bitmap that builds on the general GDI+ image with more ways to create it, conversion
 * to GDI handles and direct pixel access. One object can hold many pictures in turn, since a
 * create call replaces the current one. Methods returning bool give true on success and leave the
 * GDI+ status behind.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_image.h"
#include "platform/gdi.h"
#include "platform/gdiplus_image.h"

namespace drelk {

class GraphicsCanvas;

// One GDI+ bitmap: a picture with pixel access. Pixel formats: 0x26200A
// 32-bit ARGB (the default), 0xE200B premultiplied, 0x22009 32-bit RGB,
// 0x21808 24-bit RGB, 0x21006 and 0x21005 16-bit.
class GdiplusBitmap : public GdiplusImage {
 public:
  GdiplusBitmap() = default;
  ~GdiplusBitmap() override;
  GdiplusBitmap(const GdiplusBitmap& other);
  GdiplusBitmap& operator=(const GdiplusBitmap& other);

  void Destroy() override;
  std::unique_ptr<GdiplusBitmap> Copy() const;
  void OnImageHandleSet(GdiplusHandle handle) override;
  // Override point for derived classes; an override must call this version, or the typed pointer
  // goes stale.
  virtual void OnBitmapHandleSet(GdiplusHandle handle);

  bool Dispose() override;
  bool CreateFromFile(const std::string& path, bool useIcm = false);
  // The encoded bytes of an image file, not raw pixels; those go through CreateFromScan0.
  bool CreateFromBytes(const std::vector<std::uint8_t>& bytes, bool useIcm = false);

  // scan0 null lets the bitmap keep its own pixels.
  bool CreateFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride, std::int32_t format,
                       void* scan0);
  bool Create(std::int32_t width, std::int32_t height, std::int32_t format = 0x26200A);
  bool CreateFromGraphics(std::int32_t width, std::int32_t height, const GraphicsCanvas& graphics);
  bool CreateFromGdiDib(const void* info, void* bits);
  bool CreateFromHbitmap(BitmapHandle hbitmap, std::uintptr_t hpalette = 0);
  bool CreateFromHicon(std::uintptr_t hicon);
  bool CreateFromResource(std::uintptr_t instance, std::uintptr_t name);
  // The background colour is what transparent pixels are blended with.
  BitmapHandle GetHbitmap(std::uint32_t background) const;
  std::uintptr_t GetHicon() const;
  bool CloneArea(const GpRectF& area, std::int32_t format, GdiplusBitmap& target) const;
  // A null rect locks the whole bitmap.
  bool LockBits(const GpRect* rect, std::uint32_t flags, std::int32_t format, GpBitmapData* data);
  bool UnlockBits(GpBitmapData* data);
  std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;
  bool SetPixel(std::int32_t x, std::int32_t y, std::uint32_t argb);
  bool SetResolution(float dpiX, float dpiY);

 private:
  // The same object as the base's native handle, kept typed; it is changed through the hook and
  // not released separately.
  GpImage* bitmap = nullptr;
};

}  // namespace drelk
