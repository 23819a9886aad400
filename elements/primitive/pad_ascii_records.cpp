#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/export_left_out.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

std::string Protel28Entry(const PadLayerShape& entry) {
  return FormatProtel28Length(entry.xSize) + " " + FormatProtel28Length(entry.ySize) + " " + entry.shape;
}

// Codes above 3 have no drawing here and come back as the octagon.
std::string Protel28ShapeCode(std::string_view field) {
  return ParseLeadingInteger(field) > 3 ? std::string("3") : std::string(field);
}

// Both formats' readers take a rounded rectangle for the octagon: the export
// says so of each pad that has one on a layer it draws.
void NoteRoundedRectangleOfExport(const PadRecord& record) {
  for (const PadLayerShape* land : PadLandsShown(record)) {
    if (land->shape != "4") continue;
    NoteLeftOutOfExport(kRoundedRectangleExported);
    return;
  }
}

// HOLETYPE of a PCB ASCII pad record: 0 round, 1 square, 2 slot.
int PcbDocHoleType(int holeShape) {
  switch (holeShape) {
    case kPadHoleSquare: return 1;
    case kPadHoleSlot: return 2;
    default: return 0;
  }
}

int HoleShapeOfPcbDocType(int holeType) {
  switch (holeType) {
    case 1: return kPadHoleSquare;
    case 2: return kPadHoleSlot;
    default: return kPadHoleRound;
  }
}

// The per-layer fields of a pad set apart by layer.
std::string PcbDocLayerEntries(const PadRecord& record) {
  const auto entry = [](const char* side, const PadLayerShape& shape) {
    return std::string("|") + side + "XSIZE=" + FormatPcbDocLength(shape.xSize) + "|" + side +
           "YSIZE=" + FormatPcbDocLength(shape.ySize) + "|" + side + "SHAPE=" + Pad::ShapeNameOfCode(shape.shape);
  };
  return entry("TOP", record.top) + entry("MID", record.mid) + entry("BOT", record.bottom);
}

}  // namespace

void Pad::ToProtel28Record(int file, int componentFlag, const std::string&, int) {
  if (!IsLive()) return;
  // The format knows round holes only: the hole goes out round, of its size.
  if (record.holeShape == kPadHoleSlot) NoteLeftOutOfExport("焊盘的槽孔（Protel 2.80 格式只有圆孔，已按孔径写成圆孔）");
  if (record.holeShape == kPadHoleSquare) NoteLeftOutOfExport("焊盘的方孔（Protel 2.80 格式只有圆孔，已按孔径写成圆孔）");
  // Its reader sets a pad apart only where the entries differ.
  const bool apart = PadSetApartByLayer(record);
  if (apart && PadLandsAlike(record))
    NoteLeftOutOfExport("分层焊盘的分层设置（三层尺寸相同，Protel 2.80 格式记不下，读回为不分层的焊盘）");
  NoteRoundedRectangleOfExport(record);
  // The format has one entry per side; a pad not set apart shows its mid
  // entry on both. A single-layer pad keeps them so; one on MultiLayer keeps
  // its side entries for when it is set apart again.
  if (record.multiLayer == 0 && record.layer != kMultiLayer) {
    record.top = record.mid;
    record.bottom = record.mid;
  }
  const PadLayerShape& top = apart ? record.top : record.mid;
  const PadLayerShape& bottom = apart ? record.bottom : record.mid;
  const std::string text =
      Protel28RecordStart(componentFlag, ElementKind::kPad) + FormatProtel28Length(position.x) + " " +
      FormatProtel28Length(position.y) + " " + Protel28Entry(top) + " " + Protel28Entry(record.mid) +
      " " + Protel28Entry(bottom) + " " + FormatProtel28Length(record.holeSize) + " 0 " +
      std::to_string(GetLayer()) + " " + std::to_string(Protel28NetNumber(*this)) + " 0 " +
      FormatProtel28Angle(record.rotation) + " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\n" +
      Protel28TextValue("焊盘的脚位编号", record.name) + "\r\n";
  AppendRecordText(file, text);
}

