/*
 * Checks picture loading, header reading, BMP saving and GUID text against fixture files and
 * against pictures built byte by byte in memory. One table of expected sizes and resolutions
 * serves both the full decode and the header reader, so the two have to agree on the same files.
 * Small builders assemble BMP and PNG bytes, and LoadBytes passes such bytes to the decoder
 * through a memory stream. Damaged, truncated and oversized inputs check which status comes back
 * and that no image is handed out. The kept-picture cache and the memory cap outlive a single
 * call, so the tests that use them reset them before they end.
 */
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/picture_memory.h"
#include "platform/gdiplus_image.h"
#include "platform/gdiplus_startup.h"
#include "platform/kept_pictures.h"
#include "platform/memory_stream.h"
#include "platform/picture_file_header.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

std::string Fixture(const std::string& name) { return FixturesDir() + "/pictures/" + name; }

// A file that cannot be opened gives an empty vector, not an error, so a missing fixture shows up
// only in the checks that follow.
std::vector<std::uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(Fixture(name), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Copies the bytes into a memory block, wraps that in a stream and decodes from it. The stream is
// released before the caller sees the image, so later pixel reads also show that the image no
// longer needs its stream. On success the caller disposes of the image.
GpStatus LoadBytes(const std::vector<std::uint8_t>& bytes, GpImage** image) {
  GpMemoryBlock* block = GlobalAllocBlock(kGmemZeroInit, bytes.size());
  void* at = GlobalLockBlock(block);
  // An empty vector may return a null data(), which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  GlobalUnlockBlock(block);
  GpStream* stream = nullptr;
  // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so cannot be
  // used in a function that returns a status.
  EXPECT_EQ(CreateStreamOnBlock(block, true, &stream), 0);
  GpStatus status = GpLoadImageFromStream(stream, image);
  StreamRelease(stream);
  return status;
}

// What one fixture must report, whether it is decoded or only its header is read.
struct PictureCase {
  const char* file;
  std::uint32_t width;
  std::uint32_t height;
  // Expected on both axes; the fixtures in the table have square resolutions.
  double dpi;
  GpGuid format;
  bool recorded;  // the file records its resolution; else 96 stands in
};

// Resolutions are written as the conversion from the stored unit, not as a rounded figure, because
// the tests compare them as exact doubles. 118 dots per centimetre is 118 * 2.54 = 299.72 dpi, and
// 11811 pixels per metre is 11811 * 0.0254 = 299.9994 dpi; 300 would fail for either.
const PictureCase kPictureCases[] = {
    {"grey_24x16_300dpi.jpg", 24, 16, 300.0, kGpImageFormatJpeg, true},
    {"grey_16x8_aspect_only.jpg", 16, 8, 96.0, kGpImageFormatJpeg, false},        // no density: 96
    {"grey_16x8_118dpcm.jpg", 16, 8, 118 * 2.54, kGpImageFormatJpeg, true},       // dots per centimetre
    {"grey_16x8_exif_600dpi.jpg", 16, 8, 600.0, kGpImageFormatJpeg, true},        // aspect only, EXIF inches
    {"grey_16x8_exif_236dpcm.jpg", 16, 8, 236 * 2.54, kGpImageFormatJpeg, true},  // EXIF centimetres
    {"grey_16x8_300dpi_exif_72dpi.jpg", 16, 8, 300.0, kGpImageFormatJpeg, true},  // JFIF density first
    {"rgb_5x3_11811ppm.bmp", 5, 3, 11811 * 0.0254, kGpImageFormatBmp, true},      // pixels per metre
    {"rgb_4x2_no_resolution.bmp", 4, 2, 96.0, kGpImageFormatBmp, false},
    {"rgba_3x2_11811ppm.png", 3, 2, 11811 * 0.0254, kGpImageFormatPng, true},
    {"rgba_3x2_no_resolution.png", 3, 2, 96.0, kGpImageFormatPng, false},         // no pHYs
};

TEST(PictureDecoding, SizesResolutionsAndFormatsOfEachKind) {
  for (const PictureCase& c : kPictureCases) {
    SCOPED_TRACE(c.file);
    std::u16string path = Utf8ToUtf16(Fixture(c.file));
    GpImage* image = nullptr;
    // ASSERT leaves the test here on failure, since the queries below need a real image.
    ASSERT_EQ(GpLoadImageFromFile(path.c_str(), &image), kGpOk);
    std::uint32_t width = 0, height = 0;
    double dpi_x = 0, dpi_y = 0;
    GpGuid format;
    EXPECT_EQ(GpGetImageWidth(image, &width), kGpOk);
    EXPECT_EQ(GpGetImageHeight(image, &height), kGpOk);
    EXPECT_EQ(GpGetImageResolution(image, &dpi_x, &dpi_y), kGpOk);
    EXPECT_EQ(GpGetImageRawFormat(image, &format), kGpOk);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_DOUBLE_EQ(dpi_x, c.dpi);
    EXPECT_DOUBLE_EQ(dpi_y, c.dpi);
    EXPECT_EQ(format, c.format);
    GpDisposeImage(image);
  }
}

// Runs the table through the header reader, then gives it files whose pixels are missing or whose
// header cannot be read.
TEST(PictureFileInfo, TheHeaderGivesTheSizeAndResolutionADecodeGives) {
  for (const PictureCase& c : kPictureCases) {
    SCOPED_TRACE(c.file);
    PictureFileInfo info;
    ASSERT_TRUE(ReadPictureFileInfo(Fixture(c.file), &info));
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_DOUBLE_EQ(info.dpiX, c.dpi);
    EXPECT_DOUBLE_EQ(info.dpiY, c.dpi);
    // A resolution of 96 alone is ambiguous: this flag tells a recorded one from the default that
    // stands in for it.
    EXPECT_EQ(info.resolutionRecorded, c.recorded);
  }
  const std::string folder = test::ProcessTempDir();
  // Only the header is read: pixels that are cut short or were never
  // written do not matter, however many the header claims.
  const std::string huge = folder + "header_only_1000000x1000000.bmp";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the next line reads it.
  std::ofstream(huge, std::ios::binary) << test::BmpHeaderOnly(1000000, 1000000);
  PictureFileInfo info;
  ASSERT_TRUE(ReadPictureFileInfo(huge, &info));
  EXPECT_EQ(info.width, 1000000);
  EXPECT_EQ(info.height, 1000000);
  // The pixel data of this fixture is cut, yet its width still has to be found.
  ASSERT_TRUE(ReadPictureFileInfo(Fixture("grey_24x16_truncated.jpg"), &info));
  EXPECT_EQ(info.width, 24);

  const std::string foreign = folder + "not_a_picture.jpg";
  std::ofstream(foreign) << "not a picture";
  const std::string cut = folder + "cut_header.jpg";
  const std::vector<std::uint8_t> jpeg = ReadFixture("grey_24x16_300dpi.jpg");
  // The first 30 bytes start like a JPEG but are expected to end too early to give a size, so this
  // fails for another reason than the text file does.
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), 30);
  for (const std::string& path : {foreign, cut, folder + "missing.png"}) {
    EXPECT_FALSE(ReadPictureFileInfo(path, &info)) << path;
  }
}

