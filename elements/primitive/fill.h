#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "core/point.h"
#include "elements/primitive/record_input.h"

namespace drelk {

class RecordFieldReader;

// A filled rectangle on one layer, turned by any angle about its centre.
class Fill : public Element {
 public:
  Fill() = default;
  Fill(const Fill&) = default;
  Fill(Fill&&) = default;
  Fill& operator=(const Fill&) = default;
  Fill& operator=(Fill&&) = default;
  ~Fill() override { Fill::Destroy(); }
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;

  int SelectInRect(const Point& a, const Point& b, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  void DrawSelection() override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  void Rotate(double angle, const Point& pivot, int option = 0) override;
  Point TakeReferencePoint() override;
  void Mirror(const Point& axis, int option = 0) override;
  Point GetPoint(int index = 0) const override;
  // --- Protel 2.80 and PCB ASCII records (fill_ascii_records.cpp) ---
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;
  // The data lines of one 2.80 record (GBK, CR LF between the lines): 1 read,
  // 0 refused for a wrong field count (the element is left as it was).
  int FromProtel28Record(const std::string& data);
  // One "|RECORD=Fill|" line (GBK): 1 child of the component at componentIndex,
  // 0 free, -1 not taken (no record name or layer).
  int FromPcbDocRecord(const std::string& line, int& componentIndex, int spare);
  // --- end of exchange records ---

  void Clear();
  // 1 done, 0 refused (live, or both sides empty). a and b are any two
  // opposite corners.
  int SetUp(const Point& a, const Point& b, double rotation, int layer);
  Bounds ComputeBounds() const;
  // corners := the four turned corners: upper-left, lower-left, lower-right,
  // upper-right of the unturned rectangle.
  void GetCorners(std::vector<Point>& corners) const;
  double GetRotation() const { return rotation; }

  // --- Binary records (fill_records.cpp) ---
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a record written by ToBytes into this newly made fill: 1 set up,
  // 0 rejected (an empty rectangle; the fill stays not live).
  int FromBytes(std::string_view bytes, RecordInput input = RecordInput::kGuess);
  // Reads a fixed-size body of a board file of version 1.0 or 2.0; 1 or 0 as above.
  int FromOldBytes(std::string_view bytes, OldRecordLayout layout = OldRecordLayout::kBySize);
  // --- end of binary records ---

  Point centre;
  Bounds rect;  // the unturned rectangle around the centre
  double rotation = 0.0;

 private:
  // Binary records: centre, rectangle and rotation; then the size test and set-up.
  void ReadPlacement(RecordFieldReader& in);
  int FinishRecordRead(std::int32_t layer, RecordFieldReader& in, int version);
  std::vector<PixelPoint> ScreenPolygon() const;
};

}  // namespace drelk