int Pad::FromProtel28Record(const std::string& data) {
  // The second line is the name, whole: it may hold blanks.
  const std::size_t lineEnd = data.find("\r\n");
  if (lineEnd == std::string::npos) return 0;
  const std::vector<std::string_view> fields = SplitProtel28Fields(std::string_view(data).substr(0, lineEnd));
  if (fields.size() != 33) return 0;
  position = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  PadLayerShape* entries[3] = {&record.top, &record.mid, &record.bottom};
  for (int i = 0; i < 3; ++i) {
    entries[i]->xSize = Protel28Length(fields[4 + 3 * i]);
    entries[i]->ySize = Protel28Length(fields[5 + 3 * i]);
    entries[i]->shape = Protel28ShapeCode(fields[6 + 3 * i]);
  }
  record.holeSize = Protel28Length(fields[13]);
  // The format knows round holes only, whose length is their size.
  record.holeShape = kPadHoleRound;
  record.slotLength = record.holeSize;
  record.layer = ParseLeadingInteger(fields[15]);
  // The format keeps no flag: its three entries are the lands each side
  // shows, so a pad on MultiLayer whose entries differ is set apart.
  record.multiLayer = record.layer == kMultiLayer && !PadLandsAlike(record) ? 1 : 0;
  record.rotation = ParseLeadingNumber(fields[18]);
  record.name = GbkToUtf8(std::string_view(data).substr(lineEnd + 2));
  SettlePrimitiveOnLayer(*this, record.layer, ElementKind::kPad);
  ApplyProtel28Net(*this, fields[16]);
  return 1;
}

void Pad::ToPcbDocRecord(int file, int componentIndex, int, const std::string&, int) {
  // A pad set apart by layer gives each entry (the mid one is also the plain
  // size) and says so with PADMODE; a hole other than round gives its type
  // and the length across it.
  const bool apart = PadSetApartByLayer(record);
  const bool round = record.holeShape == kPadHoleRound;
  NoteRoundedRectangleOfExport(record);
  std::string text = PcbDocLayerRecordStart("Pad", *this, componentIndex, "", false) +
                     PcbDocTextFields("NAME", kPcbDocWideNameKey, record.name) + "|X=" + FormatPcbDocLength(position.x) +
                     "|Y=" + FormatPcbDocLength(position.y) +
                     "|XSIZE=" + FormatPcbDocLength(record.mid.xSize) +
                     "|YSIZE=" + FormatPcbDocLength(record.mid.ySize) + "|SHAPE=" + ShapeNameFromCode() +
                     (apart ? PcbDocLayerEntries(record) : std::string()) +
                     "|HOLESIZE=" + FormatPcbDocLength(record.holeSize) +
                     "|ROTATION= " + FormatPcbDocNumber(record.rotation) +
                     "|PLATED=TRUE|DAISYCHAIN=Load|CCSV=0|CPLV=0|CCWV=1|CENV=1|CAGV=1|CPEV=1|CSEV=1|CPCV=1"
                     "|CPRV=1|CCW=10mil|CEN=4|CAG=10mil|CPE=0mil|CSE=4mil|CPC=20mil|CPR=20mil|PADMODE=" +
                     (apart ? "1" : "0") +
                     "|SWAPID_PAD=|SWAPID_GATE=|&|0|SWAPPEDPADNAME=|GATEID=0|OVERRIDEWITHV6_6SHAPES=FALSE"
                     "|DRILLTYPE=0|HOLETYPE=" +
                     std::to_string(PcbDocHoleType(record.holeShape)) +
                     "|HOLEWIDTH=" + FormatPcbDocLength(round ? 0.0 : record.slotLength) +
                     "|HOLEROTATION= 0.00000000000000E+0000|";
  for (int n = 0; n < 32; ++n) {
    const std::string index = std::to_string(n);
    text += "PADXOFFSET" + index + "=0mil|PADYOFFSET" + index + "=0mil|";
  }
  text += "PADJUMPERID=0\r\n";
  AppendRecordText(file, text);
}

