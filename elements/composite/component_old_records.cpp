/*
 * Rebuilds a component from a body in one of two older record layouts. Both entry points share one
 * reader and differ only in the layout they name, which governs the body and the child elements
 * alike. Fields and texts are taken over first, then the children, and last the identity, flags
 * and bounds.
 */
#include <string_view>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/old_component_body.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

bool ReadOldComponentBody(Component& component, std::string_view bytes, OldRecordLayout layout) {
  if (bytes.empty()) return false;
  OldComponentBody body;
  const bool whole = OldComponentBody::Read(bytes, layout, body);
  ComponentProperties& properties = component.properties;
  properties.side = body.side;
  properties.origin = {body.originX, body.originY};
  properties.rotation = body.rotation;
  component.patternName = GbkToUtf8(body.pattern);

  component.designator.FromOldBody(body.designator);
  component.designator.SetId(kPartDesignator);
  // Copied back from the text just read, so that the properties and the text agree.
  properties.designatorText = component.designator.GetTextRecord();
  component.comment.FromOldBody(body.comment);
  component.comment.SetId(kPartComment);
  properties.commentText = component.comment.GetTextRecord();

  for (const ElementRecordEntry& entry : body.children) {
    if (auto child = ElementFromOldRecordBody(entry.type, entry.body, layout)) {
      // Appended to what is already there, so the component should come in without children.
      component.children.push_back(std::move(child));
    }
  }
  // Every component has a child: a body ending after its comment reads type 0.
  if (!whole) {
    // What was read so far stays in the component, but it gets no identity, flags or bounds.
    ShowMessage("文件格试不正确，或文件被损坏！", "错误", kMbOk | kMbIconStop);
    return false;
  }

  // Only a stored 1 counts as shown; a 2 becomes 0.
  properties.designatorShown = body.designatorShown == 1 ? 1 : 0;
  properties.commentShown = body.commentShown == 1 ? 1 : 0;
  component.SetIdentity(0, properties.side, ElementKind::kComponent);
  component.SetFlags(1);
  component.SetBounds(component.ComputeBounds());
  component.UnmarkCleared();
  return true;
}

}  // namespace

bool Component::FromBytesV2(std::string_view bytes) {
  return ReadOldComponentBody(*this, bytes, OldRecordLayout::kVersion2);
}

bool Component::FromBytesV1(std::string_view bytes) {
  return ReadOldComponentBody(*this, bytes, OldRecordLayout::kVersion1);
}

}  // namespace drelk
