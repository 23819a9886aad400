#pragma once

#include <vector>

#include "core/board_document.h"
#include "core/element_ref.h"

namespace drelk {

// While it lives, the named hidden elements of the board are live again, so
// that a board file written meanwhile holds them; then they are hidden again.
// An open command hides elements only for its preview and gives them back
// when it closes: they are part of the board the user would get back.
// Nothing is drawn and the modified flag is left alone.
class ShownWhileWriting {
 public:
  ShownWhileWriting(BoardDocument& board, const std::vector<ElementRef>& hidden);
  ~ShownWhileWriting();
  ShownWhileWriting(const ShownWhileWriting&) = delete;
  ShownWhileWriting& operator=(const ShownWhileWriting&) = delete;

 private:
  std::vector<Element*> shown_;
};

}  // namespace drelk
