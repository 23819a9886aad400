#include "core/length_input.h"

#include <gtest/gtest.h>

#include "core/length_text.h"
#include "core/settings_record.h"

namespace drelk {
namespace {

TEST(LengthInputTest, EachKindTakesItsLengthsWithinBoardSpace) {
  const SettingsRecord saved = gSettings;
  gSettings.unit = "mil";
  struct Case {
    const char* text;
    bool size;        // taken where an element or step needs a size
    bool sizeOrNone;  // taken where 0 means none
    bool coordinate;  // taken as a coordinate
    double mil;
  } cases[] = {
      {"10", true, true, true, 10.0},
      {" 12.5mil ", true, true, true, 12.5},
      {"0.254MM", true, true, true, 10.0},
      {"0.1", true, true, true, 0.1},
      {"0.00254MM ", true, true, true, 0.1},
      {"99999", true, true, true, 99999.0},
      // Nothing is no size; below 0.1 mil no size anybody can use, and no
      // hole either, where 0 still means none.
      {"0", false, true, true, 0.0},
      {"0mm", false, true, true, 0.0},
      {"0.0999", false, false, true, 0.0999},
      {"0.0025mm", false, false, true, 0.0984251968504},
      {"0.0001", false, false, true, 0.0001},
      {"1e-9", false, false, true, 1e-9},
      {"0.00004mil", false, false, true, 0.00004},
      {"-99999mil", false, false, true, -99999.0},
      {"-5", false, false, true, -5.0},
      {"99999.5", false, false, false, 0.0},
      {"2540mm", false, false, false, 0.0},
      {"1e9", false, false, false, 0.0},
      {"abc", false, false, false, 0.0},
      {"", false, false, false, 0.0},
      {"12abc", false, false, false, 0.0},
      {"mil", false, false, false, 0.0},
      {"3 m m", false, false, false, 0.0},
      {"3mmmil", false, false, false, 0.0},
      {"nan", false, false, false, 0.0},
      {"inf", false, false, false, 0.0},
  };
  for (const Case& c : cases) {
    const std::pair<LengthKind, bool> kinds[] = {
        {LengthKind::kSize, c.size}, {LengthKind::kSizeOrNone, c.sizeOrNone}, {LengthKind::kCoordinate, c.coordinate}};
    for (const auto& [kind, taken] : kinds) {
      double mil = -1.0;
      EXPECT_EQ(ReadLengthInput(c.text, kind, mil), taken) << c.text << " kind " << static_cast<int>(kind);
      if (taken) {
        EXPECT_NEAR(mil, c.mil, 1e-12) << c.text;
      } else {
        EXPECT_EQ(mil, -1.0) << c.text << ": a refused text leaves the length alone";
      }
    }
  }
  gSettings = saved;
}

// What a box takes is what it stores: the check and the reading agree on
// every text the check takes, in either unit.
TEST(LengthInputTest, WhatTheCheckTakesIsWhatTheTextReads) {
  const SettingsRecord saved = gSettings;
  for (const char* unit : {"mil", "mm"}) {
    gSettings.unit = unit;
    for (const char* text : {"3MM", "2Mm", "3mm ", " 3 mm", "12MIL", "12 Mil ", "7", " 7\t", "-2.5MM"}) {
      double mil = 0.0;
      ASSERT_TRUE(ReadLengthInput(text, LengthKind::kCoordinate, mil)) << text;
      EXPECT_EQ(mil, ParseLengthText(text)) << unit << " " << text;
    }
  }
  gSettings.unit = "mm";
  double mil = 0.0;
  ASSERT_TRUE(ReadStoredLength("7", LengthKind::kSize, mil));
  EXPECT_EQ(mil, 7.0) << "a stored bare number is mil whatever the unit";
  gSettings = saved;
}

}  // namespace
}  // namespace drelk