int Pad::FromPcbDocRecord(const std::string& line, int& componentIndex, int) {
  PcbDocSharedFields shared(*this, "RECORD=Pad", componentIndex);
  std::string_view value;
  // The top and bottom entries a record gives; the rest take the mid entry's.
  std::optional<double> topX, topY, bottomX, bottomY;
  std::optional<std::string> topShape, bottomShape;
  std::optional<int> padMode;
  int holeType = 0;
  std::optional<double> holeWidth;
  std::string_view plainName;
  std::string_view wideName;
  for (std::string_view field : SplitPcbDocFields(line)) {
    if (shared.Take(field)) continue;
    if (TakePcbDocKey(field, "NAME=", value)) {
      plainName = value;
    } else if (TakePcbDocKey(field, "WIDENAME=", value)) {
      wideName = value;
    } else if (TakePcbDocKey(field, "X=", value)) {
      position.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y=", value)) {
      position.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "XSIZE=", value) || TakePcbDocKey(field, "MIDXSIZE=", value)) {
      record.mid.xSize = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "YSIZE=", value) || TakePcbDocKey(field, "MIDYSIZE=", value)) {
      record.mid.ySize = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "SHAPE=", value) || TakePcbDocKey(field, "MIDLAYER1SHAPE=", value)) {
      record.mid.shape = ShapeCodeFromName(std::string(value));
    } else if (TakePcbDocKey(field, "HOLESIZE=", value)) {
      record.holeSize = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "ROTATION=", value)) {
      record.rotation = PcbDocNumber(value);
    } else if (TakePcbDocKey(field, "TOPXSIZE=", value)) {
      topX = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "TOPYSIZE=", value)) {
      topY = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "BOTXSIZE=", value)) {
      bottomX = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "BOTYSIZE=", value)) {
      bottomY = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "MIDSHAPE=", value)) {
      record.mid.shape = ShapeCodeFromName(std::string(value));
    } else if (TakePcbDocKey(field, "TOPLAYERSHAPE=", value) || TakePcbDocKey(field, "TOPSHAPE=", value)) {
      topShape = ShapeCodeFromName(std::string(value));
    } else if (TakePcbDocKey(field, "BOTTOMLAYERSHAPE=", value) || TakePcbDocKey(field, "BOTSHAPE=", value)) {
      bottomShape = ShapeCodeFromName(std::string(value));
    } else if (TakePcbDocKey(field, "PADMODE=", value)) {
      padMode = ParseLeadingInteger(value);
    } else if (TakePcbDocKey(field, "HOLETYPE=", value)) {
      holeType = ParseLeadingInteger(value);
    } else if (TakePcbDocKey(field, "HOLEWIDTH=", value)) {
      holeWidth = PcbDocLength(value);
    }
  }
  record.name = PcbDocTextOf(plainName, wideName);
  if (!shared.seen || shared.layer < 1) return -1;
  // One size is every layer's, as a pad made here holds it: top and bottom
  // left empty would make the pad vanish there once its layers are set apart.
  record.top = {topX.value_or(record.mid.xSize), topY.value_or(record.mid.ySize),
                topShape.value_or(record.mid.shape)};
  record.bottom = {bottomX.value_or(record.mid.xSize), bottomY.value_or(record.mid.ySize),
                   bottomShape.value_or(record.mid.shape)};
  // A round hole's length is its size; a slot or square hole without a
  // length across it is as long as it is wide. A length given is kept, 0
  // too: it is how the hole was drawn where the file was written.
  record.holeShape = HoleShapeOfPcbDocType(holeType);
  record.slotLength = record.holeShape == kPadHoleRound || !holeWidth ? record.holeSize : std::max(0.0, *holeWidth);
  record.layer = shared.layer;
  // PADMODE says whether the layers are set apart: a pad of mode 0 shows its
  // plain size everywhere, whatever per-layer sizes the record also lists. A
  // record without it sets apart the sizes it gives per layer.
  const bool apart = padMode ? *padMode != 0 : !PadLandsAlike(record);
  record.multiLayer = record.layer == kMultiLayer && apart ? 1 : 0;
  SettlePrimitiveOnLayer(*this, shared.layer, ElementKind::kPad);
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
