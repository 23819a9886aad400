#include "elements/primitive/pad.h"

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/primitive/settle_primitive.h"

namespace drelk {

namespace {
constexpr double kTol = 1e-7;
}  // namespace

void Pad::Destroy() {
  position = {};
  record = {};
  shapeGeometry.Destroy();
  Element::Destroy();
}

bool PadLandsAlike(const PadRecord& record) {
  const auto same = [](const PadLayerShape& a, const PadLayerShape& b) {
    return a.xSize == b.xSize && a.ySize == b.ySize && a.shape == b.shape;
  };
  return same(record.top, record.mid) && same(record.bottom, record.mid);
}

std::unique_ptr<Element> Pad::Copy() const { return std::make_unique<Pad>(*this); }

int Pad::SetUp(const Point& at, double holeSize, int layer, double midX, double midY,
               const std::string& midShape, const std::string& name, const PadSetUpOptions& options) {
  if (flags != 0) return 0;
  if (IsLayerEnabled(layer, 1) == 0) return 0;
  position = at;
  const ElementDefaults& defaults = gSettings.elementDefaults;
  if (defaults.zeroSmallHoles != 0 && defaults.zeroHoleThreshold - holeSize > kTol) holeSize = 0.0;

  record.holeSize = holeSize;
  record.layer = layer;
  record.mid = PadLayerShape{midX, midY, midShape};
  record.multiLayer = options.multiLayer;
  record.rotation = options.rotation;

  // The top and bottom values count only on a multi-layer pad.
  const bool perLayer = options.multiLayer != 0;
  auto pick = [perLayer](const auto& given, const auto& mid) {
    return perLayer && given.has_value() ? *given : mid;
  };
  record.top = PadLayerShape{pick(options.topX, midX), pick(options.topY, midY),
                             pick(options.topShape, midShape)};
  record.bottom = PadLayerShape{pick(options.bottomX, midX), pick(options.bottomY, midY),
                                pick(options.bottomShape, midShape)};

  record.holeShape = options.holeShape;
  record.slotLength = options.holeShape == kPadHoleRound ? holeSize : options.slotLength;
  record.name = name;

  SettlePrimitive(*this, layer, ElementKind::kPad);
  return 1;
}

void Pad::Clear() {
  const Bounds zero;
  position = Point{};
  record = PadRecord{};
  SetIdentity(0, 0, "");
  SetBounds(zero);
  // Cleared directly: the net setter refuses an element without a kind.
  netId = 0;
  netName.clear();
  SetFlags(0);
  // The base refuses to change a pad that is no longer live; a cleared pad
  // must not stay selected.
  selected = 0;
  MarkCleared();
}

int Pad::IsOnLayer(int layer) const {
  // The flag decides, whatever layer the record names.
  if (record.multiLayer != 0) {
    return layer == 1 || layer == kLastCopperLayer || layer == kMultiLayer ? 1 : 0;
  }
  return layer == record.layer ? 1 : 0;
}

void Pad::AdvanceName(int step) { record.name = NextSequentialName(record.name, 0, step); }

Point Pad::GetPoint(int) const { return position; }

Point Pad::TakeReferencePoint() {
  gSettings.cursor.position = position;
  return position;
}

std::string Pad::ShapeCodeFromName(const std::string& name) {
  if (name == "ROUND") return "1";
  if (name == "RECTANGLE") return "2";
  // The rounded rectangle has no drawing of its own and comes back as an octagon.
  if (name == "OCTAGONAL" || name == "ROUNDEDRECTANGLE") return "3";
  return "1";
}

std::string Pad::ShapeNameFromCode() const { return ShapeNameOfCode(record.mid.shape); }

std::string Pad::ShapeNameOfCode(const std::string& code) {
  if (code == "2") return "RECTANGLE";
  if (code == "3") return "OCTAGONAL";
  if (code == "4") return "ROUNDEDRECTANGLE";
  return "ROUND";
}

}  // namespace drelk
