/*
 * Owns one native affine matrix and forwards creation, composition, queries and point
 * transformation to the flat API. The create methods release the held matrix before making
 * another; the remaining operations change it in place and so need one to exist. Copying clones
 * the native object, while moving hands it over and empties the source. Handle changes go through
 * SetNativeHandle, which keeps the typed `matrix` pointer in step with the base.
 */
#include "graphics/gdiplus_matrix.h"

#include <utility>

#include "graphics/gdiplus_call.h"
#include "platform/gdiplus_matrix.h"

namespace drelk {

GdiplusMatrix::~GdiplusMatrix() { Destroy(); }

void GdiplusMatrix::Destroy() { Delete(); }

std::unique_ptr<GdiplusMatrix> GdiplusMatrix::Copy() const { return std::make_unique<GdiplusMatrix>(*this); }

// Starts from an empty base so that the other object's handle is not shared and later deleted
// twice.
GdiplusMatrix::GdiplusMatrix(const GdiplusMatrix& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.matrix, GpCloneMatrix));
}

GdiplusMatrix& GdiplusMatrix::operator=(const GdiplusMatrix& other) {
  // Without this test, self-assignment would delete the matrix that is about to be cloned.
  if (this != &other) {
    Delete();
    SetNativeHandle(CloneNative(other.matrix, GpCloneMatrix));
  }
  return *this;
}

// Emptying the source leaves exactly one owner; its destructor then finds nothing to delete.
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

// False also when nothing was held. The handle is dropped even if the deletion reports an error,
// so it is not deleted twice.
bool GdiplusMatrix::Delete() {
  if (!matrix) return false;
  const bool ok = RecordStatus(GpDeleteMatrix(matrix));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusMatrix::Create() {
  Delete();
  return HoldCreated<GpMatrix>(*this, [&](GpMatrix** made) { return GpCreateMatrix(made); });
}

bool GdiplusMatrix::CreateFromElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  Delete();
  return HoldCreated<GpMatrix>(
      *this, [&](GpMatrix** made) { return GpCreateMatrixFromElements(m11, m12, m21, m22, dx, dy, made); });
}

// The three points are where the rectangle's upper-left, upper-right and lower-left corners land.
// A 10 by 10 rectangle at the origin sent to (0,0), (20,0), (0,10) doubles x and keeps y.
bool GdiplusMatrix::CreateFromRect(const GpRectF& rect, const GpPointF (&dstPoints)[3]) {
  Delete();
  return HoldCreated<GpMatrix>(*this, [&](GpMatrix** made) { return GpCreateMatrixFromRect(&rect, dstPoints, made); });
}

bool GdiplusMatrix::CreateFromRectI(const GpRect& rect, const GpPoint (&dstPoints)[3]) {
  Delete();
  return HoldCreated<GpMatrix>(*this, [&](GpMatrix** made) { return GpCreateMatrixFromRectI(&rect, dstPoints, made); });
}

// The clone is taken before the target is emptied, so this works even when the target is this
// object.
bool GdiplusMatrix::Clone(GdiplusMatrix& target) const {
  GpMatrix* copy = nullptr;
  const GpStatus status = GpCloneMatrix(matrix, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  // Recorded last because target.Delete() records a status of its own, which would otherwise hide
  // the clone's.
  return RecordStatus(status);
}

bool GdiplusMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  return RecordStatus(GpSetMatrixElements(matrix, m11, m12, m21, m22, dx, dy));
}

// The list has six numbers afterwards, whatever it held and even if the call fails.
bool GdiplusMatrix::GetElements(std::vector<float>& elements) const {
  elements.assign(6, 0.0f);
  return RecordStatus(GpGetMatrixElements(matrix, elements.data()));
}

// Prepending makes `other` act on points before this matrix does, appending after it.
bool GdiplusMatrix::Multiply(const GdiplusMatrix& other, MatrixOrder order) {
  return RecordStatus(GpMultiplyMatrix(matrix, NativeOf<GpMatrix>(other), order));
}

bool GdiplusMatrix::Translate(float offsetX, float offsetY, MatrixOrder order) {
  return RecordStatus(GpTranslateMatrix(matrix, offsetX, offsetY, order));
}

bool GdiplusMatrix::Rotate(float angle, MatrixOrder order) {
  return RecordStatus(GpRotateMatrix(matrix, angle, order));
}

bool GdiplusMatrix::Invert() { return RecordStatus(GpInvertMatrix(matrix)); }

bool GdiplusMatrix::Scale(float scaleX, float scaleY, MatrixOrder order) {
  return RecordStatus(GpScaleMatrix(matrix, scaleX, scaleY, order));
}

bool GdiplusMatrix::Shear(float shearX, float shearY, MatrixOrder order) {
  return RecordStatus(GpShearMatrix(matrix, shearX, shearY, order));
}

// Writes the identity elements into the existing native matrix instead of creating a new one.
bool GdiplusMatrix::Reset() { return RecordStatus(GpSetMatrixElements(matrix, 1, 0, 0, 1, 0, 0)); }

// Works on a copy and moves it back whatever the status. An empty list goes as a null pointer with
// count 0.
bool GdiplusMatrix::TransformPoints(std::vector<GpPointF>& points) const {
  std::vector<GpPointF> block = points;
  const GpStatus status =
      GpTransformMatrixPoints(matrix, block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
  points = std::move(block);
  return RecordStatus(status);
}

// Treats the entries as directions, so the translation is left out: under a pure shift by dx = 5,
// (1, 0) stays (1, 0), where TransformPoints gives (6, 0).
bool GdiplusMatrix::VectorTransformPoints(std::vector<GpPointF>& points) const {
  std::vector<GpPointF> block = points;
  const GpStatus status =
      GpVectorTransformMatrixPoints(matrix, block.empty() ? nullptr : block.data(), static_cast<int>(block.size()));
  points = std::move(block);
  return RecordStatus(status);
}

// The bool is the answer, not the success of the call; only the last status tells a real "no" from
// a failure. IsIdentity and IsEqual work the same way.
bool GdiplusMatrix::IsInvertible() const {
  bool result = false;
  RecordStatus(GpIsMatrixInvertible(matrix, &result));
  return result;
}

bool GdiplusMatrix::IsIdentity() const {
  bool result = false;
  RecordStatus(GpIsMatrixIdentity(matrix, &result));
  return result;
}

bool GdiplusMatrix::IsEqual(const GdiplusMatrix& other) const {
  bool result = false;
  RecordStatus(GpIsMatrixEqual(matrix, NativeOf<GpMatrix>(other), &result));
  return result;
}

}  // namespace drelk
