#pragma once
// Texts the walk's reports share (print lines under a label, a pixel, what one
// list lacks of another) and the control name of the tree it clicks.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/point.h"

namespace drelk::testing_support {

// The project tree of the main window.
inline constexpr const char* kProjectTree = "树型框1";

// Each line on a line of its own, indented and led by `label`.
inline std::string Listed(const char* label, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += std::string("  ") + label + line + "\n";
  return text;
}

// Each name on a line of its own, indented, after "label: ".
inline std::string NamesListed(const std::string& label, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "  " + label + ": " + name + "\n";
  return text;
}

inline std::string Pixel(PixelPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// The lines of sorted `from` that sorted `in` lacks.
inline std::vector<std::string> Gone(const std::vector<std::string>& from, const std::vector<std::string>& in) {
  std::vector<std::string> gone;
  std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(gone));
  return gone;
}

}  // namespace drelk::testing_support
