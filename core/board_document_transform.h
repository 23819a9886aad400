#pragma once

#include "core/element.h"
#include "core/point.h"
#include "elements/composite/component.h"

namespace drelk {

// How the selection and pasted blocks are placed: moved by the offset, then
// turned by the angle and mirrored, both about the cursor position.
// 0 and 360 degrees (within a small tolerance) leave them unturned.

// otherSide != 0 also sends the element to the other side of the board.
void TransformElement(Element& element, const Point& offset, double angle, int mirror, int otherSide);

// Components keep their side: the other-side key is never passed to them.
void TransformComponent(Component& component, const Point& offset, double angle, int mirror);

}  // namespace drelk
