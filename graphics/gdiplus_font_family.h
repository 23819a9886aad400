#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/gdiplus_modes.h"
#include "graphics/gdiplus_object.h"

namespace drelk {

class GdiplusFontCollection;

// One font family: a typeface found by name among the installed fonts (or
// in a collection), or one of the generic families, with its metrics in
// design units. Styles: 0 regular, 1 bold, 2 italic, 3 bold italic.
class GdiplusFontFamily : public GdiplusObject {
 public:
  GdiplusFontFamily() = default;
  ~GdiplusFontFamily() override;
  // A copy holds a family of its own, so each releases only what it holds.
  GdiplusFontFamily(const GdiplusFontFamily& other);
  GdiplusFontFamily& operator=(const GdiplusFontFamily& other);
  GdiplusFontFamily(GdiplusFontFamily&& other) noexcept;
  GdiplusFontFamily& operator=(GdiplusFontFamily&& other) noexcept;

  void Destroy();
  std::unique_ptr<GdiplusFontFamily> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  // An empty collection object stands for the installed fonts.
  bool CreateFromName(const std::string& name, const GdiplusFontCollection& collection);
  bool GetGenericSansSerif();
  bool GetGenericSerif();
  bool GetGenericMonospace();
  bool Clone(GdiplusFontFamily& target) const;
  // At most 31 characters of the name; empty after a failure.
  std::string GetFamilyName() const;
  bool IsStyleAvailable(FontStyle style) const;
  std::int32_t GetEmHeight(FontStyle style) const;
  std::int32_t GetCellAscent(FontStyle style) const;
  std::int32_t GetCellDescent(FontStyle style) const;
  std::int32_t GetLineSpacing(FontStyle style) const;

 private:
  GpFontFamily* family = nullptr;
};

}  // namespace drelk
