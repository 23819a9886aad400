/*
 * Writes a text as a record of two line-based exchange formats, Protel 2.8 and PCB ASCII. Each
 * writer builds its whole record as one string from the position, the text record and the
 * element's layer, then appends it to the given file in a single call. The first format identifies
 * values by their place in the line, the second by field names between bars.
 */
#include <string>

#include "core/exchange_text_value.h"
#include "elements/composite/text.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

// Any nonzero value counts as true, so a stored 2 is written as TRUE.
const char* ProtelBool(int value) { return value != 0 ? "TRUE" : "FALSE"; }

}  // namespace

void Text::ToProtel28Record(int file, int componentFlag, const std::string& numberText, int) {
  if (!IsLive()) return;
  const TextRecord& r = record;
  // This name goes to the value encoder only; a given numberText wins over the two general names,
  // while the FS or CS code depends on componentFlag alone.
  const std::string field = !numberText.empty() ? numberText : componentFlag != 0 ? "元件中的文字" : "文字";
  // Three lines: the code, the numbers and the string. The numbers have no names, so their order
  // and the constant fillers must stay as they are.
  AppendRecordText(file, std::string(componentFlag != 0 ? "CS" : "FS") + "\r\n0 0 " +
                             FormatProtel28Length(position.x) + " " + FormatProtel28Length(position.y) + " " +
                             FormatProtel28Length(r.height) + " " + FormatProtel28Angle(r.rotation) + " " +
                             (r.mirror != 0 ? "1" : "0") + " " + std::to_string(r.fontKind) + " " +
                             std::to_string(GetLayer()) + " 0 0 0 0 " + FormatProtel28Length(r.strokeWidth) +
                             " 1 0 0\r\n" + Protel28TextValue(field, r.text) + "\r\n");
}

void Text::ToPcbDocRecord(int file, int componentIndex, int, const std::string& extraText, int) {
  const TextRecord& r = record;
  std::string line = "|RECORD=Text|";
  // Positions count from 1 here but from 0 in the file: 3 is written as COMPONENT=2, and 0 leaves
  // the field out.
  if (componentIndex >= 1) line += "COMPONENT=" + FormatPcbDocNumber(componentIndex - 1) + "|";
  // Inserted without a separator, so a nonempty extraText must end with its own bar or it would
  // run into the next field.
  line += extraText;
  // FONT names the stroke font and FONTNAME the TrueType font; both are written whichever is in
  // use, and USETTFONTS and TEXTKIND tell which one applies.
  line += "INDEXFORSAVE=0|SELECTION=FALSE|LAYER=" + FormatProtelLayerName(GetLayer()) +
          "|LOCKED=FALSE|UNIONINDEX=0|ROTATION=" + FormatPcbDocNumber(r.rotation) +
          "|X=" + FormatPcbDocLength(position.x) + "|Y=" + FormatPcbDocLength(position.y) +
          "|HEIGHT=" + FormatPcbDocLength(r.height) + "|FONT=" + FontNameFromKind() +
          "|MIRROR=" + ProtelBool(r.mirror) + "|" + PcbDocTextFields("TEXT", "WIDESTRING", r.text) +
          "|WIDTH=" + FormatPcbDocLength(r.strokeWidth) + "|USETTFONTS=" + ProtelBool(r.useTrueType) +
          "|BOLD=" + ProtelBool(r.trueTypeFont.bold) + "|ITALIC=" + ProtelBool(r.trueTypeFont.italic) +
          "|INVERTED=" + ProtelBool(r.inverted) +
          "|FONTNAME=" + PcbDocTextValue(r.trueTypeFont.fontName) +
          "|INVERTEDTTTEXTBORDER=" + FormatPcbDocLength(r.invertedRect.border) +
          "|USEINVERTEDRECTANGLE=" + ProtelBool(r.invertedRect.useRectangle) +
          "|INVRECTWIDTH=" + FormatPcbDocLength(r.invertedRect.width) +
          "|INVRECTHEIGHT=" + FormatPcbDocLength(r.invertedRect.height) +
          "|TTFINVERTEDTEXTJUSTIFY=" + std::to_string(r.invertedRect.justify) +
          "|TTFOFFSETFROMINVERTEDRECT=" + FormatPcbDocLength(r.invertedRect.offset) +
          "|TEXTKIND=" + (r.useTrueType != 0 ? "1" : "0") + "\r\n";
  AppendRecordText(file, line);
}

}  // namespace drelk
