#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "core/geometry_ex.h"
#include "core/point.h"
#include "elements/primitive/record_input.h"
#include "elements/primitive/via_record.h"

namespace drelk {

// A plated hole joining a span of copper layers. It always lives in the list
// of layer 34 whatever copper layers it spans.
class Via : public Element {
 public:
  Via() = default;
  Via(const Via&) = default;
  Via(Via&&) = default;
  Via& operator=(const Via&) = default;
  Via& operator=(Via&&) = default;
  ~Via() override { Via::Destroy(); }
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  std::optional<PixelRect> DrawnPastBounds() const override;
  std::optional<Bounds> LabelBoxAtAnyZoom() const override;
  void DrawSelection() override;
  int CheckShortWith(Element& other, double clearance) override;
  int SnapPoint(const Point& point, double distance, SnapHit& out, int* preferred = nullptr,
                int skipSelected = 0) override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  void Rotate(double angle, const Point& centre, int option = 0) override;
  int EditProperties() override;
  // --- Protel 2.80 and PCB ASCII records (via_ascii_records.cpp) ---
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;
  // The data lines of one 2.80 record (GBK, CR LF between the lines): 1 read,
  // 0 refused for a wrong field count (the element is left as it was).
  int FromProtel28Record(const std::string& data);
  // One "|RECORD=Via|" line (GBK): 1 child of the component at componentIndex,
  // 0 free, -1 not taken (no record name or layer).
  int FromPcbDocRecord(const std::string& line, int& componentIndex, int spare);
  // --- end of exchange records ---
  Point TakeReferencePoint() override;
  void Mirror(const Point& axis, int option = 0) override;
  Point GetPoint(int index = 0) const override;

  // 1 done, 0 refused (the via is live). The centre argument wins over the
  // record's own centre.
  int SetUp(const Point& centre, const ViaRecord& via, int enableLayers);
  void Clear();
  Bounds ComputeBounds() const;
  // Two lengths as whole screen pixels in size (x from b, y from a); the label
  // box of Draw.
  Bounds LengthsToScreen(double a, double b) const;
  // Equal layers mean a through via; a reversed span is swapped.
  void NormalizeLayerRange();

  // --- Binary records (via_records.cpp) ---
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a record written by ToBytes into this newly made via; kGuess takes
  // the bytes as a bare body.
  ElementRef FromBytes(std::string_view bytes, RecordInput input = RecordInput::kGuess);
  // Reads a fixed-size body of a board file of version 1.0 or 2.0.
  ElementRef FromOldBytes(std::string_view bytes, OldRecordLayout layout = OldRecordLayout::kBySize);
  // --- end of binary records ---

  bool IsThroughVia() const { return record.startLayer == 1 && record.endLayer == 16; }

  ViaRecord record;
  // Whether the last Draw found the via shown; selection, hits and snapping
  // ignore a via that was not.
  std::int32_t shown = 0;
  GeometryEx shapeGeometry;

 private:
  // Binary records: layers switched on, identity, bounds, net, layer range.
  ElementRef FinishRecordRead(std::int32_t net);
  // The current layer lies outside the span while only one layer is shown.
  bool ExcludedBySingleLayer() const;
};

// out := the visible copper layers of the span start..end (<= 0 meaning 1
// and 16), ascending.
void ViaLayersInView(std::vector<int>& out, int startLayer = 1, int endLayer = 16);

// A disc (round set) or a band from p1 to p2 of size pixels; see Via::DrawSelection.
void DrawViaHighlight(const PixelPoint& p1, const PixelPoint& p2, int size, std::uint32_t argb,
                      int target, int outline, int round, int xorMode);

// The via side of the property dialog: 1 when a layer, a length or the net was
// taken over. All arguments are in-out.
int EditViaProperties(Point& centre, ViaRecord& via, std::int32_t& selected, std::int32_t& net);

}  // namespace drelk
