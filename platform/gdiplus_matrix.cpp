/*
 * Holds each affine matrix as a QTransform in doubles, while callers hand in and read back floats.
 * The creating functions end in NewMatrix, which allocates the object that GpDeleteMatrix later
 * frees. Multiplying, translating, scaling, rotating and shearing build a second transformation
 * and give it to Compose, where the order argument decides which of the two a point meets first.
 * Arguments are checked before a matrix is changed, so a refused call leaves an existing matrix as
 * it was.
 */
#include "platform/gdiplus_matrix.h"

#include <cmath>
#include <new>

#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/numeric.h"

namespace drelk {
namespace {

bool ValidOrder(int order) { return order == 0 || order == 1; }

// Prepending puts the other transformation first: points pass through it
// before they reach this matrix (row vectors, so it stands on the left).
void Compose(QTransform& transform, const QTransform& other, int order) {
  // With a matrix that scales by 2 and another that moves by (10, 0), order 0 takes point (1, 0)
  // to 11 and then 22, order 1 to 2 and then 12. The product is a temporary, so `other` may be the
  // same object as `transform`.
  transform = order == 0 ? other * transform : transform * other;
}

// Elements are REAL values: compare what a caller would read back.
bool SameElements(const QTransform& a, const QTransform& b) {
  // Rounding hides tiny differences next to 1 (1 + 1e-12 equals 1 as a float), but not next to 0:
  // an element of 1e-17 survives the cast and differs from 0.
  return static_cast<float>(a.m11()) == static_cast<float>(b.m11()) &&
         static_cast<float>(a.m12()) == static_cast<float>(b.m12()) &&
         static_cast<float>(a.m21()) == static_cast<float>(b.m21()) &&
         static_cast<float>(a.m22()) == static_cast<float>(b.m22()) &&
         static_cast<float>(a.dx()) == static_cast<float>(b.dx()) &&
         static_cast<float>(a.dy()) == static_cast<float>(b.dy());
}

GpStatus NewMatrix(const QTransform& transform, GpMatrix** matrix) {
  // The nothrow form of new turns a failed allocation into a null slot and OutOfMemory instead of
  // an exception.
  if (!matrix) return kGpInvalidParameter;
  *matrix = new (std::nothrow) GpMatrix{transform};
  return *matrix ? kGpOk : kGpOutOfMemory;
}

GpStatus MatrixFromRect(double x, double y, double width, double height, const QPointF dst[3],
                        GpMatrix** matrix) {
  if (!matrix) return kGpInvalidParameter;
  *matrix = nullptr;
  // A zero side would divide by zero in the scale below. Negative sides pass and mirror the
  // mapping.
  if (width == 0 || height == 0) return kGpInvalidParameter;
  // Unit square onto the parallelogram, after the rectangle onto the unit square.
  const QTransform to_unit = QTransform::fromTranslate(-x, -y) * QTransform::fromScale(1 / width, 1 / height);
  // The rows are the top edge, the left edge and the upper-left corner of the target. Rectangle
  // (10, 20, 100, 50) onto (0,0), (200,0), (0,50) takes (60, 45) to unit (0.5, 0.5) and then to
  // (100, 25).
  const QTransform to_dst(dst[1].x() - dst[0].x(), dst[1].y() - dst[0].y(), dst[2].x() - dst[0].x(),
                          dst[2].y() - dst[0].y(), dst[0].x(), dst[0].y());
  return NewMatrix(to_unit * to_dst, matrix);
}

}  // namespace

GpStatus GpCreateMatrix(GpMatrix** matrix) { return NewMatrix(QTransform(), matrix); }

GpStatus GpCreateMatrixFromElements(float m11, float m12, float m21, float m22, float dx, float dy,
                                    GpMatrix** matrix) {
  return NewMatrix(QTransform(m11, m12, m21, m22, dx, dy), matrix);
}

GpStatus GpCreateMatrixFromRect(const GpRectF* rect, const GpPointF* dst_points, GpMatrix** matrix) {
  if (!rect || !dst_points) {
    // The slot is cleared on refusal too, so the caller is not left with an old pointer in it.
    if (matrix) *matrix = nullptr;
    return kGpInvalidParameter;
  }
  const QPointF dst[3] = {{dst_points[0].x, dst_points[0].y},
                          {dst_points[1].x, dst_points[1].y},
                          {dst_points[2].x, dst_points[2].y}};
  return MatrixFromRect(rect->x, rect->y, rect->width, rect->height, dst, matrix);
}

GpStatus GpCreateMatrixFromRectI(const GpRect* rect, const GpPoint* dst_points, GpMatrix** matrix) {
  if (!rect || !dst_points) {
    if (matrix) *matrix = nullptr;
    return kGpInvalidParameter;
  }
  // The casts are needed because brace initialisation refuses to narrow an integer to a double
  // implicitly.
  const QPointF dst[3] = {{double(dst_points[0].x), double(dst_points[0].y)},
                          {double(dst_points[1].x), double(dst_points[1].y)},
                          {double(dst_points[2].x), double(dst_points[2].y)}};
  return MatrixFromRect(rect->x, rect->y, rect->width, rect->height, dst, matrix);
}

GpStatus GpCloneMatrix(const GpMatrix* matrix, GpMatrix** clone) {
  if (!matrix) {
    if (clone) *clone = nullptr;
    return kGpInvalidParameter;
  }
  // Copies the doubles themselves, so a clone keeps the precision that a trip through
  // GpGetMatrixElements would round away.
  return NewMatrix(matrix->transform, clone);
}

GpStatus GpDeleteMatrix(GpMatrix* matrix) {
  if (!matrix) return kGpInvalidParameter;
  delete matrix;
  return kGpOk;
}

GpStatus GpSetMatrixElements(GpMatrix* matrix, float m11, float m12, float m21, float m22, float dx,
                             float dy) {
  if (!matrix) return kGpInvalidParameter;
  // The fixed third column 0, 0, 1 keeps the matrix affine.
  matrix->transform.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
  return kGpOk;
}

GpStatus GpGetMatrixElements(const GpMatrix* matrix, float* elements) {
  if (!matrix || !elements) return kGpInvalidParameter;
  const QTransform& t = matrix->transform;
  // Rounding to float happens only in this copy; the matrix goes on composing in doubles.
  elements[0] = static_cast<float>(t.m11());
  elements[1] = static_cast<float>(t.m12());
  elements[2] = static_cast<float>(t.m21());
  elements[3] = static_cast<float>(t.m22());
  elements[4] = static_cast<float>(t.dx());
  elements[5] = static_cast<float>(t.dy());
  return kGpOk;
}

GpStatus GpMultiplyMatrix(GpMatrix* matrix, const GpMatrix* other, int order) {
  // Compose treats every order but 0 as appending, so other values have to be refused here.
  if (!matrix || !other || !ValidOrder(order)) return kGpInvalidParameter;
  Compose(matrix->transform, other->transform, order);
  return kGpOk;
}

GpStatus GpTranslateMatrix(GpMatrix* matrix, float offset_x, float offset_y, int order) {
  if (!matrix || !ValidOrder(order)) return kGpInvalidParameter;
  Compose(matrix->transform, QTransform::fromTranslate(offset_x, offset_y), order);
  return kGpOk;
}

GpStatus GpScaleMatrix(GpMatrix* matrix, float scale_x, float scale_y, int order) {
  if (!matrix || !ValidOrder(order)) return kGpInvalidParameter;
  Compose(matrix->transform, QTransform::fromScale(scale_x, scale_y), order);
  return kGpOk;
}

GpStatus GpRotateMatrix(GpMatrix* matrix, float angle_degrees, int order) {
  if (!matrix || !ValidOrder(order)) return kGpInvalidParameter;
  // Exact quarter turns keep exact elements.
  const double radians = double(angle_degrees) * M_PI / 180.0;
  double c = std::cos(radians);
  double s = std::sin(radians);
  const double turns = double(angle_degrees) / 90.0;
  // The cosine of 90 degrees computed in radians comes out near 6e-17, not 0, so whole quarter
  // turns take their values from tables.
  if (turns == std::floor(turns)) {
    // The remainder is taken before the conversion, which keeps large angles in int range, and 4
    // is added because it can be negative. For -90 degrees, turns is -1 and quarter is 3, giving c
    // = 0 and s = -1.
    const int quarter = ((TruncateToInt32(std::fmod(turns, 4.0)) % 4) + 4) % 4;
    const double cs[4] = {1, 0, -1, 0};
    const double sn[4] = {0, 1, 0, -1};
    c = cs[quarter];
    s = sn[quarter];
  }
  // With row vectors (1, 0) goes to (c, s): a positive angle turns the x axis towards the y axis,
  // clockwise where y points down.
  Compose(matrix->transform, QTransform(c, s, -s, c, 0, 0), order);
  return kGpOk;
}

GpStatus GpShearMatrix(GpMatrix* matrix, float shear_x, float shear_y, int order) {
  if (!matrix || !ValidOrder(order)) return kGpInvalidParameter;
  // Gives x + shear_x * y and y + shear_y * x: with shear_x 2 and shear_y 0, point (1, 3) becomes
  // (7, 3).
  Compose(matrix->transform, QTransform(1, shear_y, shear_x, 1, 0, 0), order);
  return kGpOk;
}

GpStatus GpInvertMatrix(GpMatrix* matrix) {
  if (!matrix) return kGpInvalidParameter;
  bool invertible = false;
  // Qt returns the identity for a singular matrix, so the result waits in a local until the flag
  // has been checked.
  const QTransform inverse = matrix->transform.inverted(&invertible);
  if (!invertible) return kGpInvalidParameter;
  matrix->transform = inverse;
  return kGpOk;
}

GpStatus GpTransformMatrixPoints(const GpMatrix* matrix, GpPointF* points, int count) {
  if (!matrix || !points || count <= 0) return kGpInvalidParameter;
  for (int i = 0; i < count; ++i) {
    const QPointF p = matrix->transform.map(QPointF(points[i].x, points[i].y));
    points[i] = {static_cast<float>(p.x()), static_cast<float>(p.y())};
  }
  return kGpOk;
}

GpStatus GpVectorTransformMatrixPoints(const GpMatrix* matrix, GpPointF* points, int count) {
  if (!matrix || !points || count <= 0) return kGpInvalidParameter;
  // Uses only the four linear elements, because a vector has a direction and length but no place.
  // Scaling by 2 with an offset of 10 turns (1, 0) into (2, 0), not (12, 0).
  const QTransform& t = matrix->transform;
  for (int i = 0; i < count; ++i) {
    const double x = points[i].x;
    const double y = points[i].y;
    points[i] = {static_cast<float>(x * t.m11() + y * t.m21()), static_cast<float>(x * t.m12() + y * t.m22())};
  }
  return kGpOk;
}

GpStatus GpIsMatrixInvertible(const GpMatrix* matrix, bool* result) {
  if (!matrix || !result) return kGpInvalidParameter;
  *result = matrix->transform.isInvertible();
  return kGpOk;
}

GpStatus GpIsMatrixIdentity(const GpMatrix* matrix, bool* result) {
  if (!matrix || !result) return kGpInvalidParameter;
  *result = SameElements(matrix->transform, QTransform());
  return kGpOk;
}

GpStatus GpIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* other, bool* result) {
  if (!matrix || !other || !result) return kGpInvalidParameter;
  *result = SameElements(matrix->transform, other->transform);
  return kGpOk;
}

}  // namespace drelk