// A copy cut short reads its header like a whole one; its end tells it apart
// without a decode, so a project can name it when it opens.
TEST(PictureFileInfo, AFileCutShortIsToldFromAWholeOne) {
  PictureFileInfo info;
  // The intact fixtures go first: a check that reported everything as cut would pass the second
  // half of the test on its own.
  for (const PictureCase& c : kPictureCases) {
    ASSERT_TRUE(ReadPictureFileInfo(Fixture(c.file), &info)) << c.file;
    EXPECT_TRUE(info.whole) << c.file;
  }
  const std::string folder = test::ProcessTempDir();
  // Writes a copy of a fixture without its last `dropped` bytes and returns the path. The count is
  // part of the file name, so different cuts of one fixture do not overwrite each other. It must
  // not exceed the file size, because the subtraction is unsigned.
  const auto cut = [&](const char* name, std::size_t dropped) {
    std::vector<std::uint8_t> bytes = ReadFixture(name);
    bytes.resize(bytes.size() - dropped);
    const std::string path = folder + "cut_" + std::to_string(dropped) + "_" + name;
    // Dropping 2 bytes takes the end marker off a JPEG. Dropping 20 from a PNG takes the 12-byte
    // IEND chunk and 8 bytes before it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  std::ofstream(folder + "header_only_1000000x1000000.bmp", std::ios::binary) << test::BmpHeaderOnly(1000000, 1000000);
  // An EXIF block may hold a thumbnail's end marker before the pixels: only
  // an end after the first scan counts.
  for (const std::string& path :
       {Fixture("grey_24x16_truncated.jpg"), cut("grey_24x16_300dpi.jpg", 2), cut("grey_16x8_exif_600dpi.jpg", 2),
        cut("rgb_5x3_11811ppm.bmp", 5), cut("rgba_3x2_11811ppm.png", 20), folder + "header_only_1000000x1000000.bmp"}) {
    SCOPED_TRACE(path);
    // The header must still read: a cut file differs from a whole one only in the flag, not in the
    // result of the call.
    ASSERT_TRUE(ReadPictureFileInfo(path, &info));
    EXPECT_FALSE(info.whole);
  }
}

// A decoder may fill in missing rows and report success; here that counts as a failure. The same
// truncations that clear the `whole` flag must make the decode fail.
TEST(PictureDecoding, DamagedOrForeignBytesFailInsteadOfPadding) {
  std::vector<std::uint8_t> bmp = ReadFixture("rgb_5x3_11811ppm.bmp");
  bmp.resize(bmp.size() - 5);
  std::vector<std::uint8_t> png = ReadFixture("rgba_3x2_11811ppm.png");
  png.resize(png.size() - 20);
  // The last two inputs are an empty file, which is the case LoadBytes guards its memcpy for, and
  // a bare GIF signature with nothing behind it.
  const std::vector<std::uint8_t> inputs[] = {
      ReadFixture("grey_24x16_truncated.jpg"), bmp, png, {}, {'G', 'I', 'F', '8', '9', 'a'}};
  for (const auto& bytes : inputs) {
    GpImage* image = nullptr;
    EXPECT_NE(LoadBytes(bytes, &image), kGpOk);
    // The pointer has to stay null on failure, because callers use it to decide whether there is
    // an image to dispose of.
    EXPECT_EQ(image, nullptr);
  }
  GpImage* image = nullptr;
  std::u16string missing = Utf8ToUtf16(Fixture("no_such_picture.jpg"));
  // A missing file has a status of its own, where the damaged inputs above only have to differ
  // from success.
  EXPECT_EQ(GpLoadImageFromFile(missing.c_str(), &image), kGpFileNotFound);
}

// Appends the highest byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04. The
// shift is signed so that the loop can end by going below zero.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data only, while the
// checksum covers type and data, which is why those two are joined first. An empty chunk therefore
// takes 12 bytes. `type` must have at least four characters.
void PutPngChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The headers of an RGB PNG of that size, up to its (empty) first data chunk.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // The fixed eight-byte PNG signature.
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  // Bit depth 8 and colour type 2 (RGB), then the default compression and filter methods and no
  // interlacing. With width and height this makes the 13 bytes IHDR must have.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutPngChunk(png, "IHDR", header);
  PutPngChunk(png, "IDAT", {});
  return png;
}

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Appends the lowest byte first, as BMP stores its numbers: 11811 is 0x2E23 and becomes 23 2E 00
// 00 in four bytes. `bytes` may be at most 4, since shifting a 32-bit value by 32 or more is
// undefined.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP with a 40-byte info header (or a 56-byte one with `alphaMask`), the
// given palette (B, G, R, 0 each) or bit masks, and rows as stored.
std::vector<std::uint8_t> MakeBmp(std::int32_t width, std::int32_t height, int bits, int compression,
                                  const std::vector<std::uint8_t>& palette, const std::vector<std::uint32_t>& masks,
                                  const std::vector<std::uint8_t>& rows) {
  // Four masks are part of the longer info header; fewer follow the 40-byte one and are counted in
  // `extra`.
  const std::uint32_t infoSize = masks.size() == 4 ? 56 : 40;
  const std::uint32_t extra = infoSize == 40 ? static_cast<std::uint32_t>(masks.size()) * 4 : 0;
  // Where the rows start. A two-colour palette gives 14 + 40 + 8 = 62, three masks give 14 + 40 +
  // 12 = 66, and four masks give 14 + 56 = 70.
  const std::uint32_t offset = 14 + infoSize + extra + static_cast<std::uint32_t>(palette.size());
  std::vector<std::uint8_t> bmp = {'B', 'M'};
  PutLittleEndian(bmp, offset + static_cast<std::uint32_t>(rows.size()), 4);
  PutLittleEndian(bmp, 0, 4);
  PutLittleEndian(bmp, offset, 4);
  PutLittleEndian(bmp, infoSize, 4);
  PutLittleEndian(bmp, static_cast<std::uint32_t>(width), 4);
  // A negative height keeps its two's complement bits through the cast, so -2 is written as FE FF
  // FF FF and marks a top-down picture.
  PutLittleEndian(bmp, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(bmp, 1, 2);
  PutLittleEndian(bmp, static_cast<std::uint32_t>(bits), 2);
  PutLittleEndian(bmp, static_cast<std::uint32_t>(compression), 4);
  PutLittleEndian(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  // Pixels per metre on each axis, about 300 dpi.
  PutLittleEndian(bmp, 11811, 4);
  PutLittleEndian(bmp, 11811, 4);
  PutLittleEndian(bmp, static_cast<std::uint32_t>(palette.size() / 4), 4);
  PutLittleEndian(bmp, 0, 4);
  // The fields so far fill 40 bytes of info header, so this one loop serves both layouts: four
  // masks complete the 56-byte header, three land right behind the 40-byte one.
  for (std::uint32_t mask : masks) PutLittleEndian(bmp, mask, 4);
  bmp.insert(bmp.end(), palette.begin(), palette.end());
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  return bmp;
}

// Returns the pixel as 0xAARRGGBB. A failed read is recorded as a test failure and gives 0, so the
// comparison at the caller usually fails as well.
std::uint32_t PixelAt(GpImage* image, int x, int y) {
  std::uint32_t argb = 0;
  EXPECT_EQ(GpBitmapGetPixel(image, x, y, &argb), kGpOk);
  return argb;
}

// Each kind of row is read straight into 32-bit pixels: 2 x 2 pictures,
// bottom-up unless the height is negative.
TEST(PictureDecoding, BmpRowsOfEveryDepthAndMask) {
  const std::vector<std::uint8_t> twoColours = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};  // red, blue
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bmp;
    std::uint32_t topLeft, topRight, bottomLeft;
    std::int32_t format;
  };
  // Bottom-up files store the lower row first. In the 1-bit case the first row is 0x40, bits 01,
  // so the bottom-left pixel is colour 0, red; the second row is 0x80, bits 10, so the top-left
  // one is colour 1, blue. In the 24-bit case the second row starts with 7, 8, 9 as B, G, R, which
  // gives 0xFF090807 at the top left. In the alpha case a pixel with alpha 0 must keep its colour
  // bytes.
  const Case cases[] = {
      {"1 bit", MakeBmp(2, 2, 1, 0, twoColours, {}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), 0xFF0000FFu, 0xFFFF0000u,
       0xFFFF0000u, 0x30101},
      {"8 bits, top-down", MakeBmp(2, -2, 8, 0, twoColours, {}, {1, 0, 0, 0, 0, 1, 0, 0}), 0xFF0000FFu,
       0xFFFF0000u, 0xFFFF0000u, kGpPixelFormat8bppIndexed},
      {"16 bits 5-6-5", MakeBmp(2, 2, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0x1F, 0, 0, 0, 0, 0xF8, 0xE0, 0x07}),
       0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, kGpPixelFormat16bppRgb555},
      {"24 bits", MakeBmp(2, 2, 24, 0, {}, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), 0xFF090807u,
       0xFF0C0B0Au, 0xFF030201u, kGpPixelFormat24bppRgb},
      {"32 bits with alpha", MakeBmp(2, 2, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
                                     {1, 2, 3, 0x80, 4, 5, 6, 0xFF, 7, 8, 9, 0, 10, 11, 12, 0x40}),
       0x00090807u, 0x400C0B0Au, 0x80030201u, kGpPixelFormat32bppArgb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpImage* image = nullptr;
    ASSERT_EQ(LoadBytes(c.bmp, &image), kGpOk);
    EXPECT_EQ(PixelAt(image, 0, 0), c.topLeft);
    EXPECT_EQ(PixelAt(image, 1, 0), c.topRight);
    EXPECT_EQ(PixelAt(image, 0, 1), c.bottomLeft);
    std::int32_t format = 0;
    GpGetImagePixelFormat(image, &format);
    // The reported format follows the file's depth although the pixels are held in 32 bits. The
    // 5-6-5 picture is expected to report the 5-5-5 format.
    EXPECT_EQ(format, c.format);
    GpDisposeImage(image);
  }
}

