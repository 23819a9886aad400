// What the footprint commands must write, from what the person did: 新建封装
// adds to the open library one footprint of the name typed, made of the
// selected free elements relative to the click, and leaves every other
// footprint as it was; 生成封装库 writes a library that lists each footprint
// the board's components use, each body the parts of a component of that
// name relative to its origin.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/footprint_library_format.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/element_records.h"
#include "exchange/library/footprint_library.h"
#include "files/project_libraries.h"
#include "platform/text_codec.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"
#include "tests/ui/random_walk/walk_transformed_lines.h"

namespace drelk::testing_support {
namespace {

// Whether the selection, laid relative to the click, may reach past what a
// footprint's records keep (±214748 mil): a place that far from it, or a
// size (a track's width, a text's height) of a tenth of that, whose drawn
// box the print does not give.
bool MayReachPastTheFile(const std::vector<std::string>& selected, const Point& click) {
  constexpr long long kLargeSize = 214748LL * 10000 / 10;
  const PrintShift away{-ScaledRecordValue(click.x), -ScaledRecordValue(click.y)};
  if (MayLeaveTheFile(selected, away, 0)) return true;
  for (const std::string& line : selected)
    for (const std::string& field : PrintFields(line)) {
      long long value = 0;
      if (!PrintPlace(field) && NumberIn(field, value) && std::llabs(value) >= kLargeSize) return true;
    }
  return false;
}

// A line as a footprint keeps it: no net (and none shown).
std::string WithoutNet(const std::string& line) {
  if (line.find(" net=") == std::string::npos) return line;
  std::vector<std::string> fields = PrintFields(WithField(line, "net", "\"\""));
  std::erase_if(fields, [](const std::string& f) { return f.rfind("shown-as=", 0) == 0; });
  return JoinedFields(fields);
}

// The element lines of a footprint body whole, nets and all, sorted; records
// of a kind no footprint holds are named as such.
std::vector<std::string> BodyLines(std::string_view body) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at + 5 <= body.size()) {
    const int type = static_cast<unsigned char>(body[at]);
    std::int32_t length = 0;
    std::memcpy(&length, body.data() + at + 1, 4);
    if (length < 0 || at + 5 + static_cast<std::size_t>(length) > body.size()) {
      lines.push_back("(a record of type " + std::to_string(type) + " runs past the body's end)");
      return lines;
    }
    const std::unique_ptr<Element> element = ElementFromRecordBody(type, body.substr(at + 5, static_cast<std::size_t>(length)));
    lines.push_back(element ? PrintElementLine(*element) : "(a record of type " + std::to_string(type) + ")");
    at += 5 + static_cast<std::size_t>(length);
  }
  if (at != body.size()) lines.push_back("(" + std::to_string(body.size() - at) + " bytes left over)");
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The shifts that may bring `expected` onto `found`: read off the copies of
// one expected line, with a shift of nothing first.
std::vector<PrintShift> ShiftsToTry(const std::vector<std::string>& expected, const std::vector<std::string>& found) {
  std::vector<PrintShift> shifts{PrintShift{}};
  if (expected.empty()) return shifts;
  for (const std::string& candidate : found) {
    std::optional<PrintShift> shift;
    if (!ShiftedLine(expected.front(), candidate, shift, SetAnew{}) || !shift) continue;
    if (std::none_of(shifts.begin(), shifts.end(), [&](const PrintShift& s) { return s.x == shift->x && s.y == shift->y; }))
      shifts.push_back(*shift);
  }
  return shifts;
}

// Whether `found` is `expected` moved by one shift, each line once; the
// shift is given back.
std::optional<PrintShift> OneShift(const std::vector<std::string>& expected, const std::vector<std::string>& found) {
  if (expected.size() != found.size()) return std::nullopt;
  for (const PrintShift& shift : ShiftsToTry(expected, found)) {
    const ShiftPairing left = PairShifted(expected, found, shift, SetAnew{});
    if (left.fromLeft.empty() && left.toLeft.empty()) return shift;
  }
  return std::nullopt;
}

// Whether `found` (a footprint's lines, about its origin) is `parts` (a
// component's lines as it lies) brought upright onto the top side, as a
// library made from the board stores it: turned back by the component's turn
// about its origin and, where it lies on the bottom, mirrored left to right
// and sent to the top; each line once. A bottom one's turn is tried either
// way round, as a person may read the mirror before or after the turn.
bool UprightFootprintOf(const std::vector<std::string>& parts, const std::vector<std::string>& found, const Component& c) {
  if (parts.size() != found.size()) return false;
  const bool bottom = c.GetProperties().side == 16;
  const double turn = c.GetProperties().rotation;
  const Point origin = c.GetProperties().origin;
  for (const double degrees : {-turn, turn}) {
    if (!bottom && degrees == turn && turn != 0.0) continue;
    LineTransform t{degrees, 0.0, 0.0, bottom, bottom};
    const auto atOrigin = TransformedPlace(ScaledRecordValue(origin.x), ScaledRecordValue(origin.y), t);
    t.tx = -atOrigin.first;
    t.ty = -atOrigin.second;
    std::vector<bool> taken(found.size(), false);
    bool all = true;
    for (std::size_t p = 0; p < parts.size() && all; ++p) {
      all = false;
      for (std::size_t i = 0; i < found.size() && !all; ++i)
        if (!taken[i] && TransformedPrintLine(parts[p], found[i], t, 20)) taken[i] = all = true;
    }
    if (all) return true;
  }
  return false;
}

// Where `found` is not `expected` moved by one shift: the lines the shift
// that pairs the most leaves without a partner, each side, so that the line
// that differs is named among the many that agree.
std::string LinesThatDiffer(const std::vector<std::string>& expected, const std::vector<std::string>& found) {
  std::optional<ShiftPairing> best;
  for (const PrintShift& shift : ShiftsToTry(expected, found)) {
    ShiftPairing left = PairShifted(expected, found, shift, SetAnew{});
    if (!best || left.fromLeft.size() + left.toLeft.size() < best->fromLeft.size() + best->toLeft.size())
      best = std::move(left);
  }
  return "    (" + std::to_string(expected.size()) + " lines expected, " + std::to_string(found.size()) +
         " in the footprint, " + std::to_string(expected.size() - best->fromLeft.size()) +
         " of them alike but for one shift; those that differ:)\n" + Listed("expected:  ", best->fromLeft) +
         Listed("footprint: ", best->toLeft);
}

}  // namespace

