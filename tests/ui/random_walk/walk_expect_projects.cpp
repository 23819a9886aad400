// What the project commands must do, worked out from what the person
// answered: a project made anew over one of its name asks before it replaces
// the project file and before it empties the board of its name that holds
// work; it lists that board, emptied or kept, and the boards of the project
// replaced that hold work, and keeps that project's scans only while one of
// those boards, which name them, stays. 导入DRELK is not offered: choosing it
// changes nothing.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

// The answer given to the message of the step whose text holds `about`; ""
// when none was asked.
std::string AnswerTo(const std::string& log, const std::string& about) {
  const std::size_t at = log.find(about);
  if (at == std::string::npos) return {};
  const std::string arrow = "→ ";
  const std::size_t from = log.find(arrow, at);
  if (from == std::string::npos) return {};
  const std::size_t start = from + arrow.size();
  return log.substr(start, log.find(']', start) - start);
}

// A file's size when the walk last looked (its stamp is "inode:size:time"
// before the hash), -1 for a file there was not.
long long SizeSeen(const std::map<std::string, std::string>& files, const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end()) return -1;
  const std::size_t from = file->second.find(':') + 1;
  return std::stoll(file->second.substr(from, file->second.find(':', from) - from));
}

}  // namespace

void RandomWalkTest::ExpectNewProject(const std::string& project) {
  // Cancelled, nothing is replaced: the board shown says so.
  if (model_.stepFault || walkQuestions_.PartAsked("→ 取消")) return;
  const fs::path folder = fs::path(project).parent_path();
  const std::string own = folder.filename().string() + ".drelk";
  const bool replaced = SizeSeen(model_.files, project) >= 0;
  // A board file holds work once anything was saved into it, also by 是 at
  // the question that closes the project before.
  const auto holdsWork = [&](const std::string& board) {
    const std::string path = (folder / board).string();
    return SizeSeen(model_.files, path) > 0 || saidYes_.contains(path);
  };
  std::string why;
  const std::string replace = AnswerTo(walkQuestions_.PartLog(), "你保存的" + fs::path(project).filename().string() + "文件以存在");
  if (replace.empty() == replaced)
    why += replaced ? "  the project file there was replaced without asking\n"
                    : "  the person was asked to replace a project file there was none of\n";
  const bool ownHeldWork = holdsWork(own);
  const std::string emptied = AnswerTo(walkQuestions_.PartLog(), "电路板文件已存在，里面有内容：");
  if (emptied.empty() == ownHeldWork)
    why += ownHeldWork ? "  nobody was asked whether to empty " + own + ", which holds work\n"
                       : "  the person was asked whether to empty " + own + ", which holds no work\n";
  const bool keepOwn = ownHeldWork && emptied == "否";
  if (!why.empty()) {
    model_.stepFault = Fault{"b", "new project questions", "新建 over the project " + fs::path(project).filename().string() + " asked amiss:\n" + why, "asked"};
    return;
  }
  std::vector<std::string> boards = {own};
  if (replaced)
    for (const std::string& board : model_.projectBoards[project])
      if (board != own && holdsWork(board)) boards.push_back(board);
  std::sort(boards.begin(), boards.end());
  // The checks after the step hold the project's listing and the board's
  // file to what the person expects now.
  if (!keepOwn && boards.size() == 1) model_.projectPictures[project].clear();
  model_.projectBoards[project] = boards;
  if (!keepOwn) model_.madeAs[(folder / own).string()] = "NETS\n";
  said_ += " (expects " + std::to_string(boards.size()) + " boards, " + (keepOwn ? own + " kept" : own + " empty") +
           ", " + std::to_string(model_.projectPictures[project].size()) + " scans)";
}

void RandomWalkTest::ExpectNothingImported(const ShownNow& before, const std::string& printBefore,
                                           const std::vector<std::string>& boardsBefore,
                                           const std::vector<std::string>& picturesBefore) {
  if (model_.stepFault) return;
  std::string why;
  const ShownNow now = Shown();
  if (now.board != before.board || now.project != before.project)
    why += "  the board shown became '" + now.board + "' of '" + now.project + "'\n";
  if (const auto d = ComparedPrints(printBefore, BoardPrint())) why += "  the board shown changed:\n" + d->first;
  if (Boards() != boardsBefore) why += "  the boards listed changed:\n" + NamesListed("was", boardsBefore) + NamesListed("now", Boards());
  if (PictureNames() != picturesBefore)
    why += "  the scans listed changed:\n" + NamesListed("was", picturesBefore) + NamesListed("now", PictureNames());
  for (const auto& [path, stamp] : WalkFiles())
    if (!model_.files.contains(path) || model_.files.at(path) != stamp) why += "  the file " + path + " was written\n";
  if (!why.empty()) model_.stepFault = Fault{"x", "导入DRELK", "导入DRELK, not offered, did something:\n" + why, "import"};
}

}  // namespace drelk::testing_support
