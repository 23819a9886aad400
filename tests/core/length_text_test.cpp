/*
 * Checks how length texts become mil and go back to text, and how the number at the end of a name
 * is counted on. Parsing and formatting read the global gSettings.unit, so the fixture sets it
 * before each test and resets the whole record after it; the naming tests need no settings.
 */
#include "core/length_text.h"

#include <gtest/gtest.h>

#include "core/settings_record.h"

namespace drelk {
namespace {

class LengthTextTest : public ::testing::Test {
 protected:
  void SetUp() override { gSettings.unit = "mil"; }
  void TearDown() override { gSettings = SettingsRecord{}; }
};

TEST_F(LengthTextTest, ParseTakesTheSuffixOrTheUnit) {
  const struct {
    const char* unit;
    const char* text;
    double mil;
  } cases[] = {
      {"mil", "10mm", 393.7007874016}, {"mil", "10MIL", 10.0},   {"mil", "10", 10.0},
      {"mm", "10", 393.7007874016},    {"MM", "10", 393.7007874016}, {"mil", "", 0.0},
      {"mm", "", 0.0},                 {"mil", "12.5 mil", 12.5}, {"mil", "12.5mil", 12.5},
      {"mil", "5 mm", 5 / 0.0254},     {"mil", "5Mm", 5 / 0.0254}, {"mm", "7mil", 7.0},
      {"mil", "abc", 0.0},             {"mil", "-2.5", -2.5},    {"mil", "mil", 0.0},
      {"mil", "1e3mil", 1000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.text);
    gSettings.unit = c.unit;
    // Near rather than equal: 5 / 0.0254 is 196.85039370078..., while the parsed value, kept to 13
    // significant digits, is 196.8503937008.
    EXPECT_NEAR(ParseLengthText(c.text), c.mil, 1e-9);
  }
  gSettings.unit = "mil";
  // Exactly 13 significant digits.
  EXPECT_EQ(ParseLengthText("10mm"), 393.7007874016);
  EXPECT_EQ(ParseLengthText("5 mm"), ParseLengthText("5mm"));
}

// Halves round away from zero, as 12.5 to 13 and -0.00005 to -0.0001. The unit is matched exactly
// here, so "MM" formats as mil although parsing reads it as mm.
TEST_F(LengthTextTest, FormatRoundsToAtMostTheDecimals) {
  const struct {
    const char* unit;
    double value;
    int decimals;
    bool other;
    const char* text;
  } cases[] = {
      {"mil", 10, 4, false, "10mil"},         {"mil", 12.34567, 4, false, "12.3457mil"},
      {"mil", 12.34567, 2, false, "12.35mil"}, {"mil", -0.00005, 4, false, "-0.0001mil"},
      {"mil", 0.00004, 4, false, "0mil"},      {"mm", 1000, 4, false, "25.4mm"},
      {"mm", 1000, 4, true, "1000mil"},        {"mm", 1, 4, false, "0.0254mm"},
      {"mil", 1000, 4, true, "25.4mm"},        {"mil", 12.5, 0, false, "13mil"},
      {"inch", 3, 4, false, "3mil"},           {"MM", 1000, 4, false, "1000mil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    gSettings.unit = c.unit;
    EXPECT_EQ(FormatLengthText(c.value, c.decimals, c.other), c.text);
  }
  gSettings.unit = "mil";
  EXPECT_EQ(FormatLengthText(12.34567), "12.3457mil");
}

// Zeros before the last number belong to the prefix: "C009" is "C00" and 9, giving "C0010". A lone
// 0 is no number, so "A0" gets a 1 appended.
TEST(NextSequentialName, ContinuesTheNumberAtTheEnd) {
  const struct {
    const char* text;
    const char* next;
  } cases[] = {
      {"R1", "R2"},     {"U10", "U11"},     {"R9", "R10"},   {"100", "101"}, {"A", "A1"},
      {"", "1"},        {"5", "6"},         {"A0", "A01"},   {"C005", "C006"}, {"C009", "C0010"},
      {"0005", "0006"}, {"1.5", "2.5"},     {"P-3", "P-4"},  {"R10", "R11"},  {"电阻3", "电阻4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NextSequentialName(c.text), c.next);
  }
}

// The second argument picks the part returned: 0 the whole name, 1 the prefix, 2 the next number.
// A text that is all number has no prefix and comes back counted on even for 1.
TEST(NextSequentialName, FormsAndSteps) {
  EXPECT_EQ(NextSequentialName("R7", 1), "R");
  EXPECT_EQ(NextSequentialName("R7", 2), "8");
  EXPECT_EQ(NextSequentialName("5", 1), "6");
  EXPECT_EQ(NextSequentialName("A", 1), "A");
  EXPECT_EQ(NextSequentialName("A", 2), "1");
  EXPECT_EQ(NextSequentialName("A", 0, 5), "A5");
  EXPECT_EQ(NextSequentialName("A", 2, 3), "3");
  EXPECT_EQ(NextSequentialName("P1", 0, 2), "P3");
  EXPECT_EQ(NextSequentialName("P1", 0, -1), "P0");
  EXPECT_EQ(NextSequentialName("P1", 0, 0), "P2");  // a step not given counts as 1
  EXPECT_EQ(NextSequentialName("C009", 1), "C00");
}

}  // namespace
}  // namespace drelk
