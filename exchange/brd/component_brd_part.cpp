/*
 * Builds a component from the pin lines of one part: pads first, then the rotation read from their
 * positions, then a silkscreen box and the two texts. Each stage uses the one before, so the order
 * matters. The caller has already turned the net numbers in the lines into table ids.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kPadSize = 15.0;
constexpr double kBoxMargin = 5.0;
constexpr double kBoxWidth = 3.0;

bool IsQuarterTurn(double degrees) { return std::abs(std::fmod(degrees, 90.0)) <= kTolerance; }

// The designator's angle, turned half round where it would read upside down.
double ReadableTextRotation(double r) {
  // 180 becomes 360 and 270 becomes 90, while 90 stays as it is.
  if (r > 90.0 + kTolerance && r <= 180.0 + kTolerance) return r + 180.0;
  if (r > 180.0 + kTolerance && r <= 270.0 + kTolerance) return r - 180.0;
  return r;
}

}  // namespace

// Returns 1 when built. A 0 can come after the children and properties were already changed, so
// the caller must discard the component then, as BuildPart does.
int Component::FromBrdPart(const std::vector<std::string>& pinLines, const std::string& designatorText, int side,
                           double offset) {
  if (pinLines.empty() || designatorText.empty() || IsLive()) return 0;
  children.clear();
  patternName = designatorText;
  properties.designatorShown = 1;
  properties.side = side;
  properties.rotation = 0.0;

  Pad pad;
  for (std::size_t i = 1; i <= pinLines.size(); ++i) {
    const std::vector<std::string_view> fields = SplitProtel28Fields(pinLines[i - 1]);
    if (fields.size() != 4) continue;
    const Point p{ParseLeadingNumber(fields[0]) + offset, ParseLeadingNumber(fields[1]) + offset};
    // The origin, like the angle taken at the second line, comes from the pin's position even if
    // that pin is on the other side and gets no pad.
    if (i == 1) properties.origin = p;
    const int pinSide = fields[3] == "1" ? 1 : 16;
    if (pinSide == side) {
      PadSetUpOptions options;
      pad.SetUp(p, 0.0, side, kPadSize, kPadSize, "1", std::to_string(i), options);
      pad.SetNetById(ParseLeadingInteger(fields[2]));
      // One working pad serves all pins, so it is copied before it is cleared.
      children.push_back(pad.Copy());
      pad.Clear();
    }
    if (i == 2) {
      properties.rotation = geometry.RadToDeg(
          geometry.VectorAngle(properties.origin.x, properties.origin.y, p.x, p.y));
    }
  }
  if (children.empty()) return 0;

  // A diagonal first pair says little; a row of pads sharing x or y says more.
  if (!IsQuarterTurn(properties.rotation)) {
    // The first neighbouring pair in line wins. Pads at (0, 0), (30, 40) and (30, 90) start out
    // diagonal, but the second pair shares x and gives 90.
    for (std::size_t i = 1; i < children.size(); ++i) {
      const Point a = children[i - 1]->GetPoint();
      const Point b = children[i]->GetPoint();
      if (std::abs(a.x - b.x) <= kTolerance) {
        properties.rotation = 90.0;
        break;
      }
      if (std::abs(a.y - b.y) <= kTolerance) {
        properties.rotation = 0.0;
        break;
      }
    }
  }
  SetIdentity(0, side, ElementKind::kComponent);
  flags = 1;
  UnmarkCleared();

  const int silkscreen = side == 1 ? 17 : 18;
  if (children.size() > 1) {
    // The pads are measured before the box tracks join the children.
    GetPadBounds();
    const Bounds box = padBox;
    std::vector<Point> corners = {{box.max.x + kBoxMargin, box.min.y - kBoxMargin},
                                  {box.min.x - kBoxMargin, box.min.y - kBoxMargin},
                                  {box.min.x - kBoxMargin, box.max.y + kBoxMargin},
                                  {box.max.x + kBoxMargin, box.max.y + kBoxMargin}};
    if (!IsQuarterTurn(properties.rotation)) {
      for (Point& corner : corners) corner = geometry.RotatePoints(corner, properties.rotation, properties.origin);
    }
    Track track;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      track.Clear();
      // The modulo joins the last corner back to the first and closes the box.
      if (track.SetUp(corners[i], corners[(i + 1) % corners.size()], kBoxWidth, silkscreen) != 0)
        children.push_back(track.Copy());
    }
  } else {
    // A single pad gets no box, and its designator is hidden.
    properties.designatorShown = 0;
  }

  TextRecord label;
  label.text = designatorText;
  label.height = 20.0;
  label.strokeWidth = 3.0;
  label.layer = silkscreen;
  label.fontKind = 2;
  label.rotation = ReadableTextRotation(properties.rotation);
  designator.Clear();
  designator.SetUp(properties.origin, label);
  designator.SetId(kPartDesignator);
  // The comment reuses the designator's record without the text, keeping its height, layer and
  // angle; clearing any earlier would empty the designator too.
  label.text.clear();
  comment.Clear();
  comment.SetUp(properties.origin, label);
  comment.SetId(kPartComment);
  // Bounds come last, when pads, box and texts are all in place.
  SetBounds(ComputeBounds());
  return 1;
}

}  // namespace drelk
