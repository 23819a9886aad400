// 打散选中元件 and 打散选中字符: what each leaves on the board, from what was
// selected when the person gave it and how they answered its question.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {
namespace {

void TakeOneLine(std::vector<std::string>& lines, const std::string& line) {
  const auto at = std::find(lines.begin(), lines.end(), line);
  if (at != lines.end()) lines.erase(at);
}

// Each part of each selected component on the board as it was, the
// component gone.
std::vector<std::string> ComponentsExploded(std::vector<std::string> lines) {
  for (const auto& c : gBoard.components) {
    if (!c || !c->IsLive() || c->IsSelected() == 0) continue;
    TakeOneLine(lines, PrintComponentLine(*c));
    for (const auto& child : c->children)
      if (child && child->IsLive()) lines.push_back(PrintElementLine(*child));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Each selected free text gone, a track in its place along each of the
// strokes it is drawn with (a stroke of no length, a space's, is none), on
// its layer, as wide as its stroke and of no net. A text with no stroke to
// give (a TrueType one, one of spaces alone) stays as it was rather than
// vanish; so does one with a stroke the board file could not keep (one of a
// huge height), counted in `keptWhole`.
std::vector<std::string> TextsExploded(std::vector<std::string> lines, int& keptWhole) {
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      const auto* text = dynamic_cast<const Text*>(e.get());
      if (text == nullptr || !text->IsLive() || text->IsSelected() == 0 || text->record.useTrueType != 0) continue;
      std::vector<std::string> tracks;
      for (const StrokeSegment& s : text->strokes)
        if (std::fabs(s.start.x - s.end.x) > 1e-7 || std::fabs(s.start.y - s.end.y) > 1e-7)
          tracks.push_back(PrintNetlessTrackLine(text->GetLayer(), s.start, s.end, text->record.strokeWidth));
      if (tracks.empty()) continue;
      if (std::any_of(tracks.begin(), tracks.end(),
                      [](const std::string& track) { return track.find("beyond-the-file(") != std::string::npos; })) {
        ++keptWhole;
        continue;
      }
      TakeOneLine(lines, PrintElementLine(*text));
      lines.insert(lines.end(), tracks.begin(), tracks.end());
    }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

void RandomWalkTest::ExplodeAction(WalkRng& rng) {
  const bool components = rng.Chance(50);
  const std::string command = components ? "打散选中元件" : "打散选中字符";
  said_ += " " + command;
  if (!BoardShown()) return;
  // Now and then the person selects a text alone to take it apart.
  if (!components && rng.Chance(60))
    FrameATextToTakeApart(rng);
  else if (rng.Chance(60))
    Menu({"&E.编辑", "&S.选择", "&A.全部"});
  const std::vector<std::string> before = ElementLines(false);
  int keptWhole = 0;
  const std::vector<std::string> exploded = components ? ComponentsExploded(before) : TextsExploded(before, keptWhole);
  const std::size_t logged = walkQuestions_.log.size();
  const std::size_t toldBefore = walkQuestions_.told.size();
  Menu({"&T.工具", "转换", command});
  model_.mayHavePicked = true;
  if (!BoardShown() || model_.stepFault) return;
  // 否 changes nothing.
  const bool yes = walkQuestions_.log.find(command + "？ → 是]", logged) != std::string::npos;
  if (yes) said_ += " (" + std::to_string(LinesMinus(before, exploded).size()) + " taken apart)";
  const std::vector<std::string>& expected = yes ? exploded : before;
  std::vector<std::string> missing = LinesMinus(expected, ElementLines(false));
  std::vector<std::string> extra = LinesMinus(ElementLines(false), expected);
  // A pour the parts landed by is hatched again: no change of its own.
  DropHatchedAgain(missing, extra);
  // Texts left whole are named, by their number, in what the person is told.
  std::string toldKept;
  for (std::size_t i = toldBefore; i < walkQuestions_.told.size(); ++i)
    if (walkQuestions_.told[i].second.find("没有打散") != std::string::npos) toldKept = walkQuestions_.told[i].second;
  const bool toldRight = keptWhole > 0 ? toldKept.find("，" + std::to_string(keptWhole) + " 个字符没有打散") !=
                                             std::string::npos
                                       : toldKept.empty();
  if (yes && !toldRight && missing.empty() && extra.empty()) {
    model_.stepFault = Fault{"k", "打散",
                             command + " left " + std::to_string(keptWhole) +
                                 " texts whole (strokes beyond what the file keeps), and the person was told: \"" +
                                 toldKept + "\"",
                             "打散 told"};
    return;
  }
  if (missing.empty() && extra.empty()) return;
  std::string text = command + " answered " + (yes ? "是" : "否") +
                     (components ? " did not leave the parts of the selected components in their place:\n"
                                 : " did not leave the selected texts' strokes as tracks in their place:\n");
  for (const std::string& line : missing) text += "  expected: " + line + "\n";
  for (const std::string& line : extra) text += "  found:    " + line + "\n";
  model_.stepFault = Fault{"k", "打散", text,
                           PrintLineSubject(!missing.empty() ? missing.front() : extra.front()) +
                               (missing.empty() ? " extra" : " missing")};
}

}  // namespace drelk::testing_support
