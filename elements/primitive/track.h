#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/element.h"
#include "core/geometry_ex.h"
#include "core/line_segment.h"
#include "core/point.h"
#include "elements/primitive/record_input.h"

namespace drelk {

// A straight segment of a given width between two end points on one layer
// (kind "FT"). The line coefficients always describe the end points as of
// the last bounds computation.
class Track : public Element {
 public:
  Track() = default;
  Track(const Track&) = default;
  Track(Track&&) = default;
  Track& operator=(const Track&) = default;
  Track& operator=(Track&&) = default;
  ~Track() override { Track::Destroy(); }
  // Large pours are built of tracks by the million: they come from a pool of
  // huge-page slabs rather than one heap allocation each.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  // Overrides of the element operations.
  int SetPoint(int index, const Point& point) override;
  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  void DrawSelection() override;
  void DrawXorPreview() override;
  std::optional<PixelRect> DrawnPastBounds() const override;
  int CheckShortWith(Element& other, double clearance) override;
  int SnapPoint(const Point& point, double distance, SnapHit& out, int* preferred = nullptr,
                int skipSelected = 0) override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  int OffsetToSide(double distance, int side) override;
  int SideOfPoint(const Point& point) override;
  void Rotate(double angle, const Point& centre, int option = 0) override;
  int EditProperties() override;
  // --- Protel 2.80 and PCB ASCII records (track_ascii_records.cpp) ---
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;
  // The data lines of one 2.80 record (GBK, CR LF between the lines): 1 read,
  // 0 refused for a wrong field count (the element is left as it was).
  int FromProtel28Record(const std::string& data);
  // One "|RECORD=Track|" line (GBK): 2 part of a polygon, 1 child of the component
  // at componentIndex, 0 free, -1 not taken (no record name or layer).
  int FromPcbDocRecord(const std::string& line, int& polygonIndex, int spare1, int& componentIndex,
                       int spare2);
  // --- end of exchange records ---
  Point TakeReferencePoint() override;
  void Mirror(const Point& axis, int option = 0) override;
  // 1 start, 2 end, anything else the midpoint.
  Point GetPoint(int index = 0) const override;
  // 1 start, 2 end, -1 neither (only with a distance above 1e-7).
  int EndPointNear(const Point& point, double distance, int option = 0) override;
  LineSegment GetSegment() const override;
  LineCoefficients GetLineCoefficients() const override;

  // --- Binary records (track_records.cpp) ---
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a record written by ToBytes into this newly made track.
  ElementRef FromBytes(std::string_view bytes, RecordInput input = RecordInput::kGuess);
  // Reads a fixed-size body of a board file of version 1.0 or 2.0.
  ElementRef FromOldBytes(std::string_view bytes, OldRecordLayout layout = OldRecordLayout::kBySize);
  // --- end of binary records ---

  // Own operations.
  // 1 done; 0 refused: live already, a layer outside 1..34, or coincident ends.
  int SetUp(const Point& startPoint, const Point& endPoint, double trackWidth, int layer);
  void Clear();
  // 1 start x, 2 start y, 3 end x, 4 end y; any other index start x.
  double GetCoordinate(int index) const;
  double GetSlope() const;
  // Moves the start (side 1) or the end (any other side) along the track's line.
  void SetLength(double length, int side);
  double GetLength() const;
  // Direction start -> end in degrees, 0 up to 360.
  double GetAngle() const;
  double GetWidth() const { return width; }
  Point GetMidpoint() const;
  // Also rewrites the line coefficients.
  Bounds ComputeBounds();
  void StepWidth(int direction);
  void SetLayerOnly(int layer);
  void SetWidth(double value);

  Point start;
  Point end;
  double width = 0.0;  // mil
  GeometryEx shapeGeometry;
  LineCoefficients line;

 private:
  // Binary records: layers switched on, identity, flags, bounds, net.
  ElementRef FinishRecordRead(std::int32_t layer, std::int32_t net);
  void RefreshBounds() { SetBounds(ComputeBounds()); }
};

}  // namespace drelk
