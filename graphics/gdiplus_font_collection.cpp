/*
 * Lists the font families of a collection, handing each one found to a wrapper that owns it. The
 * collection itself is only referred to, so copies share the same pointer.
 */
#include "graphics/gdiplus_font_collection.h"

#include "platform/gdiplus_font_family.h"

namespace drelk {

void GdiplusFontCollection::Destroy() {}

std::unique_ptr<GdiplusFontCollection> GdiplusFontCollection::Copy() const {
  return std::make_unique<GdiplusFontCollection>(*this);
}

// The typed pointer is set before OnCollectionSet runs, so an override there already sees the new
// collection.
void GdiplusFontCollection::OnNativeHandleSet(GdiplusHandle handle) {
  collection = static_cast<GpFontCollection*>(handle);
  OnCollectionSet(handle);
}

void GdiplusFontCollection::OnCollectionSet(GdiplusHandle) {}

std::int32_t GdiplusFontCollection::GetFamilyCount() const {
  int count = 0;
  gGdiplusLastStatus = GpGetFontCollectionFamilyCount(collection, &count);
  return gGdiplusLastStatus == kGpOk ? count : 0;
}

std::int32_t GdiplusFontCollection::GetFamilyList(std::int32_t numSought,
                                                  std::vector<GdiplusFontFamily>& families) const {
  if (numSought <= 0) {
    gGdiplusLastStatus = kGpInvalidParameter;
    return 0;
  }
  std::vector<GpFontFamily*> listed(numSought, nullptr);
  // Clearing releases the families of an earlier list. With 5 sought and 3 found, entries 0 to 2
  // hold a family and 3 and 4 stay empty.
  families.clear();
  families.resize(numSought);
  int found = 0;
  gGdiplusLastStatus = GpGetFontCollectionFamilyList(collection, numSought, listed.data(), &found);
  if (gGdiplusLastStatus != kGpOk) return found;
  // Each listed family is a new one of its own: its holder releases it.
  for (std::int32_t i = 0; i < numSought; ++i) families[i].SetNativeHandle(i < found ? listed[i] : nullptr);
  return found;
}

}  // namespace drelk
