#include "core/settings_record.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/length_input.h"
#include "core/settings_table.h"
#include "elements/composite/pour_properties.h"
#include "platform/number_text.h"
#include "platform/numeric.h"
#include "platform/profile_ini.h"
#include "platform/program_folder.h"
#include "platform/replace_file.h"

namespace drelk {

SettingsRecord gSettings;
std::int32_t gSettingsFileValid = 0;

namespace {

// The lengths of the file and what each must be: what its dialog would take.
// A grid size or snap distance of 0 is meaningful (no grid, no snapping).
struct LengthRow {
  const char* key;
  LengthKind kind;
};
constexpr LengthRow kLengthRows[] = {
    {"移动距离", LengthKind::kSize},         {"网格大小", LengthKind::kSizeOrNone},
    {"捕捉距离", LengthKind::kSizeOrNone},   {"线宽", LengthKind::kSize},
    {"焊盘孔径", LengthKind::kSizeOrNone},   {"焊盘顶层宽度", LengthKind::kSizeOrNone},
    {"焊盘顶层高度", LengthKind::kSizeOrNone}, {"焊盘底层宽度", LengthKind::kSizeOrNone},
    {"焊盘底层高度", LengthKind::kSizeOrNone}, {"焊盘多层宽度", LengthKind::kSize},
    {"焊盘多层高度", LengthKind::kSize},     {"过孔孔径", LengthKind::kSizeOrNone},
    {"过孔尺寸", LengthKind::kSize},         {"字符宽", LengthKind::kSize},
    {"字符高", LengthKind::kSize},           {"编号宽", LengthKind::kSize},
    {"编号高", LengthKind::kSize},           {"型号宽", LengthKind::kSize},
    {"型号高", LengthKind::kSize},           {"偏移距离", LengthKind::kSize},
    {"倒斜角长1", LengthKind::kSizeOrNone},  {"倒斜角长2", LengthKind::kSizeOrNone},
    {"列阵间距x", LengthKind::kCoordinate},  {"列阵间距y", LengthKind::kCoordinate},
    {"倒圆角半径", LengthKind::kSizeOrNone}, {"孔径清零值", LengthKind::kSizeOrNone},
    {"过孔孔径提示", LengthKind::kSizeOrNone}, {"大铜皮间距", LengthKind::kSize},
    {"大铜皮线宽", LengthKind::kSize},
};

const LengthRow* LengthRowOf(const SettingsEntry& entry) {
  for (const LengthRow& row : kLengthRows)
    if (std::string_view(row.key) == entry.key) return &row;
  return nullptr;
}

// A length reads as its boxes read it ("10mm" is 10 mm, a bare number mil);
// one no dialog would take (no number, -1, 1e9, 1e-9) is the default.
void ReadLengthInto(const SettingsEntry& entry, LengthKind kind, SettingsField field, const std::string& text) {
  double mil = 0.0;
  if (!ReadStoredLength(text, kind, mil)) ReadStoredLength(entry.defaultValue, kind, mil);
  if (entry.type == SettingsEntryType::kFloat)
    *std::get<float*>(field) = static_cast<float>(mil);
  else
    *std::get<double*>(field) = mil;
}

// Puts a text into a field the way the entry's type reads it.
void ReadInto(const SettingsEntry& entry, SettingsField field, const std::string& text) {
  if (const LengthRow* length = LengthRowOf(entry)) {
    ReadLengthInto(entry, length->kind, field, text);
    return;
  }
  switch (entry.type) {
    case SettingsEntryType::kDouble:
      *std::get<double*>(field) = ParseLeadingNumber(text);
      break;
    case SettingsEntryType::kFloat:
      *std::get<float*>(field) = static_cast<float>(ParseLeadingNumber(text));
      break;
    case SettingsEntryType::kInt:
      *std::get<std::int32_t*>(field) = TruncateToInt32(ParseLeadingNumber(text));
      break;
    case SettingsEntryType::kLeadingInteger:
      *std::get<std::int32_t*>(field) = ParseLeadingInteger(text);
      break;
    case SettingsEntryType::kText:
      *std::get<std::string*>(field) = text;
      break;
    case SettingsEntryType::kFlag:
      if (text == "1") *std::get<std::int32_t*>(field) = 1;
      break;
    case SettingsEntryType::kAssignedFlag:
      *std::get<std::int32_t*>(field) = text == "1" ? 1 : 0;
      break;
  }
}

std::string TextOf(const SettingsEntry& entry, SettingsField field) {
  switch (entry.type) {
    case SettingsEntryType::kDouble:
      return FormatDouble13(*std::get<double*>(field));
    case SettingsEntryType::kFloat:
      return FormatFloat6(*std::get<float*>(field));
    case SettingsEntryType::kInt:
    case SettingsEntryType::kLeadingInteger:
      return std::to_string(*std::get<std::int32_t*>(field));
    case SettingsEntryType::kText:
      return *std::get<std::string*>(field);
    case SettingsEntryType::kFlag:
    case SettingsEntryType::kAssignedFlag:
      return *std::get<std::int32_t*>(field) != 0 ? "1" : "0";
  }
  return {};
}

// Fields that are not stored and come back to these values with every read
// and write of the file.
void ResetToolSteps(SettingsRecord& s) {
  s.elementDefaults.cornerMode = 2;
  s.elementDefaults.adjustStep = 1.0;
  s.elementDefaults.componentStep = 1.0;
}

void ResetUnderlayDisplay(SettingsRecord& s) {
  s.underlayDefaultOrigin = Point{50000.0, 50000.0};
  s.display.underlayVisible = 1;
}

// Values that would break drawing and input (a cursor style that names no
// cross, a pour width or spacing the board file stores as nothing) are taken
// as their defaults; the lengths were checked as they were read.
void RepairUnusableValue(int row, SettingsRecord& s) {
  switch (row) {
    case 1:
      if (s.cursor.style < 0 || s.cursor.style > 2) s.cursor.style = 2;
      break;
    // A pour length the board file would store as nothing gives new pours a
    // hatch that saving loses, as the pour dialog refuses it.
    case kRowPourSpacing: {
      double& spacing = s.elementDefaults.pour.hatchSpacing;
      if (!HatchSpacingSurvivesBoardFile(spacing)) spacing = 20.0;
      break;
    }
    case kRowPourWidth: {
      double& width = s.elementDefaults.pour.trackWidth;
      if (!HatchWidthSurvivesBoardFile(width)) width = 10.0;
      break;
    }
    default:
      break;
  }
}

// Steps shared by the reader and the default writer, taken after the given row.
void AfterRowLoaded(int row, SettingsRecord& s) {
  if (row == kRowTextString) ResetToolSteps(s);
  if (row == kRowOriginMarker) ResetUnderlayDisplay(s);
}

}  // namespace

std::string SettingsFilePath() { return ProgramFilePath(kSettingsFileName); }

bool IsSettingsFileCurrent() {
  const std::string version =
      ReadProfileString(SettingsFilePath(), kSettingsVersionSection, kSettingsVersionKey, "");
  if (version != kSettingsVersion) return false;
  gSettingsFileValid = 1;
  return true;
}

std::vector<std::string> gSettingsNotFoundAtRead;
std::vector<std::string> gSettingsMendedAtRead;

void MendSettingsFile() {
  gSettingsMendedAtRead.clear();
  const std::string file = SettingsFilePath();
  std::string content;
  // Missing or unusable (said on its own), or holding no setting at all:
  // the defaults lose nothing.
  if (!ReadWholeFile(file, content) || content.find('=') == std::string::npos) return;
  std::vector<ProfileSectionKeys> known{{kSettingsVersionSection, {kSettingsVersionKey}}};
  for (const SettingsEntry& entry : kSettingsEntries) {
    auto section = std::find_if(known.begin(), known.end(),
                                [&entry](const ProfileSectionKeys& k) { return k.section == entry.section; });
    if (section == known.end()) section = known.insert(known.end(), {entry.section, {}});
    section->keys.push_back(entry.key);
  }
  gSettingsMendedAtRead = MendDamagedProfileSections(file, known);
  // A version line damaged must not cost every setting the file holds: they
  // are read as this version's.
  constexpr std::string_view kNotThere = "\x01";
  const std::string version = ReadProfileString(file, kSettingsVersionSection, kSettingsVersionKey, kNotThere);
  if (version == kSettingsVersion) return;
  if (WriteProfileString(file, kSettingsVersionSection, kSettingsVersionKey, kSettingsVersion)) {
    gSettingsMendedAtRead.push_back("[" + std::string(kSettingsVersionSection) + "] " + kSettingsVersionKey + "=" +
                                    (version == kNotThere ? std::string("（没有）") : version) + " → " +
                                    kSettingsVersion);
  }
}

void ReadSettingsIni() {
  if (gSettingsFileValid == 0) return;
  gSettingsNotFoundAtRead.clear();
  const std::string file = SettingsFilePath();
  // No value of the file holds this: a key that reads it is not there.
  constexpr std::string_view kNotThere = "\x01";
  for (int row = 1; row <= kSettingsEntryCount; ++row) {
    const SettingsEntry& entry = kSettingsEntries[row - 1];
    std::string text = ReadProfileString(file, entry.section, entry.key, kNotThere);
    const bool notThere = text == kNotThere;
    if (notThere) text = entry.fallback;
    ReadInto(entry, entry.field(gSettings), text);
    RepairUnusableValue(row, gSettings);
    if (notThere)
      gSettingsNotFoundAtRead.push_back("[" + std::string(entry.section) + "] " + entry.key + "=" +
                                        TextOf(entry, entry.field(gSettings)));
    AfterRowLoaded(row, gSettings);
    if (row == kRowTransparency && (gSettings.transparency <= 0 || gSettings.transparency > 255))
      gSettings.transparency = 255;
  }
}

namespace {

// The rows, and the version key first when asked, go to the file in one
// replacement: a program killed while it writes leaves the old settings or
// the new ones, never some of each.
bool WriteSettingsRows(bool withVersion) {
  std::vector<std::string> texts;
  texts.reserve(kSettingsEntryCount);
  for (int row = 1; row <= kSettingsEntryCount; ++row) {
    const SettingsEntry& entry = kSettingsEntries[row - 1];
    texts.push_back(TextOf(entry, entry.field(gSettings)));
    if (row == kRowTextString) ResetToolSteps(gSettings);
  }
  std::vector<ProfileKeyValue> values;
  values.reserve(kSettingsEntryCount + 1);
  if (withVersion) values.push_back({kSettingsVersionSection, kSettingsVersionKey, kSettingsVersion});
  for (int row = 1; row <= kSettingsEntryCount; ++row) {
    const SettingsEntry& entry = kSettingsEntries[row - 1];
    values.push_back({entry.section, entry.key, texts[row - 1]});
  }
  return WriteProfileStrings(SettingsFilePath(), values);
}

}  // namespace

void WriteDefaultSettings() {
  gSettingsNotFoundAtRead.clear();
  for (int row = 1; row <= kSettingsEntryCount; ++row) {
    const SettingsEntry& entry = kSettingsEntries[row - 1];
    if (entry.defaultValue != nullptr) {
      const SettingsField field = entry.field(gSettings);
      // Flags take their default outright, not through the keep-unless-"1" rule.
      if (entry.type == SettingsEntryType::kFlag)
        *std::get<std::int32_t*>(field) = std::string_view(entry.defaultValue) == "1" ? 1 : 0;
      else
        ReadInto(entry, field, entry.defaultValue);
    }
    AfterRowLoaded(row, gSettings);
    // The small-via-hole warning has no key of its own: on with the defaults,
    // and kept as the user left it when a project closes and the file is read.
    if (row == kRowViaHoleWarning) gSettings.elementDefaults.warnSmallViaHoles = 1;
  }
  WriteSettingsRows(/*withVersion=*/true);
}

bool WriteSettingsIni() { return WriteSettingsRows(/*withVersion=*/false); }

void ResetUnstoredSettings(SettingsRecord& s) {
  ResetToolSteps(s);
  ResetUnderlayDisplay(s);
}

}  // namespace drelk
