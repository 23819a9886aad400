/*
 * Takes the text lines of a board print apart into fields and compares lines up to a common shift,
 * a small slack and the fields a SetAnew leaves free. PrintFields and PrintPlace are the ground
 * the comparisons stand on: a field that reads as a place may move, another has to stay the same
 * text. PairShifted puts whole lists together, first narrowing by key and cell, then testing with
 * ShiftedLine, then matching one to one. Components are split into a head and sorted parts,
 * because the order of their parts means nothing. The rest edits single fields, counts names up
 * and compares lines without a shift.
 */
#include "tests/ui/random_walk/walk_print_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace drelk::testing_support {

// A place as a print writes it ("points=12,34", "56,78").
std::optional<std::pair<long long, long long>> PrintPlace(const std::string& field) {
  // The number pair must fill the field to its end, which %n checks: "points=12,34" starts at 7,
  // uses 5 and ends at 12, its size, while "12,34mm" is no place. Quoted text and opening braces
  // are refused first, so a text that looks like a pair never moves.
  const std::size_t eq = field.find('=');
  const std::size_t from = eq == std::string::npos ? 0 : eq + 1;
  long long x = 0;
  long long y = 0;
  int used = 0;
  if (field.find('"') != std::string::npos || field.find('{') != std::string::npos ||
      std::sscanf(field.c_str() + from, "%lld,%lld%n", &x, &y, &used) != 2 ||
      from + static_cast<std::size_t>(used) != field.size())
    return std::nullopt;
  return std::make_pair(x, y);
}

bool MayLeaveTheFile(const std::vector<std::string>& lines, const PrintShift& shift, long long slack) {
  constexpr long long kMost = std::numeric_limits<std::int32_t>::max();
  constexpr long long kLeast = std::numeric_limits<std::int32_t>::min();
  // The slack widens the value both ways, so a place that might just cross the 32-bit range counts
  // as beyond: 2147483640 moved by 5 with slack 4 gives 2147483649, over the most by 2.
  const auto beyond = [&](long long v, long long by) { return v + by + slack > kMost || v + by - slack < kLeast; };
  for (const std::string& line : lines) {
    if (line.find("beyond-the-file(") != std::string::npos) return true;
    for (const std::string& field : PrintFields(line)) {
      const auto place = PrintPlace(field);
      if (place && (beyond(place->first, shift.x) || beyond(place->second, shift.y))) return true;
    }
  }
  return false;
}

namespace {

// Tells whether field i may differ between two lines: with `designator`, a component's field 1 and
// the one right after "designator={"; with `hatch`, the hatch fields.
bool Free(const std::vector<std::string>& fields, std::size_t i, SetAnew anew) {
  if (anew.designator && fields[0] == "COMP" && i > 0 && (i == 1 || fields[i - 1] == "designator={")) return true;
  if (!anew.hatch) return false;
  // A pour's own line, or a pour among a component's parts.
  const std::string& f = fields[i];
  return f.rfind("hatch=", 0) == 0 || f.rfind("hatch-nets=", 0) == 0;
}

}  // namespace

std::vector<std::string> PrintFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (const char c : line) {
    // A space inside quotes does not split, and the quotes stay in the field. Runs of spaces give
    // no empty fields, so JoinedFields writes single spaces.
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::string JoinedFields(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : " ") + f;
  return line;
}

namespace {

// Compares field by field. When `shift` is empty the first pair of places sets it, and the later
// ones are held to that first shift, not to each other. `shift` is written only on success, so a
// failed try leaves the caller's value as it was.
bool ShiftedFields(const std::string& from, const std::string& to, std::optional<PrintShift>& shift, SetAnew anew,
                   long long slack) {
  const std::vector<std::string> a = PrintFields(from);
  const std::vector<std::string> b = PrintFields(to);
  if (a.size() != b.size() || a.empty()) return false;
  std::optional<PrintShift> found = shift;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Free(a, i, anew)) continue;
    const auto p = PrintPlace(a[i]);
    const auto q = PrintPlace(b[i]);
    if (!p || !q) {
      if (a[i] != b[i]) return false;
      continue;
    }
    // Without a '=' find gives npos, and adding 1 wraps to 0: both prefixes are then empty and
    // count as alike.
    if (a[i].substr(0, a[i].find('=') + 1) != b[i].substr(0, b[i].find('=') + 1)) return false;
    const PrintShift moved{q->first - p->first, q->second - p->second};
    if (!found) found = moved;
    if (std::llabs(moved.x - found->x) > slack || std::llabs(moved.y - found->y) > slack) return false;
  }
  shift = found;
  return true;
}

}  // namespace

