#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Start-up and memory of the GDI+-style layer, and the UTF-16 conversion its
// text calls take.
namespace drelk {

// Starts the layer and writes a non-zero token; returns 0 (Ok).
int GdiplusStartup(std::uintptr_t* token);
bool GdiplusStarted();
void* GdiplusAlloc(std::size_t size);
void GdiplusFree(void* pointer);

// UTF-8 to UTF-16 (no terminating NUL added); invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace drelk
