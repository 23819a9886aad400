/*
 * Loads, saves, creates, converts and inspects bitmaps held as QImage pixels plus metadata, behind
 * a flat API that returns status codes. File and stream loads meet in DecodePicture and
 * ImageOfPicture, while saves encode into memory before any output is written. The declared
 * pixelFormat is kept apart from the QImage's own format, because pixels may be stored wider than
 * the caller asked for. Images handed out belong to the caller until GpDisposeImage. Results of
 * variable size come in pairs of calls, the first giving the size or count that the second checks.
 * Locking and unlocking share state in the image and must alternate.
 */
#include "platform/gdiplus_image.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <sys/stat.h>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/internal/gdiplus_image_impl.h"
#include "platform/internal/large_memory.h"
#include "platform/internal/picture_codecs.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// Alpha is marked by two bits of the format number, and either one is enough.
bool FormatHasAlpha(std::int32_t format) { return (format & 0xC0000) != 0; }

// Describes pixels as they lie in a caller's memory. Format_Invalid also serves as the test for an
// unsupported format in the calls that create, clone and lock bitmaps.
QImage::Format QtFormatOf(std::int32_t format) {
  switch (format) {
    case kGpPixelFormat32bppArgb: return QImage::Format_ARGB32;
    case kGpPixelFormat32bppPargb: return QImage::Format_ARGB32_Premultiplied;
    case kGpPixelFormat32bppRgb: return QImage::Format_RGB32;
    // These pixels have blue as the first byte in memory, which is BGR888 in Qt's naming.
    case kGpPixelFormat24bppRgb: return QImage::Format_BGR888;
    case kGpPixelFormat16bppRgb565: return QImage::Format_RGB16;
    case kGpPixelFormat16bppRgb555: return QImage::Format_RGB555;
    default: return QImage::Format_Invalid;
  }
}

// The format a bitmap keeps its own pixels in: 32 bits, with or without alpha.
QImage::Format StorageFormatOf(std::int32_t format) {
  // Has to come first: premultiplied formats also carry alpha and would otherwise be stored as
  // plain ARGB32.
  if (format == kGpPixelFormat32bppPargb) return QImage::Format_ARGB32_Premultiplied;
  // Narrower formats are widened, so a 16-bit 565 bitmap keeps 32-bit pixels while its pixelFormat
  // still says 565.
  return FormatHasAlpha(format) ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

std::vector<std::uint8_t> ReadAll(GpStream* stream) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    // A short read does not end the loop, only a read of nothing does, so a stream that delivers
    // small pieces is still read whole.
    std::size_t n = StreamRead(stream, chunk, sizeof chunk);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

// On a decoding failure the caller's image pointer is left as it was.
GpStatus ImageFromBytes(const std::vector<std::uint8_t>& bytes, GpImage** image) {
  DecodedPicture picture;
  GpStatus status = DecodePicture(bytes.data(), bytes.size(), &picture);
  if (status != kGpOk) return status;
  *image = ImageOfPicture(std::move(picture));
  return kGpOk;
}

GpStatus LoadFile(const char16_t* path, GpImage** image) {
  if (path == nullptr || image == nullptr) return kGpInvalidParameter;
  DecodedPicture picture;
  // encodeName turns the UTF-16 path into the byte encoding used for file names on this system,
  // which DecodePictureFile passes on unchanged.
  const GpStatus status = DecodePictureFile(QFile::encodeName(QString::fromUtf16(path)).toStdString(), &picture);
  if (status != kGpOk) return status;
  *image = ImageOfPicture(std::move(picture));
  return kGpOk;
}

GpStatus LoadStream(GpStream* stream, GpImage** image) {
  if (stream == nullptr || image == nullptr) return kGpInvalidParameter;
  return ImageFromBytes(ReadAll(stream), image);
}

// One row of the codec table. The extensions are patterns separated by semicolons, and the
// signature's length is sigSize rather than being found by a terminator.
struct Encoder {
  GpGuid clsid;
  GpGuid format;
  const char16_t* name;
  const char16_t* extensions;
  const char16_t* mime;
  const char* signature;
  std::uint32_t sigSize;
};

// The order here is the order GpGetImageEncoders reports. A new row also needs its own branch in
// Encode, where whatever is not BMP or PNG is written as JPEG.
const Encoder kEncoders[] = {
    {kGpEncoderBmp, kGpImageFormatBmp, u"Built-in BMP Codec", u"*.BMP;*.DIB;*.RLE", u"image/bmp", "BM", 2},
    {kGpEncoderJpeg, kGpImageFormatJpeg, u"Built-in JPEG Codec", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg",
     "\xFF\xD8", 2},
    {kGpEncoderPng, kGpImageFormatPng, u"Built-in PNG Codec", u"*.PNG", u"image/png", "\x89PNG\r\n\x1A\n", 8},
};

const Encoder* FindEncoder(const GpGuid* clsid) {
  // A null id is treated like an unknown one, so GpGetEncoderParameterListSize answers both with
  // the same status.
  if (clsid == nullptr) return nullptr;
  for (const Encoder& e : kEncoders) {
    if (e.clsid == *clsid) return &e;
  }
  return nullptr;
}

// Parameters run on from the structure's own member, past its declared end. The index is not
// checked here; callers keep it below the list's count.
GpEncoderParameter* ParameterAt(GpEncoderParameters* list, std::uint32_t index) {
  auto* first = reinterpret_cast<GpEncoderParameter*>(reinterpret_cast<char*>(list) +
                                                      offsetof(GpEncoderParameters, parameter));
  return first + index;
}

const GpEncoderParameter* ParameterAt(const GpEncoderParameters* list, std::uint32_t index) {
  // The cast only reuses the overload above; the result is const again.
  return ParameterAt(const_cast<GpEncoderParameters*>(list), index);
}

GpStatus Encode(GpImage* image, const GpGuid* encoder, const GpEncoderParameters* parameters,
                std::vector<std::uint8_t>* out) {
  if (image == nullptr || encoder == nullptr) return kGpInvalidParameter;
  const Encoder* found = FindEncoder(encoder);
  if (found == nullptr) return kGpFileNotFound;  // no codec of that id
  // Alpha follows the declared format, not the QImage's, so the two can differ without changing
  // what is saved.
  bool alpha = FormatHasAlpha(image->pixelFormat);
  bool ok = false;
  if (found->clsid == kGpEncoderBmp) {
    ok = EncodeBmp(image->pixels, alpha, image->dpiX, image->dpiY, out);
  } else if (found->clsid == kGpEncoderPng) {
    ok = EncodePng(image->pixels, alpha, image->dpiX, image->dpiY, out);
  } else {
    // Used when the list is null or has no matching entry. Only this branch reads the parameters;
    // BMP and PNG ignore them.
    int quality = 75;
    for (std::uint32_t i = 0; parameters != nullptr && i < parameters->count; ++i) {
      const GpEncoderParameter* p = ParameterAt(parameters, i);
      // Entries of another id or type are passed over without an error, and if several match, the
      // last one decides.
      if (p->guid == kGpEncoderQuality && p->type == 4 && p->numberOfValues >= 1 && p->value != nullptr) {
        std::int32_t q;
        // Copying the bytes avoids any demand on how the caller's value is aligned.
        std::memcpy(&q, p->value, 4);
        // 0 and 100 are both accepted; 101 fails the whole save before anything is encoded.
        if (q < 0 || q > 100) return kGpInvalidParameter;
        quality = q;
      }
    }
    ok = EncodeJpeg(image->pixels, quality, image->dpiX, image->dpiY, out);
  }
  return ok ? kGpOk : kGpGenericError;
}

}  // namespace

