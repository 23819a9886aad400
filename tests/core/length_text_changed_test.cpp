#include <gtest/gtest.h>

#include "core/length_text_changed.h"
#include "core/settings_record.h"

namespace drelk {
namespace {

TEST(LengthTextChangedTest, ComparesTextsAfterAddingTheUnit) {
  struct Case {
    const char* unit;
    const char* shown;
    const char* edited;
    int changed;
    const char* editedAfter;
  };
  const Case cases[] = {
      {"mil", "10.0000mil", "10.0000mil", 0, "10.0000mil"},
      {"mil", "10.0000mil", "10.0000", 0, "10.0000mil"},
      {"mil", "10.0000mil", "10", 1, "10mil"},  // same value, other form: a change
      {"mil", "10mil", "10", 0, "10mil"},
      {"mil", "10mil", "10.0", 1, "10.0mil"},
      {"mm", "0.2540mm", "12MIL", 1, "12MIL"},  // a unit in any letter case is kept
      {"mil", "118.1102mil", "3MM", 1, "3MM"},
      {"mil", "10mil", "2Mm", 1, "2Mm"},
      {"mil", "10mil", "3mm ", 1, "3mm"},  // a blank does not hide the unit
      {"mil", "10mil", " 10 ", 0, "10mil"},
      {"mm", "0.2540mm", "\t0.2540MM ", 1, "0.2540MM"},
      {"mil", "0.2540mm", "0.2540mm", 0, "0.2540mm"},  // "mm" kept under "mil"
      {"mil", "0.2540mil", "0.2540mm", 1, "0.2540mm"},
      {"mil", "", "", 1, "mil"},  // an emptied box counts as changed
  };
  const std::string savedUnit = gSettings.unit;
  for (const Case& c : cases) {
    gSettings.unit = c.unit;
    std::string edited = c.edited;
    EXPECT_EQ(LengthTextChanged(c.shown, edited), c.changed) << c.shown << " / " << c.edited;
    EXPECT_EQ(edited, c.editedAfter);
  }
  gSettings.unit = savedUnit;
}

}  // namespace
}  // namespace drelk