// Above the 16384 x 16384 pixels Qt's own reader refuses.
TEST(PictureDecoding, BmpBeyondQtsReaderCapDecodes) {
  // 16500 x 16500 is 272,250,000 pixels against the 268,435,456 of 16384 x 16384. One bit per
  // pixel keeps the file near 34 MB, while the decoded picture takes about 1.09 GB at four bytes a
  // pixel.
  constexpr int kSide = 16500;
  // BMP rows are padded to four bytes: (16500 + 31) / 32 is 516, times 4 gives 2064 bytes.
  constexpr std::size_t kStride = (kSide + 31) / 32 * 4;
  std::vector<std::uint8_t> rows(kStride * kSide, 0);
  rows[0] = 0x80;                                       // bottom-left pixel: colour 1
  // Pixel 16499 lies in byte 2062 of its row with remainder 3, and 0x80 >> 3 is 0x10.
  rows[kStride * (kSide - 1) + (kSide - 1) / 8] = 0x10;  // top-right pixel, the fourth of its byte
  const std::vector<std::uint8_t> bmp =
      MakeBmp(kSide, kSide, 1, 0, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {}, rows);
  GpImage* image = nullptr;
  ASSERT_EQ(LoadBytes(bmp, &image), kGpOk);
  EXPECT_EQ(PixelAt(image, 0, kSide - 1), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(image, kSide - 1, 0), 0xFFFFFFFFu);
  // The left neighbour of the white corner must stay black, which catches a column that is off by
  // one.
  EXPECT_EQ(PixelAt(image, kSide - 2, 0), 0xFF000000u);
  EXPECT_EQ(PixelAt(image, kSide / 2, kSide / 2), 0xFF000000u);
  GpDisposeImage(image);
}

