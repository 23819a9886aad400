#pragma once

#include <string>

// What the person calls an element of a kind, in lists and messages.
namespace drelk {

// "线段", "焊盘", "过孔", "字符", "圆弧", "填充", "大铜皮", "元件"; empty for
// a kind the board does not hold.
std::string ElementKindLabel(const std::string& kind);

}  // namespace drelk
