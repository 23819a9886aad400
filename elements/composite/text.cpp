#include "elements/composite/text.h"

#include <algorithm>
#include <cmath>

#include "core/element_kind.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/composite/stroke_fonts.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

bool Differs(double a, double b) { return std::abs(a - b) > kGeometryTolerance; }

}  // namespace

Text::Text() = default;

void Text::Destroy() {
  position = {};
  strokes.clear();
  record = {};
  box = {};
  boxOffset = {};
  Element::Destroy();
}

std::unique_ptr<Element> Text::Copy() const { return std::make_unique<Text>(*this); }

void Text::Clear() {
  SetIdentity(0, 0, "");
  position = {};
  strokes.clear();
  // The TrueType and inverted settings, the record's position, box and
  // boxOffset stay: a text cleared and read back in place keeps them.
  record.strokeWidth = 0.0;
  record.height = 0.0;
  record.fontKind = 0;
  record.layer = 0;
  record.mirror = 0;
  record.rotation = 0.0;
  record.text.clear();
  SetBounds({});
  // The net setter refuses an element without kind and layer, so the net is
  // dropped directly: a cleared text set up again must not carry it over.
  netId = 0;
  netName.clear();
  SetFlags(0);
  MarkCleared();
}

int Text::LookUpGlyphDefault(std::string_view text, StrokeGlyph& glyph) {
  return LookUpStrokeGlyph(StrokeFontDefault, text, glyph);
}

int Text::LookUpGlyphSansSerif(std::string_view text, StrokeGlyph& glyph) {
  return LookUpStrokeGlyph(StrokeFontSansSerif, text, glyph);
}

int Text::LookUpGlyphSerif(std::string_view text, StrokeGlyph& glyph) {
  return LookUpStrokeGlyph(StrokeFontSerif, text, glyph);
}

int Text::LayOutStrokes() {
  // Files hold GBK and the layout walks those bytes; it stops at the first
  // byte without a glyph, the string itself is kept whole.
  const StrokeLayout layout = LayOutStrokeText(Utf8ToGbk(record.text), position, record.height,
                                               record.fontKind, record.strokeWidth);
  strokes.clear();
  strokes.reserve(layout.strokes.size());
  for (const LaidOutStroke& s : layout.strokes) strokes.push_back({s.start, s.end, 0.0, 0});
  // A text that draws nothing is boxed by its characters, so that it can
  // still be found, picked and deleted.
  box = DrawsNoStrokes() ? CharactersLayoutBox() : ComputeBox();
  boxOffset = {position.x - box.min.x, position.y - box.min.y};
  // Mirror first, then turn about the position.
  if (record.mirror) Mirror(position, 0);
  if (std::abs(record.rotation) > kGeometryTolerance &&
      std::abs(record.rotation - 360.0) > kGeometryTolerance) {
    const double angle = record.rotation;
    record.rotation = 0.0;
    Rotate(angle, position);
  }
  return strokes.empty() ? 0 : 1;
}

int Text::SetUp(const Point& at, const TextRecord& properties) {
  if (IsLive() || !IsLayerEnabled(properties.layer, 1)) return 0;
  position = at;
  record = properties;
  LayOutStrokes();
  SetBounds(ComputeBox());
  SetIdentity(0, record.layer, ElementKind::kText);
  SetFlags(1);
  UnmarkCleared();
  return 1;
}

Bounds Text::ComputeBox() {
  Bounds result;
  if (record.text.empty()) return result;
  if (record.useTrueType) {
    result.min = position;
    result.max = {position.x + 600.0, position.y + record.height};
    result.size = {std::abs(result.max.x - result.min.x), std::abs(result.max.y - result.min.y)};
    box = result;
    return result;
  }
  if (DrawsNoStrokes()) {
    // The characters' box as the text stands: mirrored and turned about its
    // position; its bounds are the box around that.
    const Bounds layout = CharactersLayoutBox();
    const double left = record.mirror ? 2.0 * position.x - layout.max.x : layout.min.x;
    const double right = record.mirror ? 2.0 * position.x - layout.min.x : layout.max.x;
    const Point corners[4] = {{left, layout.min.y}, {right, layout.min.y}, {right, layout.max.y}, {left, layout.max.y}};
    bool first = true;
    for (const Point& corner : corners) {
      const Point p = std::abs(record.rotation) > kGeometryTolerance
                          ? geometry.RotatePoints(corner, record.rotation, position)
                          : corner;
      result.min = first ? p : Point{std::min(result.min.x, p.x), std::min(result.min.y, p.y)};
      result.max = first ? p : Point{std::max(result.max.x, p.x), std::max(result.max.y, p.y)};
      first = false;
    }
    result.size = {result.max.x - result.min.x, result.max.y - result.min.y};
    return result;
  }
  // An inverted stroke text is boxed from its strokes like any other, so that
  // it can be seen, picked and selected where it stands.
  if (strokes.empty()) return result;
  double minX = strokes.front().start.x, maxX = minX;
  double minY = strokes.front().start.y, maxY = minY;
  for (const StrokeSegment& s : strokes) {
    minX = std::min({minX, s.start.x, s.end.x});
    maxX = std::max({maxX, s.start.x, s.end.x});
    minY = std::min({minY, s.start.y, s.end.y});
    maxY = std::max({maxY, s.start.y, s.end.y});
  }
  const double half = record.strokeWidth / 2.0;
  result.min = {minX - half, minY - half};
  result.max = {maxX + half, maxY + half};
  result.size = {std::abs(result.max.x - result.min.x), std::abs(result.max.y - result.min.y)};
  return result;
}