// Pictures of many megabytes, and their files read whole, live in memory of
// their own: every pixel must come through, and pictures sharing kept pixels
// must stay apart when one is written to and outlive each other and the
// kept copy.
TEST(PictureDecoding, LargePicturesKeepEveryPixelAndOutliveWhatShares) {
  constexpr int kWidth = 1500, kHeight = 1100;  // 6.6 MB held, a 5 MB file
  // Neighbours differ by 7 across and 13 down, so a row or column that has slipped shows up as
  // wrong pixels. The largest value is 1499 * 7 + 1099 * 13 = 24780, well within the 24 colour
  // bits.
  auto colour = [](int x, int y) { return 0xFF000000u | (std::uint32_t(x * 7 + y * 13) & 0xFFFFFFu); };
  const std::string path = test::ProcessTempDir() + "large_pattern.bmp";
  // The row number passed in has to count from the top, because PixelAt reads the same pattern
  // back with y = 0 at the top.
  ASSERT_TRUE(test::WriteBmpRows(path, kWidth, kHeight, 11811, [&](int y, std::vector<std::uint8_t>& row) {
    for (int x = 0; x < kWidth; ++x) {  // B, G, R
      const std::uint32_t c = colour(x, y);
      row[x * 3] = c & 0xFF;
      row[x * 3 + 1] = (c >> 8) & 0xFF;
      row[x * 3 + 2] = (c >> 16) & 0xFF;
    }
  }));
  GpImage* first = nullptr;
  GpImage* second = nullptr;
  ASSERT_EQ(GpLoadKeptImageFromFile(path, &first), kGpOk);
  ASSERT_EQ(GpLoadKeptImageFromFile(path, &second), kGpOk);
  // Mismatches are counted and checked once; a separate check for each of the 1,650,000 pixels
  // could bury the log in failures.
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) wrong += PixelAt(first, x, y) != colour(x, y);
  EXPECT_EQ(wrong, 0);
  // Both images come from the same kept picture. Writing to the second must give it pixels of its
  // own and leave the first unchanged.
  ASSERT_EQ(GpBitmapSetPixel(second, 700, 500, 0xFF0000FFu), kGpOk);
  EXPECT_EQ(PixelAt(first, 700, 500), colour(700, 500));
  // From here neither the kept copy nor the first image is left, so the second has to hold its
  // pixels alone, both the written one and those it once shared.
  ForgetKeptPictures();
  GpDisposeImage(first);
  EXPECT_EQ(PixelAt(second, 700, 500), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(second, kWidth - 1, kHeight - 1), colour(kWidth - 1, kHeight - 1));
  GpDisposeImage(second);
  // Nothing is kept any more, so this load starts from the file again and must not show the pixel
  // written to the second image.
  ASSERT_EQ(GpLoadKeptImageFromFile(path, &first), kGpOk);
  EXPECT_EQ(PixelAt(first, 700, 500), colour(700, 500));
  GpDisposeImage(first);
  // Leaves no kept picture behind for a file that is about to be deleted.
  ForgetKeptPictures();
  std::filesystem::remove(path);
}

