/*
 * Checks on which backgrounds white text reads better than black, by brightness to the eye rather
 * than by the largest channel: full blue counts as dark and full green as light, though both reach
 * 255.
 */
#include "platform/readable_text_colour.h"

#include <gtest/gtest.h>

namespace drelk {
namespace {

TEST(ReadableTextColour, WhiteOnDarkColoursBlackOnLightOnesAsTheEyeWeighsThem) {
  struct Case {
    const char* name;
    std::uint32_t colour;  // COLORREF 0x00BBGGRR
    bool white;
  } cases[] = {
      {"the bottom layer's blue", 0xFF0000, true},  // half light by lightness, dark to the eye
      {"dark blue", 0x800000, true},
      {"black", 0x000000, true},
      {"yellow overlay", 0x00FFFF, false},
      {"green", 0x00FF00, false},
      {"white", 0xFFFFFF, false},
      {"mid grey", 0x808080, false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextReadsBetterWhite(c.colour), c.white) << c.name;
}

}  // namespace
}  // namespace drelk
