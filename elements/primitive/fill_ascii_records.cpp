/*
 * Writes a fill as a text record of two exchange formats, Protel 2.80 and PCB ASCII, and reads
 * such records back. Both formats hold two opposite corners and a rotation but neither centre nor
 * size, so both readers rebuild those through SetRectFromCorners. The layer is settled only after
 * the geometry is in place.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

// Two opposite corners in any order as the unturned rectangle.
void SetRectFromCorners(Bounds& rect, Point& centre, const Point& a, const Point& b) {
  // Corners within 1e-7 of each other count as a tie, which puts b first. With a.x = 5 and b.x = 2
  // the difference 3 is not below -1e-7, so min.x = 2 and max.x = 5.
  rect.min.x = a.x - b.x < -1e-7 ? a.x : b.x;
  rect.max.x = a.x - b.x < -1e-7 ? b.x : a.x;
  rect.min.y = a.y - b.y < -1e-7 ? a.y : b.y;
  rect.max.y = a.y - b.y < -1e-7 ? b.y : a.y;
  // A tie can leave min above max by a hair; fabs keeps the size from going negative.
  rect.size = {std::fabs(rect.max.x - rect.min.x), std::fabs(rect.max.y - rect.min.y)};
  centre = {rect.min.x + rect.size.x / 2.0, rect.min.y + rect.size.y / 2.0};
}

}  // namespace

void Fill::ToProtel28Record(int file, int componentFlag, const std::string&, int) {
  if (!IsLive()) return;
  // FromProtel28Record reads by position: corners in fields 2 to 5, layer in 6, net in 7 and, past
  // the "0 1" of the second line, rotation in 10. A field added or dropped here breaks its count
  // of 11.
  const std::string text = Protel28RecordStart(componentFlag, ElementKind::kFill) +
                           FormatProtel28Length(rect.min.x) + " " + FormatProtel28Length(rect.min.y) + " " +
                           FormatProtel28Length(rect.max.x) + " " + FormatProtel28Length(rect.max.y) + " " +
                           std::to_string(GetLayer()) + " " + std::to_string(Protel28NetNumber(*this)) +
                           "\r\n 0 1 " + FormatProtel28Angle(rotation) + "\r\n";
  AppendRecordText(file, text);
}

int Fill::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  // Refused before anything is assigned, so the fill keeps its old values.
  if (fields.size() != 11) return 0;
  const Point a{Protel28Length(fields[2]), Protel28Length(fields[3])};
  const Point b{Protel28Length(fields[4]), Protel28Length(fields[5])};
  SetRectFromCorners(rect, centre, a, b);
  rotation = ParseLeadingNumber(fields[10]);
  const int layer = ParseLeadingInteger(fields[6]);
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kFill);
  ApplyProtel28Net(*this, fields[7]);
  return 1;
}

void Fill::ToPcbDocRecord(int file, int componentIndex, int, const std::string&, int) {
  const std::string text = PcbDocLayerRecordStart("Fill", *this, componentIndex, "", true) +
                           "X1=" + FormatPcbDocLength(rect.min.x) + "|Y1=" + FormatPcbDocLength(rect.min.y) +
                           "|X2=" + FormatPcbDocLength(rect.max.x) + "|Y2=" + FormatPcbDocLength(rect.max.y) +
                           "|ROTATION= " + FormatPcbDocNumber(rotation) + "\r\n";
  AppendRecordText(file, text);
}

int Fill::FromPcbDocRecord(const std::string& line, int& componentIndex, int) {
  PcbDocSharedFields shared(*this, "RECORD=Fill", componentIndex);
  Point a;
  Point b;
  std::string_view value;
  for (std::string_view field : SplitPcbDocFields(line)) {
    if (shared.Take(field)) continue;
    if (TakePcbDocKey(field, "X1=", value)) {
      a.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y1=", value)) {
      a.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "X2=", value)) {
      b.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y2=", value)) {
      b.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "ROTATION=", value)) {
      rotation = PcbDocNumber(value);
    }
  }
  SetRectFromCorners(rect, centre, a, b);
  // The geometry has already been overwritten when -1 is returned.
  if (!shared.seen || shared.layer < 1) return -1;
  SettlePrimitiveOnLayer(*this, shared.layer, ElementKind::kFill);
  // 1 means a child of the component at that index, 0 a free fill.
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
