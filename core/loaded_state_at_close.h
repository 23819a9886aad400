#pragma once

namespace drelk {

// Closing a project brings the program back to the state the loader left it
// in (layers as set up, view defaults, no picture resolutions, an empty
// clipboard, the numbering loaded), except for what the person chose since
// start-up: settings and layer colours are kept as they are. tools.ini is
// written only at exit, so reading it again here would throw those choices
// away. Nothing before the drawing board is attached.
void ReturnToLoadedStateKeepingChoices();

}  // namespace drelk
