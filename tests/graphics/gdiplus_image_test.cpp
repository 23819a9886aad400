/*
 * Exercises the picture wrappers and the memory stream: loading from files and bytes, saving to
 * bytes, reading and locking pixels, copying and releasing. The pictures come from a fixtures
 * folder. Failures show as false, 0, null or an empty result, and the picture calls leave their
 * reason in gGdiplusLastStatus. Where no flat call may happen, that status is preset to 77 and
 * must keep the value.
 */
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_image.h"
#include "graphics/graphics_canvas.h"
#include "graphics/hglobal_stream.h"

namespace drelk {
namespace {

std::string Fixture(const std::string& name) { return FixturesDir() + "/pictures/" + name; }

TEST(GdiplusImage, BmpBytesOfAPictureLoadBackWithSizeAndResolution) {
  // File, BMP bytes, image from bytes.
  GdiplusImage fromFile;
  ASSERT_TRUE(fromFile.LoadFromFile(Fixture("grey_24x16_300dpi.jpg")));
  EXPECT_EQ(fromFile.GetWidth(), 24);
  EXPECT_EQ(fromFile.GetHeight(), 16);
  EXPECT_FLOAT_EQ(fromFile.GetHorizontalResolution(), 300.0f);
  std::vector<std::uint8_t> bytes = fromFile.SaveToBytes(kBmpFormatText);
  // A BMP file header takes 14 bytes and the usual info header 40, so only a file longer than 54
  // bytes can hold pixels too.
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  fromFile.Dispose();
  GdiplusImage fromBytes;
  ASSERT_TRUE(fromBytes.LoadFromBytes(bytes));
  bytes.clear();  // the picture keeps its own copy
  EXPECT_EQ(fromBytes.GetWidth(), 24);
  EXPECT_EQ(fromBytes.GetHeight(), 16);
  // BMP stores the resolution in whole pixels per metre: 300 dpi is 11811.02, kept as 11811, which
  // reads back as about 299.9994 dpi. An exact comparison would fail here.
  EXPECT_NEAR(fromBytes.GetHorizontalResolution(), 300.0f, 0.02f);
  EXPECT_EQ(fromBytes.GetRawFormat(), kBmpFormatText);
}

TEST(GdiplusImage, LowerCaseFormatFindsNoEncoder) {
  GdiplusImage image;
  ASSERT_TRUE(image.LoadFromFile(Fixture("rgb_5x3_11811ppm.bmp")));
  std::string lower = "{b96b3cab-0728-11d3-9d7b-0000f81ef32e}";
  // The encoder lookup is case-sensitive, so a GUID in lower case finds nothing and both ways of
  // saving fail with it.
  EXPECT_EQ(GdiplusImage::FindEncoder(lower), "");
  EXPECT_TRUE(image.SaveToBytes(lower).empty());
  EXPECT_NE(gGdiplusLastStatus, kGpOk);
  EXPECT_FALSE(image.SaveToFile(::testing::TempDir() + "/never.bmp", &lower));
  // Without a format the picture's own is used and handed back.
  std::string format;
  EXPECT_FALSE(image.SaveToBytes(&format).empty());
  EXPECT_EQ(format, kBmpFormatText);
}

TEST(GdiplusImage, FailedLoadsAndEmptyObjects) {
  GdiplusImage image;
  gGdiplusLastStatus = 77;
  EXPECT_FALSE(image.Dispose());
  EXPECT_EQ(gGdiplusLastStatus, 77);  // no call was made
  EXPECT_FALSE(image.LoadFromBytes({}));
  EXPECT_NE(gGdiplusLastStatus, kGpOk);
  EXPECT_EQ(image.GetNativeHandle(), nullptr);
  // A picture that breaks off must fail as a whole, with no half-read image left behind the
  // handle.
  EXPECT_FALSE(image.LoadFromFile(Fixture("grey_24x16_truncated.jpg")));
  EXPECT_EQ(image.GetNativeHandle(), nullptr);
  // Queries on the empty object give 0 and leave the flat status.
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  EXPECT_FLOAT_EQ(image.GetHorizontalResolution(), 0.0f);
  // Colour management does not exist here.
  EXPECT_FALSE(image.LoadFromFile(Fixture("rgb_5x3_11811ppm.bmp"), true));
  // The same file loads without the second argument in the tests above and below, so the flag
  // alone causes the refusal.
  EXPECT_EQ(gGdiplusLastStatus, kGpNotImplemented);
}

TEST(GdiplusImage, HeadersClaimingMorePixelsThanTheFileCanHoldAreRefusedBeforeAllocating) {
  // Found by the fuzzer: a 335-byte JPEG claiming 64231 x 63230 pixels (here
  // 8000 x 8000, which any machine can hold), and a PNG of the same kind,
  // each had the whole picture allocated before a row was read.
  for (const char* name : {"jpeg_claims_8000x8000.jpg", "png_claims_8000x8000.png"}) {
    GdiplusImage image;
    // At 4 bytes a pixel, 8000 x 8000 would take 256 million bytes. The checks see the refusal and
    // the empty handle, not whether memory was taken first.
    EXPECT_FALSE(image.LoadFromFile(FixturesDir() + "/fuzz/" + name)) << name;
    EXPECT_EQ(gGdiplusLastStatus, kGpGenericError) << name;
    EXPECT_EQ(image.GetNativeHandle(), nullptr) << name;
  }
}

TEST(GdiplusImage, CopiesHoldTheirOwnPictureAndStream) {
  GdiplusImage image;
  std::vector<std::uint8_t> bytes;
  {
    // The source is destroyed at the end of this block, so the bytes have to carry the whole
    // picture by themselves.
    GdiplusImage source;
    ASSERT_TRUE(source.LoadFromFile(Fixture("rgba_3x2_11811ppm.png")));
    bytes = source.SaveToBytes(kBmpFormatText);
  }
  ASSERT_TRUE(image.LoadFromBytes(bytes));
  std::unique_ptr<GdiplusImage> copy = image.Copy();
  EXPECT_NE(copy->GetNativeHandle(), image.GetNativeHandle());
  // Releasing the original first shows that the copy needs neither its picture nor its stream.
  EXPECT_TRUE(image.Dispose());
  EXPECT_EQ(copy->GetWidth(), 3);
  copy->Destroy();
  copy->Destroy();  // nothing is released twice
}

TEST(GdiplusBitmap, ResolutionAndPixelsOfAPictureFile) {
  GdiplusBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromFile(Fixture("rgb_5x3_11811ppm.bmp")));
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetHeight(), 3);
  EXPECT_NEAR(bitmap.GetHorizontalResolution(), 300.0f, 0.001f);
  // Pixels read as alpha, red, green, blue from the high byte down: here opaque, with red 0x60,
  // green 0x40 and blue 0x20.
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFF604020u);
  GdiplusBitmap plain;
  ASSERT_TRUE(plain.CreateFromFile(Fixture("rgb_4x2_no_resolution.bmp")));
  EXPECT_FLOAT_EQ(plain.GetHorizontalResolution(), 96.0f);
  EXPECT_FLOAT_EQ(plain.GetVerticalResolution(), 96.0f);
  bitmap.Destroy();
  gGdiplusLastStatus = 77;
  EXPECT_FALSE(bitmap.Dispose());
  EXPECT_EQ(gGdiplusLastStatus, 77);
}

