/*
 * Converts plain and bit-mask bitmap rows into 32-bit QRgb pixels. DecodeBmpRows settles masks,
 * palette and row length from the header, checks that the rows lie inside the data, and only then
 * allocates the image and fills it. Channel does the scaling for 16-bit and 32-bit pixels alike.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "platform/internal/bmp_header.h"
#include "platform/internal/picture_codecs.h"

namespace drelk {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One channel of a bit-mask pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  // A zero mask returns early, since the search for its lowest set bit would never end. For 0x7C00
  // the shift is 10 and the maximum 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    maximum = mask >> shift;
  }
  // Half the maximum is added to round to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The
  // product needs 64 bits for wide masks. A channel without a mask yields the absent value.
  int Of(std::uint32_t pixel, int absent) const {
    if (maximum == 0) return absent;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<int>((value * 255u + maximum / 2) / maximum);
  }
};

}  // namespace

GpStatus DecodeBmpRows(const std::uint8_t* data, std::size_t size, const BmpHeader& header, QImage* pixels,
                       bool* hasAlpha) {
  const int bits = header.bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return kGpGenericError;
  const bool masked = header.compression == 3 || header.compression == 6;
  if (masked && bits != 16 && bits != 32) return kGpGenericError;

  // Bit masks stand right after the 40-byte info header (inside the longer
  // ones); the alpha mask only where the header holds it or asks for it.
  std::uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0;
  // Without masks, 16-bit pixels hold five bits per channel and the top bit is ignored.
  if (bits == 16) red = 0x7C00, green = 0x03E0, blue = 0x001F;
  if (masked) {
    // Three masks of four bytes from offset 54 end at 66; the alpha mask ends at 70.
    if (size < 66) return kGpGenericError;
    red = ReadU32(data + 54);
    green = ReadU32(data + 58);
    blue = ReadU32(data + 62);
    if ((header.headerSize >= 56 || header.compression == 6) && size >= 70) alpha = ReadU32(data + 66);
  }
  const Channel r(red), g(green), b(blue), a(alpha);

  // The palette follows the info header: four bytes an entry, three in the
  // old form.
  std::vector<QRgb> palette;
  if (bits <= 8) {
    const std::size_t entry = header.headerSize == 12 ? 3 : 4;
    std::size_t count = header.coloursUsed != 0 ? header.coloursUsed : (std::size_t{1} << bits);
    // The colour count comes from the file, so it is capped at what a byte can index.
    count = std::min<std::size_t>(count, 256);
    const std::size_t first = 14 + header.headerSize;
    for (std::size_t i = 0; i < count && first + (i + 1) * entry <= size; ++i) {
      const std::uint8_t* p = data + first + i * entry;
      palette.push_back(qRgb(p[2], p[1], p[0]));
    }
    // Missing entries become black, and the table gets exactly one entry per possible index, so
    // the unchecked lookups below stay in range.
    palette.resize(std::size_t{1} << bits, qRgb(0, 0, 0));
  }

  const std::size_t stride = static_cast<std::size_t>((header.width * bits + 31) / 32) * 4;
  const auto height = static_cast<std::size_t>(header.height);
  // Every row must be there: a short file is damaged, not padded.
  if (header.pixelOffset > size || stride * height > size - header.pixelOffset) return kGpGenericError;

  *hasAlpha = alpha != 0;
  const GpStatus held = AllocatePicturePixels(header.width, header.height, *hasAlpha, pixels);
  if (held != kGpOk) return held;
  const auto width = static_cast<std::size_t>(header.width);
  for (std::size_t row = 0; row < height; ++row) {
    const std::uint8_t* in = data + header.pixelOffset + row * stride;
    // Bottom-up files store the last row first: of 10 rows, row 0 goes to y 9.
    const int y = static_cast<int>(header.topDown ? row : height - 1 - row);
    auto* out = reinterpret_cast<QRgb*>(pixels->scanLine(y));
    switch (bits) {
      case 24:
        for (std::size_t x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
        break;
      case 32:
        for (std::size_t x = 0; x < width; ++x, in += 4) {
          const std::uint32_t p = ReadU32(in);
          // Without an alpha mask the pixel is opaque.
          out[x] = qRgba(r.Of(p, 0), g.Of(p, 0), b.Of(p, 0), a.Of(p, 255));
        }
        break;
      case 16:
        for (std::size_t x = 0; x < width; ++x, in += 2) {
          const std::uint32_t p = in[0] | (in[1] << 8);
          out[x] = qRgba(r.Of(p, 0), g.Of(p, 0), b.Of(p, 0), a.Of(p, 255));
        }
        break;
      case 8:
        for (std::size_t x = 0; x < width; ++x) out[x] = palette[in[x]];
        break;
      default: {
        // Palette indices packed high bits first, several to a byte.
        const int perByte = 8 / bits;
        const std::uint32_t low = (1u << bits) - 1;
        // At 4 bits, byte 0xA3 gives index 10, then 3. With an odd width the inner loop stops
        // midway and the low half of the last byte is ignored.
        for (std::size_t x = 0; x < width; ++in) {
          const std::uint32_t byte = *in;
          for (int k = 1; k <= perByte && x < width; ++k, ++x) out[x] = palette[(byte >> (8 - bits * k)) & low];
        }
        break;
      }
    }
  }
  return kGpOk;
}

}  // namespace drelk
