#pragma once

// A seam for the start-up benchmark, not a feature: with DRELK_STARTUP_PROBE
// set, the program notes when its window has first been painted and the
// event loop has then run dry, prints that moment on standard output and
// ends. The benchmark runs a bare Qt program with the same probe.
//
//   DRELK_STARTUP_PROBE=splash  the usual start; ends once the first window
//                               (the splash) is shown and idle
//   DRELK_STARTUP_PROBE=main    the main window shows without the splash's
//                               fixed waits; ends once it is shown and idle,
//                               with a command-line project opened and drawn
//
// The line printed (times in ns of the steady clock, which child and parent
// share):
//   drelk-startup-probe application=<ns> idle=<ns> window=<width>x<height>

namespace drelk {

enum class StartupProbe { kNone, kFirstWindow, kMainWindow };

// What DRELK_STARTUP_PROBE asks for.
StartupProbe RequestedStartupProbe();

// Watches the application's paints and event loop; call it once the
// application object exists. kNone does nothing.
void InstallStartupProbe(StartupProbe probe);

// The dynamic property (a true bool) that marks a window as the main window.
inline constexpr const char* kMainWindowProperty = "drelkMainWindow";

}  // namespace drelk
