/*
 * Checks who owns the native object behind the GDI+ wrappers: a region, font family, matrix or
 * path holds its own, while a font collection only borrows one. The Make overloads fill each
 * wrapper so that a single typed test can run over all four types. Whether a release call was made
 * is read from the global gGdiplusLastStatus, which is set to a marker first and must still hold
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/gdiplus_font_collection.h"
#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/gdiplus_region.h"
#include "platform/gdiplus_font_family.h"

namespace drelk {
namespace {

constexpr std::int32_t kUntouched = 777;

bool Make(GdiplusRegion& r) { return r.CreateFromRect(GpRectF{0, 0, 5, 5}); }
bool Make(GdiplusFontFamily& f) { return f.GetGenericSerif(); }
bool Make(GdiplusMatrix& m) { return m.CreateFromElements(2, 0, 0, 2, 1, 1); }
bool Make(GdiplusPath& p) { return p.Create() && p.AddRectangle(1, 2, 3, 4); }

template <typename T>
class GdiplusDestroyAndCopy : public ::testing::Test {};
using Wrappers = ::testing::Types<GdiplusRegion, GdiplusFontFamily, GdiplusMatrix, GdiplusPath>;
TYPED_TEST_SUITE(GdiplusDestroyAndCopy, Wrappers);

TYPED_TEST(GdiplusDestroyAndCopy, ACopyOutlivesItsSourceAndDestroyReleasesOnce) {
  std::unique_ptr<TypeParam> copy;
  {
    TypeParam source;
    ASSERT_TRUE(Make(source));
    copy = source.Copy();
    ASSERT_NE(nullptr, copy->GetNativeHandle());
    EXPECT_NE(source.GetNativeHandle(), copy->GetNativeHandle());
    source.Destroy();
    EXPECT_EQ(nullptr, source.GetNativeHandle());
  }  // the source's destructor finds nothing left to release
  TypeParam target;
  EXPECT_TRUE(copy->Clone(target));  // the copy's native object is still alive
  copy->Destroy();
  EXPECT_EQ(nullptr, copy->GetNativeHandle());
  // The first Destroy has cleared the handle, so neither the second one nor the destructor run by
  // reset may make a flat call. One that did would overwrite the marker.
  gGdiplusLastStatus = kUntouched;
  copy->Destroy();
  copy.reset();
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
  gGdiplusLastStatus = 0;
}

TEST(GdiplusFontCollectionTest, DestroyReleasesNothingAndCopiesShareTheCollection) {
  GpFontCollection* native = nullptr;
  ASSERT_EQ(kGpOk, GpNewPrivateFontCollection(&native));
  ASSERT_EQ(kGpOk,
            GpPrivateAddFontFile(native, u"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"));
  GdiplusFontCollection collection;
  // The wrapper takes the raw pointer without owning it; the test itself deletes the collection at
  // the end.
  collection.SetNativeHandle(native);
  std::unique_ptr<GdiplusFontCollection> copy = collection.Copy();
  EXPECT_EQ(native, copy->GetNativeHandle());
  gGdiplusLastStatus = kUntouched;
  copy->Destroy();
  copy.reset();
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
  collection.Destroy();
  EXPECT_EQ(1, collection.GetFamilyCount());  // the lent collection is still there
  EXPECT_EQ(kGpOk, GpDeletePrivateFontCollection(&native));
}

}  // namespace
}  // namespace drelk