bool ShiftedLine(const std::string& from, const std::string& to, std::optional<PrintShift>& shift, SetAnew anew,
                 long long slack) {
  if (from.rfind("COMP ", 0) != 0 || to.rfind("COMP ", 0) != 0) return ShiftedFields(from, to, shift, anew, slack);
  // A component's parts stand sorted by their text, which a move may reorder.
  const ComponentParts a = SplitComponentLine(from);
  const ComponentParts b = SplitComponentLine(to);
  // Worked on as a copy: the head may set the shift before a part fails, and the caller must not
  // see that.
  std::optional<PrintShift> found = shift;
  if (a.parts.size() != b.parts.size() || !ShiftedFields(a.head, b.head, found, anew, slack)) return false;
  std::vector<bool> taken(b.parts.size(), false);
  for (const std::string& part : a.parts) {
    bool matched = false;
    for (std::size_t i = 0; i < b.parts.size() && !matched; ++i)
      if (!taken[i] && ShiftedFields(part, b.parts[i], found, SetAnew{.hatch = anew.hatch}, slack)) taken[i] = matched = true;
    if (!matched) return false;
  }
  shift = found;
  return true;
}

// Lines with the same key agree in all but their places, free fields and the insides of a
// component's parts, of which only the number is kept; "points=12,34" becomes "points=@". An equal
// key makes a candidate, so ShiftedLine still has to decide.
std::string ShiftlessKey(const std::string& line, SetAnew anew) {
  const bool component = line.rfind("COMP ", 0) == 0;
  const ComponentParts split = component ? SplitComponentLine(line) : ComponentParts{line, {}};
  const std::vector<std::string> fields = PrintFields(split.head);
  std::string key;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (Free(fields, i, anew)) {
      key += "* ";
    } else if (PrintPlace(fields[i])) {
      key += fields[i].substr(0, fields[i].find('=') + 1) + "@ ";
    } else {
      key += fields[i] + " ";
    }
  }
  if (component) key += "parts=" + std::to_string(split.parts.size());
  return key;
}

std::optional<std::pair<long long, long long>> FirstPlace(const std::string& line) {
  // For a component only the head is searched, since which part stands first may change with a
  // move.
  const std::string head = line.rfind("COMP ", 0) == 0 ? SplitComponentLine(line).head : line;
  for (const std::string& field : PrintFields(head))
    if (const auto place = PrintPlace(field)) return place;
  return std::nullopt;
}

ComponentParts SplitComponentLine(const std::string& line) {
  ComponentParts split;
  // A part opens with " {" and a kind; a component's texts with "={ ".
  std::size_t at = line.find(" {");
  while (at != std::string::npos && at + 2 < line.size() && line[at + 2] == ' ') at = line.find(" {", at + 1);
  // With no part `at` is npos, and the head is the whole line.
  split.head = line.substr(0, at);
  while (at != std::string::npos) {
    std::size_t next = line.find("} {", at + 2);
    // The last part ends at the line's last character, taken to be its closing brace. "COMP R1 {A
    // 1,2} {B 3,4}" gives the head "COMP R1" and the parts "A 1,2" and "B 3,4".
    const std::size_t end = next == std::string::npos ? line.size() - 1 : next;
    split.parts.push_back(line.substr(at + 2, end - at - 2));
    at = next == std::string::npos ? next : next + 1;
  }
  std::sort(split.parts.begin(), split.parts.end());
  return split;
}

// Sets the first field of that name; where there is none, the fields come back as they were.
std::string WithField(const std::string& line, const std::string& name, const std::string& value) {
  std::vector<std::string> fields = PrintFields(line);
  for (std::string& f : fields)
    if (f.rfind(name + "=", 0) == 0) {
      f = name + "=" + value;
      break;
    }
  return JoinedFields(fields);
}

// `pair` counts fields on from the named one, and `axis` is 0 for x, 1 for y: "points=1,2 3,4"
// with pair 1, axis 0 and value 9 becomes "points=1,2 9,4". A pair past the end, or one that is no
// place, changes nothing.
std::string WithCoordinate(const std::string& line, const std::string& name, int pair, int axis, long long value) {
  std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].rfind(name + "=", 0) != 0) continue;
    const std::size_t at = i + static_cast<std::size_t>(pair);
    if (at >= fields.size()) break;
    const auto p = PrintPlace(fields[at]);
    if (!p) break;
    const std::string prefix = pair == 0 ? name + "=" : std::string();
    const long long x = axis == 0 ? value : p->first;
    const long long y = axis == 1 ? value : p->second;
    fields[at] = prefix + std::to_string(x) + "," + std::to_string(y);
    break;
  }
  return JoinedFields(fields);
}

