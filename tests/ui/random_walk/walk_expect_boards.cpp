// Which board a command must leave shown, worked out from what the person
// chose: after a board switch, 另存为, 新建 or 打开 the board shown is the one
// chosen (or none, or the one before when the person cancelled), in the
// project chosen, and the board's tab and the window's title say so.
#include <filesystem>
#include <string>

#include "files/project_state.h"
#include "ui/main_window.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

std::string Normal(const std::string& path) { return path.empty() ? path : fs::path(path).lexically_normal().string(); }

}  // namespace

RandomWalkTest::ShownNow RandomWalkTest::Shown() {
  const bool project = ProjectItem() != 0;
  return {project && BoardShown() ? ShownBoardPath() : std::string(), project ? ProjectFilePath() : std::string()};
}

std::string RandomWalkTest::FirstListedBoard(const std::string& project) {
  if (ProjectItem() == 0 || Branch("DRelk") == 0) return {};
  for (const std::string& board : Boards()) {
    std::error_code error;
    const fs::path path = fs::path(project).parent_path() / board;
    if (fs::is_regular_file(path, error)) return path.string();
  }
  return {};
}

void RandomWalkTest::CheckShownIsChosen(const ShownNow& chosen, const std::string& what) {
  if (model_.stepFault) return;
  const ShownNow now = Shown();
  std::string why;
  if (Normal(now.board) != Normal(chosen.board))
    why += "  the board shown is '" + now.board + "', not '" + chosen.board + "'\n";
  if (Normal(now.project) != Normal(chosen.project))
    why += "  the project open is '" + now.project + "', not '" + chosen.project + "'\n";
  if (!chosen.board.empty()) {
    const int tab = form().CurrentTab("选择夹2");
    const std::string caption = tab >= 1 ? form().TabCaption("选择夹2", tab) : std::string();
    if (caption != fs::path(chosen.board).filename().string())
      why += "  the board's tab says '" + caption + "' (tab " + std::to_string(tab) + ")\n";
  }
  // The title names the project, and the project's own tab when no board's is on top.
  const std::string title = form().Caption();
  if (chosen.project.empty()) {
    if (title != kMainWindowCaption) why += "  with no project open the title says '" + title + "'\n";
  } else {
    const fs::path project = fs::path(Normal(chosen.project));
    const std::string named = "DRelk-" + project.parent_path().string() + "/" + project.filename().string();
    if (chosen.board.empty() ? title.rfind(named + "-【", 0) != 0 : title != named)
      why += "  the title says '" + title + "', not '" + named + "'\n";
  }
  if (!why.empty()) model_.stepFault = Fault{"w", "board shown", what + " left other than chosen:\n" + why, "shown"};
}

}  // namespace drelk::testing_support
