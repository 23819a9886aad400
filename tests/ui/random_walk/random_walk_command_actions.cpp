// The commands a person gives less often: the selection kinds, a pick then
// Delete, the clipboard keys, recent projects, exchange files, deleting a
// board in the tree, pad arrays and footprints and settings.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "files/recent_projects.h"
#include "interaction/command_controller.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::vector<std::string>& all, const std::vector<std::string>& part) {
  return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

}  // namespace

bool RandomWalkTest::Available(const MenuPath& path) {
  for (std::size_t depth = 1; depth <= path.size(); ++depth) {
    const MenuPath head(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth));
    // The menu bar's own entries stand hidden; what they hold is chosen all the same.
    if (!form().HasMenuItem(head) || !form().IsMenuEnabled(head) || (depth > 1 && !form().IsMenuVisible(head)))
      return false;
  }
  return true;
}

void RandomWalkTest::AreaSelectionAction(WalkRng& rng) {
  static const MenuPath kKinds[] = {{"&E.编辑", "&S.选择", "&O.框选反选"},
                                    {"&E.编辑", "&E.取消选择", "&I.选区内取消"},
                                    {"&E.编辑", "&E.取消选择", "&O.选区外取消"}};
  const int which = rng.Below(3);
  const MenuPath& kind = kKinds[which];
  const PixelPoint a = RandomPixel(rng);
  const PixelPoint b = RandomPixel(rng);
  said_ += " " + kind.back() + " from (" + std::to_string(a.x) + "," + std::to_string(a.y) + ") to (" +
           std::to_string(b.x) + "," + std::to_string(b.y) + ")";
  if (!BoardShown()) return;
  const std::string before = BoardPrint();
  // The frame runs between the cursor points of the two clicks; 框选反选
  // and 选区外取消 act on what does not lie inside it (walk_expect_selection.cpp).
  const bool idle = gCommandController.IsIdle() != 0;
  const AreaTake take = AreaTaken(SnappedCursors(a), SnappedCursors(b), which != 1);
  Menu(kind);
  ClickPixel(a.x, a.y);
  MoveToPixel(b.x, b.y);
  ClickPixel(b.x, b.y);
  CloseCommand();
  model_.mayHavePicked = true;
  // Choosing what to pick changes nothing the board holds.
  if (BoardPrint() != before) model_.stepFault = Fault{"s", "selection", kind.back() + " changed the board"};
  if (idle)
    ExpectArea(take, which != 0, kind.back());
  else
    SetSelectionModel(std::nullopt, true);
}

void RandomWalkTest::PickThenDeleteAction(WalkRng& rng) {
  Element* element = BoardShown() ? RandomLiveElement(rng) : nullptr;
  if (element == nullptr) {
    said_ += " (nothing to pick)";
    return;
  }
  PixelPoint at = CentrePixel(*element);
  if (!InView(at)) {
    // A person first brings the board into view.
    said_ += " after 全屏显示";
    Menu({"&V.视图", "&F.全屏显示"});
    at = CentrePixel(*element);
  }
  if (!InView(at)) {
    said_ += " (out of view)";
    return;
  }
  said_ += " " + element->GetIdentity().kind + " " + std::to_string(element->GetId());
  const std::size_t before = ElementPrints().size();
  const std::int32_t modifiedBefore = gBoard.modified;
  // Where the click finds several elements the person chooses the one meant;
  // Delete then takes what the click picked, and nothing else.
  pickList_.wanted = WalkedPartRef(*element);
  ClickPixel(at.x, at.y);
  pickList_.wanted.reset();
  model_.mayHavePicked = true;
  const std::vector<std::string> expected = LinesAfterDelete(gCommandController.IsIdle() != 0, false);
  // The click picked and selected nothing: what stays of the selection stays.
  if (gCommandController.IsIdle() != 0) selectionAfterStep_ = SelectionAfterStep::kLessWhatWasDeleted;
  Key(46);
  ExpectLines(expected, "Delete");
  const std::size_t after = ElementPrints().size();
  said_ += after < before ? " deleted" : " nothing deleted";
  // A person who deleted expects the save question: the board is modified.
  if (after < before && gBoard.modified == 0)
    model_.stepFault = Fault{"d", "unmarked", "Delete removed an element and left the board unmodified (it was " +
                                                  std::to_string(modifiedBefore) + ")"};
}

void RandomWalkTest::ClipboardKeysAction(WalkRng& rng) {
  static const int kKeys[] = {'C', 'X', 'V'};
  const int key = kKeys[rng.Below(3)];
  said_ += std::string(" Ctrl+") + static_cast<char>(key);
  if (!BoardShown()) return;
  if (key != 'V' && rng.Chance(70)) SelectAllToCopy();
  const std::vector<std::string> selected = key != 'V' ? SelectionToCopy(rng) : std::vector<std::string>{};
  const std::vector<std::string> before = ElementLines(false);
  const std::string clipboard = ClipboardState();
  Key(key, 1);
  PlayedClick(RandomPixel(rng));
  CloseCommand();
  model_.mayHavePicked = true;
  if (key == 'V')
    CheckPastedCopies(before, clipboard);
  else
    RememberCopy(selected, clipboard);
}

