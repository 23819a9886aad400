/*
 * Builds, copies, measures and empties a part that owns its child elements and holds its
 * designator and comment texts beside them. A load hands in the pieces through AddChild and ends
 * with FinishLoad, which checks them, fills in a missing comment, stores the bounds and lifts the
 * cleared mark. Two boxes are kept apart: the bounds cover the live children, while GetPadBounds
 * stores one of the pads alone where there are any.
 */
#include "elements/composite/component.h"

#include <cmath>

#include "core/empty_text_box.h"
#include "core/geometry.h"

namespace drelk {

namespace {

constexpr double kBoundsTolerance = 1e-7;

// Box building with the traditional start: the maximum starts at zero, and a
// value only replaces the current one when it lies beyond it by more than 1e-7.
struct BoxBuilder {
  Point min{999999.0, 999999.0};
  // Content wholly below zero keeps 0 as its maximum: an x from -50 to -10 gives a box from -50 to
  // 0, of size 50.
  Point max{0.0, 0.0};
  void Widen(const Bounds& b) {
    if (b.min.x - min.x < -kBoundsTolerance) min.x = b.min.x;
    if (b.min.y - min.y < -kBoundsTolerance) min.y = b.min.y;
    if (b.max.x - max.x > kBoundsTolerance) max.x = b.max.x;
    if (b.max.y - max.y > kBoundsTolerance) max.y = b.max.y;
  }
  Bounds Result() const {
    Bounds out;
    out.min = min;
    out.max = max;
    out.size = {std::abs(max.x - min.x), std::abs(max.y - min.y)};
    return out;
  }
};

}  // namespace

Component::Component(const Component& other)
    : Element(other),
      properties(other.properties),
      designator(other.designator),
      comment(other.comment),
      patternName(other.patternName),
      partsLocked(other.partsLocked),
      padBox(other.padBox) {
  for (const auto& child : other.children) children.push_back(child->Copy());
}

Component& Component::operator=(const Component& other) {
  if (this != &other) {
    // The whole copy is made before anything here changes: if copying a child throws, this
    // component stays as it was. Pointers got earlier from Child no longer hold after the
    // assignment.
    Component copy(other);
    Element::operator=(copy);
    properties = std::move(copy.properties);
    designator = std::move(copy.designator);
    comment = std::move(copy.comment);
    children = std::move(copy.children);
    patternName = std::move(copy.patternName);
    partsLocked = copy.partsLocked;
    padBox = copy.padBox;
  }
  return *this;
}

void Component::Destroy() {
  properties = {};
  designator.Destroy();
  comment.Destroy();
  for (auto& child : children) child->Destroy();
  children.clear();
  patternName.clear();
  partsLocked = 0;
  padBox = {};
  Element::Destroy();
}

std::unique_ptr<Element> Component::Copy() const { return std::make_unique<Component>(*this); }

int Component::CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const {
  if (!IsLive()) return 0;
  out.clear();
  for (const auto& child : children) out.push_back(child->Copy());
  return 1;
}

Element* Component::Child(int n) const {
  if (n < 1 || n > GetChildCount()) return nullptr;
  return children[static_cast<std::size_t>(n - 1)].get();
}

// The pointer leads into the component itself, so it must not outlive it, and it allows changes
// even through a const component.
Text* Component::PartText(int part) const {
  if (part == kPartDesignator) return &designator;
  if (part == kPartComment) return &comment;
  return nullptr;
}

void Component::Clear() {
  properties.origin = {};
  designator.Clear();
  comment.Clear();
  children.clear();
  patternName.clear();
  properties.side = 0;
  properties.designatorShown = 0;
  properties.commentShown = 0;
  SetIdentity(0, 0, "");
  flags = 0;
  SetBounds({});
  MarkCleared();
}

void Component::AddChild(const Element& element, int asDesignator, int asComment) {
  // The exchange reader has already parsed the text; taking its copy is the
  // same as letting the text parse its own line.
  const bool isText = element.GetKind() == ElementKind::kText;
  const Text* text = dynamic_cast<const Text*>(&element);
  // A designator or comment that is not a text is dropped rather than stored as a child. When both
  // arguments are set, the designator wins.
  if (asDesignator) {
    if (isText && text) designator = *text;
    return;
  }
  if (asComment) {
    if (isText && text) comment = *text;
    return;
  }
  children.push_back(element.Copy());
}

int Component::AppendChild(const Element& element) {
  if (!IsLive()) return 0;
  children.push_back(element.Copy());
  return 1;
}

// Both checks come before any change, so a refused load leaves the component as it was.
bool Component::FinishLoad() {
  if (children.empty()) return false;
  if (!designator.IsLive()) return false;
  if (!comment.IsLive()) {
    TextRecord defaults;
    defaults.fontKind = 1;
    defaults.strokeWidth = 10.0;
    defaults.height = 60.0;
    defaults.rotation = 0.0;
    // Side 1 puts the default comment on layer 17 with mirror 0; any other side gives layer 18 and
    // mirror 1.
    defaults.layer = properties.side == 1 ? 17 : 18;
    defaults.mirror = defaults.layer != 17 ? 1 : 0;
    comment.SetUp(properties.origin, defaults);
  }
  designator.SetId(kPartDesignator);
  comment.SetId(kPartComment);
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  SetBounds(ComputeBounds());
  UnmarkCleared();
  return true;
}

Bounds Component::ComputeBounds() const {
  BoxBuilder box;
  for (const auto& child : children) {
    if (child->IsLive() && !IsEmptyTextBox(*child)) box.Widen(child->GetBoundsGrown(0.0));
  }
  return box.Result();
}

Bounds Component::ComputeBoundsWithTexts() const {
  BoxBuilder box;
  // Starts from the stored bounds instead of measuring the children again, so those must be up to
  // date.
  box.min = bounds.min;
  box.max = bounds.max;
  if (!IsEmptyTextBox(designator)) box.Widen(designator.GetBoundsGrown(0.0));
  if (!comment.GetText().empty()) box.Widen(comment.GetBoundsGrown(0.0));
  return box.Result();
}

Point Component::GetPadBounds() {
  // The box is taken in the footprint's own frame. The component is not turned
  // back and forth for it (that would leave rounding residue on every part):
  // copies of the boxed children are turned instead.
  const double r = properties.rotation;
  // At a multiple of 90 degrees the sides of the box stay parallel to the axes, so the children
  // can be boxed as they lie.
  const bool turned = std::abs(std::fmod(r, 90.0)) > kBoundsTolerance;
  bool anyPad = false;
  for (const auto& child : children) {
    if (child->IsLive() && child->GetKind() == ElementKind::kPad) anyPad = true;
  }
  BoxBuilder box;
  for (const auto& child : children) {
    if (!child->IsLive()) continue;
    // One live pad is enough to leave out whatever is not a pad; a part without pads is boxed by
    // all its live children.
    if (anyPad && child->GetKind() != ElementKind::kPad) continue;
    if (turned) {
      auto copy = child->Copy();
      // At 30 degrees the copies turn by -30 and the centre, further down, by +30 about the same
      // origin, which brings it back to where the part lies.
      copy->Rotate(-r, properties.origin);
      box.Widen(copy->GetBoundsGrown(0.0));
    } else {
      box.Widen(child->GetBoundsGrown(0.0));
    }
  }
  padBox = box.Result();
  Point centre{padBox.max.x - padBox.size.x / 2.0, padBox.min.y + padBox.size.y / 2.0};
  if (turned) centre = geometry.RotatePoints(centre, r, properties.origin);
  return centre;
}

std::string Component::GetDesignator() const {
  return IsLive() ? designator.GetText() : std::string();
}

std::string Component::GetComment() const { return IsLive() ? comment.GetText() : std::string(); }

std::string Component::GetDisplayName() const {
  if (!IsLive()) return {};
  // Designator "U1" with pattern "SOP8" gives "U1(SOP8)".
  return designator.GetText() + "(" + patternName + ")";
}

void InitComponent(Component& component) { component.partsLocked = 1; }

}  // namespace drelk
