#pragma once

#include <cstdint>
#include <string>

namespace drelk {

// The identity of an element on the board. For a part of a component (kind
// "COMP") the id names the part: -1 designator, -2 comment, -3 the whole
// component, n >= 1 the n-th child; componentId is then the component's id.
struct ElementRef {
  std::int32_t id = 0;
  std::int32_t layer = 0;
  std::int32_t componentId = 0;
  std::string kind;

  friend bool operator==(const ElementRef&, const ElementRef&) = default;
};

// Part numbers of a component reference; n >= 1 is the n-th child.
using ComponentPart = std::int32_t;
constexpr ComponentPart kPartDesignator = -1;
constexpr ComponentPart kPartComment = -2;
constexpr ComponentPart kPartWholeComponent = -3;

}  // namespace drelk