void RandomWalkTest::RecentProjectAction(WalkRng& rng) {
  if (gRecentProjects.empty()) return;
  const std::string path = gRecentProjects[static_cast<std::size_t>(rng.Below(static_cast<int>(gRecentProjects.size())))];
  said_ += " " + fs::path(path).filename().string();
  const MenuPath item = {"&F.文件", kRecentProjectsMenuCaption, path};
  if (!Available(item)) {
    said_ += " (not listed)";
    return;
  }
  const ShownNow before = Shown();
  Menu(item);
  model_.mayHavePicked = false;
  const bool cancelled = walkQuestions_.PartKeptTheBoard();
  CheckShownIsChosen(cancelled ? before : ShownNow{FirstListedBoard(path), path},
                     "打开最近文件 " + fs::path(path).filename().string());
}

void RandomWalkTest::ExchangeAction(WalkRng& rng) {
  const int what = rng.Below(4);  // export, export and import again, import a Gerber folder, 导入DRELK
  if (!BoardShown()) return;
  if (what == 3) {
    said_ += " 导入DRELK";
    if (ProjectItem() == 0 || Branch("DRelk") == 0) return;
    const ShownNow before = Shown();
    const std::string print = BoardPrint();
    const std::vector<std::string> boards = Boards();
    const std::vector<std::string> pictures = PictureNames();
    walkQuestions_.popups.push_back({"导入DRELK"});
    driver().ClickTreeItem(kProjectTree, Branch("DRelk"), kMouseRight);
    Flush();
    ExpectNothingImported(before, print, boards, pictures);
    return;
  }
  if (what == 2) {
    said_ += " 导入Gerber (cancelled)";
    if (Available({"&F.文件", "&I.导入", "&G.导入Gerber"})) Menu({"&F.文件", "&I.导入", "&G.导入Gerber"});
    return;
  }
  // Drawn one at a time, so that a seed walks alike in every build.
  const int n = rng.Below(3);
  const bool pcb = rng.Chance(50);
  const std::string path = F("x" + std::to_string(n) + (pcb ? ".pcb" : ".PcbDoc"));
  said_ += " 导出PCB " + fs::path(path).filename().string();
  if (!Available({"&F.文件", "&E.输出", "&E.导出PCB"})) return;
  // A 2.80 export sets a single-layer pad's unused side entries to its mid
  // entry and leaves the board unmodified; nothing else of it may change.
  const std::string exported = PrintBoard(gBoard, pcb);
  // What an import of the file must bring in: the copper as it shows.
  const std::string shown = PrintBoardAsShown(gBoard);
  walkQuestions_.files.push_back({path});
  const std::string bytesBefore = fs::exists(path) ? ReadBytes(path) : std::string();
  Menu({"&F.文件", "&E.输出", "&E.导出PCB"});
  // What the file holds, by the walk's own print: what a written export took.
  if (fs::exists(path) && ReadBytes(path) != bytesBefore) model_.exportedFiles[path] = shown;
  if (pcb && model_.shownBoard == ShownBoardPath() && BoardPrint() == exported) {
    const auto record = model_.records.find(model_.shownBoard);
    if (record != model_.records.end() && record->second == model_.shownPrint && gBoard.modified == 0)
      model_.exportedUnchanged[model_.shownBoard] = {record->second, exported};
    model_.shownPrint = exported;
  }
  if (what == 0 || !fs::exists(path)) return;
  // Read back into the board shown: what it held stays as it was.
  const std::vector<std::string> before = ElementLines(false);
  said_ += " and 导入PCB";
  walkQuestions_.files.push_back({path});
  Menu({"&F.文件", "&I.导入", "&I.导入PCB"});
  const std::vector<std::string> after = ElementLines(false);
  if (!Contains(after, before)) {
    std::vector<std::string> gone;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    // A pour the imported copper lands by is hatched again: it is no change.
    std::erase_if(gone, [&](const std::string& was) {
      return std::any_of(after.begin(), after.end(), [&](const std::string& now) {
        std::optional<PrintShift> still = PrintShift{};
        return ShiftedLine(was, now, still, SetAnew{});
      });
    });
    std::string text;
    for (const std::string& line : gone) text += "\n  gone: " + line;
    if (!gone.empty())
      model_.stepFault = Fault{"x", "import", "importing " + fs::path(path).filename().string() +
                                                  " into the board it came from changed what the board held:" + text};
  }
  if (const auto record = model_.exportedFiles.find(path); record != model_.exportedFiles.end())
    ExpectImported(record->second, before, path);
  model_.mayHavePicked = true;
}

