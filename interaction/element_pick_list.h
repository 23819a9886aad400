#pragma once

#include <cstdint>
#include <vector>

#include "core/element_ref.h"
#include "core/pick_list_seam.h"

// The element pick list: when several elements lie under the pointer, a small
// pop-up at the pointer shows one 25-pixel row per candidate (kind icon, layer
// name and kind label); hovering a row highlights its element on the board, a
// release on a row chooses it, anything else chooses nothing. The candidates
// are the board's one list (gPickCandidates, elements/composite/component_seams.h).
namespace drelk {

class Form;

extern int gPickListOpen;
extern int gPickHoverRow;
extern int gPickRowHeight;
extern int gPickDone;
extern int gPickHighlightedRow;
// The shown window (its panel is 画板列表); nullptr while closed.
extern Form* gPickPanel;

// Shows the list of the pick candidates and waits for the answer, which
// GetPickedElement then gives. Does nothing while a list is open or with fewer
// than two candidates (the answer stays the first candidate).
void ShowElementPickList();
// Hovers the row at panel position (x, y) and redraws the panel.
void PaintElementPickList(int x, int y);

// The pop-up behind the pick-list seam; the main window installs it.
class ElementPickListWindow final : public PickList {
 public:
  std::int32_t ChooseRow(const std::vector<ElementRef>& rows) override;
};

}  // namespace drelk