bool Text::DrawsNoStrokes() const {
  if (record.useTrueType || record.text.empty()) return false;
  // A space is laid out as a stroke of no length, which puts no pixel down.
  for (const StrokeSegment& s : strokes)
    if (Differs(s.start.x, s.end.x) || Differs(s.start.y, s.end.y)) return false;
  return true;
}

Bounds Text::CharactersLayoutBox() const {
  std::size_t characters = 0;
  // UTF-8: each character has one byte that is no continuation byte.
  for (const char c : record.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  const double half = record.strokeWidth / 2.0;
  Bounds result;
  result.min = {position.x - half, position.y - half};
  result.max = {position.x + static_cast<double>(characters) * record.height + half, position.y + record.height + half};
  result.size = {result.max.x - result.min.x, result.max.y - result.min.y};
  return result;
}

void Text::SyncBoxToPosition() {
  if (Differs(box.min.x, position.x) || Differs(box.min.y, position.y)) {
    box.min = {position.x - boxOffset.x, position.y - boxOffset.y};
    box.max = {box.min.x + box.size.x, box.min.y + box.size.y};
  }
  if (record.mirror) {
    box.max.x = box.min.x + 2.0 * boxOffset.x;
    box.min.x = box.max.x - box.size.x;
  }
}

int Text::ApplyTextRecord(const TextRecord& given) {
  if (GetFlags() == 0) return -2;
  bool changed = false;
  bool layOut = false;
  if (Differs(given.height, record.height)) record.height = given.height, layOut = true;
  if (given.fontKind != record.fontKind) record.fontKind = given.fontKind, layOut = true;
  if (given.text != record.text) record.text = given.text, layOut = true;
  if (layOut) {
    LayOutStrokes();
    changed = true;
  }
  if (Differs(given.strokeWidth, record.strokeWidth)) {
    record.strokeWidth = given.strokeWidth;
    for (StrokeSegment& s : strokes) {
      s.width = given.strokeWidth;
      if (given.layer != record.layer) s.layer = given.layer;
    }
    changed = true;
  }
  if (given.layer != record.layer) {
    record.layer = given.layer;
    SetLayer(given.layer);
    changed = true;
  }
  // Mirror, rotation and position change where the strokes stand: the text
  // is laid out again so that what is drawn and hit is what is stored.
  bool moved = false;
  if (given.mirror != record.mirror) record.mirror = given.mirror, moved = true;
  if (Differs(given.rotation, record.rotation)) record.rotation = given.rotation, moved = true;
  if (Differs(given.position.x, record.position.x)) {
    record.position.x = given.position.x;
    position.x = given.position.x;
    moved = true;
  }
  if (Differs(given.position.y, record.position.y)) {
    record.position.y = given.position.y;
    position.y = given.position.y;
    moved = true;
  }
  if (moved) {
    LayOutStrokes();
    changed = true;
  }
  if (!changed) return 0;
  SetBounds(ComputeBox());
  return record.layer;
}

void Text::MoveTo(const Point& point) {
  if (!IsLive()) return;
  MoveAndApplyKey({point.x - position.x, point.y - position.y}, 0);
}

Point Text::GetCentre() const {
  const Point centre{box.min.x + box.size.x / 2.0, box.min.y + box.size.y / 2.0};
  return geometry.RotatePoints(centre, record.rotation, position);
}

std::int32_t Text::FontKindFromName(const std::string& name) {
  if (name == "SANSSERIF") return kFontKindSansSerif;
  if (name == "SERIF") return kFontKindSerif;
  return kFontKindDefault;
}

std::string Text::FontNameFromKind() const {
  switch (record.fontKind) {
    case kFontKindSansSerif:
      return "SANSSERIF";
    case kFontKindSerif:
      return "SERIF";
    default:
      return "DEFAULT";
  }
}

int Text::SetText(const std::string& text) {
  if (!IsLive()) return 0;
  record.text = text;
  LayOutStrokes();
  SetBounds(ComputeBox());
  return 1;
}

Point Text::GetPoint(int) const { return position; }

int Text::IsMirrored() const { return record.mirror; }

Point Text::TakeReferencePoint() {
  gSettings.cursor.position = position;
  return position;
}

}  // namespace drelk
