#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/point.h"
#include "elements/composite/component.h"
#include "elements/composite/pour_properties.h"
#include "elements/composite/text_record.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"

// The parameter blocks through which an element and its property dialog talk.
// The element fills its block, clears `accepted` and shows the dialog modally
// (core/property_dialogs.h); the dialog fills its controls from the block and
// writes the user's values back; the element then applies what changed.
// Text arrays are 1-based in the program's logic: entry n is index n - 1.
namespace drelk {

struct TrackDialogParams {
  Point start;
  Point end;
  std::int32_t layer = 0;
  double width = 0.0;
  std::int32_t net = 0;
  std::int32_t selected = 0;
  std::vector<std::string> shownTexts = std::vector<std::string>(5);   // width, start X/Y, end X/Y
  std::vector<std::string> editedTexts = std::vector<std::string>(5);
  std::int32_t accepted = 0;
};

struct TextDialogParams {
  TextRecord text;
  Point position;
  std::int32_t selected = 0;
  std::int32_t net = 0;
  std::int32_t accepted = 0;
  std::int32_t changeCounters[4] = {0, 0, 0, 0};  // stroke width, height, X, Y
};

struct ViaDialogParams {
  ViaRecord geometry;
  std::int32_t selected = 0;
  Point centre;
  std::int32_t net = 0;
  std::int32_t accepted = 0;
  std::vector<std::string> shownTexts = std::vector<std::string>(4);  // size, hole, X, Y
  std::vector<std::string> editedTexts = std::vector<std::string>(4);
};

struct PadDialogParams {
  PadRecord pad;
  std::int32_t selected = 0;
  Point position;
  std::int32_t net = 0;
  std::int32_t accepted = 0;
  // width, height, hole, X, Y, top width, top height, bottom width, bottom height, slot length
  std::vector<std::string> shownTexts = std::vector<std::string>(10);
  std::vector<std::string> editedTexts = std::vector<std::string>(10);
};

struct ArcDialogParams {
  Point centre;
  double width = 0.0;
  std::int32_t layer = 0;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  std::int32_t selected = 0;
  double sweep = 0.0;
  std::int32_t net = 0;
  std::int32_t accepted = 0;
  // width, radius, centre X, centre Y, start angle, end angle
  std::vector<std::string> shownTexts = std::vector<std::string>(6);
  std::vector<std::string> editedTexts = std::vector<std::string>(6);
};

struct ComponentDialogParams {
  ComponentProperties component;
  TextRecord designator;
  TextRecord comment;
  std::string footprintName;
  std::int32_t selected = 0;
  std::int32_t accepted = 0;
  std::int32_t lastTab = 0;  // 0 properties, 1 designator, 2 comment
  // X, Y, rotation; designator width, height, rotation, X, Y; comment the same five
  std::vector<std::string> shownTexts = std::vector<std::string>(13);
  std::vector<std::string> extra = std::vector<std::string>(13);
};

struct CopperPourDialogParams {
  PourProperties pour;
  std::int32_t selected = 0;
  std::int32_t net = 0;
  std::int32_t accepted = 0;
  std::int32_t layer = 0;
  std::vector<std::string> shownTexts = std::vector<std::string>(2);  // line width, line spacing
  std::vector<std::string> editedTexts = std::vector<std::string>(2);
};

// The blocks, built with the second block of globals.
extern TrackDialogParams gTrackDialogParams;
extern TextDialogParams gTextDialogParams;
extern ViaDialogParams gViaDialogParams;
extern PadDialogParams gPadDialogParams;
extern ArcDialogParams gArcDialogParams;
extern ComponentDialogParams gComponentDialogParams;
extern CopperPourDialogParams gCopperPourDialogParams;

}  // namespace drelk
