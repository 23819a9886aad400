#pragma once

#include <memory>
#include <vector>

#include "graphics/gdiplus_modes.h"
#include "graphics/gdiplus_object.h"

namespace drelk {

// One affine matrix {m11, m12, m21, m22, dx, dy}. An object without a matrix
// passes null wherever it is an argument (no transformation). Orders:
// 0 prepend (the default), 1 append.
class GdiplusMatrix : public GdiplusObject {
 public:
  GdiplusMatrix() = default;
  ~GdiplusMatrix() override;
  // A copy holds a matrix of its own, so each releases only what it holds.
  GdiplusMatrix(const GdiplusMatrix& other);
  GdiplusMatrix& operator=(const GdiplusMatrix& other);
  GdiplusMatrix(GdiplusMatrix&& other) noexcept;
  GdiplusMatrix& operator=(GdiplusMatrix&& other) noexcept;

  void Destroy();
  std::unique_ptr<GdiplusMatrix> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  bool Create();
  bool CreateFromElements(float m11, float m12, float m21, float m22, float dx, float dy);
  bool CreateFromRect(const GpRectF& rect, const GpPointF (&dstPoints)[3]);
  bool CreateFromRectI(const GpRect& rect, const GpPoint (&dstPoints)[3]);
  bool Clone(GdiplusMatrix& target) const;
  bool SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
  bool GetElements(std::vector<float>& elements) const;
  bool Multiply(const GdiplusMatrix& matrix, MatrixOrder order = kMatrixOrderPrepend);
  bool Translate(float offsetX, float offsetY, MatrixOrder order = kMatrixOrderPrepend);
  bool Rotate(float angle, MatrixOrder order = kMatrixOrderPrepend);
  bool Invert();
  bool Scale(float scaleX, float scaleY, MatrixOrder order = kMatrixOrderPrepend);
  bool Shear(float shearX, float shearY, MatrixOrder order = kMatrixOrderPrepend);
  bool Reset();
  bool TransformPoints(std::vector<GpPointF>& points) const;
  bool VectorTransformPoints(std::vector<GpPointF>& points) const;
  bool IsInvertible() const;
  bool IsIdentity() const;
  bool IsEqual(const GdiplusMatrix& matrix) const;

 private:
  GpMatrix* matrix = nullptr;
};

}  // namespace drelk
