#pragma once
// A print line as a move or a paste of the selection leaves it: turned about
// the board origin, mirrored left to right, sent to the other board side,
// then shifted (walk_expect_commands.cpp holds the field by field test).

#include <string>
#include <utility>

namespace drelk::testing_support {

struct LineTransform {
  double degrees = 0.0;
  double tx = 0.0;  // the shift after the turn and mirror, file units
  double ty = 0.0;
  bool mirrored = false;
  bool otherSide = false;
};

// Whether `to` is `from` under the transform: every place turned, mirrored
// and shifted, every angle turned, a text's mirror flag turned over where
// mirrored, each free element on the layer of the other side where sent
// there (a component keeps its side), every other field the same.
bool TransformedPrintLine(const std::string& from, const std::string& to, const LineTransform& t, long long slack);
// Where a place (file units) lies under the transform.
std::pair<double, double> TransformedPlace(long long x, long long y, const LineTransform& t);

// The kind field of a free element's line ("FT/1") sent to the other board
// side: top and bottom copper, overlay and solder mask swap (1 and 16, 17
// and 18, 21 and 22), every other layer stays, a via (no side) included.
std::string KindOnTheOtherSide(const std::string& kind);
// A line's subject (PrintLineSubject) as it is after a move that may send it
// to the other side.
std::string SubjectSent(const std::string& line, bool otherSide);

}  // namespace drelk::testing_support
