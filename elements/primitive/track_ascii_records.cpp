#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/track.h"
#include "platform/number_text.h"

namespace drelk {

void Track::ToProtel28Record(int file, int componentFlag, const std::string& numberText, int) {
  const char* keyword = componentFlag == 0 ? "FT" : "CT";
  if (!IsLive()) return;
  const std::string text = std::string(keyword) + "\r\n0 0 " + FormatProtel28Length(start.x) + " " +
                           FormatProtel28Length(start.y) + " " + FormatProtel28Length(end.x) + " " +
                           FormatProtel28Length(end.y) + " " + FormatProtel28Length(width) + " " +
                           std::to_string(GetLayer()) + " 0 " + std::to_string(Protel28NetNumber(*this)) +
                           " 0\r\n " + std::to_string(ParseLeadingInteger(numberText)) + " 0 1 0 0\r\n";
  AppendRecordText(file, text);
}

int Track::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  if (fields.size() != 16) return 0;
  start = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  end = {Protel28Length(fields[4]), Protel28Length(fields[5])};
  width = Protel28Length(fields[6]);
  // 1 means not selected; the base only acts on an element that is still live.
  SetSelected(ParseLeadingInteger(fields[13]) == 1 ? 0 : 1, 1);
  const int layer = ParseLeadingInteger(fields[7]);
  IsLayerEnabled(layer, 1);
  SetIdentity(0, layer, ElementKind::kTrack);
  SetFlags(1);
  SetBounds(ComputeBounds());
  UnmarkCleared();
  ApplyProtel28Net(*this, fields[9]);
  return 1;
}

void Track::ToPcbDocRecord(int file, int componentIndex, int, const std::string& extraText, int) {
  const std::string text = "|RECORD=Track|" + PcbDocPrefix(*this, componentIndex) + extraText +
                           "INDEXFORSAVE=0|SELECTION=TRUE|LAYER=" + FormatProtelLayerName(GetLayer()) +
                           "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|X1=" +
                           FormatPcbDocLength(start.x) + "|Y1=" + FormatPcbDocLength(start.y) +
                           "|X2=" + FormatPcbDocLength(end.x) + "|Y2=" + FormatPcbDocLength(end.y) +
                           "|WIDTH=" + FormatPcbDocLength(width) + "|SUBPOLYINDEX=0\r\n";
  AppendRecordText(file, text);
}

int Track::FromPcbDocRecord(const std::string& line, int& polygonIndex, int, int& componentIndex, int) {
  polygonIndex = 0;
  componentIndex = 0;
  bool seen = false;
  int layer = 0;
  std::string_view value;
  for (std::string_view field : SplitPcbDocFields(line)) {
    if (TakePcbDocKey(field, "NET=", value)) {
      ApplyPcbDocNet(*this, value);
    } else if (TakePcbDocKey(field, "COMPONENT=", value)) {
      componentIndex = PcbDocIndex(value);
    } else if (TakePcbDocKey(field, "POLYGON=", value)) {
      polygonIndex = PcbDocIndex(value);
    } else if (TakePcbDocKey(field, "LAYER=", value)) {
      layer = ParseProtelLayerName(value);
    } else if (TakePcbDocKey(field, "X1=", value)) {
      start.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y1=", value)) {
      start.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "X2=", value)) {
      end.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y2=", value)) {
      end.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "WIDTH=", value)) {
      width = PcbDocLength(value);
    } else if (field == "RECORD=Track") {
      seen = true;
    }
  }
  if (!seen || layer < 1) return -1;
  IsLayerEnabled(layer, 1);
  SetIdentity(0, layer, ElementKind::kTrack);
  SetFlags(1);
  SetBounds(ComputeBounds());
  UnmarkCleared();
  if (polygonIndex >= 1) return 2;
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
