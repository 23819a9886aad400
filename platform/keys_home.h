#pragma once

#include "platform/native_window.h"

// Where the user's keys go once the questions and dialogs put up over the
// main window have all closed: to the window they work in (the drawing
// board), not back to the side-panel control that happened to hold the focus
// when a menu, a double click or a button there opened them.
namespace drelk {

// The window taking the keys after the last question or dialog closes; 0 for
// none. Only a shown, enabled window takes them.
void SetKeysHome(WindowHandle window);
WindowHandle KeysHome();

// Held for as long as a modal question or a waiting window is up. When the
// outermost one ends, the keys home takes the focus; one ending inside
// another leaves the focus to the window still up.
class ModalTurn {
 public:
  ModalTurn();
  ~ModalTurn();
  ModalTurn(const ModalTurn&) = delete;
  ModalTurn& operator=(const ModalTurn&) = delete;
};

}  // namespace drelk
