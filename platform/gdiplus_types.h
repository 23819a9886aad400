#pragma once

#include <cstdint>

// The value records and status codes of the GDI+-style drawing layer, and
// the opaque native objects that the platform hands out. The graphics
// wrappers hold these pointers; only platform code knows what is behind them.
namespace drelk {

enum GpStatus : int {
  kGpOk = 0,
  kGpGenericError = 1,
  kGpInvalidParameter = 2,
  kGpOutOfMemory = 3,
  kGpObjectBusy = 4,
  kGpInsufficientBuffer = 5,
  kGpNotImplemented = 6,
  kGpWin32Error = 7,
  kGpWrongState = 8,
  kGpAborted = 9,
  kGpFileNotFound = 10,
  kGpValueOverflow = 11,
  kGpAccessDenied = 12,
  kGpUnknownImageFormat = 13,
  kGpFontFamilyNotFound = 14,
  kGpFontStyleNotFound = 15,
  kGpNotTrueTypeFont = 16,
  kGpUnsupportedVersion = 17,
  kGpNotInitialized = 18,
  kGpPropertyNotFound = 19,
  kGpPropertyNotSupported = 20,
};

struct GpRectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct GpRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct GpPointF {
  float x = 0;
  float y = 0;
};

struct GpPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Native objects; each is defined by the platform file that implements it.
struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpFont;
struct GpStringFormat;
struct GpImage;
struct GpRegion;
struct GpFontFamily;
struct GpFontCollection;
struct GpMatrix;
struct GpPath;

}  // namespace drelk
