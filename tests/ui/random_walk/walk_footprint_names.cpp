// Footprint names that collide, as a person meets them: 新建封装 of the whole
// board under a name of the walk's own, then 新建封装 again under that same
// name. The second must ask "封装已存在，是否替换旧的封装？": 确定 replaces the
// footprint by what is selected now, relative to the second click; 取消 asks
// for another name, and the name typed then is added beside the first, which
// stays, while no name typed adds nothing. Pads of one name in the selection
// ask "有相同脚位" once for each pad whose name came before; 否 to it adds
// nothing at all.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "exchange/library/footprint_library.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

constexpr const char* kSamePadNames = "有相同脚位";

// A name no footprint the walk placed or stored has: a letter and digits
// from the step's generator, in the library's form (upper case, 12 bytes).
std::string NameOfTheWalks(WalkRng& rng, char letter) {
  std::string name(1, letter);
  for (int i = 0; i < 9; ++i) name += static_cast<char>('0' + rng.Below(10));
  return name;
}

// How often the pads of the selection must ask: once for each pad whose
// name a pad before it has.
int RepeatedPadNames(const std::vector<std::string>& selected) {
  std::multiset<std::string> names;
  for (const std::string& line : selected)
    if (line.rfind("FP/", 0) == 0) names.insert(PrintLineField(line, "text"));
  int repeated = 0;
  for (auto at = names.begin(); at != names.end(); at = names.upper_bound(*at))
    repeated += static_cast<int>(names.count(*at)) - 1;
  return repeated;
}

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace

bool RandomWalkTest::PlayNewFootprint(WalkRng& rng, const std::vector<std::string>& typed, PixelPoint at,
                                      bool& snapped) {
  walkQuestions_.texts = {"lib" + std::to_string(rng.Between(1, 3)), ""};
  walkQuestions_.files.push_back({F("lib" + std::to_string(rng.Between(1, 3)) + ".lib")});
  for (const std::string& name : typed)
    forms_.Queue([name](FormDriver& d) {
      if (name.empty()) {
        d.Click("按钮2");
        return;
      }
      d.Retype("编辑框1", name);
      d.Click("按钮1");
    });
  const bool idle = gCommandController.IsIdle() != 0;
  Menu({"&P.放置", "&C.元件", "新建封装"});
  MoveToPixel(at.x, at.y);
  snapped = gSettings.snap.snapped != 0;
  ClickPixel(at.x, at.y);
  CloseCommand();
  ForgetUnusedAnswers();
  walkQuestions_.files.clear();
  model_.mayHavePicked = true;
  return idle;
}

void RandomWalkTest::FootprintNamesAction(WalkRng& rng) {
  said_ += " 新建封装 twice under one name";
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  Menu({"&E.编辑", "&S.选择", "&A.全部"});
  const std::vector<std::string> selected = SelectedFreeLines();
  if (selected.empty()) {
    said_ += " (nothing to make it of)";
    return;
  }
  const std::string first = NameOfTheWalks(rng, 'N');
  const std::string other = NameOfTheWalks(rng, 'Q');
  // The first: a name the library cannot hold yet.
  const LibraryHeld before = LibraryNow();
  const PixelPoint firstAt = RandomPixel(rng);
  bool snapped = false;
  if (!PlayNewFootprint(rng, {first}, firstAt, snapped)) return;
  said_ += " " + first + " at " + Pixel(firstAt);
  ExpectFootprintMade(before, selected, CursorAt(firstAt), snapped, first);
  if (model_.stepFault) return;
  const std::string firstLog = walkQuestions_.PartLog();
  const LibraryHeld stored = LibraryNow();
  if (firstLog.find("→ 取消") != std::string::npos || firstLog.find("→ 否") != std::string::npos ||
      !stored.bodies.contains(first)) {
    said_ += " (not stored)";
    return;
  }
  // The second, of the same name, clicked where the footprint's origin
  // surely differs (its body with it).
  walkQuestions_.BeginPart();
  const double apart = 2.0 * (gSettings.cursor.step + gSettings.snap.distance) + 1.0;
  std::optional<PixelPoint> secondAt;
  for (int tries = 0; tries < 10 && !secondAt; ++tries) {
    const PixelPoint at = RandomPixel(rng);
    const Point a = CursorAt(firstAt);
    const Point b = CursorAt(at);
    if (std::hypot(a.x - b.x, a.y - b.y) > apart) secondAt = at;
  }
  if (!secondAt) {
    said_ += " (no second place in view)";
    return;
  }
  const bool renames = rng.Chance(75);
  said_ += " then " + first + " again at " + Pixel(*secondAt) + (renames ? ", " + other + " if asked" : ", none if asked");
  PlayNewFootprint(rng, {first, renames ? other : std::string()}, *secondAt, snapped);
  const LibraryHeld after = LibraryNow();
  const std::string log = walkQuestions_.PartLog();
  std::vector<std::string> problems;
  const int repeated = RepeatedPadNames(selected);
  const int samePads = Occurrences(log, kSamePadNames);
  const bool declined = log.find(std::string(kSamePadNames)) != std::string::npos &&
                        log.find("继续生成封装？ → 否") != std::string::npos;
  const bool tooFar = log.find("太远") != std::string::npos;
  if (!declined && samePads != repeated)
    problems.push_back("\"有相同脚位\" was asked " + std::to_string(samePads) + " times, the selected pads repeat a name " +
                       std::to_string(repeated) + " times");
  const bool libraryKept = after.path == stored.path;
  if (declined || tooFar) {
    if (!libraryKept || after.bodies != stored.bodies)
      problems.push_back(std::string("the library changed, though ") +
                         (declined ? "the person answered 否 to pads of one name" : "the footprint was refused"));
  } else if (libraryKept) {
    const bool asked = log.find(kReplaceFootprintQuestion) != std::string::npos;
    const bool replaced = log.find(std::string(kReplaceFootprintQuestion) + " → 确定") != std::string::npos;
    if (!asked) {
      problems.push_back("the name " + first + ", stored just before, was taken again without \"" +
                         kReplaceFootprintQuestion + "\"");
    } else if (replaced) {
      ExpectFootprintMade(stored, selected, CursorAt(*secondAt), snapped, first);
    } else if (renames) {
      ExpectFootprintMade(stored, selected, CursorAt(*secondAt), snapped, other);
      if (!after.bodies.contains(other))
        problems.push_back("nothing was stored under " + other + ", the name given when " + first + " was said to exist");
      if (!after.bodies.contains(first) || after.bodies.at(first) != stored.bodies.at(first))
        problems.push_back("the footprint " + first + " changed, though the person chose another name");
    } else if (after.bodies != stored.bodies) {
      problems.push_back("the library changed, though the person gave no other name for " + first);
    }
  }
  if (problems.empty() || model_.stepFault) return;
  std::string text;
  for (const std::string& p : problems) text += "  " + p + "\n";
  std::vector<std::string> names;
  for (const auto& [name, body] : after.bodies) names.push_back(name);
  model_.stepFault = Fault{"l", "新建封装 names",
                           "新建封装 under a name stored just before left the library otherwise than the person made it:\n" +
                               text + NamesListed("the library holds", names),
                           "library names"};
}

}  // namespace drelk::testing_support
