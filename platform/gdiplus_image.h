/*
 * Declares a flat interface in which one handle type, GpImage, stands for loaded pictures and for
 * bitmaps alike. The Gp functions report through a GpStatus and hand results back through pointer
 * parameters. An image comes from a load, create or clone call, is queried, changed or saved
 * through its handle, and ends with GpDisposeImage. Results of varying length take two calls: one
 * to learn the size or count, one to fill memory the caller provides. Formats, encoders, frame
 * dimensions and encoder parameters are all named by GpGuid values.
 */
#pragma once

// The picture functions of the GDI+-style drawing layer: loading JPEG, PNG
// and BMP pictures with their resolution, the installed encoders, saving,
// properties, palettes and bitmaps with pixel access.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdiplus_types.h"
#include "platform/memory_stream.h"

namespace drelk {

// Sixteen bytes without padding. The first three fields are integers and data4 is plain bytes, so
// on a little-endian machine the memory order differs from the text order. Equality compares every
// field, including all eight bytes of data4.
struct GpGuid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
  friend bool operator==(const GpGuid&, const GpGuid&) = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal digits.
std::string GuidToText(const GpGuid& guid);
// Reads that form (hexadecimal digits of either case); false when malformed.
bool GuidFromText(std::string_view text, GpGuid* guid);

// These name picture formats and differ only in the last byte of data1; PNG reads
// {B96B3CAF-0728-11D3-9D7B-0000F81EF32E} as text.
inline constexpr GpGuid kGpImageFormatMemoryBmp{0xB96B3CAA, 0x0728, 0x11D3, {0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpImageFormatBmp{0xB96B3CAB, 0x0728, 0x11D3, {0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpImageFormatJpeg{0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpImageFormatPng{0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpFrameDimensionPage{0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};
// These name encoders, not formats, and belong in the `encoder` argument of the save functions.
// Both kinds share the type GpGuid, so the compiler won't notice a format id passed here by
// mistake.
inline constexpr GpGuid kGpEncoderBmp{0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpEncoderJpeg{0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GpGuid kGpEncoderPng{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
// The JPEG encoder's quality parameter (one long value, 0 to 100).
inline constexpr GpGuid kGpEncoderQuality{0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Bits 8 to 15 of a format hold its bits per pixel: 0x21808 has 0x18, so 24, and 0x30803 has 0x08,
// so 8. Higher bits are flags, such as 0x10000 for indexed, 0x40000 for alpha and 0x80000 for
// premultiplied alpha.
inline constexpr std::int32_t kGpPixelFormat16bppRgb555 = 0x21005;
inline constexpr std::int32_t kGpPixelFormat16bppRgb565 = 0x21006;
inline constexpr std::int32_t kGpPixelFormat24bppRgb = 0x21808;
inline constexpr std::int32_t kGpPixelFormat32bppRgb = 0x22009;
inline constexpr std::int32_t kGpPixelFormat32bppArgb = 0x26200A;
inline constexpr std::int32_t kGpPixelFormat32bppPargb = 0xE200B;
inline constexpr std::int32_t kGpPixelFormat8bppIndexed = 0x30803;

// One installed encoder.
struct GpImageCodecInfo {
  // Identifies the encoder itself, while formatId names the picture format it belongs to.
  GpGuid clsid;
  GpGuid formatId;
  std::u16string codecName;
  std::u16string dllName;
  std::u16string formatDescription;
  std::u16string filenameExtension;
  std::u16string mimeType;
  std::uint32_t flags = 0;
  std::uint32_t version = 0;
  std::uint32_t sigCount = 0;
  std::uint32_t sigSize = 0;
  // Signature i starts at byte i * sigSize. The bytes may include zeros, so go by the string's
  // size and not by a terminator.
  std::string sigPattern;  // sigCount x sigSize bytes
  std::string sigMask;
};

// `value` is untyped and not owned: type and numberOfValues tell how to read it, and the memory
// behind it must stay valid while the parameter is in use.
struct GpEncoderParameter {
  GpGuid guid;
  std::uint32_t numberOfValues = 0;
  std::uint32_t type = 0;
  const void* value = nullptr;
};

// A parameter list: `count` entries; the block the list functions fill holds
// this header, the entries and then their values.
struct GpEncoderParameters {
  // A default-constructed list is empty although one entry is declared. Longer lists run past the
  // declared array: with 64-bit pointers the struct takes 40 bytes and each further entry 32, so
  // two entries need 72 bytes before their values.
  std::uint32_t count = 0;
  GpEncoderParameter parameter[1];
};

// A property: the header, then (in a block from GpGetPropertyItem) its value.
struct GpPropertyItem {
  std::int32_t id = 0;
  std::uint32_t length = 0;
  std::uint16_t type = 0;
  // Copying the struct copies only this pointer. A copy taken from a filled block still points at
  // the original value and dangles once that block is freed.
  void* value = nullptr;
};

// A palette block: flags, count, then count ARGB entries.
struct GpColorPalette {
  std::uint32_t flags = 0;
  std::uint32_t count = 0;
  // Declared with one entry but used with `count`: a 256-colour palette needs 8 + 256 * 4 = 1032
  // bytes. Copying the struct by value would carry over just the first colour.
  std::uint32_t entries[1] = {};
};

struct GpBitmapData {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Bytes from one row to the next, so row y starts at scan0 + y * stride. It is signed because
  // rows may run upwards in memory: with -16, row 2 begins 32 bytes before scan0.
  std::int32_t stride = 0;
  std::int32_t pixelFormat = 0;
  void* scan0 = nullptr;
  std::uintptr_t reserved = 0;
};

struct GpImageAttributes;
struct GpCachedBitmap;

GpStatus GpLoadImageFromFile(const char16_t* path, GpImage** image);
GpStatus GpLoadImageFromFileICM(const char16_t* path, GpImage** image);
GpStatus GpLoadImageFromStream(GpStream* stream, GpImage** image);
GpStatus GpLoadImageFromStreamICM(GpStream* stream, GpImage** image);
GpStatus GpCreateBitmapFromFile(const char16_t* path, GpImage** bitmap);
GpStatus GpCreateBitmapFromFileICM(const char16_t* path, GpImage** bitmap);
GpStatus GpCreateBitmapFromStream(GpStream* stream, GpImage** bitmap);
GpStatus GpCreateBitmapFromStreamICM(GpStream* stream, GpImage** bitmap);
GpStatus GpDisposeImage(GpImage* image);
GpStatus GpCloneImage(const GpImage* image, GpImage** clone);

// The records hold std::u16string and std::string members, so the array passed to
// GpGetImageEncoders must contain constructed GpImageCodecInfo objects; raw memory of `size` bytes
// is not enough.
GpStatus GpGetImageEncodersSize(std::uint32_t* count, std::uint32_t* size);
// Fills `count` records.
GpStatus GpGetImageEncoders(std::uint32_t count, std::uint32_t size, GpImageCodecInfo* encoders);
GpStatus GpSaveImageToFile(GpImage* image, const char16_t* path, const GpGuid* encoder,
                           const GpEncoderParameters* parameters);
GpStatus GpSaveImageToStream(GpImage* image, GpStream* stream, const GpGuid* encoder,
                             const GpEncoderParameters* parameters);
// Neither this call nor GpSaveAddImage names a destination or an encoder; in GDI+ both come from
// an earlier save of the same `image`.
GpStatus GpSaveAdd(GpImage* image, const GpEncoderParameters* parameters);
GpStatus GpSaveAddImage(GpImage* image, GpImage* frame, const GpEncoderParameters* parameters);
GpStatus GpGetEncoderParameterListSize(GpImage* image, const GpGuid* encoder, std::uint32_t* size);
GpStatus GpGetEncoderParameterList(GpImage* image, const GpGuid* encoder, std::uint32_t size,
                                   GpEncoderParameters* buffer);

GpStatus GpGetImageRawFormat(const GpImage* image, GpGuid* format);
GpStatus GpGetImageBounds(const GpImage* image, GpRectF* bounds, std::int32_t* unit);
GpStatus GpGetImageDimension(const GpImage* image, float* width, float* height);
GpStatus GpGetImageType(const GpImage* image, std::int32_t* type);
GpStatus GpGetImageWidth(const GpImage* image, std::uint32_t* width);
GpStatus GpGetImageHeight(const GpImage* image, std::uint32_t* height);
// Float keeps about seven digits. Files may store pixels per metre, where 2835 means 72.009 dpi,
// so use GpGetImageResolution when the exact figure matters.
GpStatus GpGetImageHorizontalResolution(const GpImage* image, float* dpi);
GpStatus GpGetImageVerticalResolution(const GpImage* image, float* dpi);
// The resolution as kept, without rounding to float.
GpStatus GpGetImageResolution(const GpImage* image, double* dpi_x, double* dpi_y);
GpStatus GpGetImageFlags(const GpImage* image, std::uint32_t* flags);
GpStatus GpGetImagePixelFormat(const GpImage* image, std::int32_t* format);
GpStatus GpGetImageThumbnail(const GpImage* image, std::uint32_t width, std::uint32_t height, GpImage** thumbnail);
// `dimension` says which kind of frame is counted, for example kGpFrameDimensionPage. Frame
// indexes start at 0, so the count is one more than the highest index for
// GpImageSelectActiveFrame.
GpStatus GpImageGetFrameCount(const GpImage* image, const GpGuid* dimension, std::uint32_t* count);
GpStatus GpImageGetFrameDimensionsCount(const GpImage* image, std::uint32_t* count);
GpStatus GpImageGetFrameDimensionsList(const GpImage* image, GpGuid* dimensions, std::uint32_t count);
GpStatus GpImageSelectActiveFrame(GpImage* image, const GpGuid* dimension, std::uint32_t index);
// Ask for the size first and allocate that many bytes, not that many GpPropertyItem objects, since
// the value shares the block with its header.
GpStatus GpGetPropertyItemSize(const GpImage* image, std::int32_t id, std::uint32_t* size);
GpStatus GpGetPropertyItem(const GpImage* image, std::int32_t id, std::uint32_t size, GpPropertyItem* buffer);
GpStatus GpSetPropertyItem(GpImage* image, const GpPropertyItem* item);
GpStatus GpRemovePropertyItem(GpImage* image, std::int32_t id);
GpStatus GpGetPropertyCount(const GpImage* image, std::uint32_t* count);
GpStatus GpGetPropertyIdList(const GpImage* image, std::uint32_t count, std::int32_t* ids);
GpStatus GpImageRotateFlip(GpImage* image, std::int32_t type);
GpStatus GpGetImagePaletteSize(const GpImage* image, std::int32_t* size);
GpStatus GpGetImagePalette(const GpImage* image, GpColorPalette* palette, std::int32_t size);
// No size is passed, so palette->count alone tells how many entries follow; it must not exceed
// what the block really holds.
GpStatus GpSetImagePalette(GpImage* image, const GpColorPalette* palette);

// scan0 null: the bitmap keeps its own pixels; otherwise it draws on the
// caller's memory, which must outlive it.
GpStatus GpCreateBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                 std::int32_t format, void* scan0, GpImage** bitmap);
GpStatus GpCreateBitmapFromGraphics(std::int32_t width, std::int32_t height, GpGraphics* graphics,
                                    GpImage** bitmap);
GpStatus GpCreateBitmapFromGdiDib(const void* info, void* bits, GpImage** bitmap);
// Handles travel as plain integers, which keeps the system headers out of this one, but the
// compiler cannot tell a bitmap handle from a palette handle if the two are swapped.
GpStatus GpCreateBitmapFromHbitmap(std::uintptr_t hbitmap, std::uintptr_t hpalette, GpImage** bitmap);
GpStatus GpCreateBitmapFromHicon(std::uintptr_t hicon, GpImage** bitmap);
GpStatus GpCreateBitmapFromResource(std::uintptr_t instance, std::uintptr_t name, GpImage** bitmap);
GpStatus GpCreateHbitmapFromBitmap(GpImage* bitmap, std::uintptr_t* hbitmap, std::uint32_t background);
GpStatus GpCreateHiconFromBitmap(GpImage* bitmap, std::uintptr_t* hicon);
GpStatus GpCloneBitmapArea(float x, float y, float width, float height, std::int32_t format, GpImage* bitmap,
                           GpImage** clone);
// Pair each successful lock with GpBitmapUnlockBits on the same bitmap and the same `data`, and
// don't use scan0 afterwards. `format` is the layout the caller wants to see, which may differ
// from the bitmap's own.
GpStatus GpBitmapLockBits(GpImage* bitmap, const GpRect* rect, std::uint32_t flags, std::int32_t format,
                          GpBitmapData* data);
GpStatus GpBitmapUnlockBits(GpImage* bitmap, GpBitmapData* data);
// Colours are packed as 0xAARRGGBB, so opaque red is 0xFFFF0000.
GpStatus GpBitmapGetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y, std::uint32_t* argb);
GpStatus GpBitmapSetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y, std::uint32_t argb);
GpStatus GpBitmapSetResolution(GpImage* bitmap, float dpi_x, float dpi_y);

}  // namespace drelk
