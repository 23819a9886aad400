#pragma once

#include <string>

namespace drelk {

// Hands a document to the program the desktop opens it with (xdg-open, found
// on PATH), as a process of its own. false when no opener is installed or it
// could not be started.
bool OpenWithDesktop(const std::string& path);
// Starts the desktop's calculator, the first one installed of the usual ones,
// without waiting for it. false when none could be started.
bool StartCalculator();

}  // namespace drelk
