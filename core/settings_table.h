#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/settings_record.h"

// The entries of tools.ini in the order they are read and written.
namespace drelk {

enum class SettingsEntryType {
  kDouble,         // leading number; written "%.13g"
  kFloat,          // leading number as float; written "%.6g"
  kInt,            // leading number truncated toward zero
  kLeadingInteger, // leading integer
  kText,           // unchanged
  kFlag,           // exactly "1" sets 1, anything else leaves the field
  kAssignedFlag,   // exactly "1" gives 1, anything else 0
};

using SettingsField = std::variant<double*, float*, std::int32_t*, std::string*>;

struct SettingsEntry {
  const char* section;
  const char* key;
  SettingsEntryType type;
  const char* fallback;      // what a missing key reads
  const char* defaultValue;  // what the defaults put in; nullptr leaves the field
  SettingsField (*field)(SettingsRecord& settings);
};

inline constexpr int kSettingsEntryCount = 71;
extern const SettingsEntry kSettingsEntries[kSettingsEntryCount];

// 1-based row numbers after which the reader and writers take extra steps.
inline constexpr int kRowTextString = 31;
inline constexpr int kRowOriginMarker = 46;
inline constexpr int kRowViaHoleWarning = 61;
inline constexpr int kRowTransparency = 63;
inline constexpr int kRowPourSpacing = 64;
inline constexpr int kRowPourWidth = 65;

}  // namespace drelk