TEST(GdiplusBitmap, LockedPixelsWriteBackAndIconsAreUnavailable) {
  GdiplusBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(4, 4));
  GpBitmapData data;
  GpRect area{1, 1, 2, 2};
  ASSERT_TRUE(bitmap.LockBits(&area, 3, kGpPixelFormat32bppArgb, &data));
  EXPECT_EQ(data.width, 2u);
  auto* row = static_cast<std::uint32_t*>(data.scan0);
  // The locked area begins at (1, 1), so scan0 points at that pixel and index 1 in this row is
  // bitmap pixel (2, 1). The change is relied on in the bitmap only after UnlockBits.
  row[1] = 0xFFABCDEFu;
  ASSERT_TRUE(bitmap.UnlockBits(&data));
  EXPECT_EQ(bitmap.GetPixel(2, 1), 0xFFABCDEFu);
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
  EXPECT_EQ(bitmap.GetHicon(), 0u);
  EXPECT_EQ(gGdiplusLastStatus, kGpNotImplemented);
  GdiplusBitmap area_copy;
  // The copied area begins at (2, 1), so the pixel changed above becomes (0, 0) of a 1 x 1 bitmap.
  ASSERT_TRUE(bitmap.CloneArea(GpRectF{2, 1, 1, 1}, kGpPixelFormat32bppArgb, area_copy));
  EXPECT_EQ(area_copy.GetPixel(0, 0), 0xFFABCDEFu);
}

TEST(HGlobalStream, BytesComeBackAsOpened) {
  HGlobalStream stream;
  std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_NE(stream.Open(ten, true), nullptr);
  EXPECT_EQ(stream.GetBytes(), ten);
  EXPECT_EQ(stream.GetSize(), 10);
  HGlobalStream copy(stream);
  stream.Close();
  EXPECT_EQ(copy.GetBytes(), ten);  // the copy keeps its own block
  // Opening without bytes gives a valid but empty stream: the pointer is not null, and none of the
  // ten earlier bytes remain.
  ASSERT_NE(stream.Open(), nullptr);
  EXPECT_TRUE(stream.GetBytes().empty());
  // Ten bytes are given and 11 are asked for, so Open returns null instead of shortening the
  // length.
  EXPECT_EQ(stream.Open(ten, true, 11), nullptr);  // never past the given bytes
  stream.Close();
  stream.Close();
}

}  // namespace
}  // namespace drelk
