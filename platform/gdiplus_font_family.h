#pragma once

#include <cstdint>

#include "platform/gdiplus_types.h"

// Font families and collections of the GDI+-style layer. A family is found
// by name, ignoring ASCII case, among the installed fonts (a null
// collection) or in a private collection; the usual Windows face names
// ("Arial", "Times New Roman", "Courier New", "宋体", "SimSun", "黑体", ...)
// stand for the fonts installed in their place. Metrics are in design units.
// Every function answers InvalidParameter for a null object or out slot.
namespace drelk {

inline constexpr int kFamilyNameUnits = 32;  // name buffer, terminator included

// FontFamilyNotFound when no font has the name.
GpStatus GpCreateFontFamilyFromName(const char16_t* name, const GpFontCollection* collection,
                                    GpFontFamily** family);
GpStatus GpGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus GpGetGenericFontFamilySerif(GpFontFamily** family);
GpStatus GpGetGenericFontFamilyMonospace(GpFontFamily** family);
GpStatus GpCloneFontFamily(const GpFontFamily* family, GpFontFamily** clone);
GpStatus GpDeleteFontFamily(GpFontFamily* family);
// Writes the name into kFamilyNameUnits units, cut to fit, NUL-terminated.
GpStatus GpGetFamilyName(const GpFontFamily* family, char16_t* name, std::uint16_t language);
// Style bits: 1 bold, 2 italic (underline and strikeout are always there).
GpStatus GpIsStyleAvailable(const GpFontFamily* family, int style, bool* available);
GpStatus GpGetEmHeight(const GpFontFamily* family, int style, std::uint16_t* value);
GpStatus GpGetCellAscent(const GpFontFamily* family, int style, std::uint16_t* value);
GpStatus GpGetCellDescent(const GpFontFamily* family, int style, std::uint16_t* value);
GpStatus GpGetLineSpacing(const GpFontFamily* family, int style, std::uint16_t* value);

// The collection of the installed fonts; it is never deleted.
GpStatus GpNewInstalledFontCollection(GpFontCollection** collection);
GpStatus GpNewPrivateFontCollection(GpFontCollection** collection);
// Unloads the fonts the collection added and sets *collection to null.
GpStatus GpDeletePrivateFontCollection(GpFontCollection** collection);
// FileNotFound when the file holds no font Qt can load.
GpStatus GpPrivateAddFontFile(GpFontCollection* collection, const char16_t* file_name);
GpStatus GpGetFontCollectionFamilyCount(const GpFontCollection* collection, int* count);
// Fills up to num_sought new families (each to be deleted by the caller).
GpStatus GpGetFontCollectionFamilyList(const GpFontCollection* collection, int num_sought, GpFontFamily** families,
                                       int* found);

}  // namespace drelk
