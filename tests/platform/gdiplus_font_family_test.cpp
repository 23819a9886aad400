/*
 * Checks font family lookup against the fonts installed on the machine and against a private
 * collection loaded from a font file. Families come back as handles that the tests give back
 * through GpDeleteFontFamily, and NameOf turns a handle into UTF-8 text for comparison. The
 * expectations name real faces and a Liberation font path, so the outcome depends on the fonts of
 * the machine running them.
 */
#include "platform/gdiplus_font_family.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdiplus_startup.h"

namespace drelk {
namespace {

// Uses EXPECT because ASSERT returns without a value and so can't be used in a function that
// returns a string. The zeroed buffer keeps the text terminated, and therefore empty, if the call
// fails without writing.
std::string NameOf(const GpFontFamily* family) {
  char16_t name[kFamilyNameUnits] = {};
  EXPECT_EQ(kGpOk, GpGetFamilyName(family, name, 0));
  return Utf16ToUtf8(name);
}

TEST(GpFontFamilyTest, FamiliesByNameAmongTheInstalledFonts) {
  struct {
    std::u16string name;
    GpStatus status;
    // It also labels a failure of the status check, so the two rows that expect no family print an
    // empty label.
    const char* answers;  // the name the family then gives
  } cases[] = {
      {u"Arial", kGpOk, "Arial"},
      {u"ARIAL", kGpOk, "Arial"},
      {u"Times New Roman", kGpOk, "Times New Roman"},
      {u"Courier New", kGpOk, "Courier New"},
      {u"宋体", kGpOk, "宋体"},
      {u"SimSun", kGpOk, "SimSun"},
      {u"黑体", kGpOk, "黑体"},
      {u"liberation sans", kGpOk, "Liberation Sans"},
      {u"No Such Face", kGpFontFamilyNotFound, ""},
      {u"", kGpFontFamilyNotFound, ""},
  };
  for (const auto& c : cases) {
    GpFontFamily* family = nullptr;
    EXPECT_EQ(c.status, GpCreateFontFamilyFromName(c.name.c_str(), nullptr, &family)) << c.answers;
    if (c.status != kGpOk) {
      EXPECT_EQ(nullptr, family);
      continue;
    }
    // Stops the test here, since the next lines would go on to use the null handle.
    ASSERT_NE(nullptr, family);
    EXPECT_EQ(c.answers, NameOf(family));
    GpDeleteFontFamily(family);
  }
}

TEST(GpFontFamilyTest, GenericFamiliesAndMetricsInDesignUnits) {
  GpFontFamily* sans = nullptr;
  ASSERT_EQ(kGpOk, GpGetGenericFontFamilySansSerif(&sans));
  GpFontFamily* serif = nullptr;
  ASSERT_EQ(kGpOk, GpGetGenericFontFamilySerif(&serif));
  GpFontFamily* mono = nullptr;
  ASSERT_EQ(kGpOk, GpGetGenericFontFamilyMonospace(&mono));
  EXPECT_NE(NameOf(sans), NameOf(mono));
  std::uint16_t em = 0, ascent = 0, descent = 0, spacing = 0;
  ASSERT_EQ(kGpOk, GpGetEmHeight(sans, 0, &em));
  ASSERT_EQ(kGpOk, GpGetCellAscent(sans, 0, &ascent));
  ASSERT_EQ(kGpOk, GpGetCellDescent(sans, 0, &descent));
  ASSERT_EQ(kGpOk, GpGetLineSpacing(sans, 0, &spacing));
  // Metrics are in font design units, so these numbers belong to the installed sans face and not
  // to a pixel size. With an em of 2048 the ascent has to exceed 1536.
  EXPECT_EQ(2048, em);
  EXPECT_GT(ascent, em * 3 / 4);
  EXPECT_GT(descent, 0);
  EXPECT_GE(spacing, ascent + descent);
  bool bold = false;
  ASSERT_EQ(kGpOk, GpIsStyleAvailable(sans, 1, &bold));
  EXPECT_TRUE(bold);
  GpFontFamily* clone = nullptr;
  ASSERT_EQ(kGpOk, GpCloneFontFamily(serif, &clone));
  EXPECT_EQ(NameOf(serif), NameOf(clone));
  // The clone is a handle of its own and is deleted in addition to the serif family it came from.
  for (GpFontFamily* f : {sans, serif, mono, clone}) GpDeleteFontFamily(f);
  EXPECT_EQ(kGpInvalidParameter, GpGetEmHeight(nullptr, 0, &em));
}

TEST(GpFontFamilyTest, PrivateCollectionHoldsOnlyItsOwnFamilies) {
  GpFontCollection* collection = nullptr;
  ASSERT_EQ(kGpOk, GpNewPrivateFontCollection(&collection));
  // A failed add leaves the collection usable: the next add succeeds and the count is then 1, not
  // 2.
  EXPECT_EQ(kGpFileNotFound, GpPrivateAddFontFile(collection, u"/nonexistent/font.ttf"));
  ASSERT_EQ(kGpOk, GpPrivateAddFontFile(collection, u"/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"));
  int count = 0;
  ASSERT_EQ(kGpOk, GpGetFontCollectionFamilyCount(collection, &count));
  EXPECT_EQ(1, count);
  GpFontFamily* family = nullptr;
  ASSERT_EQ(kGpOk, GpCreateFontFamilyFromName(u"Liberation Mono", collection, &family));
  GpDeleteFontFamily(family);
  EXPECT_EQ(kGpFontFamilyNotFound, GpCreateFontFamilyFromName(u"Courier New", collection, &family));
  // More slots than families: found reports 1 and the second slot is still null afterwards.
  GpFontFamily* listed[3] = {};
  int found = 0;
  ASSERT_EQ(kGpOk, GpGetFontCollectionFamilyList(collection, 3, listed, &found));
  EXPECT_EQ(1, found);
  EXPECT_EQ("Liberation Mono", NameOf(listed[0]));
  EXPECT_EQ(nullptr, listed[1]);
  GpDeleteFontFamily(listed[0]);
  ASSERT_EQ(kGpOk, GpDeletePrivateFontCollection(&collection));
  EXPECT_EQ(nullptr, collection);

  GpFontCollection* installed = nullptr;
  ASSERT_EQ(kGpOk, GpNewInstalledFontCollection(&installed));
  ASSERT_EQ(kGpOk, GpGetFontCollectionFamilyCount(installed, &count));
  EXPECT_GE(count, 3);
  // The installed collection can't be deleted through the call for private ones.
  EXPECT_EQ(kGpInvalidParameter, GpDeletePrivateFontCollection(&installed));
  EXPECT_EQ(kGpInvalidParameter, GpGetFontCollectionFamilyCount(nullptr, &count));
}

}  // namespace
}  // namespace drelk