// Bytes after a picture's end (a line end, the padding some tools add) leave
// it whole. A header claiming far more pixels than its file can hold is
// damaged though its end is there: told from the header, never decoded.
TEST(PictureFileInfo, BytesAfterTheEndLeaveAPictureWholeAndAnImpossibleHeaderDoesNot) {
  const std::vector<std::uint8_t> png = ReadFixture("rgba_3x2_11811ppm.png");
  const std::vector<std::uint8_t> jpeg = ReadFixture("grey_24x16_300dpi.jpg");
  // Takes the bytes by value, so the fixture itself stays unchanged for the other cases.
  const auto followedBy = [](std::vector<std::uint8_t> bytes, std::size_t count, std::uint8_t value) {
    bytes.insert(bytes.end(), count, value);
    return bytes;
  };
  std::vector<std::uint8_t> hugeJpeg = jpeg;
  // The frame header: length, precision, then height and width.
  const std::uint8_t kFrame[] = {0xFF, 0xC0};
  const auto frame = std::search(hugeJpeg.begin(), hugeJpeg.end(), std::begin(kFrame), std::end(kFrame));
  ASSERT_NE(frame, hugeJpeg.end());
  // Counted from the marker: two marker bytes, two of length and one of precision put the height
  // at 5 and the width at 7. 65000 is 0xFDE8, stored as FD E8.
  for (const int at : {5, 7}) {
    frame[at] = 65000 >> 8;
    frame[at + 1] = 65000 & 0xFF;
  }
  std::vector<std::uint8_t> hugePng = PngHeaderOnly(65000, 65000);
  // With the end chunk in place the picture does have an end, so only its claimed size can give it
  // away.
  PutPngChunk(hugePng, "IEND", {});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool whole;
  };
  const Case cases[] = {
      {"line_end.png", followedBy(png, 1, '\n'), true},      {"zeros.png", followedBy(png, 1000, 0), true},
      {"line_end.jpg", followedBy(jpeg, 2, '\n'), true},     {"zeros.jpg", followedBy(jpeg, 1000, 0), true},
      {"65000x65000.jpg", hugeJpeg, false},                   {"65000x65000.png", hugePng, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = test::ProcessTempDir() + "after_end_" + c.name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    PictureFileInfo info;
    ASSERT_TRUE(ReadPictureFileInfo(path, &info));
    EXPECT_EQ(info.whole, c.whole);
    GpImage* image = nullptr;
    // The header reader and the decoder must give the same verdict on the same bytes.
    EXPECT_EQ(LoadBytes(c.bytes, &image) == kGpOk, c.whole);
    if (image != nullptr) GpDisposeImage(image);
  }
}

