/*
 * Changes a placed component: selection, hiding, moving, turning, flipping, nets and the dialogs.
 * A part number is resolved to a text, a child or the whole, and the work goes to that part. Place
 * and rotation stand in properties as well as in the parts themselves, so moving or turning the
 * whole has to change both and then recompute the bounds. The dialogs for texts and the whole note
 * the old rectangle, hide, edit, and redraw both the old and the new place.
 */
#include <cmath>
#include <optional>

#include "core/edit_keys.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"

namespace drelk {

namespace {

constexpr double kAngleTolerance = 1e-7;

// Hides an element while its dialog is open: the board redraws what it covered.
void HideForEdit(Element& element) {
  // Marked first, so that the redraw of the returned rectangle finds the element already hidden.
  const PixelRect rect = element.MarkCleared();
  DrawObjectsInRegion(1, rect, std::nullopt);
}

// After the dialog: the texts hidden for it may lie beyond the component's
// own rectangle, which is all its callers repaint; and a footprint swapped
// for a smaller one leaves the old parts' place to be drawn anew as well.
void ShowAgainWithTexts(const Component& component, const PixelRect& before) {
  for (const PixelRect& rect : {before, component.RepaintRectWithTexts()}) DrawObjectsInRegion(1, rect, std::nullopt);
}

}  // namespace

void Component::SetPartsSelected(int value) {
  const int flag = value == 0 ? 0 : 1;
  for (auto& child : children) child->SetSelected(flag, 1);
  designator.SetSelected(flag, 1);
  comment.SetSelected(flag, 1);
  SetSelected(flag, 1);
}

PixelRect Component::MarkPartCleared(int part) {
  if (part == kPartWholeComponent) return MarkCleared();
  if (Text* text = PartText(part)) return text->MarkCleared();
  if (Element* child = Child(part)) return child->MarkCleared();
  return {};
}

void Component::HideText(int part) {
  if (part == kPartDesignator) properties.designatorShown = 0;
  if (part == kPartComment) properties.commentShown = 0;
}

PixelRect Component::UnmarkPartCleared(int part) {
  if (part == kPartWholeComponent) {
    // The texts can carry marks of their own, so both are taken off as well. Drawing comes last,
    // when the component and its texts are unmarked; with whole set to 1 the layer and pass
    // arguments play no part.
    comment.UnmarkCleared();
    designator.UnmarkCleared();
    const PixelRect rect = UnmarkCleared();
    DrawParts(0, 0, kDrawTargetElement, 0, 1);
    return rect;
  }
  if (Text* text = PartText(part)) return text->UnmarkCleared();
  if (Element* child = Child(part)) return child->UnmarkCleared();
  return {};
}

std::unique_ptr<Element> Component::CopyPart(int part) const {
  if (const Text* text = PartText(part)) return text->Copy();
  if (const Element* child = Child(part)) return child->Copy();
  // A number that names neither a text nor a child gives a blank element instead of null.
  return std::make_unique<Element>();
}

Point Component::GetPartPoint(int part) const {
  if (const Text* text = PartText(part)) return text->GetPoint();
  // Children are not told apart here: like the whole, they answer with the component's origin.
  return properties.origin;
}

// Puts back a text or the whole component from saved bytes and draws it at once. A single child is
// refused with 0 and stays unchanged.
int Component::RestorePartFromBytes(const ElementRef& ref, std::string_view bytes) {
  if (Text* text = PartText(ref.id)) {
    text->Clear();
    text->FromBytes(bytes);
    text->SetId(ref.id);
    text->Draw(kDrawTargetElement, {});
    return 1;
  }
  if (ref.id != kPartWholeComponent) return 0;
  // Kept aside because the component is emptied and read anew, yet must go on under the same id.
  const std::int32_t id = GetId();
  Clear();
  FromBytes(bytes);
  SetId(id);
  if (IsSelected()) SetPartsSelected(1);
  DrawParts(0, 0, kDrawTargetElement, 0, 1);
  return 1;
}

void Component::MovePart(const Point& offset, int key, int part) {
  if (!IsLive()) return;
  if (Text* text = PartText(part)) {
    text->MoveAndApplyKey(offset, key);
  } else if (part == kPartWholeComponent) {
    // The origin moves here whatever the key is, so the branches below give the same offset to the
    // texts and children once.
    properties.origin = {properties.origin.x + offset.x, properties.origin.y + offset.y};
    if (key == kKeySpace) {
      designator.MoveAndApplyKey(offset, kKeySpace);
      comment.MoveAndApplyKey(offset, kKeySpace);
      for (auto& child : children) child->MoveAndApplyKey(offset, kKeySpace);
      properties.rotation += gSettings.elementDefaults.rotationAngle;
      // With a step of 90, a rotation of 315 becomes 405 and then 45, while 270 becomes 360, which
      // the next line turns into 0.
      if (properties.rotation - 360.0 > kAngleTolerance) properties.rotation -= 360.0;
      if (std::abs(properties.rotation - 360.0) <= kAngleTolerance) properties.rotation = 0.0;
    } else if (key == kKeyOtherSide) {
      // The parts follow the origin: moving only the origin would leave the
      // footprint behind its own reference point.
      designator.MoveAndApplyKey(offset, 0);
      comment.MoveAndApplyKey(offset, 0);
      for (auto& child : children) child->MoveAndApplyKey(offset, 0);
      FlipSide();
      // The flip works about the pad centre and can shift the origin, so the pointer is set after
      // it.
      MovePointerToBoardPoint(properties.origin);
    } else {
      designator.MoveAndApplyKey(offset, 0);
      comment.MoveAndApplyKey(offset, 0);
      for (auto& child : children) child->MoveAndApplyKey(offset, 0);
    }
    SetBounds(ComputeBounds());
  } else if (Element* child = Child(part)) {
    // Locked parts stay where they are, though Tab still opens the dialog below.
    if (partsLocked == 0) child->MoveAndApplyKey(offset, key);
  }
  if (key == kKeyTab) EditComponentProperties(0);
}

// Turns origin, texts and children about one centre, so they keep their places to each other. The
// text records are copied after the texts have turned. One wrap is enough for angles within a full
// turn: 350 plus 20 gives 10, and 10 minus 30 gives 340.
void Component::RotateComponent(double angle, const Point& centre) {
  if (flags == 0) return;
  properties.origin = geometry.RotatePoints(properties.origin, angle, centre);
  designator.Rotate(angle, centre);
  comment.Rotate(angle, centre);
  properties.designatorText = designator.GetTextRecord();
  properties.commentText = comment.GetTextRecord();
  for (auto& child : children) child->Rotate(angle, centre);
  properties.rotation += angle;
  if (properties.rotation - 360.0 > kAngleTolerance) {
    properties.rotation -= 360.0;
  } else if (properties.rotation < -kAngleTolerance) {
    properties.rotation += 360.0;
  }
  SetBounds(ComputeBounds());
}

void Component::MirrorComponent(const Point& axis) {
  if (flags == 0) return;
  properties.origin = geometry.MirrorPointX(properties.origin, axis);
  designator.Mirror(axis, 1);
  comment.Mirror(axis, 1);
  properties.designatorText = designator.GetTextRecord();
  properties.commentText = comment.GetTextRecord();
  for (auto& child : children) child->Mirror(axis, 1);
  // Mirroring reverses the sense of the turn: 30 becomes 330, and 0 becomes 360, which is the same
  // heading.
  properties.rotation = 360.0 - properties.rotation;
  SetBounds(ComputeBounds());
}

void Component::FlipSide() {
  designator.MoveAndApplyKey({}, kKeyOtherSide);
  comment.MoveAndApplyKey({}, kKeyOtherSide);
  for (auto& child : children) child->MoveAndApplyKey({}, kKeyOtherSide);
  // Side and layer have to agree, so they change together: layer 1 goes to 16, another layer to 1.
  if (GetLayer() == 1) {
    properties.side = 16;
    ref.layer = 16;
  } else {
    properties.side = 1;
    ref.layer = 1;
  }
  // Taken once, after the parts have changed sides, and used for all three steps below, so they
  // share one fixed point.
  const Point centre = GetPadBounds();
  const double r = properties.rotation;
  // Undoing the rotation first lets the mirror act along the component's own axis. With r = 30 the
  // rotation runs 30, 0, 360, 390 and back to 30, so the flip keeps the angle.
  RotateComponent(-r, centre);
  MirrorComponent(centre);
  RotateComponent(r, centre);
}

void Component::ReplaceChildNet(std::int32_t oldNet, std::int32_t newNet) {
  for (auto& child : children) {
    if (child->GetNetId() == oldNet) child->SetNetById(newNet);
  }
}

void Component::SetChildNet(int n, std::int32_t net) {
  if (Element* child = Child(n)) child->SetNetById(net);
}

void Component::RefreshChildNet(std::int32_t net) {
  for (auto& child : children) {
    // The number stays the same; the children on this net just go through SetNetById once more.
    if (child->GetNetId() == net) child->SetNetById(net);
  }
}

void Component::SetChildToCurrentNet(int n) {
  Element* child = Child(n);
  if (!child) return;
  child->SetNetById(gNetTable.GetCurrentId());
  // Draws and presents at once, whereas the other net setters here leave repainting to the caller.
  child->Draw(kDrawTargetElement, {});
  PresentCanvases();
}

int Component::SetDesignator(const std::string& text) {
  // The record follows only when the text element accepts the new text. The return value is 0
  // either way and tells nothing.
  if (IsLive() && designator.SetText(text)) properties.designatorText.text = text;
  return 0;
}

int Component::EditPartProperties(const ElementRef& ref) {
  if (flags == 0) return 0;
  const int part = ref.id;
  // Taken before anything is hidden or edited, since afterwards the old extent can no longer be
  // worked out.
  const PixelRect before = RepaintRectWithTexts();
  // A text that is not shown opens no dialog.
  if (part == kPartDesignator && properties.designatorShown) {
    HideForEdit(designator);
    EditComponentProperties(1);
    designator.UnmarkCleared();
    ShowAgainWithTexts(*this, before);
  } else if (part == kPartComment && properties.commentShown) {
    HideForEdit(comment);
    EditComponentProperties(2);
    comment.UnmarkCleared();
    ShowAgainWithTexts(*this, before);
  } else if (part == kPartWholeComponent) {
    // The first pad under the cursor takes precedence over the component's own dialog, even with
    // locked parts. Without such a pad, the component's dialog opens only when the parts are
    // locked.
    Element* hitPad = nullptr;
    for (auto& child : children) {
      if (child->GetKind() == ElementKind::kPad &&
          child->HitTest(gSettings.cursor.position, 0.0)) {
        hitPad = child.get();
        break;
      }
    }
    if (hitPad) {
      HideForEdit(*hitPad);
      hitPad->EditProperties();
      hitPad->UnmarkCleared();
      // The pad may have left the component's box, which the board repaints.
      SetBounds(ComputeBounds());
    } else if (partsLocked) {
      EditWholeComponent();
    }
  }
  return 0;
}

void Component::EditWholeComponent() {
  if (flags == 0) return;
  const PixelRect before = RepaintRectWithTexts();
  // The texts are hidden one by one because they may lie outside the rectangle that hiding the
  // component redraws.
  if (properties.designatorShown) HideForEdit(designator);
  if (properties.commentShown) HideForEdit(comment);
  HideForEdit(*this);
  // Unmarked before the dialog opens: it can change the shown flags, and a test made afterwards
  // could then leave a text marked.
  if (properties.designatorShown) designator.UnmarkCleared();
  if (properties.commentShown) comment.UnmarkCleared();
  EditComponentProperties(0);
  ShowAgainWithTexts(*this, before);
}

}  // namespace drelk
