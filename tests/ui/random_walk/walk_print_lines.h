#pragma once
// Comparing lines of a board print field by field: a line moved as a whole
// (a paste, a component moved in its dialog), a line with one field set anew
// (a property typed), what a command may set anew left out.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drelk::testing_support {

// A place as a print writes it ("points=12,34", "56,78"), in the
// record's units; none for a field that is no place.
std::optional<std::pair<long long, long long>> PrintPlace(const std::string& field);
// The fields of a print line; a quoted value (a net name, a text) stays
// whole, blanks and all.
std::vector<std::string> PrintFields(const std::string& line);
std::string JoinedFields(const std::vector<std::string>& fields);

struct PrintShift {
  long long x = 0;
  long long y = 0;
};

// What a command may set anew besides what it was asked for.
struct SetAnew {
  bool designator = false;  // a component pasted is renumbered on a clash
  bool hatch = true;        // a pour is hatched again around what changed
};

// Whether `to` is `from` moved by one shift (given, or found from the first
// place and given back) with every other field the same. A place may differ
// from the shift by `slack` file units (what a value in mil rounds to).
bool ShiftedLine(const std::string& from, const std::string& to, std::optional<PrintShift>& shift, SetAnew anew,
                 long long slack = 2);

// Whether a place of the lines, moved by `shift` give or take `slack` file
// units, may lie beyond what the board file keeps (an int32 of its units),
// or one lies beyond it already.
bool MayLeaveTheFile(const std::vector<std::string>& lines, const PrintShift& shift, long long slack);

// What two lines ShiftedLine pairs have alike: each field but the places
// (their names kept) and the ones set anew; a component's parts only by
// their count. Equal keys are needed, not enough, for a pairing.
std::string ShiftlessKey(const std::string& line, SetAnew anew);
// The first place a line holds (a component's among its own fields).
std::optional<std::pair<long long, long long>> FirstPlace(const std::string& line);

// A component's line split into its head (its own fields and texts) and its
// parts ("{...}", sorted), and joined again.
struct ComponentParts {
  std::string head;
  std::vector<std::string> parts;  // without their braces
};
ComponentParts SplitComponentLine(const std::string& line);

// The line with the field `name` given the value (the whole text after
// '='); with `pair` 0 or 1 and `axis` 0 (X) or 1 (Y), only that coordinate
// of that place of the field. Unchanged when the line has no such field.
std::string WithField(const std::string& line, const std::string& name, const std::string& value);
std::string WithCoordinate(const std::string& line, const std::string& name, int pair, int axis, long long value);

// The sorted lines of `from` that `taken` (sorted) does not hold.
std::vector<std::string> LinesMinus(const std::vector<std::string>& from, const std::vector<std::string>& taken);

// Pairs each line of `from` with a line of `to` that is it moved by `shift`
// (ShiftedLine's test), as many pairs as can be: a matching, so that
// look-alike lines a shift apart (one moved onto another's old place) find
// their own copies. What is left without a partner, each side in its order.
struct ShiftPairing {
  std::vector<std::string> fromLeft;
  std::vector<std::string> toLeft;
};
ShiftPairing PairShifted(const std::vector<std::string>& from, const std::vector<std::string>& to,
                         const PrintShift& shift, SetAnew anew);

// Drops from `gone` and `come` each pour that is only hatched again: a pour
// near what changed is hatched anew.
void DropHatchedAgain(std::vector<std::string>& gone, std::vector<std::string>& come);

// The next name of a numbered series by `step` (a pad's, as the tools and
// 插入元素 number them on): the number at the name's end advanced, the prefix
// (and zeros in front of the number) kept; a name without a number gets the
// step appended.
std::string NextNumberedName(const std::string& text, int step);

// A number field ("width=12340", "2700000", or one the file cannot keep,
// "beyond-the-file(-214749.3648mil)"), in file units, when the field is one.
bool NumberIn(const std::string& field, long long& value);
// Two print lines the same but for the rounding of the file's numbers: each
// place and number within `slack` (file units), a pour's hatch aside.
bool LineNear(const std::string& expected, const std::string& found, long long slack);

}  // namespace drelk::testing_support
