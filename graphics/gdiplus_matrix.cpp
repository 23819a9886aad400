#include "graphics/gdiplus_matrix.h"

#include <utility>

#include "platform/gdiplus_matrix.h"

namespace drelk {
namespace {

GpMatrix* HandleOf(const GdiplusObject& object) { return static_cast<GpMatrix*>(object.GetNativeHandle()); }

bool Record(GpStatus status) {
  gGdiplusLastStatus = status;
  return status == kGpOk;
}

}  // namespace

GdiplusMatrix::~GdiplusMatrix() { Delete(); }

GdiplusMatrix::GdiplusMatrix(const GdiplusMatrix& other) : GdiplusObject() {
  GpMatrix* copy = nullptr;
  if (other.matrix) GpCloneMatrix(other.matrix, &copy);
  SetNativeHandle(copy);
}

GdiplusMatrix& GdiplusMatrix::operator=(const GdiplusMatrix& other) {
  if (this != &other) {
    Delete();
    GpMatrix* copy = nullptr;
    if (other.matrix) GpCloneMatrix(other.matrix, &copy);
    SetNativeHandle(copy);
  }
  return *this;
}

GdiplusMatrix::GdiplusMatrix(GdiplusMatrix&& other) noexcept : GdiplusObject() {
  SetNativeHandle(other.matrix);
  other.SetNativeHandle(nullptr);
}

GdiplusMatrix& GdiplusMatrix::operator=(GdiplusMatrix&& other) noexcept {
  if (this != &other) {
    Delete();
    SetNativeHandle(other.matrix);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

void GdiplusMatrix::OnNativeHandleSet(GdiplusHandle handle) { matrix = static_cast<GpMatrix*>(handle); }

bool GdiplusMatrix::Delete() {
  if (!matrix) return false;
  const bool ok = Record(GpDeleteMatrix(matrix));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusMatrix::Create() {
  Delete();
  GpMatrix* made = nullptr;
  const bool ok = Record(GpCreateMatrix(&made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusMatrix::CreateFromElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  Delete();
  GpMatrix* made = nullptr;
  const bool ok = Record(GpCreateMatrixFromElements(m11, m12, m21, m22, dx, dy, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusMatrix::CreateFromRect(const GpRectF& rect, const GpPointF (&dstPoints)[3]) {
  Delete();
  GpMatrix* made = nullptr;
  const bool ok = Record(GpCreateMatrixFromRect(&rect, dstPoints, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusMatrix::CreateFromRectI(const GpRect& rect, const GpPoint (&dstPoints)[3]) {
  Delete();
  GpMatrix* made = nullptr;
  const bool ok = Record(GpCreateMatrixFromRectI(&rect, dstPoints, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusMatrix::Clone(GdiplusMatrix& target) const {
  GpMatrix* copy = nullptr;
  const GpStatus status = GpCloneMatrix(matrix, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  return Record(status);
}

bool GdiplusMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  return Record(GpSetMatrixElements(matrix, m11, m12, m21, m22, dx, dy));
}

bool GdiplusMatrix::GetElements(std::vector<float>& elements) const {
  elements.assign(6, 0.0f);
  return Record(GpGetMatrixElements(matrix, elements.data()));
}

bool GdiplusMatrix::Multiply(const GdiplusMatrix& other, int order) {
  return Record(GpMultiplyMatrix(matrix, HandleOf(other), order));
}

bool GdiplusMatrix::Translate(float offsetX, float offsetY, int order) {
  return Record(GpTranslateMatrix(matrix, offsetX, offsetY, order));
}

bool GdiplusMatrix::Rotate(float angle, int order) { return Record(GpRotateMatrix(matrix, angle, order)); }

bool GdiplusMatrix::Invert() { return Record(GpInvertMatrix(matrix)); }

bool GdiplusMatrix::Scale(float scaleX, float scaleY, int order) {
  return Record(GpScaleMatrix(matrix, scaleX, scaleY, order));
}

bool GdiplusMatrix::Shear(float shearX, float shearY, int order) {
  return Record(GpShearMatrix(matrix, shearX, shearY, order));
}

bool GdiplusMatrix::Reset() { return Record(GpSetMatrixElements(matrix, 1, 0, 0, 1, 0, 0)); }

bool GdiplusMatrix::TransformPoints(std::vector<GpPointF>& points) const {
  std::vector<GpPointF> block = points;
  const GpStatus status =
      GpTransformMatrixPoints(matrix, block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
  points = std::move(block);
  return Record(status);
}

bool GdiplusMatrix::VectorTransformPoints(std::vector<GpPointF>& points) const {
  std::vector<GpPointF> block = points;
  const GpStatus status =
      GpVectorTransformMatrixPoints(matrix, block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
  points = std::move(block);
  return Record(status);
}

bool GdiplusMatrix::IsInvertible() const {
  bool result = false;
  Record(GpIsMatrixInvertible(matrix, &result));
  return result;
}

bool GdiplusMatrix::IsIdentity() const {
  bool result = false;
  Record(GpIsMatrixIdentity(matrix, &result));
  return result;
}

bool GdiplusMatrix::IsEqual(const GdiplusMatrix& other) const {
  bool result = false;
  Record(GpIsMatrixEqual(matrix, HandleOf(other), &result));
  return result;
}

}  // namespace drelk
