#pragma once

// Only platform code and its tests include this header.
namespace drelk {

// Whether Qt can open its platform with the current environment: a headless
// platform always can; otherwise DISPLAY or WAYLAND_DISPLAY (or a named
// platform) must be there and the platform must open in a trial child process,
// since Qt ends the process when it cannot.
bool DisplayCanBeOpened(int argc, char** argv);

}  // namespace drelk
