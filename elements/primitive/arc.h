#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/element.h"
#include "core/geometry_ex.h"
#include "core/point.h"
#include "elements/primitive/arc_record.h"
#include "elements/primitive/record_input.h"

namespace drelk {

// A circular arc or a whole circle drawn with a line of a given width. Angles
// are degrees counted counter-clockwise from +x (board y upwards); the arc runs
// counter-clockwise from the start angle to the end angle. A whole circle is
// start 0, end 360, sweep 360.
class Arc : public Element {
 public:
  Arc() = default;
  Arc(const Arc&) = default;
  Arc(Arc&&) = default;
  Arc& operator=(const Arc&) = default;
  Arc& operator=(Arc&&) = default;
  ~Arc() override { Arc::Destroy(); }
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  void DrawSelection() override;
  int CheckShortWith(Element& other, double clearance) override;
  int SnapPoint(const Point& point, double distance, SnapHit& out, int* preferred = nullptr,
                int skipSelected = 0) override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  int OffsetToSide(double distance, int side) override;
  int SideOfPoint(const Point& point) override;
  void Rotate(double angle, const Point& pivot, int option = 0) override;
  int EditProperties() override;
  // --- Protel 2.80 and PCB ASCII records (arc_ascii_records.cpp) ---
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;
  // The data lines of one 2.80 record (GBK, CR LF between the lines): 1 read,
  // 0 refused for a wrong field count or an angle that is no number (the
  // element is left as it was).
  int FromProtel28Record(const std::string& data);
  // One "|RECORD=Arc|" line (GBK): 2 part of a polygon, 1 child of the component
  // at componentIndex, 0 free, -1 not taken (no record name or layer, or an
  // angle that is no number).
  int FromPcbDocRecord(const std::string& line, int& polygonIndex, int spare1, int& componentIndex,
                       int spare2);
  // --- end of exchange records ---
  Point TakeReferencePoint() override;
  void Mirror(const Point& axis, int option = 0) override;
  // 1 start, 2 end, 3 mid point; any other index the centre.
  Point GetPoint(int index = 0) const override;

  // Empties the arc: not live, not selected, every number 0.
  void Clear();
  // 1 done, 0 refused (live arc, radius within 1e-7 of 0, layer outside 1..34).
  // Equal angles make a whole circle; otherwise the angles are kept as given.
  int SetUp(const Point& centre, double width, int layer, double radius, double startAngle,
            double endAngle);
  // The radius comes from the start point; the end point is taken as lying on
  // the same circle. The given points are kept as the end points.
  int SetUpFromPoints(const Point& centre, double width, int layer, const Point& start,
                      const Point& end);
  // The box of the drawn line; also refreshes the mid point.
  Bounds ComputeBounds();
  void ComputeEndPoints();
  void ComputeSweep();
  // Also turns an end angle of 0 into 360.
  void ComputeMidPoint();
  double GetRadius() const { return radius; }
  ArcRecord GetArcRecord() const;

  // --- Binary records (arc_records.cpp) ---
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a record written by ToBytes into this newly made arc.
  ElementRef FromBytes(std::string_view bytes, RecordInput input = RecordInput::kGuess);
  // Reads a fixed-size body of a board file of version 1.0 or 2.0.
  ElementRef FromOldBytes(std::string_view bytes, OldRecordLayout layout = OldRecordLayout::kBySize);
  // --- end of binary records ---

  double width = 0.0;  // mil
  Point centre;
  double startAngle = 0.0;
  Point startPoint;
  double endAngle = 0.0;
  Point endPoint;
  Point midPoint;
  double radius = 0.0;  // mil, to the middle of the line
  double sweep = 0.0;   // 0..360
  GeometryEx shapeGeometry;

 private:
  // Binary records: equal angles make a circle; layers, identity, bounds, net.
  ElementRef FinishRecordRead(std::int32_t layer, std::int32_t net);
};

// Shows the arc dialog for the given values and takes back what the user
// edited. 1 when a field changed, else 0; the selected flag is always copied
// back.
int EditArcProperties(Point& centre, double& width, int& layer, double& radius, double& startAngle,
                      double& endAngle, int& selected, double sweep, int& net);

}  // namespace drelk