// Told from the headers before anything is decoded, so the caller can name
// the picture that does not fit.
TEST(PictureDecoding, PicturesTooLargeToHoldAreOutOfMemory) {
  // None of these inputs holds any pixels. Getting out of memory, and not a damage status, shows
  // that the size is checked before the missing data is noticed. The PNG claims 4,000,000,000,000
  // pixels, 16 TB at four bytes each.
  const std::vector<std::uint8_t> inputs[] = {
      BytesOf(test::BmpHeaderOnly(1000000, 1000000)),   // 4 TB of pixels
      BytesOf(test::BmpHeaderOnly(1000000, -1000000)),  // the same, top-down
      BytesOf(test::BmpHeaderOnly(100000000, 1)),       // a row no 32-bit canvas can address
      PngHeaderOnly(2000000, 2000000),
  };
  for (const auto& bytes : inputs) {
    GpImage* image = nullptr;
    EXPECT_EQ(LoadBytes(bytes, &image), kGpOutOfMemory);
    EXPECT_EQ(image, nullptr);
  }
}

// A cap below the free memory refuses what it does not fit and lets the rest
// through; lifted again, the same picture loads.
TEST(PictureDecoding, AMemoryCapRefusesLargerPicturesOnly) {
  // Sixteen 1-bit pixels need two bytes, padded to four for each of the 16 rows.
  const std::vector<std::uint8_t> rows(4 * 16, 0);
  const std::vector<std::uint8_t> bmp = MakeBmp(16, 16, 1, 0, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {}, rows);
  GpImage* image = nullptr;
  // The picture takes 16 * 16 * 4 = 1024 bytes once decoded. A cap of 1023 refuses it and 1024
  // lets it through, so the limit is inclusive and counts decoded pixels, not file bytes.
  LimitPictureMemory(16 * 16 * 4 - 1);
  EXPECT_EQ(LoadBytes(bmp, &image), kGpOutOfMemory);
  LimitPictureMemory(16 * 16 * 4);
  ASSERT_EQ(LoadBytes(bmp, &image), kGpOk);
  GpDisposeImage(image);
  // A negative value lifts the cap, which would otherwise stay in force for later loads.
  LimitPictureMemory(-1);
  // These 64 MB of pixels would fit, so the size check passes and the missing rows are reported as
  // a plain error instead of out of memory.
  EXPECT_EQ(LoadBytes(BytesOf(test::BmpHeaderOnly(4000, 4000)), &image), kGpGenericError);
}

