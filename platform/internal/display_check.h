#pragma once

// Only platform code and its tests include this header.
namespace drelk {

// Whether Qt has a platform to try with the current environment: a named
// platform, DISPLAY or WAYLAND_DISPLAY. Whether it really opens is told when
// the application object is made.
bool DisplayCanBeOpened();

}  // namespace drelk