void RandomWalkTest::DeleteBoardInTreeAction(WalkRng& rng) {
  if (ProjectItem() == 0 || Branch("DRelk") == 0) return;
  const std::vector<std::string> boards = Boards();
  if (boards.empty()) return;
  const std::string board = boards[static_cast<std::size_t>(rng.Below(static_cast<int>(boards.size())))];
  said_ += " " + board;
  const TreeItem item = driver().FindTreeItem(kProjectTree, Branch("DRelk"), board);
  walkQuestions_.popups.push_back({"删除"});
  driver().ClickTreeItem(kProjectTree, item, kMouseLeft);
  driver().ClickTreeItem(kProjectTree, item, kMouseRight);
  Flush();
  model_.boardsRewritten = true;
}

void RandomWalkTest::PlaceMoreAction(WalkRng& rng) {
  struct Command {
    MenuPath path;
    int clicks;
  };
  static const std::vector<Command> kCommands = {
      {{"&P.放置", "工具条焊盘菜单", "&L.列阵焊盘"}, 3},
      {{"&P.放置", "&C.元件", "&C.元件"}, 2},
      {{"&P.放置", "&U.圆弧", "&A.弧(半径定弧)"}, 3},
      {{"&P.放置", "图片位置对齐"}, 4},
  };
  // Components most: they come from the walk's library.
  const Command& command = kCommands[static_cast<std::size_t>(rng.Weighted({2, 4, 2, 2}))];
  said_ += " " + command.path.back();
  if (!BoardShown()) return;
  // No menu or button of the program starts the pad array (its pop-up menu
  // stands hidden and the pad button's arrow does nothing): the walk pops the
  // menu up and chooses its item, so that what the tool places is checked all
  // the same.
  const bool popUp = command.path.back() == "&L.列阵焊盘";
  if (!popUp && !Available(command.path)) {
    said_ += " (not offered)";
    return;
  }
  // Now and then scans lie under two or more layers when 图片位置对齐 begins.
  const bool align = command.path.back() == "图片位置对齐";
  if (align && rng.Chance(70)) PutScansUnderLayers(rng);
  walkQuestions_.texts = {"3", "2", "100", "50mil", "abc", ""};
  if (command.path.back() == "&C.元件" && rng.Chance(80)) {
    // A component comes from the footprint library: the person chooses a
    // library and one of its footprints on the side tab first.
    driver().ClickTab("选择夹1", 3);
    const int libraries = static_cast<int>(driver().ItemTexts("列表框封装库").size());
    if (libraries > 0) driver().ChooseItem("列表框封装库", rng.Below(libraries));
    const std::vector<std::string> footprints = driver().ItemTexts("列表框封装");
    if (!footprints.empty()) {
      const std::string& footprint = footprints[static_cast<std::size_t>(rng.Below(static_cast<int>(footprints.size())))];
      said_ += " " + footprint;
      driver().ChooseItem("列表框封装", static_cast<int>(&footprint - footprints.data()));
    }
    driver().ClickTab("选择夹1", 0);
  }
  AnswerWindowsAsPerson(rng);
  // What the pad array and the component tool place is checked
  // (walk_expect_placing.cpp).
  const bool array = command.path.back() == "&L.列阵焊盘";
  const bool component = command.path.back() == "&C.元件";
  const bool placing = (array || component) && gCommandController.IsIdle() != 0;
  // 弧(半径定弧), where the menu offers it, does nothing wherever the person
  // clicks.
  const bool idleArc = command.path.back() == "&A.弧(半径定弧)";
  const std::vector<std::string> before = ElementLines(false);
  const std::shared_ptr<const ComponentRun> run = component ? ComponentRunBefore() : nullptr;
  const bool aligning = align && gCommandController.IsIdle() != 0;
  const std::string alignedFrom = aligning ? BoardPrint() : std::string();
  const int alignedLayer = CurrentLayer();
  if (popUp) {
    walkQuestions_.popups.push_back({command.path.back()});
    form().PopUpMenu({command.path[0], command.path[1]});
    Flush();
  } else {
    Menu(command.path);
  }
  // Now and then the person turns the component over ('L') before placing it.
  const bool turnedOver = component && gCommandController.IsIdle() == 0 && rng.Chance(25);
  if (turnedOver) {
    said_ += " L";
    Key('L');
  }
  const PixelPoint start = RandomPixel(rng);
  const int clicks = rng.Between(1, command.clicks);
  // Near one another: the hand moves on from where the pointer is (the
  // component tool puts it onto the next component's origin).
  std::vector<bool> snapped;
  std::vector<bool> refused;
  const std::vector<PixelPoint> clicked = PlayClicksNearOneAnother(rng, start, clicks, [&](std::size_t) {
    snapped.push_back(gSettings.snap.snapped != 0);
    refused.push_back(Status().find("不能放置") != std::string::npos);
  });
  std::vector<PlacedClick> placedAt;
  for (std::size_t i = 0; i < clicked.size(); ++i) placedAt.push_back({CursorAt(clicked[i]), snapped[i], refused[i]});
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (idleArc) ExpectLines(before, command.path.back());
  if (placing && array) ExpectPadArray(before, placedAt);
  if (placing && run) ExpectComponents(before, *run, placedAt, turnedOver);
  if (aligning) {
    std::vector<std::vector<Point>> points;
    for (std::size_t i = 0; i < clicked.size() && i < 2; ++i) points.push_back(ClickPoints(clicked[i]));
    ExpectPictureAligned(alignedFrom, alignedLayer, points);
  }
}

