#pragma once

#include "platform/gdiplus_types.h"

// Affine matrices of the GDI+-style layer. Orders: 0 prepends the other
// transformation (it applies first), 1 appends it. Every function answers
// InvalidParameter for a null matrix or out slot.
namespace drelk {

GpStatus GpCreateMatrix(GpMatrix** matrix);
GpStatus GpCreateMatrixFromElements(float m11, float m12, float m21, float m22, float dx, float dy,
                                    GpMatrix** matrix);
// Maps the rectangle onto the parallelogram of dst_points: upper-left,
// upper-right and lower-left corner.
GpStatus GpCreateMatrixFromRect(const GpRectF* rect, const GpPointF* dst_points, GpMatrix** matrix);
GpStatus GpCreateMatrixFromRectI(const GpRect* rect, const GpPoint* dst_points, GpMatrix** matrix);
GpStatus GpCloneMatrix(const GpMatrix* matrix, GpMatrix** clone);
GpStatus GpDeleteMatrix(GpMatrix* matrix);
GpStatus GpSetMatrixElements(GpMatrix* matrix, float m11, float m12, float m21, float m22, float dx,
                             float dy);
// Writes six values: m11, m12, m21, m22, dx, dy.
GpStatus GpGetMatrixElements(const GpMatrix* matrix, float* elements);
GpStatus GpMultiplyMatrix(GpMatrix* matrix, const GpMatrix* other, int order);
GpStatus GpTranslateMatrix(GpMatrix* matrix, float offset_x, float offset_y, int order);
GpStatus GpScaleMatrix(GpMatrix* matrix, float scale_x, float scale_y, int order);
GpStatus GpRotateMatrix(GpMatrix* matrix, float angle_degrees, int order);
GpStatus GpShearMatrix(GpMatrix* matrix, float shear_x, float shear_y, int order);
// InvalidParameter for a singular matrix, which then stays as it was.
GpStatus GpInvertMatrix(GpMatrix* matrix);
// InvalidParameter for no points (count 0 or less, or a null block).
GpStatus GpTransformMatrixPoints(const GpMatrix* matrix, GpPointF* points, int count);
GpStatus GpVectorTransformMatrixPoints(const GpMatrix* matrix, GpPointF* points, int count);
GpStatus GpIsMatrixInvertible(const GpMatrix* matrix, bool* result);
GpStatus GpIsMatrixIdentity(const GpMatrix* matrix, bool* result);
GpStatus GpIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* other, bool* result);

}  // namespace drelk
