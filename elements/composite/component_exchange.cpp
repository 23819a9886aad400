/*
 * Writes a component as text records in two exchange formats, the Protel 2.8 form and the PcbDoc
 * form. Each writer returns without output when the component is not live. It then appends a head
 * record with placement and visibility, and hands over to the two texts and the children, which
 * append their own records to the same file. The order of the calls is therefore the order of the
 * records in the output.
 */
#include <string>

#include "core/exchange_text_value.h"
#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

const char* ProtelBool(int value) { return value != 0 ? "TRUE" : "FALSE"; }

}  // namespace

// The side goes out as its bare number here, while the PcbDoc writer turns it into a layer name.
void Component::ToProtel28Record(int file, int, const std::string&, int) {
  if (!IsLive()) return;
  AppendRecordText(file, "COMP\r\n" + Protel28TextValue("元件的封装名称", patternName) + "\r\n0 0 " +
                             FormatProtel28Length(properties.origin.x) + " " +
                             FormatProtel28Length(properties.origin.y) +
                             (properties.designatorShown != 0 ? " 1" : " 0") +
                             (properties.commentShown != 0 ? " 1 " : " 0 ") + "0 0 0 0 0 " +
                             FormatProtel28Angle(properties.rotation) + " 1 1 " +
                             std::to_string(properties.side) + "\r\n");
  // Texts hidden while they are edited still belong to the component.
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  designator.ToProtel28Record(file, 1, "元件编号");
  comment.ToProtel28Record(file, 1, "元件型号");
  for (auto& child : children) child->ToProtel28Record(file, 1, std::string(), 0);
  // Closes the block opened by COMP, so whatever belongs to the component has to be appended
  // before this.
  AppendRecordText(file, "ENDCOMP\r\n");
}

// componentIndex counts from 1 and the ID field from 0, so index 1 gives ID=0. Children and texts
// receive the index unreduced.
void Component::ToPcbDocRecord(int file, int componentIndex, int, const std::string&, int) {
  if (!IsLive()) return;
  AppendRecordText(
      file, "|RECORD=Component|ID=" + FormatPcbDocNumber(componentIndex - 1) +
                "|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=" + FormatProtelLayerName(properties.side) +
                "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|X=" +
                FormatPcbDocLength(properties.origin.x) +
                "|Y=" + FormatPcbDocLength(properties.origin.y) +
                "|" + PcbDocTextFields("PATTERN", "WIDEPATTERN", patternName) +
                "|NAMEON=" + ProtelBool(properties.designatorShown) +
                "|COMMENTON=" + ProtelBool(properties.commentShown) +
                "|GROUPNUM=0|COUNT=0|ROTATION=" + FormatPcbDocNumber(properties.rotation) +
                "|HEIGHT=60mil|NAMEAUTOPOSITION=0|COMMENTAUTOPOSITION=0|UNIONINDEX=0\r\n");
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  for (auto& child : children) child->ToPcbDocRecord(file, componentIndex, 1, std::string(), 0);
  // The last argument marks which text this is; in this format both texts follow the children.
  designator.ToPcbDocRecord(file, componentIndex, 0, "DESIGNATOR=True|");
  comment.ToPcbDocRecord(file, componentIndex, 0, "COMMENT=True|");
}

}  // namespace drelk
