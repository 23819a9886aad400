#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/element.h"
#include "core/geometry_ex.h"
#include "core/point.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/record_input.h"

namespace drelk {

// The values of Pad::SetUp after the name. A top or bottom value left out
// (nullopt) takes the mid value; so does every one given to a pad without
// the multi-layer flag.
struct PadSetUpOptions {
  double rotation = 0.0;
  int multiLayer = 0;
  std::optional<double> topX;
  std::optional<double> topY;
  std::optional<std::string> topShape;
  std::optional<double> bottomX;
  std::optional<double> bottomY;
  std::optional<std::string> bottomShape;
  int holeShape = 0;
  double slotLength = 0.0;
};

// Layer selector of the two shape routines that draws the drill hole.
inline constexpr int kPadHoleSelector = -1;

// What an export says of a pad with a rounded rectangle ("4"), which the
// readers of both exchange formats take for the octagon.
inline constexpr const char* kRoundedRectangleExported = "焊盘的圆角矩形形状（导入时读回为八角形焊盘）";

// A copper land with an optional drill hole, free on a layer or a pin of a
// component. A multi-layer pad lies on layer 34 with separate shapes for the
// top (1), the bottom (16) and layer 34 itself (the mid entry).
class Pad : public Element {
 public:
  Pad() = default;
  Pad(const Pad&) = default;
  Pad(Pad&&) = default;
  Pad& operator=(const Pad&) = default;
  Pad& operator=(Pad&&) = default;
  ~Pad() override { Pad::Destroy(); }
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  // 1 when set up; 0 for a live pad or a layer outside 1..34.
  int SetUp(const Point& position, double holeSize, int layer, double midX, double midY,
            const std::string& midShape, const std::string& name, const PadSetUpOptions& options = {});
  void Clear();
  int IsOnLayer(int layer) const;
  void SetName(const std::string& name) { record.name = name; }
  std::string GetName() const override { return record.name; }
  void AdvanceName(int step) override;
  Point GetPoint(int index = 0) const override;
  Point TakeReferencePoint() override;
  PadRecord GetPadRecord() const { return record; }
  static std::string ShapeCodeFromName(const std::string& name);
  std::string ShapeNameFromCode() const;
  // The exchange name of any entry's shape code.
  static std::string ShapeNameOfCode(const std::string& code);

  // Outline and bounds.
  int NormalizeRotation();
  Bounds GetOutline(int layer);
  Bounds ComputeBounds();
  int ContainsPointInBox(const Point& point, double width, double height, double margin) const;

  // Drawing.
  void Draw(int target, const DrawArgs& args) override;
  std::optional<PixelRect> DrawnPastBounds() const override;
  std::optional<Bounds> LabelBoxAtAnyZoom() const override;
  void DrawSelection() override;
  void DrawRoundShape(int target, int outline, int xorMode = 0, int spare = 0, int layerSelector = 0,
                      int alpha = 0, int highlight = 0);
  void DrawPolygonShape(int target, int outline, int xorMode = 0, int spare = 0, int layerSelector = 0,
                        int alpha = 0, int highlight = 0);
  Bounds EffectiveSize(double x, double y) const;

  // Interaction and editing.
  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  int SnapPoint(const Point& point, double distance, SnapHit& out, int* hitKind = nullptr,
                int skipSelected = 0) override;
  int CheckShortWith(Element& other, double clearance) override;
  int CrossingsWithTrack(Element& track, PadCrossings& out, double margin) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  void Rotate(double angle, const Point& centre, int option = 0) override;
  void Mirror(const Point& axis, int option = 0) override;

  // Property dialog; -1 nothing taken over, 0 changed, else the new layer.
  int EditProperties() override;
  // --- Protel 2.80 and PCB ASCII records (pad_ascii_records.cpp) ---
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;
  // The data lines of one 2.80 record (GBK, CR LF between the lines): 1 read,
  // 0 refused for a wrong field count (the element is left as it was).
  int FromProtel28Record(const std::string& data);
  // One "|RECORD=Pad|" line (GBK): 1 child of the component at componentIndex,
  // 0 free, -1 not taken (no record name or layer).
  int FromPcbDocRecord(const std::string& line, int& componentIndex, int spare);
  // --- end of exchange records ---

  // --- Binary records (pad_records.cpp) ---
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a record written by ToBytes into this newly made pad.
  ElementRef FromBytes(std::string_view bytes, RecordInput input = RecordInput::kGuess);
  // Reads a fixed-size body of a board file of version 1.0 or 2.0.
  ElementRef FromOldBytes(std::string_view bytes, OldRecordLayout layout = OldRecordLayout::kBySize);
  // --- end of binary records ---

  Point position;
  PadRecord record;
  GeometryEx shapeGeometry;

 private:
  // Binary records: layer switched on, identity, flags, net, bounds.
  ElementRef FinishRecordRead(std::int32_t net);
  // The entry a layer shows: see the table of the outline routine.
  PadLayerShape EntryOfLayer(int layer) const;
  // The entry a shape routine draws for a layer selector; false for none.
  bool EntryOfSelector(int layerSelector, PadLayerShape& entry) const;
  int HitEntry(const PadLayerShape& entry, const Point& point, double tolerance);
};

// The corners of a w x h pad shape about centre before any turn: the
// octagon's eight (its corners cut by a quarter of the shorter side) or the
// box's four.
std::vector<Point> PadShapeCorners(const Point& centre, double w, double h, bool octagon);

// True when the top and bottom entries equal the mid one: size and shape.
bool PadLandsAlike(const PadRecord& record);

}  // namespace drelk
