// The way back after a crash, as a person's day has it: work done and not
// saved (or saved), the backup timer fires, the program ends without a word
// (nothing saved, nothing asked), starts again and opens the board; the
// question on the backup is answered 是 or 否. Each is judged from what the
// walk did: after 是 the board shows what the walk's print held at the timer
// write, after 否 the board file's state, the backup set aside under the name
// the question said and holding that work; with no work unsaved at the timer
// no question comes.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "core/settings_record.h"
#include "files/project_state.h"
#include "platform/timer_seam.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBackupTimer = "时钟_自动备份";
constexpr const char* kBackupSuffix = "_的备份";
constexpr const char* kBackupQuestion = "是否打开这个备份？";

std::string CrashedFileName(const std::string& path) { return fs::path(path).filename().string(); }
std::string CrashedNormal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// A message as the walk's question log shows it (WalkQuestions::Short): its
// caption and first line, cut at a character boundary.
std::string QuestionAsLogged(const std::string& caption, const std::string& text) {
  std::string line = (caption + "|" + text).substr(0, (caption + "|" + text).find('\r'));
  if (line.size() <= 90) return line;
  std::size_t cut = 90;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return line.substr(0, cut) + "…";
}

std::vector<std::string> QuestionLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start))
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// A question on a backup: the board it stands beside and the name the
// question says a 否 keeps it under.
struct BackupAsked {
  std::string board;
  std::string kept;
  std::string answer;
};

// Whether the backup the walk knows holds work its board file lacks: the
// file holds what it held when the backup was written.
bool BackupWaiting(const WalkBackups::Backup& backup, const std::string& board) {
  return WalkFileBytes(board) == backup.fileAtWrite;
}

bool HoldsAPrint(const std::vector<std::string>& prints, const std::string& print) {
  return std::find(prints.begin(), prints.end(), print) != prints.end();
}

}  // namespace

std::optional<RandomWalkTest::Fault> RandomWalkTest::JudgeBackupQuestions(const std::string& shown, bool reread,
                                                                         std::vector<std::string>& readFromBackup) {
  readFromBackup.clear();
  // The questions of the part, each with its answer from the log.
  std::vector<BackupAsked> asked;
  const std::string log = walkQuestions_.PartLog();
  std::size_t at = 0;
  for (const auto& [caption, text] : walkQuestions_.PartTold()) {
    const std::string entry = " [" + QuestionAsLogged(caption, text) + " → ";
    const std::size_t found = log.find(entry, at);
    if (found == std::string::npos) continue;
    at = found + entry.size();
    if (text.find(kBackupQuestion) == std::string::npos) continue;
    BackupAsked question;
    question.answer = log.substr(at, log.find(']', at) - at);
    const std::vector<std::string> lines = QuestionLines(text);
    for (const std::string& line : lines)
      if (line.ends_with(kBackupSuffix) && question.board.empty())
        question.board = line.substr(0, line.size() - std::string(kBackupSuffix).size());
    question.kept = lines.back();
    asked.push_back(question);
  }
  WalkBackups& backups = model_.backups;
  // A board read while its backup holds work its file lacks asks first.
  const auto waiting = backups.byBoard.find(shown);
  const auto record = model_.records.find(shown);
  if (reread && waiting != backups.byBoard.end() && record != model_.records.end() &&
      !HoldsAPrint(waiting->second.prints, record->second) && BackupWaiting(waiting->second, shown) &&
      std::none_of(asked.begin(), asked.end(), [&](const BackupAsked& question) { return question.board == shown; }))
    return Fault{"r", "no backup question",
                 "the board " + CrashedFileName(shown) +
                     " was read without the question on its backup, which holds work the board file lacks",
                 "not asked"};
  for (const BackupAsked& question : asked) {
    const auto known = backups.byBoard.find(question.board);
    if (known == backups.byBoard.end() || !BackupWaiting(known->second, question.board))
      return Fault{"r", "backup offered",
                   "a question offered the backup of " + CrashedFileName(question.board) +
                       ", though no backup the walk's timer wrote holds work its board file lacks (" +
                       (known == backups.byBoard.end() ? "none was written" : "the file was saved since") + ")",
                   "offered"};
    const std::vector<std::string> prints = known->second.prints;
    if (question.answer == "是") {
      // The backup stays: it holds work the file lacks until a save.
      if (question.board == shown) readFromBackup = prints;
      continue;
    }
    // 否: set aside under the name said, holding the work, out of the way of
    // the next timer write.
    backups.byBoard.erase(known);
    std::string why;
    const std::optional<std::string> held = PrintBoardFile(question.kept, why);
    if (!held)
      return Fault{"r", "backup kept",
                   "after 否 the backup of " + CrashedFileName(question.board) + " is not where the question said (" +
                       question.kept + "): " + why,
                   "kept"};
    if (!HoldsAPrint(prints, *held)) {
      const auto d = ComparedPrints(prints.back(), *held);
      return Fault{"r", "backup kept",
                   "after 否 the backup kept as " + CrashedFileName(question.kept) +
                       " differs from the board as the backup was written:\n" + d->first,
                   d->second};
    }
    backups.kept[question.kept] = prints;
  }
  return std::nullopt;
}

