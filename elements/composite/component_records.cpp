/*
 * Turns a component into its current binary record and back, with ComponentRecord as the step
 * between the bytes and the live parts. Writing gathers the fields, both texts and the children
 * into that record. Reading goes in stages and stops where the record proved broken, keeping what
 * was taken over before that point. Names are UTF-8 in memory and GBK in the record.
 */
#include <string>

#include "elements/composite/component.h"
#include "elements/composite/component_record.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

void ReportBrokenRecord() {
  ShowMessage("文件格试不正确，或文件被损坏！", "错误", kMbOk | kMbIconStop);
}

}  // namespace

// A component that is not live gives an empty string and a length of 0.
std::string Component::ToBytes(const Point&, int* outLength, int) const {
  if (!IsLive()) {
    if (outLength) *outLength = 0;
    return {};
  }
  ComponentRecord record;
  record.side = GetLayer();
  record.originX = properties.origin.x;
  record.originY = properties.origin.y;
  record.rotation = properties.rotation;
  record.designatorShown = properties.designatorShown != 0 ? 1 : 0;
  record.commentShown = properties.commentShown != 0 ? 1 : 0;
  record.pattern = Utf8ToGbk(patternName);
  // A text hidden while it is edited is still part of the component.
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  // The empty point stands for an origin of 0,0, which keeps the coordinates absolute; the
  // children below get the same.
  if (designator.IsLive()) record.designator = designator.ToRecord({});
  if (comment.IsLive()) record.comment = comment.ToRecord({});
  for (const auto& child : children) {
    ElementRecordEntry entry;
    if (ElementRecordEntry::FromRecord(child->ToBytes({}, nullptr, 0), entry)) record.children.push_back(std::move(entry));
  }
  return record.ToBytes(outLength);
}

bool Component::FromBytes(std::string_view bytes) {
  if (bytes.empty()) return false;
  ComponentRecord record;
  const ComponentRecord::ReadResult result = ComponentRecord::Read(bytes, record);
  // Must return before the texts are used: with a broken head nothing was read and both optionals
  // are empty. The other results have both filled.
  if (result == ComponentRecord::ReadResult::kHeadBroken) {
    ReportBrokenRecord();
    return false;
  }
  properties.side = record.side;
  properties.origin = {record.originX, record.originY};
  properties.rotation = record.rotation;
  patternName = GbkToUtf8(record.pattern);
  designator.FromRecord(*record.designator);
  designator.SetId(kPartDesignator);
  properties.designatorText = designator.GetTextRecord();
  comment.FromRecord(*record.comment);
  comment.SetId(kPartComment);
  properties.commentText = comment.GetTextRecord();
  if (result == ComponentRecord::ReadResult::kTextsBroken) {
    ReportBrokenRecord();
    return false;
  }
  // Runs for a broken child too, so the children ahead of it are kept although the call then
  // returns false.
  for (const ElementRecordEntry& entry : record.children) {
    if (auto child = ElementFromRecordBody(entry.type, entry.body)) children.push_back(std::move(child));
  }
  if (result == ComponentRecord::ReadResult::kChildBroken) {
    ReportBrokenRecord();
    return false;
  }

  properties.designatorShown = record.designatorShown == 1 ? 1 : 0;
  properties.commentShown = record.commentShown == 1 ? 1 : 0;
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  // Comes after the texts and children are in place, since the bounds are computed from the
  // component's present contents.
  SetBounds(ComputeBounds());
  UnmarkCleared();
  return true;
}

}  // namespace drelk
