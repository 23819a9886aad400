#pragma once

#include <vector>

#include "elements/composite/copper_pour.h"

namespace drelk {

class BoardDocument;

// The board's live pours, other than the given ones, whose hatch keeps clear
// of one of them: a new pour, or a change of its net, width or layer,
// changes theirs.
std::vector<CopperPour*> PoursKeepingClearOf(BoardDocument& board, const std::vector<const CopperPour*>& pours);

// Hatches each pour again. A hatch keeps clear of the other pours by their
// outlines alone, so after pours are added or changed together the result
// does not depend on the order they come in, nor on the order of this list.
void RebuildPourHatches(const std::vector<CopperPour*>& pours);

// After pours are added to a board already drawn: the pours keeping clear
// of them hatched again and drawn.
void RebuildPoursKeepingClearOf(BoardDocument& board, const std::vector<const CopperPour*>& added);

// For a pour's property edit, which replaces the pour with its edited copy:
// the pours around it before the edit (none for another element), then,
// once the copy is on the board, those and the pours around it after the
// edit hatched again and drawn.
std::vector<CopperPour*> PoursAroundEdited(BoardDocument& board, const Element& before);
void RebuildPoursAroundEdited(BoardDocument& board, const Element& after, std::vector<CopperPour*> around);

}  // namespace drelk
