#pragma once

#include <QTransform>

#include "platform/gdiplus_types.h"

namespace drelk {

// An affine matrix {m11, m12, m21, m22, dx, dy}; points are row vectors, as
// in QTransform, so the two agree element for element.
struct GpMatrix {
  QTransform transform;
};

// The transform a matrix argument stands for: none (identity) for null.
inline QTransform MatrixTransformOrIdentity(const GpMatrix* matrix) {
  return matrix ? matrix->transform : QTransform();
}

}  // namespace drelk
