#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/form.h"
#include "platform/timer_seam.h"

namespace drelk {

class MainWindow;

// 2000 ms when the about window is the splash, 0 when it is the about box.
extern std::int32_t gAboutTimerInterval;
// The program's version as the about window and the update check show it.
extern std::string gProgramVersionText;
inline constexpr const char* kProgramVersion = "0.494";
// Offers the last project again, or opens the one named on the command line,
// once the splash has ended. The project commands install it; empty: nothing.
extern std::function<void()> gOfferLastProject;

// The about box of the Help menu and the start-up splash.
class AboutWindow {
 public:
  AboutWindow();
  ~AboutWindow();
  AboutWindow(const AboutWindow&) = delete;
  AboutWindow& operator=(const AboutWindow&) = delete;

  Form& form() { return form_; }
  void OnCreated();
  // The splash's end: closes it and brings up the main window.
  void OnTimer();
  // The about box goes once the user clicks elsewhere or presses Esc; the
  // splash stays.
  void OnDeactivated();
  TimerId timer() const { return timer_; }

 private:
  Form form_;
  TimerId timer_ = 0;
};

// Shows the about window without waiting: as the splash (for 2000 ms, then
// the main window) or as the about box. The window stays until it closes.
void ShowAboutWindow(bool splash);
// The window last shown; nullptr before the first and after the release.
AboutWindow* ShownAboutWindow();
// Closes and frees the window last shown; before the application ends.
void ReleaseAboutWindow();
// The main window the splash brings up when it ends.
void SetSplashMainWindow(MainWindow* mainWindow);

}  // namespace drelk
