#pragma once

#include <string>

namespace drelk {

// The text between the first start marker found at or after `startPosition`
// (1-based byte position; 0 searches from the beginning) and the first end
// marker after it; empty when either marker is missing. "#引号" in a marker
// stands for a double quote. `ignoreCase` compares ASCII letters without case.
std::string TextBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker,
                        int startPosition, bool ignoreCase);

}  // namespace drelk