// Both lists must be sorted, as set_difference requires. Duplicates count: three equal lines less
// one leave two.
std::vector<std::string> LinesMinus(const std::vector<std::string>& from, const std::vector<std::string>& taken) {
  std::vector<std::string> left;
  std::set_difference(from.begin(), from.end(), taken.begin(), taken.end(), std::back_inserter(left));
  return left;
}

namespace {

// The lines of `to` indexed by what a shifted copy keeps alike and by the
// cell its first place falls in, so that each line's candidates are few.
class ShiftedCandidates {
 public:
  ShiftedCandidates(const std::vector<std::string>& to, SetAnew anew) : anew_(anew) {
    for (std::size_t t = 0; t < to.size(); ++t) {
      const std::string key = ShiftlessKey(to[t], anew);
      if (const auto place = FirstPlace(to[t]))
        byCell_[{key, Cell(place->first), Cell(place->second)}].push_back(t);
      else
        placeless_[key].push_back(t);
    }
  }
  std::vector<std::size_t> Of(const std::string& line, const PrintShift& shift) const {
    const std::string key = ShiftlessKey(line, anew_);
    const auto place = FirstPlace(line);
    if (!place) {
      const auto found = placeless_.find(key);
      return found == placeless_.end() ? std::vector<std::size_t>{} : found->second;
    }
    std::vector<std::size_t> near;
    // The nine cells around the shifted place reach at least 1000 units each way, so a place just
    // over an edge is still found: 999 lies in cell 0, 1001 in cell 1. Cells round down below zero
    // too, -1 falling in cell -1.
    const long long x = Cell(place->first + shift.x);
    const long long y = Cell(place->second + shift.y);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy)
        if (const auto cell = byCell_.find({key, x + dx, y + dy}); cell != byCell_.end())
          near.insert(near.end(), cell->second.begin(), cell->second.end());
    return near;
  }

 private:
  // A cell far wider than the slack a place may be off its shift by.
  static long long Cell(long long v) { return v >= 0 ? v / 1000 : -((-v + 999) / 1000); }
  SetAnew anew_;
  std::map<std::tuple<std::string, long long, long long>, std::vector<std::size_t>> byCell_;
  std::map<std::string, std::vector<std::size_t>> placeless_;
};

}  // namespace

ShiftPairing PairShifted(const std::vector<std::string>& from, const std::vector<std::string>& to,
                         const PrintShift& shift, SetAnew anew) {
  const ShiftedCandidates index(to, anew);
  std::vector<std::vector<std::size_t>> partners(from.size());
  for (std::size_t f = 0; f < from.size(); ++f)
    for (const std::size_t t : index.Of(from[f], shift)) {
      // Set beforehand, so each pair is held to the given shift instead of finding one of its own.
      std::optional<PrintShift> same = shift;
      if (ShiftedLine(from[f], to[t], same, anew)) partners[f].push_back(t);
    }
  // Augmenting paths: a line whose partners are all taken moves a taker on
  // to another partner of its own where it has one.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> takenBy(to.size(), kNone);
  std::vector<std::size_t> partnerOf(from.size(), kNone);
  std::vector<int> visited(to.size(), -1);
  // Tries to give line f a partner. If f0 took t0 but could also have t1, and f1 fits t0 alone, f1
  // moves f0 on to t1; taking the first free partner would leave f1 over. `visited` holds the
  // round that last saw t, which ends the recursion without clearing the list between rounds.
  const std::function<bool(std::size_t, int)> augment = [&](std::size_t f, int round) {
    for (const std::size_t t : partners[f]) {
      if (visited[t] == round) continue;
      visited[t] = round;
      if (takenBy[t] == kNone || augment(takenBy[t], round)) {
        takenBy[t] = f;
        partnerOf[f] = t;
        return true;
      }
    }
    return false;
  };
  for (std::size_t f = 0; f < from.size(); ++f) augment(f, static_cast<int>(f));
  ShiftPairing left;
  for (std::size_t f = 0; f < from.size(); ++f)
    if (partnerOf[f] == kNone) left.fromLeft.push_back(from[f]);
  for (std::size_t t = 0; t < to.size(); ++t)
    if (takenBy[t] == kNone) left.toLeft.push_back(to[t]);
  return left;
}

