#include <string>

#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

const char* ProtelBool(int value) { return value != 0 ? "TRUE" : "FALSE"; }

// The "CS" record of a designator or comment in a 2.80 component block.
std::string Protel28TextRecord(const Text& text) {
  const TextRecord& r = text.record;
  return "CS\r\n0 0 " + FormatProtel28Length(text.position.x) + " " +
         FormatProtel28Length(text.position.y) + " " + FormatProtel28Length(r.height) + " " +
         FormatProtel28Angle(r.rotation) + " " + (r.mirror != 0 ? "1" : "0") + " " +
         std::to_string(r.fontKind) + " " + std::to_string(text.GetLayer()) + " 0 0 0 0 " +
         FormatProtel28Length(r.strokeWidth) + " 1 0 0\r\n" +
         Utf8ToGbk(ExchangeSafeText(r.text, false)) + "\r\n";
}

// The Text record of a designator or comment of the component at position p.
std::string PcbDocTextRecord(const Text& text, int position, const std::string& extra) {
  const TextRecord& r = text.record;
  std::string line = "|RECORD=Text|";
  if (position >= 1) line += "COMPONENT=" + FormatPcbDocNumber(position - 1) + "|";
  line += extra;
  line += "INDEXFORSAVE=0|SELECTION=FALSE|LAYER=" + FormatProtelLayerName(text.GetLayer()) +
          "|LOCKED=FALSE|UNIONINDEX=0|ROTATION=" + FormatPcbDocNumber(r.rotation) +
          "|X=" + FormatPcbDocLength(text.position.x) + "|Y=" + FormatPcbDocLength(text.position.y) +
          "|HEIGHT=" + FormatPcbDocLength(r.height) + "|FONT=" + text.FontNameFromKind() +
          "|MIRROR=" + ProtelBool(r.mirror) + "|TEXT=" + Utf8ToGbk(ExchangeSafeText(r.text, false)) +
          "|WIDTH=" + FormatPcbDocLength(r.strokeWidth) + "|USETTFONTS=" +
          ProtelBool(r.useTrueType) + "|BOLD=" + ProtelBool(r.trueTypeFont.bold) +
          "|ITALIC=" + ProtelBool(r.trueTypeFont.italic) + "|INVERTED=" + ProtelBool(r.inverted) +
          "|FONTNAME=" + Utf8ToGbk(ExchangeSafeText(r.trueTypeFont.fontName, false)) +
          "|INVERTEDTTTEXTBORDER=" + FormatPcbDocLength(r.invertedRect.border) +
          "|USEINVERTEDRECTANGLE=" + ProtelBool(r.invertedRect.useRectangle) +
          "|INVRECTWIDTH=" + FormatPcbDocLength(r.invertedRect.width) +
          "|INVRECTHEIGHT=" + FormatPcbDocLength(r.invertedRect.height) +
          "|TTFINVERTEDTEXTJUSTIFY=" + std::to_string(r.invertedRect.justify) +
          "|TTFOFFSETFROMINVERTEDRECT=" + FormatPcbDocLength(r.invertedRect.offset) +
          "|TEXTKIND=" + (r.useTrueType != 0 ? "1" : "0") + "\r\n";
  return line;
}

}  // namespace

void Component::ToProtel28Record(int file, int, const std::string&, int) {
  if (!IsLive()) return;
  AppendRecordText(file, "COMP\r\n" + Utf8ToGbk(patternName) + "\r\n0 0 " +
                             FormatProtel28Length(properties.origin.x) + " " +
                             FormatProtel28Length(properties.origin.y) +
                             (properties.designatorShown != 0 ? " 1" : " 0") +
                             (properties.commentShown != 0 ? " 1 " : " 0 ") + "0 0 0 0 0 " +
                             FormatProtel28Angle(properties.rotation) + " 1 1 " +
                             std::to_string(properties.side) + "\r\n");
  // Texts hidden while they are edited still belong to the component.
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  AppendRecordText(file, Protel28TextRecord(designator) + Protel28TextRecord(comment));
  for (auto& child : children) child->ToProtel28Record(file, 1, std::string(), 0);
  AppendRecordText(file, "ENDCOMP\r\n");
}

void Component::ToPcbDocRecord(int file, int componentIndex, int, const std::string&, int) {
  if (!IsLive()) return;
  AppendRecordText(
      file, "|RECORD=Component|ID=" + FormatPcbDocNumber(componentIndex - 1) +
                "|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=" + FormatProtelLayerName(properties.side) +
                "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|X=" +
                FormatPcbDocLength(properties.origin.x) +
                "|Y=" + FormatPcbDocLength(properties.origin.y) +
                "|PATTERN=" + Utf8ToGbk(ExchangeSafeText(patternName, false)) +
                "|NAMEON=" + ProtelBool(properties.designatorShown) +
                "|COMMENTON=" + ProtelBool(properties.commentShown) +
                "|GROUPNUM=0|COUNT=0|ROTATION=" + FormatPcbDocNumber(properties.rotation) +
                "|HEIGHT=60mil|NAMEAUTOPOSITION=0|COMMENTAUTOPOSITION=0|UNIONINDEX=0\r\n");
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  for (auto& child : children) child->ToPcbDocRecord(file, componentIndex, 1, std::string(), 0);
  AppendRecordText(file, PcbDocTextRecord(designator, componentIndex, "DESIGNATOR=True|") +
                             PcbDocTextRecord(comment, componentIndex, "COMMENT=True|"));
}

}  // namespace drelk
