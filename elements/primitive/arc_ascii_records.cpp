#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/arc_sweep.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/number_text.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// The angles another program reads from an exchange file: each as the
// direction it names within 0..360, an end at 0 as the full turn, so an arc
// stored as written a turn or more off (0..-360, 673.92..217.7) goes out as
// the arc it is and not as what a reader counting turns makes of it.
struct ExchangeAngles {
  explicit ExchangeAngles(const Arc& arc)
      : start(FoldDegrees(arc.startAngle)), end(FoldDegrees(arc.endAngle)) {
    if (end <= 1e-7) end = 360.0;
  }
  double start;
  double end;
};

constexpr std::int32_t kFullTurn28 = 360000;  // 360 degrees in the 2.80 file's thousandths

struct Protel28Angles {
  std::int32_t start = 0;  // thousandths of a degree
  std::int32_t end = 0;
};

// The angles within 0..360 when their three decimals read back as this arc;
// else, where the decimals would make a sweep under a thousandth of a degree
// a ring or a sweep a hair short of the turn no sweep at all, the start's
// direction and the start plus the sweep, at least a thousandth apart.
Protel28Angles AnglesFor280(const Arc& arc) {
  const ExchangeAngles folded(arc);
  const ArcSweep drawn(arc.startAngle, arc.endAngle);
  Protel28Angles angles{RoundToInt32(folded.start * 1000.0), RoundToInt32(folded.end * 1000.0)};
  if (SteppedAnglesReadBackAs(angles.start, angles.end, 1000.0, drawn)) return angles;
  angles.start = RoundToInt32(drawn.start * 1000.0);
  if (angles.start >= kFullTurn28) angles.start = 0;
  const std::int32_t span =
      drawn.whole ? kFullTurn28 : std::clamp<std::int32_t>(RoundToInt32(drawn.span * 1000.0), 1, kFullTurn28 - 1);
  angles.end = angles.start + span;
  if (angles.end > kFullTurn28) angles.end -= kFullTurn28;
  return angles;
}

}  // namespace

void Arc::ToProtel28Record(int file, int componentFlag, const std::string&, int) {
  if (!IsLive()) return;
  const Protel28Angles angles = AnglesFor280(*this);
  const std::string text = Protel28RecordStart(componentFlag, ElementKind::kArc) +
                           FormatProtel28Length(centre.x) + " " + FormatProtel28Length(centre.y) + " " +
                           FormatProtel28Length(radius) + " " + FormatProtel28Angle(angles.start / 1000.0) + " " +
                           FormatProtel28Angle(angles.end / 1000.0) + " " + FormatProtel28Length(width) + " " +
                           std::to_string(GetLayer()) + " " + std::to_string(Protel28NetNumber(*this)) +
                           " 0\r\n 0 1\r\n";
  AppendRecordText(file, text);
}

int Arc::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  if (fields.size() != 13) return 0;
  // An angle that is no number names no direction: the arc is not read.
  double start = 0.0;
  double end = 0.0;
  if (!ParseExchangeAngle(fields[5], start) || !ParseExchangeAngle(fields[6], end)) return 0;
  centre = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  radius = Protel28Length(fields[4]);
  startAngle = start;
  endAngle = end;
  if (std::fabs(startAngle - endAngle) <= 1e-7) {
    startAngle = 0.0;
    endAngle = 360.0;
  }
  ComputeEndPoints();
  width = Protel28Length(fields[7]);
  ComputeSweep();
  const int layer = ParseLeadingInteger(fields[8]);
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kArc);
  ApplyProtel28Net(*this, fields[9]);
  return 1;
}

void Arc::ToPcbDocRecord(int file, int componentIndex, int, const std::string& extraText, int) {
  const ExchangeAngles angles(*this);
  const std::string text =
      PcbDocLayerRecordStart("Arc", *this, componentIndex, extraText, false) +
      "LOCATION.X=" + FormatPcbDocLength(centre.x) + "|LOCATION.Y=" + FormatPcbDocLength(centre.y) +
      "|RADIUS=" + FormatPcbDocLength(radius) + "|STARTANGLE= " + FormatPcbDocNumber(angles.start) +
      "|ENDANGLE= " + FormatPcbDocNumber(angles.end) + "|WIDTH=" + FormatPcbDocLength(width) +
      "|SUBPOLYINDEX=0\r\n";
  AppendRecordText(file, text);
}

int Arc::FromPcbDocRecord(const std::string& line, int& polygonIndex, int, int& componentIndex, int) {
  PcbDocSharedFields shared(*this, "RECORD=Arc", componentIndex, &polygonIndex);
  std::string_view value;
  bool anglesRead = true;
  for (std::string_view field : SplitPcbDocFields(line)) {
    if (shared.Take(field)) continue;
    if (TakePcbDocKey(field, "LOCATION.X=", value)) {
      centre.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "LOCATION.Y=", value)) {
      centre.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "RADIUS=", value)) {
      radius = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "STARTANGLE=", value)) {
      anglesRead = ParseExchangeAngle(value, startAngle) && anglesRead;
    } else if (TakePcbDocKey(field, "ENDANGLE=", value)) {
      anglesRead = ParseExchangeAngle(value, endAngle) && anglesRead;
    } else if (TakePcbDocKey(field, "WIDTH=", value)) {
      width = PcbDocLength(value);
    }
  }
  // An angle that is no number names no direction: the arc is not drawn.
  if (!shared.seen || shared.layer < 1 || !anglesRead) return -1;
  ComputeEndPoints();
  // Equal angles stay as read and mean the whole circle.
  ComputeSweep();
  SettlePrimitiveOnLayer(*this, shared.layer, ElementKind::kArc);
  if (polygonIndex >= 1) return 2;
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
