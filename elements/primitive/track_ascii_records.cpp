/*
 * Writes a track as one ASCII record of two exchange formats and fills a track from such a record.
 * Both writers build the whole text first and append it with one call. Both readers store the
 * geometry first and then settle the track on its layer. The 2.80 format identifies values by
 * position, the other by key.
 */
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "elements/primitive/track.h"
#include "platform/number_text.h"

namespace drelk {

// Appends nothing for a track that is not live. The values must keep the order FromProtel28Record
// expects: start x is its field 2, the layer field 7, the net field 9. The last four values, 0 1 0
// 0, are fields 12 to 15, so field 13 is 1 and the track reads back as not selected.
void Track::ToProtel28Record(int file, int componentFlag, const std::string& numberText, int) {
  if (!IsLive()) return;
  const std::string text = Protel28RecordStart(componentFlag, ElementKind::kTrack) +
                           FormatProtel28Length(start.x) + " " + FormatProtel28Length(start.y) + " " +
                           FormatProtel28Length(end.x) + " " + FormatProtel28Length(end.y) + " " +
                           FormatProtel28Length(width) + " " + std::to_string(GetLayer()) + " 0 " +
                           std::to_string(Protel28NetNumber(*this)) + " 0\r\n " +
                           std::to_string(ParseLeadingInteger(numberText)) + " 0 1 0 0\r\n";
  AppendRecordText(file, text);
}

int Track::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  // Checked before the first assignment, so a record with another field count leaves the track
  // unchanged.
  if (fields.size() != 16) return 0;
  start = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  end = {Protel28Length(fields[4]), Protel28Length(fields[5])};
  width = Protel28Length(fields[6]);
  // 1 means not selected; the base only acts on an element that is still live.
  SetSelected(ParseLeadingInteger(fields[13]) == 1 ? 0 : 1, 1);
  const int layer = ParseLeadingInteger(fields[7]);
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kTrack);
  ApplyProtel28Net(*this, fields[9]);
  return 1;
}

void Track::ToPcbDocRecord(int file, int componentIndex, int, const std::string& extraText, int) {
  const std::string text = PcbDocLayerRecordStart("Track", *this, componentIndex, extraText, true) +
                           "X1=" + FormatPcbDocLength(start.x) + "|Y1=" + FormatPcbDocLength(start.y) +
                           "|X2=" + FormatPcbDocLength(end.x) + "|Y2=" + FormatPcbDocLength(end.y) +
                           "|WIDTH=" + FormatPcbDocLength(width) + "|SUBPOLYINDEX=0\r\n";
  AppendRecordText(file, text);
}

// Returns 2 for a child of a polygon, 1 for a child of a component, 0 for a free track and -1 when
// the record name or a layer is missing. The polygon wins when both indexes are set.
int Track::FromPcbDocRecord(const std::string& line, int& polygonIndex, int, int& componentIndex, int) {
  // Both indexes start at 0, so a line without those keys counts as a free track.
  polygonIndex = 0;
  componentIndex = 0;
  PcbDocSharedFields shared(*this, "RECORD=Track", componentIndex, &polygonIndex);
  std::string_view value;
  for (std::string_view field : SplitPcbDocFields(line)) {
    // Shared keys are consumed here, and an unknown key falls through all the tests without
    // effect.
    if (shared.Take(field)) continue;
    if (TakePcbDocKey(field, "X1=", value)) {
      start.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y1=", value)) {
      start.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "X2=", value)) {
      end.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y2=", value)) {
      end.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "WIDTH=", value)) {
      width = PcbDocLength(value);
    }
  }
  if (!shared.seen || shared.layer < 1) return -1;
  SettlePrimitiveOnLayer(*this, shared.layer, ElementKind::kTrack);
  if (polygonIndex >= 1) return 2;
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
