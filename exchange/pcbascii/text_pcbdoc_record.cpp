#include <string>
#include <string_view>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/composite/text.h"
#include "elements/primitive/exchange_record_fields.h"
#include "core/wide_string_value.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

int Text::FromPcbDocRecord(const std::string& line, int& componentIndex) {
  int kind = 0;
  int layer = 0;
  bool seen = false;
  bool wide = false;
  bool designatorField = false;
  InvertedRectRecord& rect = record.invertedRect;
  // Clearing keeps the TrueType and inverted settings of the text read
  // before; a record without them has the plain ones of a new text.
  record.useTrueType = 0;
  record.trueTypeFont = {};
  record.inverted = 0;
  rect = {};
  for (const std::string_view field : SplitPcbDocFields(line)) {
    std::string_view value;
    if (TakePcbDocKey(field, "COMPONENT=", value)) {
      componentIndex = PcbDocIndex(value);
      kind = 1;
    } else if (TakePcbDocKey(field, "LAYER=", value)) {
      layer = ParseProtelLayerName(value);
    } else if (TakePcbDocKey(field, "ROTATION=", value)) {
      record.rotation = PcbDocNumber(value);
    } else if (TakePcbDocKey(field, "X=", value)) {
      position.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y=", value)) {
      position.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "HEIGHT=", value)) {
      record.height = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "FONT=", value)) {
      record.fontKind = FontKindFromName(std::string(value));
    } else if (TakePcbDocKey(field, "MIRROR=", value)) {
      record.mirror = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "TEXT=", value)) {
      // The wide form, when given, is the exact one.
      if (!wide) record.text = GbkToUtf8(value);
    } else if (TakePcbDocKey(field, "WIDESTRING=", value)) {
      record.text = DecodeWideStringValue(value);
      wide = true;
    } else if (TakePcbDocKey(field, "WIDTH=", value)) {
      record.strokeWidth = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "USETTFONTS=", value)) {
      record.useTrueType = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "BOLD=", value)) {
      record.trueTypeFont.bold = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "ITALIC=", value)) {
      record.trueTypeFont.italic = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "INVERTED=", value)) {
      record.inverted = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "FONTNAME=", value)) {
      record.trueTypeFont.fontName = GbkToUtf8(value);
    } else if (TakePcbDocKey(field, "INVERTEDTTTEXTBORDER=", value)) {
      rect.border = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "USEINVERTEDRECTANGLE=", value)) {
      rect.useRectangle = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "INVRECTWIDTH=", value)) {
      rect.width = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "INVRECTHEIGHT=", value)) {
      rect.height = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "TTFINVERTEDTEXTJUSTIFY=", value)) {
      rect.justify = ParseLeadingInteger(value);
    } else if (TakePcbDocKey(field, "TTFOFFSETFROMINVERTEDRECT=", value)) {
      rect.offset = PcbDocLength(value);
    } else if (field.substr(0, 15) == "DESIGNATOR=True") {
      kind = 2;
      designatorField = true;
    } else if (field.substr(0, 12) == "COMMENT=True") {
      // A text marked as both is the designator.
      if (!designatorField) kind = 3;
    } else if (field.substr(0, 11) == "RECORD=Text") {
      seen = true;
    }
  }
  if (!seen || layer < 1) return -1;
  // A TrueType text is drawn by the font and gets no strokes.
  if (record.useTrueType == 0) LayOutStrokes();
  record.layer = layer;
  // Switched on as for the other records: a text on a layer not in use is
  // never drawn.
  IsLayerEnabled(layer, 1);
  SetBounds(ComputeBox());
  SetIdentity(0, layer, ElementKind::kText);
  SetFlags(1);
  UnmarkCleared();
  return kind;
}

}  // namespace drelk
