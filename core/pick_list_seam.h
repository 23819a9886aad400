#pragma once

#include <cstdint>
#include <vector>

#include "core/element_ref.h"

// The element pick list, seen from the board core: when several elements lie
// under the pointer the board hands the candidates to the list, which shows one
// row per candidate and waits for the user. The interaction layer installs the
// real pop-up; a test installs a scripted one.
namespace drelk {

constexpr std::int32_t kNoPickRow = -1;

class PickList {
 public:
  virtual ~PickList() = default;
  // Shows the rows (the candidates in the order given) and waits for the
  // answer: the chosen row counted from 0, or kNoPickRow when the list closed
  // without a choice.
  virtual std::int32_t ChooseRow(const std::vector<ElementRef>& rows) = 0;
};

// Never null: without an installed list nothing is ever chosen.
PickList& ElementPickList();
// Installs a list (the caller keeps it) and returns the previous one; nullptr
// restores the default.
PickList* InstallPickList(PickList* list);

// Asks the installed list and checks its answer: the chosen candidate, or an
// empty reference (id 0, kind "") when none was chosen or the answer names no
// row.
ElementRef ChooseFromPickList(const std::vector<ElementRef>& rows);

}  // namespace drelk
