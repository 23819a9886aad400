#include "interaction/canvas_window_hook.h"

#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "interaction/command_facade.h"
#include "interaction/main_window_seam.h"

namespace drelk {

CanvasWindowHook gCanvasWindowHook;
std::int32_t gShiftDown = 0;
std::int32_t gCtrlDown = 0;
std::int32_t gAltDown = 0;
std::int32_t gTabHotkeyId = 0;

namespace {

constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;
constexpr int kTabKey = 9;

// The flag of a modifier key and the value it holds while the key is down.
std::int32_t* ModifierFlag(int key, std::int32_t& value) {
  switch (key) {
    case kShiftKey: value = 2; return &gShiftDown;
    case kCtrlKey: value = 1; return &gCtrlDown;
    case kAltKey: value = 4; return &gAltDown;
    default: value = 0; return nullptr;
  }
}

// The flags follow the modifiers the event says are held, except the one of
// the key being pressed or released, which its own message sets.
void CorrectModifierFlags(int heldModifiers, int ownKey) {
  if (heldModifiers < 0) return;
  if (ownKey != kShiftKey) gShiftDown = (heldModifiers & 2) ? 2 : 0;
  if (ownKey != kCtrlKey) gCtrlDown = (heldModifiers & 1) ? 1 : 0;
  if (ownKey != kAltKey) gAltDown = (heldModifiers & 4) ? 4 : 0;
}

bool IsInputMessage(std::uint32_t message) {
  return message == kWmKeyDown || message == kWmKeyUp || (message >= kWmMouseMove && message <= kWmMouseWheel);
}

}  // namespace

void CanvasWindowProc(const WindowMessage& m) {
  gCanvasWindowHook.DispatchCanvasMessage(m.message, m.wParam, m.lParam, m.heldModifiers);
}

void SecondWindowProc(const WindowMessage& m) { gCanvasWindowHook.HandleSecondWindowMessage(m); }

void CanvasWindowHook::HookWindow(WindowHandle window) {
  hookedWindow = window;
  // The Tab hot key's notification comes back through OnTabHotkey.
  InstallHotKeyHandler(OnTabHotkey);
  SubclassWindow(window, CanvasWindowProc);
  SetWindowFocus(window);
}

void CanvasWindowHook::HookSecondWindow(WindowHandle window) {
  secondWindow = window;
  SubclassWindow(window, SecondWindowProc);
}

void RestoreWindowProc(CanvasWindowHook& hook) {
  if (hook.hookedWindow != 0) RestoreWindowProcedure(hook.hookedWindow);
}

void CanvasWindowHook::Destroy() {
  RestoreWindowProc(*this);
  if (hookedWindow != 0) UnregisterTabHotkey(hookedWindow);
  *this = CanvasWindowHook{};
}

void RegisterTabHotkey(WindowHandle window) { gTabHotkeyId = RegisterHotKey(window, kTabKey); }

void UnregisterTabHotkey(WindowHandle window) { UnregisterHotKey(window, gTabHotkeyId); }

void OnTabHotkey(int id) {
  if (id != gTabHotkeyId) return;
  gCommandFacade.SendTabKey();
  // The status bar shows what the tool asks after its dialog, as after any
  // other key on the board, not only once the pointer moves.
  HandWorkAreaKeyToMainWindow(kTabKey, 0);
}

void CanvasWindowHook::DispatchCanvasMessage(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam,
                                             int heldModifiers) {
  const int x = SignedLowWord(lParam);
  const int y = SignedHighWord(lParam);
  const int keyFlags = SignedLowWord(wParam);
  if (IsInputMessage(message)) {
    const int ownKey = message == kWmKeyDown || message == kWmKeyUp ? static_cast<int>(wParam) : 0;
    CorrectModifierFlags(heldModifiers, ownKey);
  }
  switch (message) {
    case kWmSetFocus:
      RegisterTabHotkey(hookedWindow);
      break;
    case kWmKillFocus:
      UnregisterTabHotkey(hookedWindow);
      // A modifier released while another window has the focus never
      // reaches this one.
      gShiftDown = gCtrlDown = gAltDown = 0;
      break;
    case kWmSize:
      if (gMainWindowClosing == 0) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        GetBoardViewWindowSize(width, height);
        // The pipeline's blits cover the new size.
        GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
        RepaintView(1, PixelRect{0, 0, width, height});
      }
      break;
    case kWmPaint:
      if (gMainWindowClosing == 0) RefreshCursor();
      break;
    case kWmKeyDown: {
      std::int32_t value = 0;
      if (std::int32_t* flag = ModifierFlag(static_cast<int>(wParam), value)) {
        // A held modifier repeats; only its first press is handled.
        if (*flag == value) break;
        *flag = value;
      }
      OnKeyDown(SignedLowWord(wParam), gShiftDown + gCtrlDown + gAltDown);
      // The board's key event reaches the main window after the canvas input.
      HandWorkAreaKeyToMainWindow(SignedLowWord(wParam), gShiftDown + gCtrlDown + gAltDown);
      break;
    }
    case kWmKeyUp: {
      std::int32_t value = 0;
      if (std::int32_t* flag = ModifierFlag(static_cast<int>(wParam), value)) *flag = 0;
      OnKeyUp(SignedLowWord(wParam), 0);
      break;
    }
    case kWmMouseMove: OnMouseMove(x, y, keyFlags); break;
    case kWmLButtonDown: OnLeftButtonDown(x, y, keyFlags); break;
    case kWmLButtonUp: OnLeftButtonUp(x, y, keyFlags); break;
    case kWmLButtonDblClk: OnLeftButtonDoubleClick(x, y, keyFlags); break;
    case kWmRButtonDown: OnRightButtonDown(x, y, keyFlags); break;
    case kWmRButtonUp: OnRightButtonUp(x, y, keyFlags); break;
    case kWmMButtonDown: OnMiddleButtonDown(x, y, keyFlags); break;
    case kWmMButtonUp: OnMiddleButtonUp(x, y, keyFlags); break;
    case kWmMouseWheel: OnMouseWheel(SignedHighWord(wParam), SignedLowWord(wParam)); break;
    default: break;
  }
  // A click may have opened, stepped or closed a command: the main window
  // shows its prompt.
  if (message >= kWmLButtonDown && message <= kWmRButtonUp) HandWorkAreaClickToMainWindow();
}

void HookDrawingWindow(WindowHandle window) {
  gCanvasWindowHook.HookWindow(window);
}

}  // namespace drelk