TEST(PictureEncoding, BmpKeepsPixelsAndResolution) {
  GpImage* bitmap = nullptr;
  ASSERT_EQ(GpCreateBitmapFromScan0(3, 2, 0, kGpPixelFormat32bppRgb, nullptr, &bitmap), kGpOk);
  // The last pixel of the last row: a mistake in row order or padding would move it.
  ASSERT_EQ(GpBitmapSetPixel(bitmap, 2, 1, 0xFF123456u), kGpOk);
  ASSERT_EQ(GpBitmapSetResolution(bitmap, 300.0f, 150.0f), kGpOk);
  GpStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnBlock(nullptr, true, &stream), 0);
  ASSERT_EQ(GpSaveImageToStream(bitmap, stream, &kGpEncoderBmp, nullptr), kGpOk);
  GpMemoryBlock* block = nullptr;
  ASSERT_EQ(GetBlockFromStream(stream, &block), 0);
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLockBlock(block));
  // The bytes are copied while the block is locked and the stream still held; the block is not
  // touched after the release.
  std::vector<std::uint8_t> saved(bytes, bytes + GlobalSizeOfBlock(block));
  GlobalUnlockBlock(block);
  StreamRelease(stream);
  // 54 header bytes and two rows of 3 x 3 bytes padded to 12.
  ASSERT_EQ(saved.size(), 54u + 24u);
  EXPECT_EQ(saved[0], 'B');
  EXPECT_EQ(saved[1], 'M');
  GpImage* loaded = nullptr;
  ASSERT_EQ(LoadBytes(saved, &loaded), kGpOk);
  std::uint32_t argb = 0;
  EXPECT_EQ(GpBitmapGetPixel(loaded, 2, 1, &argb), kGpOk);
  EXPECT_EQ(argb, 0xFF123456u);
  double dpi_x = 0, dpi_y = 0;
  GpGetImageResolution(loaded, &dpi_x, &dpi_y);
  // Whole pixels per metre.
  EXPECT_NEAR(dpi_x, 300.0, 0.02);
  // 150 dpi is 5905.51 pixels per metre. Stored as 5906 it reads back as 150.012 and as 5905 as
  // 149.987, so the tolerance allows rounding either way.
  EXPECT_NEAR(dpi_y, 150.0, 0.02);
  GpDisposeImage(loaded);
  GpDisposeImage(bitmap);
}