// Takes out of both lists the pairs that differ only in what SetAnew{} leaves free, within the
// slack and under a shift fixed beforehand. Each line of `come` answers for one line of `gone`.
void DropHatchedAgain(std::vector<std::string>& gone, std::vector<std::string>& come) {
  for (auto g = gone.begin(); g != gone.end();) {
    const auto same = std::find_if(come.begin(), come.end(), [&](const std::string& line) {
      std::optional<PrintShift> still = PrintShift{};
      return ShiftedLine(*g, line, still, SetAnew{});
    });
    if (same == come.end()) {
      ++g;
      continue;
    }
    come.erase(same);
    g = gone.erase(g);
  }
}

// Finds the longest tail that reads as a number and adds `step` to it: "R12" with step 1 gives
// "R13". A text with no number at its end gets the step appended, "AB" becoming "AB1".
std::string NextNumberedName(const std::string& text, int step) {
  const std::size_t size = text.size();
  std::size_t numberLength = size;
  for (std::size_t i = 1; i <= size; ++i) {
    const std::string last = text.substr(size - i);
    if (std::atof(last.c_str()) > 1e-7) continue;
    if (i == 1) {
      // A final 0 reads as zero just as a letter does, yet it may end a number, as in "R10".
      if (last == "0") continue;
      numberLength = 0;
      break;
    }
    // A tail such as "00" of "R100" is zero too, but a digit further left may still make it a
    // number.
    if (last[0] == '0') continue;
    numberLength = i - 1;
    break;
  }
  const auto format = [](double value) {
    char out[64];
    std::snprintf(out, sizeof out, "%.13g", value);
    return std::string(out);
  };
  if (numberLength == 0) return text + std::to_string(step);
  std::string number = text.substr(size - numberLength);
  const double next = std::atof(number.c_str()) + step;
  // A lone digit returns here, so "0" gives "1"; keeping its zero as below would give "01".
  if (size == 1) return format(next);
  std::string prefix = text.substr(0, size - numberLength);
  // Leading zeros go over to the prefix, because the formatted number has none: "R007" becomes
  // "R008".
  while (!number.empty() && number[0] == '0') {
    prefix += '0';
    number.erase(0, 1);
  }
  return prefix + format(next);
}

// A number field ("width=12340", "2700000"), when the field is one.
bool NumberIn(const std::string& field, long long& value) {
  const std::size_t eq = field.find('=');
  const char* from = field.c_str() + (eq == std::string::npos ? 0 : eq + 1);
  char* end = nullptr;
  // A value the file cannot keep is printed in mil.
  static constexpr char kBeyond[] = "beyond-the-file(";
  if (std::strncmp(from, kBeyond, sizeof kBeyond - 1) == 0) {
    const char* mil = from + sizeof kBeyond - 1;
    const double v = std::strtod(mil, &end);
    // Brought to the file's units, 10000 to a mil, so that it compares with plain numbers:
    // "beyond-the-file(250000mil)" gives 2500000000.
    value = std::llround(v * 10000.0);
    return end != mil && std::strcmp(end, "mil)") == 0;
  }
  value = std::strtoll(from, &end, 10);
  return end != from && *end == '\0';
}

namespace {

// Two fields the same but for the rounding of the file's numbers.
bool FieldsNear(const std::string& a, const std::string& b, long long slack) {
  if (a == b) return true;
  if (a.substr(0, a.find('=') + 1) != b.substr(0, b.find('=') + 1)) return false;
  const auto p = PrintPlace(a);
  const auto q = PrintPlace(b);
  // A place against a plain number falls through and fails below, as NumberIn stops at the comma.
  if (p && q) return std::llabs(p->first - q->first) <= slack && std::llabs(p->second - q->second) <= slack;
  long long x = 0;
  long long y = 0;
  return NumberIn(a, x) && NumberIn(b, y) && std::llabs(x - y) <= slack;
}

}  // namespace

// Fields are compared by position with no shift, and a component's parts are not reordered here.
bool LineNear(const std::string& expected, const std::string& found, long long slack) {
  const std::vector<std::string> a = PrintFields(expected);
  const std::vector<std::string> b = PrintFields(found);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Two hatch fields at the same position pass whatever their values are.
    if (a[i].rfind("hatch", 0) == 0 && b[i].rfind("hatch", 0) == 0) continue;
    if (!FieldsNear(a[i], b[i], slack)) return false;
  }
  return true;
}

}  // namespace drelk::testing_support
