#include "core/board_document_transform.h"

#include <cmath>

#include "core/edit_keys.h"
#include "core/element_ref.h"
#include "core/settings_record.h"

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
  if (mirror != 0) element.Mirror(gSettings.cursor.position);
}

void TransformComponent(Component& component, const Point& offset, double angle, int mirror) {
  component.MovePart(offset, 0, kPartWholeComponent);
  if (Rotates(angle)) component.RotateComponent(angle, gSettings.cursor.position);
  if (mirror != 0) component.MirrorComponent(gSettings.cursor.position);
}

}  // namespace drelk
