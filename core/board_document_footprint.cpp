#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "core/element_kind.h"
#include "elements/composite/component_seams.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

struct Box {
  Point min{kEmptyBoundsValue, kEmptyBoundsValue};
  Point max{0.0, 0.0};
  bool touched = false;

  void Add(const Bounds& b) {
    if (b.min.x - min.x < -kTolerance) min.x = b.min.x;
    if (b.min.y - min.y < -kTolerance) min.y = b.min.y;
    if (b.max.x - max.x > kTolerance) max.x = b.max.x;
    if (b.max.y - max.y > kTolerance) max.y = b.max.y;
    touched = true;
  }
  Point Centre() const { return Point{min.x + (max.x - min.x) / 2.0, min.y + (max.y - min.y) / 2.0}; }
};

bool TakesPart(const Element& element) { return element.IsSelected() && element.IsLive(); }

// A footprint holds primitives and texts; its reader refuses a pour, so an
// entry holding one could never be placed.
bool FootprintCanHold(const Element& element) { return element.GetKind() != ElementKind::kCopperPour; }

}  // namespace

void BoardDocument::MakeFootprintFromSelection() {
  Box pads;
  Box all;
  for (const BoardLayer& layer : layers) {
    for (const auto& element : layer.elements) {
      if (!TakesPart(*element) || !FootprintCanHold(*element)) continue;
      all.Add(element->bounds);
      if (element->GetKind() == ElementKind::kPad) pads.Add(element->bounds);
    }
  }
  // Without a selected pad the untouched start box would put the origin
  // half a million mil away and overflow the records' coordinates; the
  // centre of the selection serves instead.
  const Point origin = pads.touched ? pads.Centre() : all.Centre();
  CreateFootprintFromElements(origin);
}

void BoardDocument::CreateFootprintFromElements(const Point& origin) {
  std::string body;
  std::vector<std::string> padNames;
  int leftOut = 0;
  // The body keeps its elements relative to the origin, in the same record
  // as the board file: one too far from it would come back elsewhere.
  const ValuesRecordClips clipped;
  for (const BoardLayer& layer : layers) {
    for (const auto& element : layer.elements) {
      if (!TakesPart(*element)) continue;
      if (!FootprintCanHold(*element)) {
        ++leftOut;
        continue;
      }
      body += element->ToBytes(origin, nullptr, 1);
      if (element->GetKind() != ElementKind::kPad) continue;
      const std::string name = element->GetName();
      for (const std::string& earlier : padNames) {
        if (earlier != name) continue;
        if (ShowMessage("发现所选中的焊盘中，有相同脚位。是否继续生成封装？", "创建封装",
                        kMbYesNo | kMbIconQuestion) == kIdNo)
          return;
        break;
      }
      padNames.push_back(name);
    }
  }
  if (clipped.Count() != 0) {
    ShowMessage("所选图元离封装原点太远（超出 ±214748 mil），封装库存不下，没有生成封装。", "创建封装",
                kMbOk | kMbIconStop);
    return;
  }
  if (leftOut > 0) {
    ShowMessage("封装不能包含大铜皮：所选中的 " + std::to_string(leftOut) + " 块大铜皮没有放入封装。", "创建封装",
                kMbOk | kMbIconInformation);
  }
  if (!body.empty()) OpenFootprintLibrary().AddFootprint(body);
}

}  // namespace drelk