// Takes the picture by value so that its pixels can be moved instead of copied. The caller owns
// the new image.
GpImage* ImageOfPicture(DecodedPicture picture) {
  auto* result = new GpImage;
  result->pixels = std::move(picture.pixels);
  result->pixelFormat = picture.pixelFormat;
  result->rawFormat = picture.format;
  result->dpiX = picture.dpiX;
  result->dpiY = picture.dpiY;
  return result;
}

GpStatus DecodePictureFile(const std::string& name, DecodedPicture* picture) {
  // Opened by its bytes: a name that is no UTF-8 would not survive a QString.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
  struct stat status {};
  // A file that cannot be opened and one whose size cannot be read give the same status.
  if (!file || ::fstat(::fileno(file.get()), &status) != 0) return kGpFileNotFound;
  // One copy of the file's bytes, released with the file before the picture
  // is handed out: nothing keeps the file open or its bytes in memory.
  LargeBuffer bytes;
  // The maximum keeps a negative size from turning into a huge unsigned one.
  if (!bytes.Allocate(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)))) return kGpOutOfMemory;
  std::size_t got = 0;
  // fread may deliver less than asked, so it is repeated until the buffer is full or nothing more
  // comes. If the file shrank since its size was taken, only the bytes really read reach the
  // decoder.
  while (got < bytes.size()) {
    const std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, file.get());
    if (n == 0) break;
    got += n;
  }
  file.reset();
  return DecodePicture(bytes.data(), got, picture);
}

