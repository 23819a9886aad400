/*
 * Shows one window in two roles, the start-up splash and the about box, told apart by
 * gAboutTimerInterval. ShowAboutWindow sets that interval before OnCreated reads it to start the
 * timer. As the splash, OnTimer hands over to the main window, then starts the update check and
 * the project offer; as the about box, losing focus closes it. gAboutWindow keeps the object after
 * its form has closed, until the next show or the release.
 */
#include "ui/about_window.h"

#include <vector>

#include "platform/form.h"
#include "ui/main_window.h"
#include "ui/update_check.h"

namespace drelk {

std::int32_t gAboutTimerInterval = 0;
std::string gProgramVersionText = kProgramVersion;
std::function<void()> gOfferLastProject;

namespace {

constexpr std::int32_t kSplashMilliseconds = 2000;
constexpr int kWaitAfterSplashMilliseconds = 500;

std::unique_ptr<AboutWindow> gAboutWindow;
// Borrowed, not freed here: it must stay valid until the splash timer has fired.
MainWindow* gSplashMainWindow = nullptr;

// A board-like emblem for the picture box: a green board with copper pads.
FormImage AboutPicture() {
  constexpr std::int32_t kWidth = 240, kHeight = 180;
  FormImage image{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight, 0xFF1B5E20u)};
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      // Pads are 13 pixels square, from x = 14 in steps of 40 and y = 12 in steps of 36. Tracks
      // start at x = 20, y = 18, the centre of the first pad.
      const bool pad = x >= 14 && x <= 226 && (x - 14) % 40 <= 12 && y >= 12 && y <= 168 && (y - 12) % 36 <= 12;
      const bool track = y >= 18 && y <= 162 && (y - 18) % 36 <= 1 && x >= 20 && x <= 220;
      if (pad || track) image.pixels[static_cast<std::size_t>(y * kWidth + x)] = 0xFFD4A017u;
    }
  }
  return image;
}

}  // namespace

AboutWindow::AboutWindow() : form_("AboutWindow", FormKind::kCaptionless, 600, 400) {
  form_.MoveTo(50, 50);
  form_.AddControl(ControlKind::kLabel, "透明标签1", {21, 47, 475, 64}, "DRelk抄板设计软件");
  form_.AddControl(ControlKind::kLabel, "透明标签2", {403, 110, 185, 48}, "V0.43版");
  form_.AddControl(ControlKind::kLabel, "透明标签3", {26, 148, 326, 228},
                   "DRelk为一款专业的PCB抄板及设计软件。\r\n\r\n特点：\r\n     高效、精准、易用、免费。");
  form_.AddControl(ControlKind::kPicture, "图片框1", {352, 188, 240, 180});
  form_.SetPicture("图片框1", AboutPicture());
  form_.SetFontPixelSize("透明标签1", 36);
  form_.SetFontPixelSize("透明标签2", 24);
  form_.SetFontPixelSize("透明标签3", 15);
  form_.SetTextAtTop("透明标签3");
  form_.onDeactivated = [this] { OnDeactivated(); };
  // A closed splash must not end a second time.
  form_.onClosed = [this] {
    Timers().StopTimer(timer_);
    timer_ = 0;
  };
}

AboutWindow::~AboutWindow() {
  // The handlers capture this, and form_ is destroyed only after this body has run, so they are
  // cleared first.
  form_.onDeactivated = nullptr;
  form_.onClosed = nullptr;
  if (timer_ != 0) Timers().StopTimer(timer_);
}

void AboutWindow::OnCreated() {
  // Replaces the text set in the constructor; with the default version it reads "V0.494版".
  form_.SetText("透明标签2", "V" + gProgramVersionText + "版");
  Timers().StopTimer(timer_);
  timer_ = 0;
  if (gAboutTimerInterval != 0) {
    timer_ = Timers().StartTimer(gAboutTimerInterval, false, [this] { OnTimer(); }, "时钟1");
  }
}

void AboutWindow::OnTimer() {
  Timers().StopTimer(timer_);
  timer_ = 0;
  // The main window shows before the splash closes: with no window left
  // the application would end its event loop.
  if (gSplashMainWindow != nullptr) gSplashMainWindow->Show();
  form_.Close();
  // Other handlers can run during this wait; the steps after it use no member of the window.
  Timers().WaitHandlingEvents(kWaitAfterSplashMilliseconds);
  StartUpdateCheckThread();
  if (gOfferLastProject) gOfferLastProject();
}

void AboutWindow::OnDeactivated() {
  if (gAboutTimerInterval == 0) form_.Close();
}

void ShowAboutWindow(bool splash) {
  gAboutTimerInterval = splash ? kSplashMilliseconds : 0;
  // A window still open (the about box chosen twice) is replaced.
  if (gAboutWindow) gAboutWindow->form().Close();
  // The new window is constructed before the assignment frees the old one.
  gAboutWindow = std::make_unique<AboutWindow>();
  gAboutWindow->OnCreated();
  gAboutWindow->form().Show();
}

AboutWindow* ShownAboutWindow() { return gAboutWindow.get(); }

void ReleaseAboutWindow() {
  if (gAboutWindow) gAboutWindow->form().Close();
  gAboutWindow.reset();
}

void SetSplashMainWindow(MainWindow* mainWindow) { gSplashMainWindow = mainWindow; }

}  // namespace drelk
