#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/number_text.h"

namespace drelk {

void Arc::ToProtel28Record(int file, int componentFlag, const std::string&, int) {
  const char* keyword = componentFlag == 0 ? "FA" : "CA";
  if (!IsLive()) return;
  const std::string text = std::string(keyword) + "\r\n0 0 " + FormatProtel28Length(centre.x) + " " +
                           FormatProtel28Length(centre.y) + " " + FormatProtel28Length(radius) + " " +
                           FormatProtel28Angle(startAngle) + " " + FormatProtel28Angle(endAngle) + " " +
                           FormatProtel28Length(width) + " " + std::to_string(GetLayer()) + " " +
                           std::to_string(Protel28NetNumber(*this)) + " 0\r\n 0 1\r\n";
  AppendRecordText(file, text);
}

int Arc::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  if (fields.size() != 13) return 0;
  centre = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  radius = Protel28Length(fields[4]);
  startAngle = ParseLeadingNumber(fields[5]);
  endAngle = ParseLeadingNumber(fields[6]);
  if (std::fabs(startAngle - endAngle) <= 1e-7) {
    startAngle = 0.0;
    endAngle = 360.0;
  }
  ComputeEndPoints();
  width = Protel28Length(fields[7]);
  ComputeSweep();
  const int layer = ParseLeadingInteger(fields[8]);
  IsLayerEnabled(layer, 1);
  SetIdentity(0, layer, ElementKind::kArc);
  SetFlags(1);
  SetBounds(ComputeBounds());
  UnmarkCleared();
  ApplyProtel28Net(*this, fields[9]);
  return 1;
}

void Arc::ToPcbDocRecord(int file, int componentIndex, int, const std::string& extraText, int) {
  const std::string text = "|RECORD=Arc|" + PcbDocPrefix(*this, componentIndex) + extraText +
                           "INDEXFORSAVE=0|SELECTION=FALSE|LAYER=" + FormatProtelLayerName(GetLayer()) +
                           "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|LOCATION.X=" +
                           FormatPcbDocLength(centre.x) + "|LOCATION.Y=" + FormatPcbDocLength(centre.y) +
                           "|RADIUS=" + FormatPcbDocLength(radius) + "|STARTANGLE= " +
                           FormatPcbDocNumber(startAngle) + "|ENDANGLE= " + FormatPcbDocNumber(endAngle) +
                           "|WIDTH=" + FormatPcbDocLength(width) + "|SUBPOLYINDEX=0\r\n";
  AppendRecordText(file, text);
}

int Arc::FromPcbDocRecord(const std::string& line, int& polygonIndex, int, int& componentIndex, int) {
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
    } else if (TakePcbDocKey(field, "LOCATION.X=", value)) {
      centre.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "LOCATION.Y=", value)) {
      centre.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "RADIUS=", value)) {
      radius = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "STARTANGLE=", value)) {
      startAngle = PcbDocNumber(value);
    } else if (TakePcbDocKey(field, "ENDANGLE=", value)) {
      endAngle = PcbDocNumber(value);
    } else if (TakePcbDocKey(field, "WIDTH=", value)) {
      width = PcbDocLength(value);
    } else if (field == "RECORD=Arc") {
      seen = true;
    }
  }
  if (!seen || layer < 1) return -1;
  IsLayerEnabled(layer, 1);
  SetIdentity(0, layer, ElementKind::kArc);
  SetFlags(1);
  ComputeEndPoints();
  ComputeSweep();
  SetBounds(ComputeBounds());
  UnmarkCleared();
  if (polygonIndex >= 1) return 2;
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
