#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/composite/pour_properties.h"
#include "elements/composite/text_record.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"
#include "core/point.h"

// All drawing and interaction settings and the defaults of new elements, kept
// in tools.ini in the program folder.
namespace drelk {

struct CursorSettings {
  std::int32_t style = 0;  // 0 small cross, 1 half-screen cross, 2 full-screen cross
  Point position;
  Point referencePoint;
  std::int32_t axisLock = 0;  // not stored
  double step = 0.0;
  std::int32_t moved = 0;
  std::int32_t commandActive = 0;
};

struct GridSettings {
  float size = 0.0f;
  std::int32_t type = 0;  // 0 dots, 1 lines
  std::int32_t shown = 0;
};

struct SnapSettings {
  double distance = 0.0;
  std::int32_t snapped = 0;
  std::string snapTarget;
  std::int32_t enabled = 0;
};

struct DisplaySettings {
  std::int32_t trackHidden = 0;
  std::int32_t trackOutline = 0;
  std::int32_t arcOutline = 0;
  std::int32_t arcHidden = 0;
  std::int32_t fillOutline = 0;
  std::int32_t fillHidden = 0;
  std::int32_t padOutline = 0;
  std::int32_t padHidden = 0;
  std::int32_t viaOutline = 0;
  std::int32_t viaHidden = 0;
  std::int32_t textHidden = 0;
  std::int32_t textOutline = 0;
  std::int32_t pourHidden = 0;
  std::int32_t viaHolesShown = 0;
  std::int32_t padHolesShown = 0;
  std::int32_t underlayVisible = 0;  // not stored
  std::int32_t singleLayer = 0;      // not stored
};

struct ElementColours {
  std::uint32_t selection = 0;  // COLORREF
};

struct ElementDefaults {
  double lineWidth = 0.0;
  double rotationAngle = 0.0;
  std::int32_t cornerMode = 0;  // not stored
  std::int32_t zeroSmallHoles = 0;
  double zeroHoleThreshold = 0.0;
  std::int32_t warnSmallViaHoles = 1;  // not stored; on until the user turns it off
  double viaHoleWarnThreshold = 0.0;
  double adjustStep = 0.0;     // not stored
  double componentStep = 0.0;  // not stored
  PadRecord pad;
  ViaRecord via;
  TextRecord text;
  ComponentProperties component;
  PourProperties pour;
  ElementColours colours;
};

struct EditOperationSettings {
  double filletRadius = 0.0;
  double filletRadiusStep = 0.0;  // not stored
  double chamferLength1 = 0.0;
  double chamferLength2 = 0.0;
  double offsetDistance = 0.0;
  std::int32_t offsetCount = 0;
  std::int32_t insertCount = 0;
  std::int32_t insertIncrement = 0;
  std::int32_t arrayType = 0;
  double arraySpacingX = 0.0;
  double arraySpacingY = 0.0;
  std::int32_t arrayCountX = 0;
  std::int32_t arrayCountY = 0;
};

struct SettingsRecord {
  CursorSettings cursor;
  GridSettings grid;
  SnapSettings snap;
  std::int32_t originMarkerShown = 0;
  std::int32_t transparentDisplay = 0;
  std::int32_t transparency = 0;
  std::string unit;
  Point underlayDefaultOrigin;  // not stored
  std::int32_t underlayLocked = 0;  // not stored
  DisplaySettings display;
  ElementDefaults elementDefaults;
  EditOperationSettings editOperations;
  std::int32_t zoomAtScreenCentre = 0;
  std::int32_t autoAddNet = 0;

  // Releases every sub-record and leaves the record zeroed.
  void Release() { *this = SettingsRecord{}; }
};

extern SettingsRecord gSettings;
// Set by the first successful version check, never cleared.
extern std::int32_t gSettingsFileValid;

// Name of the settings file in the program folder, its version section, key
// and the one version this program reads.
inline constexpr const char* kSettingsFileName = "tools.ini";
inline constexpr const char* kSettingsVersionSection = "版本";
inline constexpr const char* kSettingsVersionKey = "版本号";
inline constexpr const char* kSettingsVersion = "1.0";

std::string SettingsFilePath();

// True when tools.ini exists and its version reads exactly "1.0"; then also
// sets gSettingsFileValid.
bool IsSettingsFileCurrent();
// Reads every entry into gSettings; does nothing until the file was found current.
void ReadSettingsIni();
// The entries the last ReadSettingsIni did not find in the file (a damaged
// section header or line, or a file of an older version), each as
// "[section] key=value" with the default value it took.
extern std::vector<std::string> gSettingsNotFoundAtRead;
// Mends what would cost tools.ini settings it holds: a section header
// damaged (given back its name when its keys tell it) and a version line
// damaged or of another version (set to this one, the settings read as they
// are). Each mend goes to gSettingsMendedAtRead, to be said at the start.
void MendSettingsFile();
extern std::vector<std::string> gSettingsMendedAtRead;
// Writes the version, puts the defaults into gSettings and writes them all.
void WriteDefaultSettings();
// Writes every entry from gSettings; false when any could not be written.
bool WriteSettingsIni();
// The fields that are not stored and come back to fixed values with every
// read of the file (corner mode, the tools' steps, the underlay's default
// place and display), set as a read sets them.
void ResetUnstoredSettings(SettingsRecord& s);

}  // namespace drelk
