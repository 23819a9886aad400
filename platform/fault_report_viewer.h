#pragma once

#include <cstddef>
#include <string>

// A fault handler may enter neither the allocator nor the window system, so
// the report's window is shown by a fresh run of the program (the viewer),
// which reads the text from a pipe; the faulting thread waits until the user
// has closed it, as it would wait in a message box of its own.
namespace drelk {

// The argument that turns a run of the program into the viewer.
inline constexpr const char* kFaultReportViewerArgument = "--show-fault-report";

// Names the program started as the viewer (nullptr: none, the report stays on
// standard error). Called before any fault, never inside a handler.
void SetFaultReportViewer(const char* programPath);

// Starts the viewer with the caption as its argument, hands it the text and
// waits until it ends. Safe inside a fault handler. False when no viewer is
// set or it could not be started.
bool ShowInFaultReportViewer(const char* text, std::size_t length, const char* caption);

// True when the arguments ask for the viewer.
bool IsFaultReportViewerRun(int argc, char** argv);
// The viewer's side: reads the text from standard input and shows it in the
// report window (a stop icon, the caption given as the argument); result 0.
// Where windows reach no screen (the offscreen platform) it shows nothing and
// ends at once.
int RunFaultReportViewer(int& argc, char** argv);

}  // namespace drelk
