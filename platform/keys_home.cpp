#include "platform/keys_home.h"

#include <QWidget>

#include "platform/internal/window_surface.h"

namespace drelk {
namespace {

WindowHandle gKeysHome = 0;
int gModalDepth = 0;

}  // namespace

void SetKeysHome(WindowHandle window) { gKeysHome = window; }

WindowHandle KeysHome() { return gKeysHome; }

ModalTurn::ModalTurn() { ++gModalDepth; }

ModalTurn::~ModalTurn() {
  if (--gModalDepth > 0) return;
  QWidget* home = WidgetOfHandle(gKeysHome);
  // Behind the start page, or with the program's window gone, the keys stay
  // where they are.
  if (home == nullptr || !home->isVisible() || !home->isEnabled()) return;
  // The closed window may still be the active one: the board then becomes
  // the focus the main window gets back when it is activated again.
  home->setFocus(Qt::OtherFocusReason);
}

}  // namespace drelk
