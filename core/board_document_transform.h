#pragma once

#include <vector>

#include "core/element.h"
#include "core/point.h"
#include "elements/composite/component.h"

namespace drelk {

// How the selection and pasted blocks are placed: moved by the offset, then
// turned by the angle and mirrored, both about the cursor position.
// 0 and 360 degrees (within a small tolerance) leave them unturned.

// otherSide != 0 also sends the element to the other side of the board.
void TransformElement(Element& element, const Point& offset, double angle, int mirror, int otherSide);

// Whether the transform turns or mirrors (and not only moves).
bool TurnsOrMirrors(double angle, int mirror);

// The pours among the elements, turned or mirrored with the rest of a group,
// hatched again along their new outlines once the whole group stands where it
// goes: clear of the copper that moved with them, and square to the board.
void RehatchTurnedPours(const std::vector<Element*>& placed);

// Components keep their side: the other-side key is never passed to them.
void TransformComponent(Component& component, const Point& offset, double angle, int mirror);

}  // namespace drelk
