#pragma once

#include <memory>
#include <vector>

#include "core/line_segment.h"
#include "core/point.h"

namespace drelk {

// Shared constants of the plane geometry. Pi is deliberately the ten-decimal
// value, not the full double: stored angles and hit results depend on it.
inline constexpr double kGeometryPi = 3.1415926535;
inline constexpr double kGeometryHalfPi = 1.57079632675;
inline constexpr double kGeometryThreeHalfPi = 4.71238898025;
inline constexpr double kGeometryTwoPi = 6.283185307;
inline constexpr double kGeometryTolerance = 1e-7;

// Stateless plane geometry: distances, angles, feet of perpendiculars, line
// crossings, rotation and mirroring. Coordinates are mil, angles radians
// unless named degrees. Results 1/0 are the usual true/false.
class Geometry {
 public:
  Geometry() = default;
  virtual ~Geometry() = default;

  // Nothing to free; kept so owners can release every helper the same way.
  virtual void Destroy();
  virtual std::unique_ptr<Geometry> Copy() const;

  virtual double Difference(double a, double b) const;
  virtual double DegToRad(double degrees) const;
  virtual double RadToDeg(double radians) const;
  // No guard against x2 == x1: the division gives an infinity or NaN.
  virtual double Slope(double x1, double y1, double x2, double y2) const;
  // Direction from (x1, y1) to (x2, y2), 0 .. 2*pi.
  virtual double VectorAngle(double x1, double y1, double x2, double y2) const;
  // The earliest of the nearest list points; (0, 0) for an empty list.
  virtual Point NearestPoint(const Point& p, const std::vector<Point>& list) const;
  // 1 and the crossing in out, or 0 for degenerate, parallel or coincident lines.
  virtual int LineIntersection(const LineCoefficients& a, const LineCoefficients& b,
                               Point* out) const;
  virtual double AngleBetween(const Point& u, const Point& v) const;
  virtual Point PerpendicularFoot(const Point& p, const Point& q, const Point& r) const;
  virtual double PointDistance(const Point& p, const Point& q) const;
  // Counter-clockwise by angle degrees about centre.
  virtual Point RotatePoints(const Point& point, double angleDegrees, const Point& centre) const;
  // Mirror about the vertical line through axis.
  virtual Point MirrorPointX(const Point& p, const Point& axis) const;
  // Code 0..8 of the direction from q to p; fold gives 0..4.
  virtual int DirectionCode(const Point& p, const Point& q, int fold = 0) const;
  virtual Point VectorAdd(const Point& p, const Point& q) const;
  virtual Point VectorSub(const Point& p, const Point& q) const;
  virtual double CrossProduct(const Point& p, const Point& q) const;
};

}  // namespace drelk