void RandomWalkTest::FootprintAction(WalkRng& rng) {
  const bool build = rng.Chance(40);
  said_ += build ? " 生成封装库" : " 新建封装";
  if (!BoardShown()) return;
  const int footprint = rng.Between(1, 9);
  const int library = rng.Between(1, 3);
  walkQuestions_.texts = {"FP" + std::to_string(footprint), "lib" + std::to_string(library), ""};
  const std::string libraryFile = F("lib" + std::to_string(rng.Between(1, 3)) + ".lib");
  walkQuestions_.files.push_back({libraryFile});
  if (build) {
    const std::optional<std::string> before = WalkFileBytes(libraryFile);
    Menu({"&P.放置", "&C.元件", "生成封装库"});
    if (walkQuestions_.files.empty()) ExpectLibraryBuilt(libraryFile, before);
    return;
  }
  Menu({"&E.编辑", "&S.选择", "&A.全部"});
  // The person names the footprint in 创建元件封装, or gives up (walk_expect_library.cpp).
  const bool named = rng.Chance(85);
  const std::string typed = named ? "FP" + std::to_string(footprint) : std::string();
  for (int i = 0; i < 3; ++i)
    forms_.Queue([typed](FormDriver& d) {
      if (typed.empty()) {
        d.Click("按钮2");
        return;
      }
      d.Retype("编辑框1", typed);
      d.Click("按钮1");
    });
  const LibraryHeld libraryBefore = LibraryNow();
  const std::vector<std::string> selected = SelectedFreeLines();
  const bool idle = gCommandController.IsIdle() != 0;
  Menu({"&P.放置", "&C.元件", "新建封装"});
  const PixelPoint at = RandomPixel(rng);
  // Whether the cursor snapped onto an element's point where the hand came to rest.
  MoveToPixel(at.x, at.y);
  const bool snapped = gSettings.snap.snapped != 0;
  ClickPixel(at.x, at.y);
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (idle) ExpectFootprintMade(libraryBefore, selected, CursorAt(at), snapped, typed);
}

void RandomWalkTest::SettingsAction(WalkRng& rng) {
  const int what = rng.Below(4);
  if (what == 0) {
    said_ += " 设计设置";
    const int answer = rng.Below(3);  // close, OK, 自动添加网络 turned over then OK
    forms_.Queue([this, answer](FormDriver& d) {
      if (answer == 0) return;
      if (answer == 2) d.Click("选择框自添网络");
      const bool wanted = d.form().IsChecked("选择框自添网络");
      said_ += wanted ? " 自动添加网络 on" : " 自动添加网络 off";
      d.Click("按钮确定");
      if ((gSettings.autoAddNet != 0) != wanted)
        model_.stepFault = Fault{"t", "settings", "自动添加网络 left checked " + std::to_string(wanted) +
                                                      " in 图层选项 did not land in the settings"};
    });
    Menu({"&D.设置", "&O.设计设置"});
    ForgetUnusedAnswers();
  } else if (what == 1) {
    const bool mm = rng.Chance(50);
    said_ += mm ? " 公制mm" : " 英制mil";
    Menu({"&T.工具", "单位", mm ? "公制mm" : "英制mil"});
  } else if (what == 2) {
    static const char* const kSteps[] = {"0.5 mil", "1.0 mil",  "5.0 mil",  "10.0 mil", "50.0 mil", "100.0 mil",
                                         "0.254 mm", "0.508 mm", "1.000 mm", "2.000 mm", "自定义"};
    const char* step = kSteps[rng.Below(11)];
    said_ += std::string(" G ") + step;
    if (!BoardShown()) return;
    walkQuestions_.popups.push_back({"G快捷键", step});
    walkQuestions_.texts = {"3", "0.1mm", "abc", "25mil", ""};
    Key('G');
  } else {
    said_ += " key Q";
    if (!BoardShown()) return;
    Key('Q');
  }
}

}  // namespace drelk::testing_support
