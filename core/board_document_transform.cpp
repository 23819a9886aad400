#include "core/board_document_transform.h"

#include <cmath>

#include "core/edit_keys.h"
#include "core/element_kind.h"
#include "core/element_ref.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"

namespace drelk {

namespace {

constexpr double kAngleTolerance = 1e-7;

bool Rotates(double angle) {
  return std::fabs(angle) > kAngleTolerance && std::fabs(angle - 360.0) > kAngleTolerance;
}

}  // namespace

void TransformElement(Element& element, const Point& offset, double angle, int mirror, int otherSide) {
  element.MoveAndApplyKey(offset, otherSide != 0 ? kKeyOtherSide : 0);
  if (Rotates(angle)) element.Rotate(angle, gSettings.cursor.position);
  // A text's record takes the mirror too (flag and rotation), as one
  // mirrored alone with X does: mirrored strokes alone would be lost at the
  // next layout from the record (a repaint after reopening, a paste).
  if (mirror != 0) element.Mirror(gSettings.cursor.position, 1);
}

bool TurnsOrMirrors(double angle, int mirror) { return Rotates(angle) || mirror != 0; }

void RehatchTurnedPours(const std::vector<Element*>& placed) {
  for (Element* element : placed) {
    if (element == nullptr || element->GetKind() != ElementKind::kCopperPour) continue;
    auto* pour = dynamic_cast<CopperPour*>(element);
    if (pour != nullptr && pour->IsLive()) pour->Rehatch();
  }
}

void TransformComponent(Component& component, const Point& offset, double angle, int mirror) {
  component.MovePart(offset, 0, kPartWholeComponent);
  if (Rotates(angle)) component.RotateComponent(angle, gSettings.cursor.position);
  if (mirror != 0) component.MirrorComponent(gSettings.cursor.position);
}

}  // namespace drelk
