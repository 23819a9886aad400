#pragma once

#include <memory>
#include <vector>

#include "core/element.h"
#include "core/point.h"

namespace drelk {

// A filled rectangle on one layer, turned by any angle about its centre.
class Fill : public Element {
 public:
  Fill() = default;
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

  void Clear();
  // 1 done, 0 refused (live, or both sides empty). a and b are any two
  // opposite corners.
  int SetUp(const Point& a, const Point& b, double rotation, int layer);
  Bounds ComputeBounds() const;
  // corners := the four turned corners: upper-left, lower-left, lower-right,
  // upper-right of the unturned rectangle.
  void GetCorners(std::vector<Point>& corners) const;
  double GetRotation() const { return rotation; }

  Point centre;
  Bounds rect;  // the unturned rectangle around the centre
  double rotation = 0.0;

 private:
  std::vector<PixelPoint> ScreenPolygon() const;
};

}  // namespace drelk
