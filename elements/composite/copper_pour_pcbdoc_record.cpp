#include <cstddef>
#include <cstdint>
#include <string>

#include "elements/composite/copper_pour.h"
#include "elements/primitive/exchange_record_fields.h"

namespace drelk {

namespace {

// The hatch style names of the PCB ASCII Polygon record, by fill mode.
const char* HatchStyleName(std::int32_t fillMode) {
  switch (fillMode) {
    case kPourFillBoth: return "90Degree";
    case kPourFillHorizontal: return "Horizontal";
    case kPourFillVertical: return "Vertical";
    default: return "None";
  }
}

// One straight vertex of a Polygon record, in the form of the Board record's.
std::string VertexFields(std::size_t n, const Point& at) {
  const std::string i = std::to_string(n);
  return "|KIND" + i + "=0|VX" + i + "=" + FormatPcbDocLength(at.x) + "|VY" + i + "=" + FormatPcbDocLength(at.y) +
         "|CX" + i + "=0mil|CY" + i + "=0mil|SA" + i + "= 0|EA" + i + "= 0|R" + i + "=0mil";
}

}  // namespace

void CopperPour::ToPcbDocRecord(int file, int, int, const std::string& extraText, int) {
  if (!IsLive() || outline.empty()) return;
  std::string text = PcbDocLayerRecordStart("Polygon", *this, 0, "", false) + "POLYGONTYPE=Polygon|HATCHSTYLE=" +
                     HatchStyleName(properties.fillMode) + "|GRIDSIZE=" + FormatPcbDocLength(properties.hatchSpacing) +
                     "|TRACKWIDTH=" + FormatPcbDocLength(properties.trackWidth) +
                     "|REMOVEDEAD=" + FormatProtelBool(properties.removeDeadCopper);
  // The corners are the edges' starts; the first closes the outline again.
  for (std::size_t n = 0; n < outline.size(); ++n) text += VertexFields(n, outline[n]->GetPoint(1));
  text += VertexFields(outline.size(), outline.front()->GetPoint(1)) + "\r\n";
  AppendRecordText(file, text);
  // The copper itself follows as the polygon's tracks, linked to it by
  // extraText, for readers that take a polygon as the primitives it holds.
  for (auto& edge : outline) edge->ToPcbDocRecord(file, 0, 0, extraText);
  for (auto& track : hatch) track->ToPcbDocRecord(file, 0, 0, extraText);
}

}  // namespace drelk
