/*
 * Draws a component through its children and its two texts, and answers what the pointer asks:
 * which part lies under a point, where a point may snap, which children touch an element. The
 * methods walk the child list, filter by layer, visibility or shown flag, and pass the real work
 * to the part. The 1-based position in that list is the part number that picks carry and skipChild
 * refers to, so the order of the children matters. The last methods gather rectangles and label
 * boxes of the parts for repainting.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/board_document.h"
#include "core/element_drawing_helpers.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/selection_markers.h"

namespace drelk {

namespace {

// Serves as slack in degrees in DrawHighlight and in board units in HitTestParts.
constexpr double kTolerance = 1e-7;
constexpr std::uint32_t kPadBoxCrossColour = 0x0080E000;

bool IsPadOrVia(const Element& element) {
  const std::string kind = element.GetKind();
  return kind == ElementKind::kPad || kind == ElementKind::kVia;
}

// A part just outside the view may still draw its label into it.
bool IsVisible(const Element& element, const Bounds& visible) {
  return element.ReachesIntoRect(visible.min, visible.max);
}

DrawArgs WithOutline(int outline) {
  DrawArgs args;
  args.outline = outline;
  return args;
}

// Refers to a part of a component: the kind is the component's even for a child, and the part
// number in id tells which piece is meant.
ElementRef PartRef(int part, std::int32_t layer, std::int32_t componentId) {
  ElementRef ref;
  ref.id = part;
  ref.layer = layer;
  ref.componentId = componentId;
  ref.kind = ElementKind::kComponent;
  return ref;
}

}  // namespace

void Component::DrawParts(int layer, int pass, int target, int outline, int whole,
                          int highlightPart, int skipChild) {
  if (!IsLive()) return;
  const Bounds visible = GetVisibleBoardRect();
  if (whole) {
    // On the element canvas only what a repaint draws: the parts on layers
    // hidden, or left out when one layer is shown alone, would stay there
    // until the next repaint. A preview shows the whole component.
    const auto shown = [target](const Element& part) {
      return target != kDrawTargetElement || IsLayerInDrawOrder(part.GetLayer());
    };
    int n = 0;
    for (auto& child : children) {
      // Counted before the tests, so a child that is passed over still uses up its number.
      // Counting starts at 1, so skipChild 0 leaves out none.
      ++n;
      if (n == skipChild || !IsVisible(*child, visible) || !shown(*child)) continue;
      // Once set, the outline stays on for the remaining children and for both texts, so the
      // highlighted whole has one style.
      if (highlightPart == kPartWholeComponent) outline = 1;
      child->Draw(target, WithOutline(outline));
    }
    if (properties.designatorShown && IsVisible(designator, visible) && shown(designator)) {
      designator.Draw(target, WithOutline(highlightPart == kPartDesignator ? 1 : outline));
    }
    if (properties.commentShown && IsVisible(comment, visible) && shown(comment)) {
      comment.Draw(target, WithOutline(highlightPart == kPartComment ? 1 : outline));
    }
    return;
  }
  int n = 0;
  for (auto& child : children) {
    ++n;
    if (n == skipChild || child->GetLayer() != layer || !IsVisible(*child, visible)) continue;
    // In pass 0 a pad or via makes both sides true and is dropped; in another pass the other parts
    // make both sides false and are dropped. Pads and vias can thus be laid over the rest of the
    // layer.
    if ((pass == 0) == IsPadOrVia(*child)) continue;
    child->Draw(target, WithOutline(outline));
  }
  if (properties.designatorShown && designator.GetLayer() == layer &&
      IsVisible(designator, visible)) {
    designator.Draw(target, WithOutline(outline));
  }
  if (properties.commentShown && comment.GetLayer() == layer && IsVisible(comment, visible)) {
    comment.Draw(target, WithOutline(outline));
  }
}

void Component::DrawPartsOnLayer(const std::vector<Bounds>& rects, int layer) {
  if (!IsLive()) return;
  // Pads, vias and other parts come in plain list order here, without the two passes of DrawParts.
  for (auto& child : children) {
    if (child->GetLayer() == layer && child->OverlapsAnyRect(rects)) {
      child->Draw(kDrawTargetScratch, {});
    }
  }
  if (designator.GetLayer() == layer && properties.designatorShown &&
      designator.OverlapsAnyRect(rects)) {
    designator.Draw(kDrawTargetScratch, {});
  }
  if (comment.GetLayer() == layer && properties.commentShown && comment.OverlapsAnyRect(rects)) {
    comment.Draw(kDrawTargetScratch, {});
  }
}

void Component::DrawHighlight(int part) {
  if (part != kPartWholeComponent || IsCleared()) return;
  // Has to come before the corners are read: the call also refreshes padBox. That box is in the
  // footprint's own frame, while the returned centre is in board coordinates.
  const Point centre = GetPadBounds();
  // Listed in order round the edge, so that the filled polygon does not cross itself.
  std::vector<Point> corners = {{padBox.max.x, padBox.min.y},
                                {padBox.min.x, padBox.min.y},
                                {padBox.min.x, padBox.max.y},
                                {padBox.max.x, padBox.max.y}};
  // A rotation of 45 leaves a remainder of 45 and the corners are turned about the origin; 90, 180
  // or 360 leaves 0 and they are used as stored.
  const bool turned = std::abs(std::fmod(properties.rotation, 90.0)) > kTolerance;
  std::vector<PixelPoint> pixels;
  for (Point corner : corners) {
    if (turned) corner = geometry.RotatePoints(corner, properties.rotation, properties.origin);
    pixels.push_back(ViewPointToScreen(corner));
  }
  FillPolygonOnBoardCanvas(pixels, ColorToArgb(0xFFFFFF, 150, 1));
  DrawOriginCross(centre, kPadBoxCrossColour);
  if (properties.designatorShown) designator.DrawSelection();
  if (properties.commentShown) comment.DrawSelection();
}

// Looks at the shown texts first, then at the children, or at the body as one when the parts are
// locked. A text hit ends the search, so a text lying over a pad wins. netId, label and outRef are
// written just for a net query (partsFlag with a tolerance); otherwise the findings are the pick
// candidates added.
int Component::HitTestParts(const Point& point, int partsFlag, double tolerance,
                            std::int32_t& netId, std::string& label, ElementRef& outRef) {
  if (!IsLive()) return 0;
  bool found = false;
  if (properties.designatorShown && designator.HitTest(point, 0.0) &&
      IsLayerPickable(designator.GetLayer()) && partsFlag == 0) {
    AddPickCandidate(PartRef(kPartDesignator, designator.GetLayer(), GetId()));
    found = true;
  }
  if (properties.commentShown && comment.HitTest(point, 0.0) &&
      IsLayerPickable(comment.GetLayer()) && partsFlag == 0) {
    AddPickCandidate(PartRef(kPartComment, comment.GetLayer(), GetId()));
    found = true;
  }
  if (found) return 1;
  // A net query has to reach the children even when the parts are locked.
  if (partsLocked == 0 || partsFlag) {
    int n = 0;
    for (auto& child : children) {
      ++n;
      if (!child->HitTest(point, tolerance)) continue;
      const ElementRef childRef = PartRef(n, child->GetLayer(), GetId());
      if (partsFlag && tolerance > kTolerance) {
        netId = child->GetNetId();
        // A pad with net number 0 is named by component and pad instead: designator U1 and pad
        // name 3 give U1_3.
        if (netId == 0 && child->GetKind() == ElementKind::kPad) {
          label = designator.GetText() + "_" + child->GetName();
        }
        outRef = childRef;
        return 1;
      }
      AddPickCandidate(childRef);
      found = true;
    }
  } else if (point.x - bounds.min.x > kTolerance && bounds.max.x - point.x > kTolerance &&
             point.y - bounds.min.y > kTolerance && bounds.max.y - point.y > kTolerance &&
             HasPickablePart(0)) {
    // Locked parts are picked as a whole: the point has to lie strictly inside the bounds, and at
    // least one child must be on a pickable layer.
    AddPickCandidate(PartRef(kPartWholeComponent, GetLayer(), GetId()));
    found = true;
  }
  return found ? 1 : 0;
}

int Component::HasPickablePart(int withTexts) const {
  for (const auto& child : children) {
    if (IsLayerPickable(child->GetLayer())) return 1;
  }
  if (withTexts &&
      (IsLayerPickable(designator.GetLayer()) || IsLayerPickable(comment.GetLayer()))) {
    return 1;
  }
  return 0;
}

int Component::SnapToPart(const Point& point, double distance, int layer, int layerGiven,
                          SnapHit& out, int& preferred, int allLayers, int skipSelected) {
  if (IsCleared()) return 0;
  if (!layerGiven) layer = CurrentLayer();
  std::vector<Element*> asked;
  if (allLayers) {
    for (auto& child : children) {
      if (IsLayerPickable(child->GetLayer())) asked.push_back(child.get());
    }
  } else {
    for (auto& child : children) {
      if (child->GetLayer() == layer) asked.push_back(child.get());
    }
    // Pads and vias on kLayerCount also answer for another layer. When kLayerCount itself is asked
    // for, the loop above has taken them already and this one would list them twice.
    if (layer != kLayerCount) {
      for (auto& child : children) {
        if (child->GetLayer() == kLayerCount && IsPadOrVia(*child)) asked.push_back(child.get());
      }
    }
  }
  std::vector<SnapHit> preferredList;
  std::vector<SnapHit> others;
  for (Element* child : asked) {
    SnapHit snap;
    int childPreferred = 0;
    if (!child->SnapPoint(point, distance, snap, &childPreferred, skipSelected)) continue;
    (childPreferred == 1 ? preferredList : others).push_back(snap);
  }
  // Without a hit, out and preferred stay as the caller set them.
  if (preferredList.empty() && others.empty()) return 0;
  const int result = PickNearestPoint(point, preferredList, others, out, &preferred);
  // Wraps the label of the chosen part so that it names the component too, which is why it follows
  // PickNearestPoint.
  out.label = "元件[" + designator.GetText() + "](" + out.label + ")";
  return result;
}

int Component::CollectTouchingChildren(Element& element, int layer, double clearance, ElementList& out) {
  const Bounds box = element.GetBoundsGrown(clearance);
  int result = 0;
  int n = 0;
  for (auto& child : children) {
    ++n;
    if (child->GetLayer() != layer) continue;
    // The box test comes first and spares the exact check for distant children. The clearance is
    // added to the element's box alone, so that it is not counted twice.
    if (geometry.CentredRectsOverlap(child->GetBoundsGrown(0.0), box) &&
        child->CheckShortWith(element, clearance)) {
      // The 1-based position is stored as the child's id before the copy is made.
      // ChildCrossingsWithTrack finds a child by its stored id, not by its position.
      child->SetId(n);
      out.push_back(child->Copy());
      result = 1;
    }
  }
  return result;
}

int Component::ChildCrossingsWithTrack(Element& track, const ElementRef& ref, PadCrossings& out,
                                       double margin) {
  for (auto& child : children) {
    if (child->GetId() == ref.id) return child->CrossingsWithTrack(track, out, margin);
  }
  return 0;
}

PixelRect Component::RepaintRectWithTexts() const {
  // A plain element given the wider box lends its conversion from board bounds to a client
  // rectangle.
  Element withTexts;
  withTexts.SetBounds(ComputeBoundsWithTexts());
  return UnionOfRects(withTexts.GetRepaintRect(), GetRepaintRect());
}

std::optional<PixelRect> Component::DrawnPastBounds() const {
  std::optional<PixelRect> past;
  for (const auto& child : children)
    if (child && child->IsLive()) GrowToHold(past, child->DrawnPastBounds());
  return past;
}

std::optional<Bounds> Component::LabelBoxAtAnyZoom() const {
  std::optional<Bounds> box;
  for (const auto& child : children) {
    if (!child || !child->IsLive()) continue;
    const std::optional<Bounds> label = child->LabelBoxAtAnyZoom();
    if (!label) continue;
    // The first label is taken whole; growing from a zero box would pull the board origin into the
    // result.
    if (!box) {
      box = label;
      continue;
    }
    box->min = Point{std::min(box->min.x, label->min.x), std::min(box->min.y, label->min.y)};
    box->max = Point{std::max(box->max.x, label->max.x), std::max(box->max.y, label->max.y)};
  }
  // The loop grows min and max without touching size, so size is worked out last. Labels from (0,
  // 0) to (2, 1) and from (1, -1) to (5, 1) give (0, -1) to (5, 1), size 5 by 2.
  if (box) box->size = Point{box->max.x - box->min.x, box->max.y - box->min.y};
  return box;
}

}  // namespace drelk
