#include <string>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "platform/open_files.h"

namespace drelk {

namespace {

// The fixed outline every PCB ASCII export starts with, whatever the board holds.
constexpr const char* kPcbDocBoardRecord =
    "|RECORD=Board|KIND=Protel_Advanced_PCB|"
    "KIND0=0|VX0=1000mil|VY0=1000mil|CX0=0mil|CY0=0mil|SA0= 0|EA0= 0|R0=0mil|"
    "KIND1=0|VX1=7000mil|VY1=1000mil|CX1=0mil|CY1=0mil|SA1= 0|EA1= 0|R1=0mil|"
    "KIND2=0|VX2=7000mil|VY2=5000mil|CX2=0mil|CY2=0mil|SA2= 0|EA2= 0|R2=0mil|"
    "KIND3=0|VX3=1000mil|VY3=5000mil|CX3=0mil|CY3=0mil|SA3= 0|EA3= 0|R3=0mil|"
    "KIND4=0|VX4=1000mil|VY4=1000mil|CX4=0mil|CY4=0mil|SA4= 0|EA4= 0|R4=0mil\r\n";

// Live free elements of one kind on layers 1..34; components are not counted.
int CountLiveFreeElements(const BoardDocument& board, const std::string& kind) {
  int count = 0;
  for (const BoardLayer& layer : board.layers) {
    for (const auto& element : layer.elements) {
      if (element && element->IsLive() && element->GetKind() == kind) ++count;
    }
  }
  return count;
}

}  // namespace

ExportLeftOut BoardDocument::ExportProtelPcbDoc(int file) {
  ExportLeftOut leftOut;
  const ExportLeftOutScope scope(leftOut);
  WriteFileBytes(file, kPcbDocBoardRecord);
  // Nets first, so that every element line names a net already read.
  if (gNetTable.Count() > 0) WriteFileBytes(file, gNetTable.ToPcbDocRecords());
  // Components write their own record, texts and children through the
  // element operation. Readers number the Component records as they come, so
  // only live ones count: one deleted earlier would hang the parts of every
  // later component on its neighbour.
  int componentNumber = 0;
  for (auto& component : components) {
    Element& element = *component;
    if (element.IsLive()) element.ToPcbDocRecord(file, ++componentNumber);
  }
  // Free elements in layer and list order; texts and pours answer through the
  // same operation. A pour gets the link its tracks name it by: its place
  // among the file's Polygon records, from 0.
  int pourNumber = 0;
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (!element || !element->IsLive()) continue;
      const std::string link = element->GetKind() == ElementKind::kCopperPour
                                   ? "POLYGON=" + std::to_string(pourNumber++) + "|"
                                   : std::string();
      element->ToPcbDocRecord(file, 0, 0, link, 0);
    }
  }
  return leftOut;
}

ExportLeftOut BoardDocument::ExportProtel28(int file) {
  ExportLeftOut leftOut;
  const ExportLeftOutScope scope(leftOut);
  std::string head = "PCB FILE 6 VERSION 2.80\r\n";
  // The count line: the free elements of each kind, where the format keeps
  // each count (pours and components have none).
  const auto count = [this](const char* kind) { return std::to_string(CountLiveFreeElements(*this, kind)); };
  head += "0 " + count(ElementKind::kTrack) + " 0 0 " + count(ElementKind::kArc) + " " + count(ElementKind::kVia) +
          " 0 " + count(ElementKind::kFill) + " " + count(ElementKind::kPad) + " " + count(ElementKind::kText) + "\r\n";
  WriteFileBytes(file, head);
  // Each component writes its whole block through the element operation.
  for (auto& component : components) {
    Element& element = *component;
    element.ToProtel28Record(file, 0, std::string(), 1);
  }
  // Free elements in layer and list order. A pour gets its running number,
  // which it hands on to its outline and hatch tracks; the rest an empty text.
  int pourNumber = 0;
  for (BoardLayer& layer : layers) {
    for (auto& element : layer.elements) {
      if (!element || !element->IsLive()) continue;
      const std::string numberText =
          element->GetKind() == ElementKind::kCopperPour ? std::to_string(++pourNumber) : std::string();
      element->ToProtel28Record(file, 0, numberText, 1);
    }
  }
  if (gNetTable.Count() > 0) WriteFileBytes(file, gNetTable.ToProtel28Records());
  WriteFileBytes(file, "DEFAULTS\r\n5 5\r\nENDPCB");
  return leftOut;
}

}  // namespace drelk
