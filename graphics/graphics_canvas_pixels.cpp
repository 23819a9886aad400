/*
 * Turns the canvas's bitmap into BMP data, in memory or on disk, and recolours its pixels.
 * BmpHeaders makes a fixed 58-byte prefix; ToBmpBytes puts the rows from GetDibRows behind it, and
 * SaveBmpFile and GetPixelBytes build on that result. Grayscale and AdjustHsl need no headers:
 * they read the rows into a buffer, change it four bytes at a time and hand it back through
 * SetDibRows.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include "graphics/graphics_canvas.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoSize = 44;  // info header with one colour entry
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoSize;

// Least significant byte first, as BMP requires, whatever the host's byte order. `out` must
// already reach past `at + 1`, since nothing is grown here.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// For 2 x 2 pixels imageSize is 16 and the file size field at 2 holds 58 + 16 = 74. Bytes not
// written below keep the zero the vector gives them.
std::vector<std::uint8_t> BmpHeaders(std::int32_t width, std::int32_t height) {
  const std::uint32_t imageSize = static_cast<std::uint32_t>(std::max(width, 0)) *
                                  static_cast<std::uint32_t>(std::max(height, 0)) * 4u;
  std::vector<std::uint8_t> out(kPixelOffset, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(kPixelOffset) + imageSize);
  PutU32(out, 10, static_cast<std::uint32_t>(kPixelOffset));
  PutU32(out, 14, static_cast<std::uint32_t>(kInfoSize));
  PutU32(out, 18, static_cast<std::uint32_t>(width));
  PutU32(out, 22, static_cast<std::uint32_t>(height));
  PutU16(out, 26, 1);
  PutU16(out, 28, 32);
  PutU32(out, 34, imageSize);
  return out;
}

// Hue in degrees 0..360, saturation and lightness in percent.
void RgbToHsl(double r, double g, double b, double& h, double& s, double& l) {
  r /= 255.0;
  g /= 255.0;
  b /= 255.0;
  const double maxC = std::max({r, g, b});
  const double minC = std::min({r, g, b});
  l = (maxC + minC) / 2.0;
  const double d = maxC - minC;
  // Greys have no hue, and handling them here keeps black and white from dividing by zero in the
  // saturation formulas.
  if (d == 0) {
    h = 0;
    s = 0;
  } else {
    s = l > 0.5 ? d / (2.0 - maxC - minC) : d / (maxC + minC);
    if (maxC == r) {
      // The added 6 keeps reds that lean to blue positive: (255, 0, 128) gives about -0.5 + 6 =
      // 5.5, or 330 degrees.
      h = (g - b) / d + (g < b ? 6.0 : 0.0);
    } else if (maxC == g) {
      h = (b - r) / d + 2.0;
    } else {
      h = (r - g) / d + 4.0;
    }
    h *= 60.0;
  }
  s *= 100.0;
  l *= 100.0;
}

// One wrap is enough, because t is a hue in 0..1 shifted by at most a third. The channel climbs
// from p to q over the first sixth, holds q up to a half, falls back by two thirds and then rests
// at p.
double HueChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

void HslToRgb(double h, double s, double l, int& r, int& g, int& b) {
  h /= 360.0;
  s /= 100.0;
  l /= 100.0;
  double rf = l;
  double gf = l;
  double bf = l;
  // Hue 120, saturation 100, lightness 50 gives q = 1 and p = 0, so the result is (0, 255, 0).
  if (s > 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    rf = HueChannel(p, q, h + 1.0 / 3);
    gf = HueChannel(p, q, h);
    bf = HueChannel(p, q, h - 1.0 / 3);
  }
  r = std::clamp(RoundToInt32(rf * 255.0), 0, 255);
  g = std::clamp(RoundToInt32(gf * 255.0), 0, 255);
  b = std::clamp(RoundToInt32(bf * 255.0), 0, 255);
}

}  // namespace

std::vector<std::uint8_t> GraphicsCanvas::ToBmpBytes() {
  BitmapInfo info;
  if (!GetBitmapInfo(bitmap_, info)) return BmpHeaders(0, 0);
  std::vector<std::uint8_t> out = BmpHeaders(info.width, info.height);
  std::vector<std::uint8_t> pixels;
  GetDibRows(bitmap_, pixels);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<std::uint8_t> GraphicsCanvas::ToBmpBytesWithPixels(const std::vector<std::uint8_t>& pixels) {
  BitmapInfo info;
  GetBitmapInfo(bitmap_, info);
  std::vector<std::uint8_t> out = BmpHeaders(info.width, info.height);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<std::uint8_t> GraphicsCanvas::GetPixelBytes() {
  // ToBmpBytes returns the 58 header bytes even when the bitmap can't be queried, so the cut below
  // stays in range and yields an empty vector.
  const std::vector<std::uint8_t> bytes = ToBmpBytes();
  return std::vector<std::uint8_t>(bytes.begin() + kPixelOffset, bytes.end());
}

void GraphicsCanvas::SetPixelBytes(const std::vector<std::uint8_t>& pixels) {
  const std::vector<std::uint8_t> bytes = ToBmpBytesWithPixels(pixels);
  SetDibRows(bitmap_, std::vector<std::uint8_t>(bytes.begin() + kPixelOffset, bytes.end()));
}

int GraphicsCanvas::SaveBmpFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ToBmpBytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return 0;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.good() ? 1 : 0;
}

void GraphicsCanvas::Grayscale() {
  std::vector<std::uint8_t> pixels;
  if (!GetDibRows(bitmap_, pixels)) return;
  // Comparing i + 3 with the size, instead of subtracting from it, avoids unsigned wraparound on
  // an empty buffer.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const auto grey = static_cast<std::uint8_t>((pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3);
    pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
  }
  SetDibRows(bitmap_, pixels);
}

void GraphicsCanvas::AdjustHsl(float dh, float ds, float dl) {
  std::vector<std::uint8_t> pixels;
  if (!GetDibRows(bitmap_, pixels)) return;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    double h = 0;
    double s = 0;
    double l = 0;
    // Pixels are stored blue, green, red, so red is at i + 2. The fourth byte is left as it was.
    RgbToHsl(pixels[i + 2], pixels[i + 1], pixels[i], h, s, l);
    // fmod keeps the sign, hence the correction: 10 - 30 gives -20, which becomes 340.
    h = std::fmod(h + dh, 360.0);
    if (h < 0) h += 360.0;
    s = std::clamp(s + ds, 0.0, 100.0);
    l = std::clamp(l + dl, 0.0, 100.0);
    int r = 0;
    int g = 0;
    int b = 0;
    HslToRgb(h, s, l, r, g, b);
    pixels[i] = static_cast<std::uint8_t>(b);
    pixels[i + 1] = static_cast<std::uint8_t>(g);
    pixels[i + 2] = static_cast<std::uint8_t>(r);
  }
  SetDibRows(bitmap_, pixels);
}

void* GraphicsCanvas::GetBitsPointer() {
  BitmapInfo info;
  if (!GetBitmapInfo(bitmap_, info)) return nullptr;
  return info.bits;
}

}  // namespace drelk