// The encoder has to be looked up before the first byte is written, so a refused save leaves the
// stream's block at size 0.
TEST(PictureEncoding, UnknownEncoderWritesNothing) {
  GpImage* bitmap = nullptr;
  ASSERT_EQ(GpCreateBitmapFromScan0(2, 2, 0, kGpPixelFormat32bppArgb, nullptr, &bitmap), kGpOk);
  GpStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnBlock(nullptr, true, &stream), 0);
  GpGuid none;
  EXPECT_NE(GpSaveImageToStream(bitmap, stream, &none, nullptr), kGpOk);
  GpMemoryBlock* block = nullptr;
  GetBlockFromStream(stream, &block);
  EXPECT_EQ(GlobalSizeOfBlock(block), 0u);
  StreamRelease(stream);
  GpDisposeImage(bitmap);
}

TEST(GuidText, UpperCaseBracedFormRoundTrips) {
  EXPECT_EQ(GuidToText(kGpImageFormatBmp), "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}");
  GpGuid parsed;
  // Lower-case digits are accepted when reading, although the text is always written in upper
  // case.
  ASSERT_TRUE(GuidFromText("{b96b3cab-0728-11d3-9d7b-0000f81ef32e}", &parsed));
  EXPECT_EQ(parsed, kGpImageFormatBmp);
  // The braces are required, and the next input has the right length and shape but ends in G,
  // which is not a hexadecimal digit.
  EXPECT_FALSE(GuidFromText("B96B3CAB-0728-11D3-9D7B-0000F81EF32E", &parsed));
  EXPECT_FALSE(GuidFromText("{B96B3CAB-0728-11D3-9D7B-0000F81EF32G}", &parsed));
}

}  // namespace
}  // namespace drelk
