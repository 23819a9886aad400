#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gdiplus_object.h"

namespace drelk {

class GdiplusSolidBrush;
class GdiplusMatrix;

// One GDI+ pen. Caps: 0 flat, 1 square, 2 round; dash styles: 0 solid,
// 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 custom. Units default to 0
// (world), matrix orders to 0 (prepend).
class GdiplusPen : public GdiplusObject {
 public:
  GdiplusPen() = default;
  ~GdiplusPen() override;
  // A copy holds a pen of its own, so each releases only what it holds.
  GdiplusPen(const GdiplusPen& other);
  GdiplusPen& operator=(const GdiplusPen& other);

  void Destroy();
  std::unique_ptr<GdiplusPen> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  bool Create(std::uint32_t argb, float width, std::int32_t unit = 0);
  bool CreateFromBrush(const GdiplusSolidBrush& brush, float width, std::int32_t unit = 0);
  bool Clone(GdiplusPen& target) const;
  float GetWidth() const;
  bool SetWidth(float width);
  std::int32_t GetUnit() const;
  bool SetUnit(double unit);
  bool SetLineCap(std::int32_t startCap, std::int32_t endCap, std::int32_t dashCap);
  bool SetLineCap2(std::int32_t startCap, std::int32_t endCap, std::int32_t dashCap);
  bool SetStartCap(std::int32_t cap);
  bool SetEndCap(std::int32_t cap);
  bool SetDashCap(std::int32_t cap);
  std::int32_t GetStartCap() const;
  std::int32_t GetEndCap() const;
  std::int32_t GetDashCap() const;
  std::int32_t GetDashCap2() const;
  bool SetLineJoin(std::int32_t join);
  std::int32_t GetLineJoin() const;
  // Custom caps: there is no class for them; any wrapper stands in.
  bool SetCustomStartCap(const GdiplusObject& cap);
  bool GetCustomStartCap(GdiplusObject& target) const;
  bool SetCustomEndCap(const GdiplusObject& cap);
  bool GetCustomEndCap(GdiplusObject& target) const;
  bool SetMiterLimit(float limit);
  float GetMiterLimit() const;
  bool SetAlignment(std::int32_t alignment);
  std::int32_t GetAlignment() const;
  bool SetTransform(const GdiplusMatrix& matrix);
  bool GetTransform(GdiplusMatrix& matrix) const;
  bool ResetTransform();
  bool MultiplyTransform(const GdiplusMatrix& matrix, std::int32_t order = 0);
  bool RotateTransform(float angle, std::int32_t order = 0);
  bool ScaleTransform(float sx, float sy, std::int32_t order = 0);
  bool TranslateTransform(float dx, float dy, std::int32_t order = 0);
  std::uint32_t GetColor() const;
  bool SetColor(std::uint32_t argb);
  bool SetBrush(const GdiplusSolidBrush& brush);
  bool GetBrush(GdiplusSolidBrush& target) const;
  std::int32_t GetPenType() const;
  bool SetDashStyle(std::int32_t style);
  std::int32_t GetDashStyle() const;
  float GetDashOffset() const;
  bool SetDashOffset(float offset);
  // The number of dashes; `out` becomes that many values. 0 and `out` left
  // alone when the count cannot be had.
  std::int32_t GetDashPattern(std::vector<float>& out) const;
  bool SetDashPattern(const std::vector<float>& pattern);
  bool SetCompoundArray(const std::vector<float>& values);
  std::int32_t GetCompoundArray(std::vector<float>& out) const;

 private:
  GpPen* pen = nullptr;
};

}  // namespace drelk
