#pragma once

#include <cstdint>
#include <memory>

#include "graphics/gdiplus_object.h"

namespace drelk {

// One GDI+ solid-colour brush; colours are ARGB 0xAARRGGBB.
class GdiplusSolidBrush : public GdiplusObject {
 public:
  GdiplusSolidBrush() = default;
  ~GdiplusSolidBrush() override;
  // A copy holds a brush of its own, so each releases only what it holds.
  GdiplusSolidBrush(const GdiplusSolidBrush& other);
  GdiplusSolidBrush& operator=(const GdiplusSolidBrush& other);

  void Destroy();
  std::unique_ptr<GdiplusSolidBrush> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;
  virtual void OnBrushHandleSet(GdiplusHandle handle);

  bool Delete();
  bool Clone(GdiplusSolidBrush& target) const;
  std::int32_t GetType() const;
  bool Create(std::uint32_t argb);
  bool SetColor(std::uint32_t argb);
  std::uint32_t GetColor() const;

 private:
  GpBrush* brush = nullptr;
  GpBrush* solidFill = nullptr;
};

}  // namespace drelk
