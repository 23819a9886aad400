#pragma once

// A pop-up menu holds the pointer and keyboard grab of the window system;
// while the faulting program waits for its report to be closed it no longer
// answers, and the report's window would get no click and no key. The grab
// is released from inside the fault handler by writing the two release
// requests straight onto the program's connection to the display.
namespace drelk {

// Remembers the connection of the running application (X11 only; nothing
// under other platforms). Call before any fault, after the application starts.
void PrepareInputGrabRelease();

// Names the connection directly (-1: none); the tests hand in a file.
void SetInputGrabConnection(int fd);

// Writes the release of the pointer and the keyboard grab. Safe inside a
// fault handler. The requests come unannounced to the program's own display
// library, which then counts its requests wrongly: call it only when the
// program ends after the report.
void ReleaseInputGrabs();

}  // namespace drelk
