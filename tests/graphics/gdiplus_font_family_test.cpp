/*
 * Exercises font families looked up by name, a generic family with its copy, and the listing of a
 * collection's families. Failures show in the return value and in gGdiplusLastStatus, which is
 * preset to a marker where no flat call may happen. A collection without a native handle stands
 * for the installed fonts in a name lookup, yet counting its families fails.
 */
#include "graphics/gdiplus_font_family.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/gdiplus_font_collection.h"
#include "platform/gdiplus_font_family.h"

namespace drelk {
namespace {

constexpr std::int32_t kUntouched = 777;

TEST(GdiplusFontFamilyTest, NamesFromTheInstalledFonts) {
  GdiplusFontCollection installed;
  GdiplusFontFamily family;
  ASSERT_TRUE(family.CreateFromName("Arial", installed));
  EXPECT_EQ("Arial", family.GetFamilyName());
  EXPECT_EQ(2048, family.GetEmHeight(kFontStyleRegular));
  ASSERT_TRUE(family.CreateFromName("宋体", installed));
  EXPECT_EQ("宋体", family.GetFamilyName());
  EXPECT_GT(family.GetLineSpacing(kFontStyleRegular), 0);
  // A failed lookup also drops the family held before: the handle becomes null, so the name reads
  // as empty and the metrics as 0.
  EXPECT_FALSE(family.CreateFromName("Nowhere Grotesk", installed));
  EXPECT_EQ(kGpFontFamilyNotFound, gGdiplusLastStatus);
  EXPECT_EQ(nullptr, family.GetNativeHandle());
  EXPECT_EQ("", family.GetFamilyName());
  EXPECT_EQ(0, family.GetCellAscent(kFontStyleRegular));
}

TEST(GdiplusFontFamilyTest, DeleteTwiceAndCopies) {
  GdiplusFontFamily family;
  ASSERT_TRUE(family.GetGenericSerif());
  {
    GdiplusFontFamily copy(family);
    EXPECT_NE(family.GetNativeHandle(), copy.GetNativeHandle());
    EXPECT_EQ(family.GetFamilyName(), copy.GetFamilyName());
  }
  EXPECT_TRUE(family.IsStyleAvailable(kFontStyleRegular));
  EXPECT_TRUE(family.Delete());
  gGdiplusLastStatus = kUntouched;
  EXPECT_FALSE(family.Delete());
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
}

TEST(GdiplusFontFamilyTest, CollectionListsAndItsEdgeCases) {
  GpFontCollection* native = nullptr;
  ASSERT_EQ(kGpOk, GpNewPrivateFontCollection(&native));
  ASSERT_EQ(kGpOk,
            GpPrivateAddFontFile(native, u"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"));
  {
    GdiplusFontCollection collection;
    collection.SetNativeHandle(native);
    EXPECT_EQ(1, collection.GetFamilyCount());
    std::vector<GdiplusFontFamily> families(2);
    // Fills the first slot so that the rejected call below can be seen to leave it alone.
    families[0].GetGenericMonospace();
    EXPECT_EQ(0, collection.GetFamilyList(0, families));
    EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
    EXPECT_NE(nullptr, families[0].GetNativeHandle());  // untouched
    // The list is resized to the 4 asked for, not to the 1 found. The found family replaces the
    // monospace one in slot 0, and the slots behind it hold no native family.
    EXPECT_EQ(1, collection.GetFamilyList(4, families));
    ASSERT_EQ(4u, families.size());
    EXPECT_EQ("Liberation Serif", families[0].GetFamilyName());
    EXPECT_EQ(nullptr, families[1].GetNativeHandle());
    EXPECT_EQ(nullptr, families[3].GetNativeHandle());
  }
  {
    GdiplusFontCollection collection;
    collection.SetNativeHandle(native);
    gGdiplusLastStatus = kUntouched;
  }  // destroying a collection releases nothing
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
  // Both wrappers are gone and the native collection is still valid, so the test that made it has
  // to delete it.
  EXPECT_EQ(kGpOk, GpDeletePrivateFontCollection(&native));
  GdiplusFontCollection empty;
  EXPECT_EQ(0, empty.GetFamilyCount());
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
}

}  // namespace
}  // namespace drelk