void RandomWalkTest::CrashRoadAction(WalkRng& rng) {
  // A day's work starts from a board: a project opened, a board of it shown.
  if (ProjectItem() == 0 && !model_.projectFiles.empty()) {
    const std::string& file =
        model_.projectFiles[static_cast<std::size_t>(rng.Below(static_cast<int>(model_.projectFiles.size())))];
    said_ += " 打开 " + CrashedFileName(file);
    walkQuestions_.files.push_back({file});
    Menu({"&F.文件", "&O.打开"});
    CheckAsAStepOfItsOwn("打开");
    if (model_.stepFault) return;
  }
  if (ProjectItem() != 0 && !BoardShown() && Branch("DRelk") != 0) {
    if (const std::string first = FirstListedBoard(ProjectFilePath()); !first.empty()) {
      said_ += " " + CrashedFileName(first);
      driver().DoubleClickTreeItem(kProjectTree,
                                   driver().FindTreeItem(kProjectTree, Branch("DRelk"), CrashedFileName(first)));
      Flush();
      CheckAsAStepOfItsOwn("switch board");
      if (model_.stepFault) return;
    }
  }
  const std::string board = ShownBoardPath();
  const std::string project = ProjectItem() != 0 ? ProjectFilePath() : std::string();
  if (!BoardShown() || project.empty() || board.empty() || !model_.records.contains(board)) {
    said_ += " (no board shown)";
    return;
  }
  // Some work: an element deleted, or drawn where there is none to pick.
  const auto work = [&] {
    if (RandomLiveElement(rng) != nullptr && rng.Chance(60)) {
      said_ += " pick and Delete";
      PickThenDeleteAction(rng);
      CheckAsAStepOfItsOwn("pick and Delete");
    } else {
      said_ += " tool";
      ToolAction(rng);
      CheckAsAStepOfItsOwn("tool");
    }
  };
  // Every backup a 否 set aside is still there, holding what it held: no
  // timer write, no rename and no later question takes its name.
  const auto checkKept = [this]() -> std::optional<Fault> {
    for (const auto& [kept, prints] : model_.backups.kept) {
      std::string why;
      const std::optional<std::string> held = PrintBoardFile(kept, why);
      if (!held)
        return Fault{"r", "kept backup gone", "the backup set aside as " + kept + " is no longer there whole: " + why,
                     "kept"};
      if (!HoldsAPrint(prints, *held)) {
        const auto d = ComparedPrints(prints.back(), *held);
        return Fault{"r", "kept backup written over",
                     "the backup set aside as " + CrashedFileName(kept) + " no longer holds the work it held:\n" +
                         d->first,
                     "kept"};
      }
    }
    return std::nullopt;
  };
  auto* timers = dynamic_cast<ManualTimers*>(&Timers());
  const auto fireTheTimer = [&] {
    said_ += " timer";
    const TimerId timer = timers != nullptr ? timers->FindTimer(kBackupTimer) : 0;
    if (timer == 0 || !timers->Fire(timer)) {
      model_.stepFault = Fault{"r", "timer", "the backup timer is not running", "timer"};
      return;
    }
    Flush();
    const std::string board = ShownBoardPath();
    if (!BoardShown() || !model_.records.contains(board)) return;
    // What the backup may now hold, from what the walk did since the board
    // was read or saved: its work where the print is not its file's; none
    // written where the person did nothing; where the walk cannot tell,
    // either the new print or what an earlier backup held.
    const std::string print = BoardPrint();
    const std::string& record = model_.records[board];
    WalkBackups::Backup& backup = model_.backups.byBoard[board];
    const std::optional<std::string> file = WalkFileBytes(board);
    if (print != record) {
      backup = {{print}, file};
    } else if (model_.touched) {
      if (!backup.prints.empty() && BackupWaiting(backup, board))
        backup.prints.push_back(print);
      else
        backup = {{print}, file};
    } else if (backup.prints.empty()) {
      model_.backups.byBoard.erase(board);
    }
    if (!model_.stepFault) model_.stepFault = checkKept();
  };
  // The day before the timer: the work saved, or some done.
  const int day = rng.Below(10);
  if (day < 3) {
    said_ += " 保存";
    Menu({"&F.文件", "&S.保存"});
    CheckAsAStepOfItsOwn("保存");
  } else if (day < 8 && model_.records[board] == BoardPrint()) {
    work();
  }
  if (model_.stepFault) return;
  fireTheTimer();
  if (model_.stepFault) return;
  // Work after the timer write is what the crash loses.
  if (rng.Chance(25)) {
    work();
    if (model_.stepFault) return;
  }

  // Ended without a word: nothing saved, nothing asked.
  said_ += ", ended without a word";
  StopProgram();
  // A process started again holds only what its files hold: the settings
  // the settings file keeps, no nets of the board before.
  gSettings = SettingsRecord{};
  gNetTable.Clear();
  gNetTable.currentId = 0;
  StartProgram();
  model_.mayHavePicked = false;
  model_.shownVisible = false;
  selectionAfterStep_ = SelectionAfterStep::kUnknown;
  SetSelectionModel(std::nullopt, false);
  CheckAsAStepOfItsOwn("ended without a word");
  if (model_.stepFault) return;

  // Started again: the last project offered, or 打开.
  if (rng.Chance(30)) {
    said_ += ", the last project offered";
    window_->OfferLastProject();
    Flush();
    if (walkQuestions_.PartAsked(std::string("信息：|") + "是否打开上一次文件？ → 是") &&
        (ProjectItem() == 0 || CrashedNormal(ProjectFilePath()) != CrashedNormal(project)))
      model_.stepFault = Fault{"r", "last project",
                               "after 是 to the last project, the project open is '" +
                                   (ProjectItem() != 0 ? ProjectFilePath() : std::string()) + "', not '" + project +
                                   "', the one open when the program ended",
                               "last project"};
  }
  if (model_.stepFault) return;
  if (ProjectItem() == 0 || CrashedNormal(ProjectFilePath()) != CrashedNormal(project)) {
    said_ += ", 打开 " + CrashedFileName(project);
    walkQuestions_.files.push_back({project});
    Menu({"&F.文件", "&O.打开"});
  }
  CheckAsAStepOfItsOwn("打开");
  if (model_.stepFault) return;
  if (ProjectItem() != 0 && ShownBoardPath() != board && Branch("DRelk") != 0) {
    said_ += ", " + CrashedFileName(board);
    driver().DoubleClickTreeItem(kProjectTree, driver().FindTreeItem(kProjectTree, Branch("DRelk"), CrashedFileName(board)));
    Flush();
    CheckAsAStepOfItsOwn("switch board");
    if (model_.stepFault) return;
  }
  // Work goes on from what was chosen, and the timer fires again.
  if (!BoardShown() || ShownBoardPath() != board) {
    said_ += " (not shown)";
  } else if (rng.Chance(50)) {
    said_ += ", then";
    work();
    if (!model_.stepFault) fireTheTimer();
  }
  // What was selected before the crash is nothing the program knows.
  selectionAfterStep_ = SelectionAfterStep::kUnknown;
}

}  // namespace drelk::testing_support
