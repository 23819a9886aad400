#include "app/program_entry.h"

#include <cfenv>

#include "app/global_blocks.h"
#include "exchange/exchange_importers.h"
#include "exchange/gerber/gerber_folder_import.h"
#include "files/last_opened_project.h"
#include "graphics/gdiplus_object.h"
#include "guard/crash_guard.h"
#include "platform/application.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

// All floating-point exceptions masked, rounding to nearest: a division by
// zero gives an infinity and code relies on it.
void ResetFloatingPoint() {
  std::fenv_t environment;
  std::feholdexcept(&environment);
  std::fesetround(FE_TONEAREST);
}

}  // namespace

// The guard must be active before the graphics start and before any window
// exists; the graphics are started once here and never shut down.
const std::vector<StartRoutine>& StartRoutines() {
  static const std::vector<StartRoutine> routines = {
      {"InstallCrashGuard", InstallCrashGuard},
      {"StartGdiplus", [] { StartGdiplus(); }},
  };
  return routines;
}

std::vector<std::string>& StartRoutinesRun() {
  static std::vector<std::string> run;
  return run;
}

int ProgramEntry(int& argc, char** argv, const ProgramEntryOptions& options) {
  if (!StartApplication(argc, argv)) return 1;
  if (options.interactiveQuestions) {
    InstallInteractiveQuestions();
    InstallMainWindowDialogs();
  }
  ResetFloatingPoint();
  // Qt has taken its own options out of argv by now.
  gCommandLineArguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  InitAllGlobals();
  InstallExchangeImporters();
  InstallGerberFolderImport();
  for (const StartRoutine& routine : StartRoutines()) {
    StartRoutinesRun().push_back(routine.name);
    routine.run();
  }
  {
    MainWindow mainWindow;
    mainWindow.onClosed = [] { QuitEventLoop(); };
    if (options.splash) {
      // The last project is offered once the splash has ended.
      SetSplashMainWindow(&mainWindow);
      gOfferLastProject = [&mainWindow] { mainWindow.OfferLastProject(); };
      ShowAboutWindow(true);
      RunEventLoop();
      gOfferLastProject = nullptr;
      SetSplashMainWindow(nullptr);
    } else {
      mainWindow.Show();
      mainWindow.OfferLastProject();
      if (options.onMainWindowShown) options.onMainWindowShown(mainWindow);
      if (mainWindow.IsOpen()) RunEventLoop();
    }
    ReleaseAboutWindow();
  }
  // The exit routine runs once, after the event loop has ended.
  ExitRoutine();
  return 0;
}

}  // namespace drelk