QImage DrawablePixels(const GpImage& image) {
  // Opaque 32-bit pixels draw as they are: converting a large underlay picture
  // on every repaint cost more than the drawing itself, and without alpha the
  // premultiplied copy holds the same colours.
  if (image.pixels.format() == QImage::Format_RGB32) return image.pixels;
  return image.pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Cuts first and converts afterwards, so the cost depends on the area and not on the whole
// picture. Parts of the area outside the picture come back as zero pixels.
QImage DrawablePixels(const GpImage& image, const QRect& area) {
  if (image.pixels.format() == QImage::Format_RGB32) return image.pixels.copy(area);
  return image.pixels.copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Images and bitmaps are the same type here, so both names of each loader share one path.
GpStatus GpLoadImageFromFile(const char16_t* path, GpImage** image) { return LoadFile(path, image); }
GpStatus GpCreateBitmapFromFile(const char16_t* path, GpImage** bitmap) { return LoadFile(path, bitmap); }
GpStatus GpLoadImageFromStream(GpStream* stream, GpImage** image) { return LoadStream(stream, image); }
GpStatus GpCreateBitmapFromStream(GpStream* stream, GpImage** bitmap) { return LoadStream(stream, bitmap); }

// No colour management on this platform.
GpStatus GpLoadImageFromFileICM(const char16_t*, GpImage**) { return kGpNotImplemented; }
GpStatus GpCreateBitmapFromFileICM(const char16_t*, GpImage**) { return kGpNotImplemented; }
GpStatus GpLoadImageFromStreamICM(GpStream*, GpImage**) { return kGpNotImplemented; }
GpStatus GpCreateBitmapFromStreamICM(GpStream*, GpImage**) { return kGpNotImplemented; }

GpStatus GpDisposeImage(GpImage* image) {
  if (image == nullptr) return kGpInvalidParameter;
  // Pixel memory that the caller passed to GpCreateBitmapFromScan0 is not freed with the image; it
  // remains the caller's.
  delete image;
  return kGpOk;
}

GpStatus GpCloneImage(const GpImage* image, GpImage** clone) {
  if (image == nullptr || clone == nullptr) return kGpInvalidParameter;
  auto* copy = new GpImage(*image);
  // The clone owns its pixels even when the original draws on caller memory.
  copy->pixels = image->pixels.copy();
  // The clone starts unlocked even if the original is locked, because the lock data handed out
  // belongs to the original.
  copy->locked = false;
  copy->lockBuffer.clear();
  *clone = copy;
  return kGpOk;
}

GpStatus GpGetImageEncodersSize(std::uint32_t* count, std::uint32_t* size) {
  if (count == nullptr || size == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::uint32_t>(std::size(kEncoders));
  *size = *count * static_cast<std::uint32_t>(sizeof(GpImageCodecInfo));
  return kGpOk;
}

GpStatus GpGetImageEncoders(std::uint32_t count, std::uint32_t size, GpImageCodecInfo* encoders) {
  // The count must match exactly, but a larger size is accepted.
  if (encoders == nullptr || count != std::size(kEncoders) || size < count * sizeof(GpImageCodecInfo)) {
    return kGpInvalidParameter;
  }
  // Entries are assigned to, strings included, so the caller must pass constructed objects and not
  // raw memory.
  for (std::uint32_t i = 0; i < count; ++i) {
    const Encoder& e = kEncoders[i];
    GpImageCodecInfo& info = encoders[i];
    info.clsid = e.clsid;
    info.formatId = e.format;
    info.codecName = e.name;
    info.dllName.clear();
    std::u16string extension = e.extensions;
    // Skips the leading "*." and stops at the first semicolon. In "*.BMP;*.DIB;*.RLE" that is at
    // index 5, so 3 characters from index 2 give "BMP"; "*.PNG" has no semicolon and gives "PNG".
    info.formatDescription = extension.substr(2, extension.find(u';') == std::u16string::npos
                                                     ? std::u16string::npos
                                                     : extension.find(u';') - 2);
    info.filenameExtension = e.extensions;
    info.mimeType = e.mime;
    info.flags = 0x1 | 0x4 | 0x20;  // encoder, supports bitmaps, built in
    info.version = 1;
    info.sigCount = 1;
    info.sigSize = e.sigSize;
    // The explicit length makes the pattern exactly as long as the mask below, in which every bit
    // counts for a match.
    info.sigPattern.assign(e.signature, e.sigSize);
    info.sigMask.assign(e.sigSize, '\xFF');
  }
  return kGpOk;
}

GpStatus GpSaveImageToFile(GpImage* image, const char16_t* path, const GpGuid* encoder,
                           const GpEncoderParameters* parameters) {
  if (path == nullptr) return kGpInvalidParameter;
  std::vector<std::uint8_t> bytes;
  // Encoding comes before the file is opened, because opening truncates it: a bad encoder id or
  // quality leaves an existing file untouched.
  GpStatus status = Encode(image, encoder, parameters, &bytes);
  if (status != kGpOk) return status;
  QFile file(QString::fromUtf16(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return kGpWin32Error;
  // Writing fewer bytes than were encoded counts as a failure.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    return kGpWin32Error;
  }
  return kGpOk;
}

GpStatus GpSaveImageToStream(GpImage* image, GpStream* stream, const GpGuid* encoder,
                             const GpEncoderParameters* parameters) {
  if (stream == nullptr) return kGpInvalidParameter;
  std::vector<std::uint8_t> bytes;
  // Nothing reaches the stream unless the whole picture was encoded.
  GpStatus status = Encode(image, encoder, parameters, &bytes);
  if (status != kGpOk) return status;
  return StreamWrite(stream, bytes.data(), bytes.size()) ? kGpOk : kGpWin32Error;
}

// None of the encoders here writes more than one frame.
GpStatus GpSaveAdd(GpImage* image, const GpEncoderParameters*) {
  return image == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpSaveAddImage(GpImage* image, GpImage* frame, const GpEncoderParameters*) {
  // Null arguments are still told apart from the missing feature.
  return image == nullptr || frame == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpGetEncoderParameterListSize(GpImage* image, const GpGuid* encoder, std::uint32_t* size) {
  if (image == nullptr || size == nullptr) return kGpInvalidParameter;
  const Encoder* found = FindEncoder(encoder);
  if (found == nullptr) return kGpFileNotFound;
  // The JPEG encoder offers its quality as one long range {0, 100}.
  *size = found->clsid == kGpEncoderJpeg ? static_cast<std::uint32_t>(sizeof(GpEncoderParameters) + 8)
                                         : static_cast<std::uint32_t>(sizeof(GpEncoderParameters));
  return kGpOk;
}

GpStatus GpGetEncoderParameterList(GpImage* image, const GpGuid* encoder, std::uint32_t size,
                                   GpEncoderParameters* buffer) {
  std::uint32_t needed = 0;
  GpStatus status = GpGetEncoderParameterListSize(image, encoder, &needed);
  if (status != kGpOk) return status;
  if (buffer == nullptr || size < needed) return kGpInvalidParameter;
  // Clears all the memory the caller offered, which leaves the count at 0 for encoders without
  // parameters.
  std::memset(static_cast<void*>(buffer), 0, size);
  if (*encoder == kGpEncoderJpeg) {
    buffer->count = 1;
    GpEncoderParameter* p = ParameterAt(buffer, 0);
    // The numbers sit right behind the structure in the same buffer, and the parameter points at
    // them. Copying the buffer elsewhere would leave that pointer aimed at the old place.
    auto* values = reinterpret_cast<std::int32_t*>(reinterpret_cast<char*>(buffer) + sizeof(GpEncoderParameters));
    values[0] = 0;
    values[1] = 100;
    p->guid = kGpEncoderQuality;
    // One range counts as one value although it takes two integers.
    p->numberOfValues = 1;
    p->type = 6;
    p->value = values;
  }
  return kGpOk;
}

GpStatus GpGetImageRawFormat(const GpImage* image, GpGuid* format) {
  if (image == nullptr || format == nullptr) return kGpInvalidParameter;
  *format = image->rawFormat;
  return kGpOk;
}

// Bounds start at 0,0 and are measured in pixels, whatever the image's resolution.
GpStatus GpGetImageBounds(const GpImage* image, GpRectF* bounds, std::int32_t* unit) {
  if (image == nullptr || bounds == nullptr || unit == nullptr) return kGpInvalidParameter;
  *bounds = GpRectF{0, 0, static_cast<float>(image->pixels.width()), static_cast<float>(image->pixels.height())};
  *unit = 2;
  return kGpOk;
}

GpStatus GpGetImageDimension(const GpImage* image, float* width, float* height) {
  if (image == nullptr || width == nullptr || height == nullptr) return kGpInvalidParameter;
  *width = static_cast<float>(image->pixels.width());
  *height = static_cast<float>(image->pixels.height());
  return kGpOk;
}

GpStatus GpGetImageType(const GpImage* image, std::int32_t* type) {
  if (image == nullptr || type == nullptr) return kGpInvalidParameter;
  *type = 1;  // bitmap; metafiles do not exist here
  return kGpOk;
}

GpStatus GpGetImageWidth(const GpImage* image, std::uint32_t* width) {
  if (image == nullptr || width == nullptr) return kGpInvalidParameter;
  *width = static_cast<std::uint32_t>(image->pixels.width());
  return kGpOk;
}

GpStatus GpGetImageHeight(const GpImage* image, std::uint32_t* height) {
  if (image == nullptr || height == nullptr) return kGpInvalidParameter;
  *height = static_cast<std::uint32_t>(image->pixels.height());
  return kGpOk;
}

GpStatus GpGetImageHorizontalResolution(const GpImage* image, float* dpi) {
  if (image == nullptr || dpi == nullptr) return kGpInvalidParameter;
  *dpi = static_cast<float>(image->dpiX);
  return kGpOk;
}

GpStatus GpGetImageVerticalResolution(const GpImage* image, float* dpi) {
  if (image == nullptr || dpi == nullptr) return kGpInvalidParameter;
  *dpi = static_cast<float>(image->dpiY);
  return kGpOk;
}

GpStatus GpGetImageResolution(const GpImage* image, double* dpi_x, double* dpi_y) {
  if (image == nullptr || dpi_x == nullptr || dpi_y == nullptr) return kGpInvalidParameter;
  *dpi_x = image->dpiX;
  *dpi_y = image->dpiY;
  return kGpOk;
}

GpStatus GpGetImageFlags(const GpImage* image, std::uint32_t* flags) {
  if (image == nullptr || flags == nullptr) return kGpInvalidParameter;
  // An image with alpha and the PNG raw format ends up with 0x2, 0x13000 and 0x10, together
  // 0x13012. One made in memory has at most the alpha bit.
  std::uint32_t result = FormatHasAlpha(image->pixelFormat) ? 0x2 : 0;
  if (!(image->rawFormat == kGpImageFormatMemoryBmp)) {
    // Read from a file: read-only, with the file's own size and resolution.
    result |= 0x10000 | 0x2000 | 0x1000;
    result |= image->rawFormat == kGpImageFormatJpeg ? 0x400 : 0x10;
  }
  *flags = result;
  return kGpOk;
}

GpStatus GpGetImagePixelFormat(const GpImage* image, std::int32_t* format) {
  if (image == nullptr || format == nullptr) return kGpInvalidParameter;
  *format = image->pixelFormat;
  return kGpOk;
}

GpStatus GpGetImageThumbnail(const GpImage* image, std::uint32_t width, std::uint32_t height, GpImage** thumbnail) {
  if (image == nullptr || thumbnail == nullptr) return kGpInvalidParameter;
  // Only two zeros ask for the default size; 0 by 50 is refused below.
  if (width == 0 && height == 0) width = height = 120;
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return kGpOutOfMemory;
  auto* result = new GpImage;
  // The picture is stretched to exactly the size asked for, so the caller has to keep the
  // proportions.
  result->pixels = image->pixels.scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
  result->pixelFormat = kGpPixelFormat32bppPargb;
  *thumbnail = result;
  return kGpOk;
}

GpStatus GpImageGetFrameCount(const GpImage* image, const GpGuid* dimension, std::uint32_t* count) {
  if (image == nullptr || dimension == nullptr || count == nullptr) return kGpInvalidParameter;
  // An image has a single frame in the page dimension, and other dimensions are refused instead of
  // being reported as empty.
  if (!(*dimension == kGpFrameDimensionPage)) return kGpInvalidParameter;
  *count = 1;
  return kGpOk;
}

GpStatus GpImageGetFrameDimensionsCount(const GpImage* image, std::uint32_t* count) {
  if (image == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = 1;
  return kGpOk;
}

GpStatus GpImageGetFrameDimensionsList(const GpImage* image, GpGuid* dimensions, std::uint32_t count) {
  // The count must be the 1 that GpImageGetFrameDimensionsCount reports.
  if (image == nullptr || dimensions == nullptr || count != 1) return kGpInvalidParameter;
  dimensions[0] = kGpFrameDimensionPage;
  return kGpOk;
}

GpStatus GpImageSelectActiveFrame(GpImage* image, const GpGuid* dimension, std::uint32_t index) {
  if (image == nullptr || dimension == nullptr) return kGpInvalidParameter;
  // Frame 0 is the one already shown, so selecting it succeeds without changing anything.
  return *dimension == kGpFrameDimensionPage && index == 0 ? kGpOk : kGpInvalidParameter;
}

GpStatus GpGetPropertyItemSize(const GpImage* image, std::int32_t id, std::uint32_t* size) {
  if (image == nullptr || size == nullptr) return kGpInvalidParameter;
  auto it = image->properties.find(id);
  if (it == image->properties.end()) return kGpPropertyNotFound;
  *size = static_cast<std::uint32_t>(sizeof(GpPropertyItem) + it->second.value.size());
  return kGpOk;
}

GpStatus GpGetPropertyItem(const GpImage* image, std::int32_t id, std::uint32_t size, GpPropertyItem* buffer) {
  std::uint32_t needed = 0;
  GpStatus status = GpGetPropertyItemSize(image, id, &needed);
  if (status != kGpOk) return status;
  if (buffer == nullptr || size < needed) return kGpInvalidParameter;
  // The size call above has already found this id, so the lookup cannot fail.
  const GpPropertyValue& value = image->properties.at(id);
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer) + sizeof(GpPropertyItem);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!value.value.empty()) std::memcpy(bytes, value.value.data(), value.value.size());
  buffer->id = id;
  buffer->length = static_cast<std::uint32_t>(value.value.size());
  buffer->type = value.type;
  // Points into the caller's own buffer, so the value lives just as long as that buffer and
  // nothing needs freeing separately.
  buffer->value = bytes;
  return kGpOk;
}

GpStatus GpSetPropertyItem(GpImage* image, const GpPropertyItem* item) {
  // A null value is fine as long as the length is zero.
  if (image == nullptr || item == nullptr || (item->length > 0 && item->value == nullptr)) {
    return kGpInvalidParameter;
  }
  GpPropertyValue value;
  value.type = item->type;
  const auto* bytes = static_cast<const std::uint8_t*>(item->value);
  value.value.assign(bytes, bytes + item->length);
  // Overwrites a property that already has this id. The bytes were copied above, so the caller may
  // release the item afterwards.
  image->properties[item->id] = std::move(value);
  return kGpOk;
}

GpStatus GpRemovePropertyItem(GpImage* image, std::int32_t id) {
  if (image == nullptr) return kGpInvalidParameter;
  return image->properties.erase(id) > 0 ? kGpOk : kGpPropertyNotFound;
}

GpStatus GpGetPropertyCount(const GpImage* image, std::uint32_t* count) {
  if (image == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::uint32_t>(image->properties.size());
  return kGpOk;
}

GpStatus GpGetPropertyIdList(const GpImage* image, std::uint32_t count, std::int32_t* ids) {
  // The count must equal the present number of properties, so ask again after adding or removing
  // any. With no properties the list itself may be null.
  if (image == nullptr || count != image->properties.size() || (count > 0 && ids == nullptr)) {
    return kGpInvalidParameter;
  }
  std::uint32_t i = 0;
  for (const auto& entry : image->properties) ids[i++] = entry.first;
  return kGpOk;
}

GpStatus GpImageRotateFlip(GpImage* image, std::int32_t type) {
  if (image == nullptr || type < 0 || type > 7) return kGpInvalidParameter;
  // The low two bits count clockwise quarter turns, and types from 4 up add a left-right mirror.
  // Type 5 is one quarter turn, then the mirror.
  int quarter_turns = type & 3;
  QImage turned = image->pixels.transformed(QTransform().rotate(90.0 * quarter_turns));
  // The mirror has to follow the turn: for one or three quarter turns the opposite order gives a
  // different picture.
  if (type >= 4) turned = turned.mirrored(true, false);
  image->pixels = turned;
  // One or three quarter turns exchange width and height, and the resolutions go with them: 300 by
  // 150 dpi becomes 150 by 300.
  if (quarter_turns % 2 != 0) std::swap(image->dpiX, image->dpiY);
  return kGpOk;
}

// Flags and count take 8 bytes and each colour 4, so a palette of 256 entries needs 1032 bytes.
GpStatus GpGetImagePaletteSize(const GpImage* image, std::int32_t* size) {
  if (image == nullptr || size == nullptr) return kGpInvalidParameter;
  *size = static_cast<std::int32_t>(8 + 4 * image->palette.size());
  return kGpOk;
}

GpStatus GpGetImagePalette(const GpImage* image, GpColorPalette* palette, std::int32_t size) {
  std::int32_t needed = 0;
  GpStatus status = GpGetImagePaletteSize(image, &needed);
  if (status != kGpOk) return status;
  if (palette == nullptr || size < needed) return kGpInvalidParameter;
  palette->flags = image->paletteFlags;
  palette->count = static_cast<std::uint32_t>(image->palette.size());
  // Skipped for an empty palette, whose data pointer may be null.
  if (!image->palette.empty()) {
    std::memcpy(reinterpret_cast<char*>(palette) + 8, image->palette.data(), 4 * image->palette.size());
  }
  return kGpOk;
}

// The palette is only stored with the image; no pixel changes. The caller must have as many
// colours behind the header as its count says.
GpStatus GpSetImagePalette(GpImage* image, const GpColorPalette* palette) {
  if (image == nullptr || palette == nullptr) return kGpInvalidParameter;
  image->paletteFlags = palette->flags;
  image->palette.resize(palette->count);
  if (palette->count > 0) {
    std::memcpy(image->palette.data(), reinterpret_cast<const char*>(palette) + 8, 4 * palette->count);
  }
  return kGpOk;
}

// Works in two ways. Without scan0 the image gets memory of its own and the stride is ignored;
// with scan0 it uses the caller's memory directly, which must therefore outlive the image.
GpStatus GpCreateBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                 std::int32_t format, void* scan0, GpImage** bitmap) {
  if (bitmap == nullptr || width <= 0 || height <= 0) return kGpInvalidParameter;
  if (QtFormatOf(format) == QImage::Format_Invalid) return kGpInvalidParameter;
  auto* result = new GpImage;
  if (scan0 == nullptr) {
    result->pixels = QImage(width, height, StorageFormatOf(format));
    // QImage reports a failed allocation by being null, not by throwing.
    if (result->pixels.isNull()) {
      delete result;
      return kGpOutOfMemory;
    }
    // New QImage memory is uninitialised. Zero makes it transparent where the format has alpha and
    // black where it has none.
    result->pixels.fill(0);
  } else {
    if (stride == 0 || stride % 4 != 0) {
      delete result;
      return kGpInvalidParameter;
    }
    // Negative strides run bottom-up from scan0, as the flat API allows.
    auto* first = static_cast<uchar*>(scan0);
    result->pixels = QImage(first, width, height, stride, QtFormatOf(format));
  }
  // Keeps the format the caller named, even where the pixels are stored as 32 bits.
  result->pixelFormat = format;
  *bitmap = result;
  return kGpOk;
}

GpStatus GpCreateBitmapFromGraphics(std::int32_t width, std::int32_t height, GpGraphics* graphics,
                                    GpImage** bitmap) {
  if (graphics == nullptr) return kGpInvalidParameter;
  // The stride of 0 is harmless because no scan0 is passed. Size and pointer checks are left to
  // that call.
  GpStatus status = GpCreateBitmapFromScan0(width, height, 0, kGpPixelFormat32bppPargb, nullptr, bitmap);
  if (status == kGpOk) {
    (*bitmap)->dpiX = graphics->dpiX;
    (*bitmap)->dpiY = graphics->dpiY;
  }
  return status;
}

// Copies the rows into new memory, so the caller may release both the header and the bits
// afterwards.
GpStatus GpCreateBitmapFromGdiDib(const void* info, void* bits, GpImage** bitmap) {
  if (info == nullptr || bits == nullptr || bitmap == nullptr) return kGpInvalidParameter;
  const auto* header = static_cast<const std::uint8_t*>(info);
  std::int32_t size, width, height, compression;
  std::uint16_t bit_count;
  // Fields are copied from their fixed offsets in a BITMAPINFOHEADER, so the header needs no
  // particular alignment.
  std::memcpy(&size, header, 4);
  std::memcpy(&width, header + 4, 4);
  std::memcpy(&height, header + 8, 4);
  std::memcpy(&bit_count, header + 14, 2);
  std::memcpy(&compression, header + 16, 4);
  // Uncompressed 24- and 32-bit rows only; the others come with palettes.
  if (size < 40 || width <= 0 || height == 0 || compression != 0 || (bit_count != 24 && bit_count != 32)) {
    return kGpInvalidParameter;
  }
  // A positive height means the last row comes first in memory, a negative one that the top row
  // does.
  bool bottom_up = height > 0;
  int rows = bottom_up ? height : -height;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which round up to 128 bits or 16
  // bytes.
  int row_bytes = ((width * bit_count + 31) / 32) * 4;
  auto* result = new GpImage;
  result->pixels = QImage(width, rows, QImage::Format_RGB32);
  const auto* source = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < rows; ++y) {
    // For 3 rows stored bottom-up, output row 0 reads source row 2.
    const std::uint8_t* in = source + static_cast<std::size_t>(bottom_up ? rows - 1 - y : y) * row_bytes;
    auto* out = reinterpret_cast<QRgb*>(result->pixels.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = in + x * (bit_count / 8);
      // Bytes are stored as blue, green, red. The fourth byte of a 32-bit pixel is ignored, since
      // qRgb makes the pixel opaque.
      out[x] = qRgb(p[2], p[1], p[0]);
    }
  }
  result->pixelFormat = bit_count == 24 ? kGpPixelFormat24bppRgb : kGpPixelFormat32bppRgb;
  *bitmap = result;
  return kGpOk;
}

// The handle is only read and stays the caller's to delete. The second argument is not used.
GpStatus GpCreateBitmapFromHbitmap(std::uintptr_t hbitmap, std::uintptr_t, GpImage** bitmap) {
  if (bitmap == nullptr) return kGpInvalidParameter;
  QImage* pixels = ImageOfBitmap(hbitmap);
  if (pixels == nullptr || pixels->isNull()) return kGpInvalidParameter;
  auto* result = new GpImage;
  // The result carries no alpha, whatever the source bitmap held.
  result->pixels = pixels->convertToFormat(QImage::Format_RGB32);
  result->pixelFormat = kGpPixelFormat32bppRgb;
  *bitmap = result;
  return kGpOk;
}

// Icons and module resources do not exist on this platform.
GpStatus GpCreateBitmapFromHicon(std::uintptr_t, GpImage**) { return kGpNotImplemented; }
GpStatus GpCreateBitmapFromResource(std::uintptr_t, std::uintptr_t, GpImage**) { return kGpNotImplemented; }
GpStatus GpCreateHiconFromBitmap(GpImage* bitmap, std::uintptr_t*) {
  return bitmap == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpCreateHbitmapFromBitmap(GpImage* bitmap, std::uintptr_t* hbitmap, std::uint32_t background) {
  if (bitmap == nullptr || hbitmap == nullptr) return kGpInvalidParameter;
  BitmapHandle handle = CreateDibSection32(bitmap->pixels.width(), bitmap->pixels.height());
  QImage* target = ImageOfBitmap(handle);
  if (target == nullptr) {
    // The handle may exist without a usable image, and then it must be released here because the
    // caller never receives it.
    if (handle != 0) DeleteObject(handle);
    return kGpOutOfMemory;
  }
  // Transparent parts show the background colour.
  QPainter painter(target);
  // Source mode writes the background as it is, alpha included, instead of blending it with the
  // new bitmap's contents. It is switched back below so that the picture does blend over it.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(target->rect(), QColor::fromRgba(background));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(0, 0, DrawablePixels(*bitmap));
  // Painting ends before the handle is passed on. From then on the caller owns it.
  painter.end();
  *hbitmap = handle;
  return kGpOk;
}

GpStatus GpCloneBitmapArea(float x, float y, float width, float height, std::int32_t format, GpImage* bitmap,
                           GpImage** clone) {
  if (bitmap == nullptr || clone == nullptr || QtFormatOf(format) == QImage::Format_Invalid) {
    return kGpInvalidParameter;
  }
  // The area is reduced to whole pixels before it is checked against the picture.
  QRect area(TruncateToInt32(x), TruncateToInt32(y), TruncateToInt32(width), TruncateToInt32(height));
  // An area that reaches past the edge is refused, because copying it would fill the outside part
  // with zero pixels.
  if (area.isEmpty() || !bitmap->pixels.rect().contains(area)) return kGpInvalidParameter;
  auto* result = new GpImage;
  result->pixels = bitmap->pixels.copy(area).convertToFormat(StorageFormatOf(format));
  result->pixelFormat = format;
  result->dpiX = bitmap->dpiX;
  result->dpiY = bitmap->dpiY;
  *clone = result;
  return kGpOk;
}

// Gives the caller a copy of the area in the format asked for, in the image's own buffer or, with
// flag 4, in the caller's. The image's pixels stay unchanged until GpBitmapUnlockBits writes the
// copy back.
GpStatus GpBitmapLockBits(GpImage* bitmap, const GpRect* rect, std::uint32_t flags, std::int32_t format,
                          GpBitmapData* data) {
  if (bitmap == nullptr || data == nullptr || QtFormatOf(format) == QImage::Format_Invalid) {
    return kGpInvalidParameter;
  }
  if (bitmap->locked) return kGpWrongState;
  // A null rectangle locks the whole picture.
  GpRect area = rect ? *rect : GpRect{0, 0, bitmap->pixels.width(), bitmap->pixels.height()};
  QRect q_area(area.x, area.y, area.width, area.height);
  if (q_area.isEmpty() || !bitmap->pixels.rect().contains(q_area)) return kGpInvalidParameter;
  QImage part = bitmap->pixels.copy(q_area).convertToFormat(QtFormatOf(format));
  const bool user_buffer = (flags & 4) != 0;
  std::int32_t stride = user_buffer ? data->stride : static_cast<std::int32_t>(part.bytesPerLine());
  // The caller's rows must be at least as long as the converted ones. These checks come before any
  // state changes, so a refused lock leaves the image unlocked.
  if (user_buffer && (data->scan0 == nullptr || std::abs(stride) < part.bytesPerLine())) return kGpInvalidParameter;
  // Without the read flag the buffer stays zero, and unlocking for writing copies the whole area
  // back. A caller that only writes must therefore fill every pixel.
  if (!user_buffer) bitmap->lockBuffer.assign(static_cast<std::size_t>(stride) * part.height(), 0);
  auto* first = user_buffer ? static_cast<std::uint8_t*>(data->scan0) : bitmap->lockBuffer.data();
  if (flags & 1) {
    for (int y = 0; y < part.height(); ++y) {
      // Rows are copied one by one because the caller's stride may be longer than a row; the
      // padding is left alone.
      std::memcpy(first + static_cast<std::ptrdiff_t>(y) * stride, part.constScanLine(y),
                  static_cast<std::size_t>(part.bytesPerLine()));
    }
  }
  bitmap->locked = true;
  // Unlocking relies on the area, flags and format kept here, but takes the address and stride
  // from the caller's data structure.
  bitmap->lockArea = area;
  bitmap->lockFlags = static_cast<std::int32_t>(flags);
  bitmap->lockFormat = format;
  data->width = static_cast<std::uint32_t>(area.width);
  data->height = static_cast<std::uint32_t>(area.height);
  data->stride = stride;
  data->pixelFormat = format;
  data->scan0 = first;
  return kGpOk;
}

GpStatus GpBitmapUnlockBits(GpImage* bitmap, GpBitmapData* data) {
  if (bitmap == nullptr || data == nullptr) return kGpInvalidParameter;
  if (!bitmap->locked) return kGpWrongState;
  // Only a lock taken with the write flag changes the picture; otherwise the buffer is simply
  // dropped.
  if (bitmap->lockFlags & 2) {
    // Wraps the buffer without copying it, so data must still hold the address and stride that the
    // lock call returned.
    QImage written(static_cast<const uchar*>(data->scan0), bitmap->lockArea.width, bitmap->lockArea.height,
                   data->stride, QtFormatOf(bitmap->lockFormat));
    QPainter painter(&bitmap->pixels);
    // Source mode replaces the old pixels; blending would let them show through wherever the new
    // ones are transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(bitmap->lockArea.x, bitmap->lockArea.y, written);
  }
  bitmap->locked = false;
  // Must come after the drawing, which still reads from this buffer. The address handed out by the
  // lock is no longer valid from here on.
  bitmap->lockBuffer.clear();
  return kGpOk;
}

GpStatus GpBitmapGetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y, std::uint32_t* argb) {
  // valid also refuses negative coordinates and those equal to the width or height.
  if (bitmap == nullptr || argb == nullptr || !bitmap->pixels.valid(x, y)) return kGpInvalidParameter;
  *argb = bitmap->pixels.pixel(x, y);
  return kGpOk;
}

GpStatus GpBitmapSetPixel(GpImage* bitmap, std::int32_t x, std::int32_t y, std::uint32_t argb) {
  if (bitmap == nullptr || !bitmap->pixels.valid(x, y)) return kGpInvalidParameter;
  if (bitmap->pixels.format() == QImage::Format_ARGB32_Premultiplied) {
    // Premultiplied storage wants colours already scaled by alpha: 0x80FF0000 is stored as
    // 0x80800000.
    bitmap->pixels.setPixel(x, y, qPremultiply(argb));
  } else {
    // Without an alpha channel the pixel is made opaque: 0x00102030 is stored as 0xFF102030.
    bitmap->pixels.setPixel(x, y, bitmap->pixels.hasAlphaChannel() ? argb : (argb | 0xFF000000u));
  }
  return kGpOk;
}

GpStatus GpBitmapSetResolution(GpImage* bitmap, float dpi_x, float dpi_y) {
  // Written as a negated comparison so that NaN is refused too, which a test for zero or less
  // would let through.
  if (bitmap == nullptr || !(dpi_x > 0) || !(dpi_y > 0)) return kGpInvalidParameter;
  // Only the stored resolution changes; the pixels are not resampled.
  bitmap->dpiX = dpi_x;
  bitmap->dpiY = dpi_y;
  return kGpOk;
}

}  // namespace drelk