RandomWalkTest::LibraryHeld RandomWalkTest::LibraryNow() {
  LibraryHeld held;
  if (gFootprintLibrary == nullptr) return held;
  held.path = gFootprintLibrary->GetPath();
  std::vector<FootprintEntry> entries;
  gFootprintLibrary->GetEntries(entries);
  for (const FootprintEntry& entry : entries) held.bodies[entry.name] = gFootprintLibrary->GetFootprintBytes(entry.name);
  return held;
}

std::vector<std::string> RandomWalkTest::SelectedFreeLines() {
  std::vector<std::string> lines;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      // A footprint holds no pour: the command leaves them out and says so.
      if (e && e->IsLive() && e->IsSelected() != 0 && e->GetKind() != ElementKind::kCopperPour)
        lines.push_back(WithoutNet(PrintElementLine(*e)));
  std::sort(lines.begin(), lines.end());
  return lines;
}

void RandomWalkTest::ExpectFootprintMade(const LibraryHeld& before, const std::vector<std::string>& selected,
                                         const Point& click, bool snapped, const std::string& typed) {
  if (model_.stepFault) return;
  const LibraryHeld after = LibraryNow();
  // A library made anew (none was open, or the open one is too old to add
  // to) holds the footprint alone, if any.
  const bool sameLibrary = after.path == before.path;
  const std::string name = UpperCaseAscii(typed).substr(0, 12);
  const std::string log = walkQuestions_.PartLog();
  const bool givenUp = log.find("→ 取消") != std::string::npos || log.find("→ 否") != std::string::npos ||
                       log.find("错误") != std::string::npos;
  // Refused where the records could not keep the selection so far from the
  // origin: then nothing is added.
  const bool tooFar = log.find("离封装原点太远") != std::string::npos;
  // The project's library, there already, was opened for it (and said): its
  // other footprints were there before the step.
  const bool openedThere = !sameLibrary && log.find(kProjectLibraryExistsMessage) != std::string::npos;
  const bool expectAdded = !typed.empty() && !selected.empty() && !givenUp && !tooFar;
  // 否 to any question on pads of one name abandons the footprint, as does
  // giving no name: nothing is added then.
  bool declinedSameNames = false;
  for (std::size_t at = log.find("有相同脚位"); at != std::string::npos; at = log.find("有相同脚位", at + 1)) {
    const std::size_t answer = log.find(" → ", at);
    declinedSameNames = declinedSameNames || (answer != std::string::npos && log.compare(answer + 5, 3, "否") == 0);
  }
  const bool expectNothing = typed.empty() || declinedSameNames || tooFar;
  std::vector<std::string> problems;
  if (tooFar && !MayReachPastTheFile(selected, click))
    problems.push_back("the footprint was refused as too far from its origin, though the selection lies near the click");
  for (const auto& [entry, body] : after.bodies) {
    const auto was = before.bodies.find(entry);
    const bool changed = !sameLibrary || was == before.bodies.end() || was->second != body;
    if (!changed || (openedThere && entry != name)) continue;
    if (entry != name || typed.empty()) {
      problems.push_back("the footprint " + entry + " changed, though the name typed was " +
                         (typed.empty() ? std::string("none") : name));
      continue;
    }
    // The selected free elements, relative to the click's cursor point.
    const std::vector<std::string> found = BodyLines(body);
    const std::optional<PrintShift> shift = OneShift(selected, found);
    // The footprint's origin is the click's cursor step, a half step from the
    // hand at most, or the element point the cursor snapped onto.
    const double slack = snapped ? gSettings.cursor.step + gSettings.snap.distance : gSettings.cursor.step / 2;
    const long long reach = ScaledRecordValue(slack) + 2;
    if (!shift) {
      problems.push_back("the footprint " + entry + " is not the selection (nets dropped) moved by one shift:\n" +
                         LinesThatDiffer(selected, found));
    } else if (std::llabs(shift->x + ScaledRecordValue(click.x)) > reach ||
               std::llabs(shift->y + ScaledRecordValue(click.y)) > reach) {
      problems.push_back("the footprint " + entry + " lies relative to X" + std::to_string(-shift->x) + " Y" +
                         std::to_string(-shift->y) + ", the click at X" + std::to_string(ScaledRecordValue(click.x)) +
                         " Y" + std::to_string(ScaledRecordValue(click.y)) + " (1/10000 mil, within " +
                         std::to_string(reach) + ")");
    }
  }
  if (sameLibrary)
    for (const auto& [entry, body] : before.bodies)
      if (!after.bodies.contains(entry)) problems.push_back("the footprint " + entry + " is gone");
  const bool added = after.bodies.contains(name) &&
                     (!sameLibrary || !before.bodies.contains(name) || before.bodies.at(name) != after.bodies.at(name));
  if (expectNothing && added && (sameLibrary || !openedThere))
    problems.push_back("the footprint " + name + " was added, though the person " +
                       (typed.empty() ? std::string("gave no name")
                        : tooFar      ? std::string("was told it lay too far from its origin")
                                      : std::string("answered 否 to pads of one name")));
  if (expectAdded && !added && !selected.empty())
    problems.push_back("nothing was added, though " + std::to_string(selected.size()) +
                       " elements were selected and the name " + name + " given");
  if (problems.empty()) return;
  std::string text;
  for (const std::string& p : problems) text += "  " + p + "\n";
  model_.stepFault = Fault{"l", "新建封装", "新建封装 left the library otherwise than the person made it:\n" + text, "library"};
}

