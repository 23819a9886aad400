#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/element.h"
#include "core/point.h"
#include "elements/composite/pour_properties.h"
#include "elements/primitive/track.h"

namespace drelk {

// Which scan passes the hatch runs (the fill-mode combo's item order).
enum PourFillMode : std::int32_t {
  kPourFillBoth = 0,
  kPourFillHorizontal = 1,
  kPourFillVertical = 2,
  kPourFillNone = 3,
};

using TrackList = std::vector<std::unique_ptr<Track>>;

class PourScanEdges;

// A closed outline of tracks on one layer, filled with vertical and
// horizontal hatch tracks (kind "PG", record type 8). It owns its edges and
// hatch tracks; copies share nothing.
class CopperPour : public Element {
 public:
  CopperPour() = default;
  CopperPour(const CopperPour& other);
  CopperPour& operator=(const CopperPour& other);
  ~CopperPour() override { CopperPour::Destroy(); }
  // Releases every outline edge and hatch track through its own Destroy,
  // both lists and the pour's settings, then the base members.
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  // Overrides of the element operations (copper_pour_drawing.cpp, _editing.cpp, _records.cpp).
  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  // Where its tracks draw past the pour's bounds: far out, a hatch stub
  // within a pixel is drawn as a dot a pixel below its end.
  std::optional<PixelRect> DrawnPastBounds() const override;
  void DrawSelection() override;
  // Always 0; the edges touching other show highlighted.
  int CheckShortWith(Element& other, double clearance) override;
  int SnapPoint(const Point& point, double distance, SnapHit& out, int* preferred = nullptr,
                int skipSelected = 0) override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  // The outline and the hatch turned or mirrored as they lie: the hatch then
  // runs askew, and whoever turns the pour for good hatches it again (Rehatch)
  // once everything turned with it stands where it goes.
  void Rotate(double angle, const Point& centre, int option = 0) override;
  void Mirror(const Point& axis, int option = 0) override;
  // 0 changed, -1 nothing taken over.
  int EditProperties() override;
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  // Its PCB ASCII Polygon record, then its outline and hatch as Track
  // records carrying extraText, the link to it ("POLYGON=k|").
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0, const std::string& extraText = "",
                      int spare = 0) override;
  Point TakeReferencePoint() override;
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  int CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const override;

  // Own operations.
  void Clear();
  int IsOutlineValid(int = 0, int = 0) const { return outline.size() >= 3 ? 1 : 0; }
  // 1 done; 0 refused: live already, a layer outside 1..34, fewer than 3 edges.
  int SetUp(const std::vector<Track>& edges, const PourProperties& settings, int layer);
  // The same, keeping the edges handed over.
  int SetUp(TrackList edges, const PourProperties& settings, int layer);
  void RebuildFill();
  Bounds ComputeBounds() const;
  void HatchVertical(double spacing, const Bounds& box);
  // axis 0: x ascending, 1: y descending; equal points keep their order.
  static void SortCrossings(const std::vector<Point>& in, std::vector<Point>& out, int axis);
  void HatchHorizontal(double spacing, const Bounds& box);
  // The box of the edges' start points, without widths: the box the hatch scans.
  Bounds GetOutlineBox() const;
  void Reserved(int) {}
  std::int32_t GetSpare() const { return spareValue; }
  void ApplyNetToOutline();
  // The outline edges and the hatch tracks on the pour's net: what the pour
  // owns goes with it to another net. True when any of them changed net.
  bool ApplyNetToParts();
  void ApplyLayerAndWidth();
  // The hatch worked out again from the outline and the copper around it.
  void Rehatch();
  // Body alone or the whole record; a copy of the identity.
  ElementRef FromBytes(std::string_view bytes);
  // The int32 M then the child records.
  void ChildrenFromBytes(std::string_view bytes);

  std::int32_t spareValue = 0;
  TrackList outline;
  TrackList hatch;
  PourProperties properties;

 private:
  // What one scan line works in, kept from line to line of a pass.
  struct ScanLineBuffers {
    std::vector<Point> crossings;
    std::vector<Point> sorted;
    std::vector<std::pair<Point, Point>> spans;
  };
  // buffers.spans := the points where one scan line meets the outline,
  // paired into spans; edges gives the edges the line can meet.
  void ScanLineSpans(const LineCoefficients& scan, double position, PourScanEdges& edges,
                     ScanLineBuffers& buffers, int vertical) const;
};

// The pour dialog exchange: 1 when anything but the selection changed.
int EditCopperPourProperties(PourProperties& record, std::int32_t& selected, std::int32_t& net,
                             std::int32_t& layer);

}  // namespace drelk
