/*
 * Checks that numbers are written and read the same way whatever the process locale is. The
 * expectations sit in two plain functions, which run once under the locale in force and again
 * under one with a decimal comma. That second run uses an installed locale or builds one, and is
 * skipped if neither works.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace drelk {
namespace {

void ExpectFormats() {
  // Thirteen significant digits without trailing zeros. The exponent form starts below 0.0001 and
  // is also used once the whole part needs more than 13 digits.
  const struct {
    double value;
    const char* expected;
  } double13[] = {
      {0.0, "0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3.0, "0.3333333333333"},
      {10.0 / 0.0254, "393.7007874016"},
      {123456789012345.0, "1.234567890123e+14"},
      {1e20, "1e+20"},
      {1e-5, "1e-05"},
      {0.0001, "0.0001"},
      {50000.0, "50000"},
  };
  for (const auto& c : double13) EXPECT_EQ(FormatDouble13(c.value), c.expected) << c.value;

  const struct {
    double value;
    const char* expected;
  } float6[] = {
      {0.1, "0.1"}, {100.0, "100"}, {1.0 / 3.0, "0.333333"}, {1234567.0, "1.23457e+06"}, {-0.5, "-0.5"},
  };
  for (const auto& c : float6) EXPECT_EQ(FormatFloat6(c.value), c.expected) << c.value;

  // Halves round away from zero on the decimal value: 1.005 gives 1.01 although the nearest double
  // lies slightly below it. A result of zero loses its minus sign, and -1 decimals counts as 0.
  const struct {
    double value;
    int decimals;
    const char* expected;
  } fixed[] = {
      {1.25, 4, "1.2500"},   {12.34567, 2, "12.35"}, {-0.00005, 4, "-0.0001"}, {1.005, 2, "1.01"},
      {2.5, 0, "3"},         {-2.5, 0, "-3"},        {0.4, 0, "0"},            {-0.001, 2, "0.00"},
      {0.05, 1, "0.1"},      {1000.0, 3, "1000.000"}, {7.0, -1, "7"},          {0.0, 2, "0.00"},
  };
  for (const auto& c : fixed) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
  }
}

void ExpectParses() {
  // The longest valid start counts: "1e+" gives 1 because its exponent has no digits, and "1,5"
  // stops at the comma. Hexadecimal, inf and nan are not read as such.
  const struct {
    const char* text;
    double expected;
  } numbers[] = {
      {"12.5", 12.5}, {"  12.5mil", 12.5}, {"\t\n 4", 4.0}, {"-3e2x", -300.0}, {"+7", 7.0},
      {"1e", 1.0},    {"1e+", 1.0},        {".5", 0.5},     {"5.", 5.0},      {"1,5", 1.0},
      {".", 0.0},     {"abc", 0.0},        {"", 0.0},       {"- 3", 0.0},     {"0x10", 0.0},
      {"inf", 0.0},   {"nan", 0.0},        {"2.5E-1", 0.25},
  };
  for (const auto& c : numbers) EXPECT_EQ(ParseLeadingNumber(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(ParseLeadingNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseLeadingNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseLeadingNumber("1e-400"), 0.0);

  // Values out of range are clamped to the 32-bit limits.
  const struct {
    const char* text;
    std::int32_t expected;
  } integers[] = {
      {"42abc", 42},
      {" -17", -17},
      {"+5", 5},
      {"3.9", 3},
      {"x1", 0},
      {"", 0},
      {"99999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& c : integers) EXPECT_EQ(ParseLeadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberTextTest, FormatsAsTheCLocale) { ExpectFormats(); }

TEST(NumberTextTest, ParsesTheLeadingNumber) { ExpectParses(); }

// A locale with a decimal comma, built into a temporary folder when the system
// has none installed.
bool SetCommaLocale(std::string& built_in) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) return true;
  }
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/drelk-locale-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  // Set before the steps that can still fail, so the caller can remove the folder even when this
  // returns false.
  built_in = pattern;
  const std::string command = "localedef -i de_DE -f UTF-8 " + built_in + "/de_DE.UTF-8 >/dev/null 2>&1";
  // localedef can return nonzero for mere warnings, so the output decides.
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(built_in + "/de_DE.UTF-8")) return false;
  setenv("LOCPATH", built_in.c_str(), 1);
  const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  unsetenv("LOCPATH");
  return set;
}

TEST(NumberTextTest, IgnoresTheProcessLocale) {
  std::string built_in;
  // Copied at once, since later setlocale calls may overwrite the returned text.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (!SetCommaLocale(built_in)) {
    if (!built_in.empty()) std::filesystem::remove_all(built_in);
    GTEST_SKIP() << "no locale with a decimal comma available";
  }
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");  // the locale is really in effect
  ExpectFormats();
  ExpectParses();
  // Restored for the tests that follow in this process.
  std::setlocale(LC_NUMERIC, previous.c_str());
  if (!built_in.empty()) std::filesystem::remove_all(built_in);
}

}  // namespace
}  // namespace drelk
