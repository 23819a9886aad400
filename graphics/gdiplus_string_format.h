#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gdiplus_object.h"

namespace drelk {

// A range of characters of a measured text.
struct CharacterRange {
  std::int32_t first = 0;
  std::int32_t length = 0;
};

// One GDI+ string format: alignment (0 near, 1 centre, 2 far), flags,
// trimming, tab stops, digit substitution and the ranges to measure.
class GdiplusStringFormat : public GdiplusObject {
 public:
  GdiplusStringFormat() = default;
  ~GdiplusStringFormat() override;
  // A copy holds a format of its own, so each releases only what it holds.
  GdiplusStringFormat(const GdiplusStringFormat& other);
  GdiplusStringFormat& operator=(const GdiplusStringFormat& other);

  void Destroy();
  std::unique_ptr<GdiplusStringFormat> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  bool Create(std::int32_t flags = 0, std::int32_t language = 0);
  bool CreateGenericDefault();
  bool CreateGenericTypographic();
  bool Clone(GdiplusStringFormat& target) const;
  bool SetFlags(std::int32_t flags);
  std::int32_t GetFlags() const;
  bool SetAlignment(std::int32_t alignment);
  std::int32_t GetAlignment() const;
  bool SetLineAlignment(std::int32_t alignment);
  std::int32_t GetLineAlignment() const;
  bool SetTrimming(std::int32_t trimming);
  std::int32_t GetTrimming() const;
  bool SetHotkeyPrefix(std::int32_t prefix);
  std::int32_t GetHotkeyPrefix() const;
  bool SetTabStops(float firstTabOffset, const std::vector<float>& tabStops);
  // The number of tab stops; both outputs left alone when it cannot be had.
  std::int32_t GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const;
  bool SetDigitSubstitution(std::int32_t method, std::int32_t language);
  bool GetDigitSubstitution(std::int32_t& method, std::int32_t& language) const;
  bool SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges);
  std::int32_t GetMeasurableCharacterRangeCount() const;

 private:
  GpStringFormat* format = nullptr;
};

}  // namespace drelk
