#include "core/length_input.h"

#include <gtest/gtest.h>

#include "core/settings_record.h"

namespace drelk {
namespace {

TEST(LengthInputTest, SizesAndCoordinatesWithinBoardSpace) {
  const SettingsRecord saved = gSettings;
  gSettings.unit = "mil";
  struct Case {
    const char* text;
    bool size;        // taken as a size
    bool coordinate;  // taken as a coordinate
    double mil;
  } cases[] = {
      {"10", true, true, 10.0},          {" 12.5mil ", true, true, 12.5},
      {"0.254MM", true, true, 10.0},     {"0", true, true, 0.0},
      {"99999", true, true, 99999.0},    {"-99999mil", false, true, -99999.0},
      {"-5", false, true, -5.0},         {"99999.5", false, false, 0.0},
      {"2540mm", false, false, 0.0},     {"1e9", false, false, 0.0},
      {"abc", false, false, 0.0},        {"", false, false, 0.0},
      {"12abc", false, false, 0.0},      {"mil", false, false, 0.0},
      {"nan", false, false, 0.0},        {"inf", false, false, 0.0},
  };
  for (const Case& c : cases) {
    double size = -1.0, coordinate = -1.0;
    EXPECT_EQ(ReadLengthInput(c.text, size), c.size) << c.text;
    EXPECT_EQ(ReadCoordinateInput(c.text, coordinate), c.coordinate) << c.text;
    if (c.size) {
      EXPECT_NEAR(size, c.mil, 1e-9) << c.text;
    }
    if (c.coordinate) {
      EXPECT_NEAR(coordinate, c.mil, 1e-9) << c.text;
    }
  }
  gSettings = saved;
}

}  // namespace
}  // namespace drelk
