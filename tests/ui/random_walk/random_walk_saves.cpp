// A save the person asked for writes: 是 at a save question, or 保存 from the
// menu, leaves the board's file rewritten unless the program said the save
// failed (or the person declined to replace a board not read whole), and
// changes nothing the board holds. What the file holds is checked with every
// file written (CheckFiles).
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"

namespace drelk::testing_support {
namespace {

// What the program says when a save did not happen: the failure (an error
// on a board beyond what its file keeps starts "有", its end cut off in the
// log), or the question before replacing a board not read whole (answered
// otherwise).
bool SaveRefused(const std::string& log) {
  return log.find("保存失败") != std::string::npos || log.find("错误|有") != std::string::npos ||
         log.find("重要提示") != std::string::npos;
}

}  // namespace

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckSavesWrote(const std::set<std::string>& written,
                                                                     const std::string& shown) {
  std::error_code error;
  for (const auto& [path, yes] : saidYes_) {
    if (path.empty() || written.contains(path) || !std::filesystem::exists(path, error)) continue;
    if (SaveRefused(walkQuestions_.log.substr(std::min(yes.logAt, walkQuestions_.log.size())))) continue;
    return Fault{"c", "not saved",
                 "the save question for the board " + std::filesystem::path(path).filename().string() +
                     " was answered 是, nothing said the save failed, and its file was not written",
                 "是"};
  }
  const bool saved = model_.action == "保存" && said_.find("not available") == std::string::npos;
  if (saved && model_.shownVisible && !model_.shownBoard.empty() && shown == model_.shownBoard &&
      !written.contains(shown) && !SaveRefused(walkQuestions_.PartLog()))
    return Fault{"c", "not saved",
                 "保存 said nothing of a failure, but the file of the board " +
                     std::filesystem::path(shown).filename().string() + " was not written",
                 "保存"};
  return std::nullopt;
}

// Checked before the pixels, so that a save that moves what it saves is
// told as that, not as the repaint it leaves behind.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckSaveChangedNothing() {
  // A save changes nothing the board holds: it may only finish what the open
  // tool held, which adds to the board.
  const bool saving = (model_.action == "保存" || model_.action == "另存为") && said_.find("not available") == std::string::npos;
  const std::string shown = BoardShown() && ProjectItem() != 0 ? ShownBoardPath() : std::string();
  if (saving && model_.shownVisible && !BoardReadSinceMark() && !shown.empty()) {
    const std::string print = BoardPrint();
    std::multiset<std::string> now;
    std::istringstream lines(print);
    for (std::string line; std::getline(lines, line);) now.insert(line);
    std::istringstream before(model_.shownPrint);
    for (std::string line; std::getline(before, line);) {
      if (line.rfind("NETS", 0) == 0) continue;
      if (const auto it = now.find(line); it != now.end()) {
        now.erase(it);
        continue;
      }
      std::string found;
      for (const std::string& other : now)
        if (PrintLineSubject(other) == PrintLineSubject(line)) found = other;
      return Fault{"c", "saving changed",
                   model_.action + " changed the board shown:\n  before: " + line + "\n  after:  " +
                       (found.empty() ? std::string("(gone)") : found) + "\n",
                   PrintLineSubject(line) + " " + (found.empty() ? std::string("missing") : FirstDifferentField(line, found))};
    }
  }
  return std::nullopt;
}

}  // namespace drelk::testing_support
