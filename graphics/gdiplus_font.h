#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_modes.h"
#include "graphics/gdiplus_object.h"
#include "platform/gdi.h"

namespace drelk {

class GdiplusFontFamily;
class GraphicsCanvas;

// One GDI+ font. Styles: 1 bold, 2 italic, 4 underline, 8 strikeout (0
// regular); units: 0 world (the default), 2 pixel, 3 point, 4 inch,
// 5 document, 6 millimetre.
class GdiplusFont : public GdiplusObject {
 public:
  GdiplusFont() = default;
  ~GdiplusFont() override;
  // A copy holds a font of its own, so each releases only what it holds.
  GdiplusFont(const GdiplusFont& other);
  GdiplusFont& operator=(const GdiplusFont& other);

  void Destroy();
  std::unique_ptr<GdiplusFont> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  bool CreateFromFamily(const GdiplusFontFamily& family, float emSize, FontStyle style = kFontStyleRegular,
                        std::int32_t unit = 0);
  bool CreateDefault();
  // The family is looked up by name among the installed fonts.
  bool Create(const std::string& familyName, float emSize, FontStyle style = kFontStyleRegular, std::int32_t unit = 0);
  bool CreateFromDC(DcHandle dc);
  bool CreateFromDCAndFont(DcHandle dc, FontHandle font);
  // `logfont`: a 60-byte ANSI font description, or null for the DC's font.
  bool CreateFromLogFont(DcHandle dc, const void* logfont);
  bool Clone(GdiplusFont& target) const;
  bool GetFamily(GdiplusFontFamily& target) const;
  std::int32_t GetStyle() const;
  float GetSize() const;
  std::int32_t GetUnit() const;
  float GetHeight(const GraphicsCanvas& graphics) const;
  float GetHeightGivenDpi(float dpi) const;
  // `out` must hold at least 60 bytes; it receives the ANSI font description.
  bool GetLogFont(const GraphicsCanvas& graphics, std::vector<std::uint8_t>& out) const;

 private:
  GpFont* font = nullptr;
};

}  // namespace drelk
