/*
 * Writes a via as one ASCII record of two exchange formats and fills a via from such a record.
 * Unlike a track, a via carries a start and an end layer, and it is settled under kLayerCount
 * rather than on a layer from the record. Both readers switch on the two end layers and normalize
 * the span before settling, so a file may give the layers in either order.
 */
#include <string>
#include <string_view>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "elements/primitive/via.h"
#include "platform/number_text.h"

namespace drelk {

namespace {
// Has to agree with the 16 in NormalizeLayerRange and IsThroughVia, or a via given this end layer
// would no longer count as a through via.
constexpr int kBottomLayer = 16;
}  // namespace

// Writes nothing for a via that is not live. The reader relies on the positions: centre in fields
// 2 and 3, diameter 4, hole 5, net 8, and the span last in 15 and 16. Adding a value in between
// shifts the later ones and breaks the count of 17.
void Via::ToProtel28Record(int file, int componentFlag, const std::string&, int) {
  if (!IsLive()) return;
  const std::string text =
      Protel28RecordStart(componentFlag, ElementKind::kVia) + FormatProtel28Length(record.centre.x) + " " +
      FormatProtel28Length(record.centre.y) + " " + FormatProtel28Length(record.diameter) + " " +
      FormatProtel28Length(record.holeSize) + " 0 0 " + std::to_string(Protel28NetNumber(*this)) +
      " 0 0 0 1 0 0 " + std::to_string(record.startLayer) + " " + std::to_string(record.endLayer) + "\r\n";
  AppendRecordText(file, text);
}

int Via::FromProtel28Record(const std::string& data) {
  const std::vector<std::string_view> fields = SplitProtel28Fields(data);
  // Tested before anything is stored, so a refused record changes nothing.
  if (fields.size() != 17) return 0;
  record.centre = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  record.diameter = Protel28Length(fields[4]);
  record.holeSize = Protel28Length(fields[5]);
  record.startLayer = ParseLeadingInteger(fields[15]);
  record.endLayer = ParseLeadingInteger(fields[16]);
  // The layers a file names are switched on, where SetUp without enableLayers would replace
  // disabled ones by 1 and 16.
  IsLayerEnabled(record.startLayer, 1);
  IsLayerEnabled(record.endLayer, 1);
  // A record ending in 16 1 becomes a span of 1 to 16 here.
  NormalizeLayerRange();
  SettlePrimitive(*this, kLayerCount, ElementKind::kVia);
  ApplyProtel28Net(*this, fields[8]);
  return 1;
}

// LAYER is the same fixed text for every via; the real span is written by name in STARTLAYER and
// ENDLAYER. Selection is written as FALSE whatever the via's state.
void Via::ToPcbDocRecord(int file, int componentIndex, int, const std::string&, int) {
  const std::string text = "|RECORD=Via|" + PcbDocPrefix(*this, componentIndex) +
                           "INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|USERROUTED=TRUE"
                           "|UNIONINDEX=0|X=" +
                           FormatPcbDocLength(record.centre.x) + "|Y=" + FormatPcbDocLength(record.centre.y) +
                           "|DIAMETER=" + FormatPcbDocLength(record.diameter) +
                           "|HOLESIZE=" + FormatPcbDocLength(record.holeSize) +
                           "|STARTLAYER=" + FormatProtelLayerName(record.startLayer) +
                           "|ENDLAYER=" + FormatProtelLayerName(record.endLayer) +
                           "|CCSV=0|CPLV=0|CCWV=0|CENV=0|CAGV=0|CPEV=0|CSEV=1|CPCV=0|CPRV=0|CSE=4mil\r\n";
  AppendRecordText(file, text);
}

int Via::FromPcbDocRecord(const std::string& line, int& componentIndex, int) {
  PcbDocSharedFields shared(*this, "RECORD=Via", componentIndex);
  std::string_view value;
  for (std::string_view field : SplitPcbDocFields(line)) {
    // Fields common to all record kinds are taken first; only the rest are compared with the via's
    // own keys, and a key that matches none is skipped.
    if (shared.Take(field)) continue;
    if (TakePcbDocKey(field, "HOLESIZE=", value)) {
      record.holeSize = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "X=", value)) {
      record.centre.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y=", value)) {
      record.centre.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "DIAMETER=", value)) {
      record.diameter = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "STARTLAYER=", value)) {
      record.startLayer = ParseProtelLayerName(value);
    } else if (TakePcbDocKey(field, "ENDLAYER=", value)) {
      record.endLayer = ParseProtelLayerName(value);
    }
  }
  // The via's own start layer decides, not the shared LAYER field that a track is judged by. The
  // return comes before layers are switched on or the via is settled, but values read so far stay
  // in the record.
  if (!shared.seen || record.startLayer < 1) return -1;
  // A missing end layer, or one that names no layer, falls back to the
  // bottom layer as the via's own set-up does.
  if (record.endLayer < 1) record.endLayer = kBottomLayer;
  IsLayerEnabled(record.startLayer, 1);
  IsLayerEnabled(record.endLayer, 1);
  // Runs after the end layer fallback, so a start layer of 16 without an end layer becomes 1 to
  // 16.
  NormalizeLayerRange();
  SettlePrimitive(*this, kLayerCount, ElementKind::kVia);
  return componentIndex >= 1 ? 1 : 0;
}

}  // namespace drelk
