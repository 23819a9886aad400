#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_object.h"

namespace drelk {

// One font collection. Nothing here creates one: an empty object stands for
// the installed fonts wherever a collection is asked for, and a collection
// handed over through SetNativeHandle is lent (destroying releases nothing).
class GdiplusFontCollection : public GdiplusObject {
 public:
  GdiplusFontCollection() = default;
  ~GdiplusFontCollection() override = default;
  GdiplusFontCollection(const GdiplusFontCollection&) = default;
  GdiplusFontCollection& operator=(const GdiplusFontCollection&) = default;

  // Releases nothing: a collection is never owned here.
  void Destroy();
  std::unique_ptr<GdiplusFontCollection> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;
  virtual void OnCollectionSet(GdiplusHandle handle);

  std::int32_t GetFamilyCount() const;
  // Replaces the list by numSought families, the first ones found holding
  // a family each; returns how many were found.
  std::int32_t GetFamilyList(std::int32_t numSought, std::vector<GdiplusFontFamily>& families) const;

 private:
  GpFontCollection* collection = nullptr;
};

}  // namespace drelk
