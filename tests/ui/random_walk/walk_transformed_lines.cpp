/*
 * Cuts a print line down to its subject and, when it changes sides, swaps the layer number after
 * the first slash.
 */
#include "tests/ui/random_walk/walk_transformed_lines.h"

#include <cstdlib>

#include "tests/ui/random_walk/walk_board_print.h"

namespace drelk::testing_support {

std::string KindOnTheOtherSide(const std::string& kind) {
  const std::size_t slash = kind.find('/');
  // The prefix test keeps a slash in a component's subject from being read as a layer: COMP U/1
  // would become COMP U/16.
  if (slash == std::string::npos || kind.rfind("COMP", 0) == 0) return kind;
  const int layer = std::atoi(kind.c_str() + slash + 1);
  int other = layer;
  switch (layer) {
    case 1: other = 16; break;
    case 16: other = 1; break;
    case 17: other = 18; break;
    case 18: other = 17; break;
    case 21: other = 22; break;
    case 22: other = 21; break;
    default: break;
  }
  // Whatever followed the layer digits is dropped here.
  return kind.substr(0, slash + 1) + std::to_string(other);
}

std::string SubjectSent(const std::string& line, bool otherSide) {
  const std::string subject = PrintLineSubject(line);
  return otherSide ? KindOnTheOtherSide(subject) : subject;
}

}  // namespace drelk::testing_support