std::optional<std::string> WalkFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void RandomWalkTest::ExpectLibraryBuilt(const std::string& path, const std::optional<std::string>& before) {
  if (model_.stepFault) return;
  // A file that is there is replaced only when the person says so; declined,
  // the save dialog comes again and its Cancel leaves the file as it was.
  if (before) {
    const std::string log = walkQuestions_.PartLog();
    const std::size_t asked = log.find("文件以存在，是否覆盖为当前文件？");
    if (asked == std::string::npos) {
      model_.stepFault = Fault{"l", "生成封装库", "生成封装库 replaced " + path + " without asking", "library"};
      return;
    }
    if (log.find("是否覆盖为当前文件？ → 确定", asked) == std::string::npos) {
      if (WalkFileBytes(path) != before)
        model_.stepFault = Fault{"l", "生成封装库", "生成封装库 changed " + path + " though the person declined", "library"};
      return;
    }
  }
  if (!std::filesystem::exists(path)) return;
  FootprintLibrary built;
  if (!built.Open(path)) {
    model_.stepFault = Fault{"l", "生成封装库", "生成封装库 wrote " + path + ", which does not read", "library"};
    return;
  }
  std::vector<FootprintEntry> entries;
  built.GetEntries(entries);
  std::map<std::string, std::vector<const Component*>> live;
  std::set<std::string> gone;
  // Each distinct live name is stored under a name of its own in the
  // library's form (upper case, at most 12 bytes): as it is where it has that
  // form, else under the name the program's message gives it (原名称 →
  // 封装库中的名称), as a person reads it there.
  std::map<std::string, std::string> told;
  for (const auto& [caption, text] : walkQuestions_.PartTold()) {
    if (text.find("以新的名称存入封装库") == std::string::npos) continue;
    std::size_t at = text.find('\n');
    while (at != std::string::npos) {
      const std::size_t end = text.find('\n', at + 1);
      const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      const std::size_t arrow = line.find(" → ");
      if (arrow != std::string::npos) told[line.substr(0, arrow)] = line.substr(arrow + std::string(" → ").size());
      at = end;
    }
  }
  const auto inLibraryForm = [](const std::string& name) {
    return !name.empty() && Utf8ToGbk(name).size() <= 12 && UpperCaseAscii(name) == name;
  };
  std::vector<std::string> problems;
  std::map<std::string, std::string> storedOf;
  std::map<std::string, std::string> nameOf;
  for (const auto& c : gBoard.components) {
    if (!c || !c->IsLive() || storedOf.contains(c->GetPatternName())) continue;
    const std::string& name = c->GetPatternName();
    const auto renamed = told.find(name.empty() ? std::string("（无名称）") : name);
    std::string stored = renamed != told.end() ? renamed->second : name;
    if (renamed == told.end() && !inLibraryForm(name))
      problems.push_back("the footprint name " + name + " is not in the library's form, and no message said what it became");
    if (renamed != told.end() && inLibraryForm(name))
      problems.push_back("the footprint name " + name + ", in the library's form already, was stored as " + stored);
    if (!inLibraryForm(stored)) problems.push_back("the footprint " + name + " is stored as " + stored + ", not in the library's form");
    if (nameOf.contains(stored))
      problems.push_back("the footprints " + nameOf[stored] + " and " + name + " are both stored as " + stored);
    nameOf[stored] = name;
    storedOf[name] = stored;
  }
  for (const auto& c : gBoard.components) {
    if (!c) continue;
    const std::string stored =
        c->IsLive() ? storedOf[c->GetPatternName()] : UpperCaseAscii(c->GetPatternName()).substr(0, 12);
    if (c->IsLive())
      live[stored].push_back(c.get());
    else
      gone.insert(stored);
  }
  std::set<std::string> listed;
  for (const FootprintEntry& entry : entries) {
    listed.insert(entry.name);
    const std::vector<std::string> found = BodyLines(built.GetFootprintBytes(entry.name));
    if (found.empty() && gone.contains(entry.name)) continue;
    // The parts of a component of that name, relative to its origin, upright
    // on the top side.
    bool matched = false;
    std::vector<std::string> firstParts;
    for (const Component* c : live[entry.name]) {
      std::vector<std::string> parts;
      for (const auto& child : c->children)
        if (child && child->IsLive()) parts.push_back(PrintElementLine(*child));
      std::sort(parts.begin(), parts.end());
      if (firstParts.empty()) firstParts = parts;
      matched = matched || UprightFootprintOf(parts, found, *c);
    }
    if (!matched)
      problems.push_back("the footprint " + entry.name +
                         " is not the parts of a component of that name, nets and all, relative to its origin, upright on the top side:\n" +
                         LinesThatDiffer(firstParts, found));
  }
  for (const auto& [name, components] : live)
    if (!name.empty() && !listed.contains(name)) problems.push_back("the footprint " + name + " a component uses is not listed");
  if (problems.empty()) return;
  std::string text;
  for (const std::string& p : problems) text += "  " + p + "\n";
  model_.stepFault = Fault{"l", "生成封装库", "生成封装库 wrote a library otherwise than the board holds:\n" + text, "library"};
}

}  // namespace drelk::testing_support
