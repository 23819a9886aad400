/*
 * Maps an element's kind text to its Chinese display word by comparing it with the ElementKind
 * constants in turn.
 */
#include "core/element_kind_label.h"

#include "core/element_kind.h"

namespace drelk {

std::string ElementKindLabel(const std::string& kind) {
  // Compares characters, not pointers, and must match exactly: "FT" gives "线段", while "ft" or "CT"
  // falls through to the empty string.
  if (kind == ElementKind::kTrack) return "线段";
  if (kind == ElementKind::kPad) return "焊盘";
  if (kind == ElementKind::kVia) return "过孔";
  if (kind == ElementKind::kText) return "字符";
  if (kind == ElementKind::kArc) return "圆弧";
  if (kind == ElementKind::kFill) return "填充";
  if (kind == ElementKind::kCopperPour) return "大铜皮";
  if (kind == ElementKind::kComponent) return "元件";
  return {};
}

}  // namespace drelk
