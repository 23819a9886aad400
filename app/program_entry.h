#pragma once

#include <functional>
#include <string>
#include <vector>

namespace drelk {

class MainWindow;

// One module start routine, run by the program entry in a fixed order.
struct StartRoutine {
  const char* name;
  void (*run)();
};

// The start routines in the order they run.
const std::vector<StartRoutine>& StartRoutines();
// Names of the start routines run so far, in order.
std::vector<std::string>& StartRoutinesRun();

struct ProgramEntryOptions {
  // Installs the message boxes of the desktop and the main window's dialogs;
  // tests keep their scripted ones.
  bool interactiveQuestions = true;
  // The about window stands as a splash for 2000 ms before the main window
  // shows (and onMainWindowShown is not called).
  bool splash = false;
  // Called once the main window is shown, before the event loop; a window
  // closed here ends the program without entering the loop.
  std::function<void(MainWindow&)> onMainWindowShown;
};

// The process entry: builds the global blocks, runs the start routines, shows
// the main window and handles events until it has closed; then releases the
// blocks. Returns 0 after the loop, 1 when no display can be used.
int ProgramEntry(int& argc, char** argv, const ProgramEntryOptions& options = {});

}  // namespace drelk
