// What a person does, one command at a time, each choosing its details from
// the step's own generator.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "files/project_state.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

const char* const kBoardArea = "画板工作区";

std::uint32_t PictureColour(int n) {
  const std::uint32_t r = 90 + static_cast<std::uint32_t>(n * 53) % 100;
  const std::uint32_t g = 60 + static_cast<std::uint32_t>(n * 97) % 100;
  const std::uint32_t b = 120 + static_cast<std::uint32_t>(n * 31) % 100;
  return r | (g << 8) | (b << 16);
}

}  // namespace

// --- input on the board ------------------------------------------------------

WindowHandle RandomWalkTest::BoardHandle() const { return window_->drawingBoardHandle(); }

bool RandomWalkTest::BoardShown() { return form().IsControlVisible(kBoardArea); }

void RandomWalkTest::Flush() { batches_.Flush(); }

std::function<void(std::function<void()>)> RandomWalkTest::ReleaseAfter(std::function<void()> atPress) {
  return [this, atPress = std::move(atPress)](std::function<void()> release) {
    batches_.Push([atPress, release = std::move(release)] {
      atPress();
      release();
    });
  };
}

void RandomWalkTest::MoveToPixel(int x, int y, int held) { SendMouseMove(BoardHandle(), x, y, held); }

void RandomWalkTest::ClickPixel(int x, int y, int modifiers) {
  MoveToPixel(x, y);
  batches_.Push([=, this] { SendMouseButton(BoardHandle(), MouseAction::kRelease, 1, x, y, 0, modifiers); });
  SendMouseButton(BoardHandle(), MouseAction::kPress, 1, x, y, 1, modifiers);
  Flush();
}

void RandomWalkTest::DoubleClickPixel(int x, int y) {
  MoveToPixel(x, y);
  batches_.Push([=, this] {
    SendMouseButton(BoardHandle(), MouseAction::kRelease, 1, x, y, 0);
    SendMouseButton(BoardHandle(), MouseAction::kDoubleClick, 1, x, y, 1);
    SendMouseButton(BoardHandle(), MouseAction::kRelease, 1, x, y, 0);
  });
  SendMouseButton(BoardHandle(), MouseAction::kPress, 1, x, y, 1);
  Flush();
}

void RandomWalkTest::DragPixels(int x0, int y0, int x1, int y1) { DragsFrom({x0, y0}, {{x1 - x0, y1 - y0, 3}}); }

int RandomWalkTest::DragsFrom(PixelPoint from, const std::vector<PlayedDrag>& drags, const std::function<void()>& held) {
  return PlayDrags(
      BoardHandle(), from.x, from.y, drags,
      [this](std::function<void()> motion) {
        batches_.Push(std::move(motion));
      },
      [this] { Flush(); }, held);
}

void RandomWalkTest::Key(int key, int modifiers) {
  SendKey(BoardHandle(), true, key, modifiers);
  SendKey(BoardHandle(), false, key, modifiers);
  Flush();
}

void RandomWalkTest::Menu(const MenuPath& path) {
  if (Available(path)) {
    driver().ChooseMenu(path);
    Flush();
    return;
  }
  // An item not offered does nothing when chosen.
  said_ += " (" + path.back() + " not available)";
  const std::string before = BoardPrint();
  const int modified = gBoard.modified;
  driver().ChooseMenu(path);
  Flush();
  if (BoardPrint() != before || gBoard.modified != modified)
    model_.stepFault = Fault{"m", "not offered", path.back() + ", not offered, changed the board"};
}

// Right clicks in the middle of the board area until no command is open,
// each where the pointer then is: a command closed may warp it.
void RandomWalkTest::CloseCommand() {
  if (gCommandController.IsIdle() == 0)
    PlayRightClicks(
        BoardHandle(), {gViewClientWidth / 2, gViewClientHeight / 2}, 5,
        [] { return gCommandController.IsIdle() == 0; }, [this] { Flush(); });
  Flush();
}

PixelPoint RandomWalkTest::RandomPixel(WalkRng& rng) const {
  return PixelPoint{rng.Between(8, std::max(8, gViewClientWidth - 8)), rng.Between(8, std::max(8, gViewClientHeight - 8))};
}

PixelPoint RandomWalkTest::CentrePixel(const Element& element) {
  const Bounds box = element.GetBoundsGrown();
  return ViewPointToScreen(Point{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2});
}

bool RandomWalkTest::InView(const PixelPoint& at) {
  return at.x >= 0 && at.y >= 0 && at.x < gViewClientWidth && at.y < gViewClientHeight;
}

Element* RandomWalkTest::RandomLiveElement(WalkRng& rng) {
  std::vector<Element*> live;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) live.push_back(e.get());
  for (auto& component : gBoard.components)
    for (auto& child : component->children)
      if (child->IsLive()) live.push_back(child.get());
  if (live.empty()) return nullptr;
  return live[static_cast<std::size_t>(rng.Below(static_cast<int>(live.size())))];
}

std::vector<std::string> RandomWalkTest::PictureNames() {
  if (ProjectItem() == 0 || Branch("底图") == 0) return {};
  return driver().TreeTexts(kProjectTree, Branch("底图"));
}

TreeItem RandomWalkTest::PictureItem(const std::string& shownName) {
  return driver().FindTreeItem(kProjectTree, Branch("底图"), shownName);
}

// --- projects and boards -----------------------------------------------------

void RandomWalkTest::NewProjectAction(WalkRng& rng) {
  const bool again = !model_.projectFiles.empty() && rng.Chance(20);
  const int n = again ? rng.Below(model_.projects) : model_.projects++;
  const std::string name = "p" + std::to_string(n + 1);
  walkQuestions_.files.push_back({F(name + ".diziz")});
  said_ += " " + name + ".diziz";
  const ShownNow before = Shown();
  Menu({"&F.文件", "&N.新建"});
  // The project is made in a folder of its name, and its board shown.
  const bool cancelled = walkQuestions_.PartKeptTheBoard();
  CheckShownIsChosen(cancelled ? before : ShownNow{F(name + "/" + name + ".drelk"), F(name + "/" + name + ".diziz")},
                     "新建 " + name);
  const std::string file = F(name + "/" + name + ".diziz");
  ExpectNewProject(file);
  if (fs::exists(file) && std::find(model_.projectFiles.begin(), model_.projectFiles.end(), file) == model_.projectFiles.end())
    model_.projectFiles.push_back(file);
  model_.mayHavePicked = false;
  model_.boardsRewritten = true;
}

void RandomWalkTest::OpenProjectAction(WalkRng& rng) {
  if (model_.projectFiles.empty() || rng.Chance(10)) {
    said_ += " cancelled";
    Menu({"&F.文件", "&O.打开"});
    return;
  }
  const std::string& file = model_.projectFiles[static_cast<std::size_t>(rng.Below(static_cast<int>(model_.projectFiles.size())))];
  said_ += " " + fs::path(file).filename().string() + (file == ProjectFilePath() ? " (the one open)" : "");
  walkQuestions_.files.push_back({file});
  const ShownNow before = Shown();
  Menu({"&F.文件", "&O.打开"});
  model_.mayHavePicked = false;
  const bool cancelled = walkQuestions_.PartKeptTheBoard();
  CheckShownIsChosen(cancelled ? before : ShownNow{FirstListedBoard(file), file}, "打开 " + fs::path(file).filename().string());
}

void RandomWalkTest::CloseProjectAction(WalkRng&) {
  Menu({"&F.文件", "&C.关闭工程"});
  model_.mayHavePicked = false;
}

void RandomWalkTest::NewBoardAction(WalkRng&) {
  if (ProjectItem() == 0 || Branch("DRelk") == 0) return;
  // The new board is listed, not shown: the board shown keeps its pick.
  walkQuestions_.popups.push_back({"新建DRELK"});
  driver().ClickTreeItem(kProjectTree, Branch("DRelk"), kMouseRight);
}

void RandomWalkTest::SwitchBoardAction(WalkRng& rng) {
  if (ProjectItem() == 0 || Branch("DRelk") == 0) return;
  const std::vector<std::string> boards = Boards();
  if (boards.empty()) return;
  const std::string& board = boards[static_cast<std::size_t>(rng.Below(static_cast<int>(boards.size())))];
  said_ += " " + board;
  const ShownNow before = Shown();
  driver().DoubleClickTreeItem(kProjectTree, driver().FindTreeItem(kProjectTree, Branch("DRelk"), board));
  Flush();
  // The board double-clicked is shown, unless leaving the one before was
  // given up; a board listed as missing opens nothing.
  const bool cancelled = walkQuestions_.PartKeptTheBoard() || board.ends_with(kMissingBoardMark);
  CheckShownIsChosen(cancelled ? before : ShownNow{(fs::path(before.project).parent_path() / board).string(), before.project},
                     "switching to " + board);
  if (board != fs::path(model_.shownBoard).filename().string()) model_.mayHavePicked = false;
}

void RandomWalkTest::CloseBoardTabAction(WalkRng&) {
  if (form().TabCount("选择夹2") < 2) return;
  walkQuestions_.popups.push_back({"关闭"});
  driver().ClickTab("选择夹2", 1, kMouseRight);
  model_.mayHavePicked = false;
}

void RandomWalkTest::SaveAction(WalkRng&) { Menu({"&F.文件", "&S.保存"}); }

void RandomWalkTest::SaveAsAction(WalkRng& rng) {
  // Now and then scans lie under two or more layers of the board saved.
  if (rng.Chance(30)) PutScansUnderLayers(rng);
  const int n = ++model_.saveAs;
  std::string path;
  const int where = rng.Below(10);
  if (where < 6 && !gProjectFolder.empty())
    path = gProjectFolder + "/s" + std::to_string(n) + ".drelk";
  else if (where < 8 && !gProjectFolder.empty() && !gBoardFileName.empty())
    path = gProjectFolder + "/" + gBoardFileName;
  else
    path = F("s" + std::to_string(n) + ".drelk");
  said_ += " " + fs::path(path).filename().string();
  walkQuestions_.files.push_back({path});
  const ShownNow before = Shown();
  Menu({"&F.文件", "&A.另存为"});
  model_.boardsRewritten = true;
  // A board saved as a file of its project goes on under that name; a copy
  // elsewhere leaves it as it was.
  const bool inProject = !before.board.empty() && fs::path(path).parent_path() == fs::path(before.board).parent_path();
  const bool failed = walkQuestions_.PartAsked("错误");
  CheckShownIsChosen(inProject && !failed ? ShownNow{path, before.project} : before,
                     "另存为 " + fs::path(path).filename().string());
  // Now and then the person leaves the board right after a copy saved
  // outside the project (switches, closes its tab or the program): the
  // project's own file is not saved, so the save question is due.
  if (inProject || failed || before.board.empty() || !rng.Chance(50)) return;
  Flush();
  if (!model_.stepFault) model_.stepFault = CheckAfterStep();
  if (model_.stepFault) return;
  const int how = rng.Below(3);
  static const char* const kLeaving[] = {"switch board", "close the board's tab", "close the program"};
  said_ += std::string(" then ") + kLeaving[how];
  model_.action = kLeaving[how];
  if (how == 0) SwitchBoardAction(rng);
  if (how == 1) CloseBoardTabAction(rng);
  if (how == 2) CloseProgramAction(rng);
}

void RandomWalkTest::CloseProgramAction(WalkRng&) {
  window_->Close();
  Flush();
  if (window_->IsOpen()) {
    said_ += " (stays open)";
    return;
  }
  said_ += " and started again";
  StopProgram();
  StartProgram();
  model_.mayHavePicked = false;
}

// --- pictures ------------------------------------------------------------------

void RandomWalkTest::ImportPictureAction(WalkRng& rng) {
  static const PictureFormat kFormats[] = {PictureFormat::kJpeg, PictureFormat::kPng, PictureFormat::kBmp};
  static const char* const kExtensions[] = {".jpg", ".png", ".bmp"};
  static const int kDpis[] = {0, 72, 150, 300, 600};
  std::vector<std::string> paths;
  const int count = rng.Chance(80) ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    if (!model_.madePictures.empty() && rng.Chance(15)) {
      paths.push_back(model_.madePictures[static_cast<std::size_t>(rng.Below(static_cast<int>(model_.madePictures.size())))].path);
      said_ += " again " + fs::path(paths.back()).filename().string();
      continue;
    }
    const int f = rng.Below(3);
    const int dpi = kDpis[rng.Below(5)];
    const int n = model_.pictures++;
    const std::string path = F("pic" + std::to_string(n) + kExtensions[f]);
    const std::uint32_t colour = PictureColour(n);
    // Drawn one at a time: compilers evaluate a call's arguments in either
    // order, and a seed must walk alike in every build.
    const int width = rng.Between(24, 64);
    const int height = rng.Between(16, 48);
    if (!WriteOneColourPicture(path, kFormats[f], width, height, dpi, colour)) {
      model_.stepFault = Fault{"walk", "picture", "could not write " + path};
      return;
    }
    model_.madePictures.push_back({path, colour});
    paths.push_back(path);
    said_ += " " + fs::path(path).filename().string() + "@" + (dpi ? std::to_string(dpi) : std::string("no dpi"));
  }
  walkQuestions_.files.push_back(paths);
  walkQuestions_.texts = {"300", "600", "150", "72", "96", "abc", "0", "99999999", "", ""};
  const std::vector<std::string> listed = PictureNames();
  const std::string print = BoardPrint();
  const bool shown = BoardShown();
  const bool offered = Available({"&F.文件", "&I.导入", "&B.导入底图"});
  Menu({"&F.文件", "&I.导入", "&B.导入底图"});
  if (ProjectItem() != 0) CheckImportedPictures(offered ? paths : std::vector<std::string>{}, listed, print, shown);
}

void RandomWalkTest::ShowPictureAction(WalkRng& rng) {
  const std::vector<std::string> names = PictureNames();
  if (names.empty()) return;
  const std::string& name = names[static_cast<std::size_t>(rng.Below(static_cast<int>(names.size())))];
  said_ += " " + name;
  walkQuestions_.texts = {"300", "600", "150", "abc", ""};
  const std::string print = BoardPrint();
  const bool shown = BoardShown();
  driver().DoubleClickTreeItem(kProjectTree, PictureItem(name));
  Flush();
  CheckPictureOnLayer(name, names, print, shown);
}

void RandomWalkTest::DeletePictureAction(WalkRng& rng) {
  const std::vector<std::string> names = PictureNames();
  if (names.empty()) return;
  std::string name = names[static_cast<std::size_t>(rng.Below(static_cast<int>(names.size())))];
  // Often the one on show under the current layer.
  const std::string shown = fs::path(gBoard.GetCurrentUnderlayFile()).filename().string();
  if (!shown.empty() && rng.Chance(50) && std::find(names.begin(), names.end(), shown) != names.end()) name = shown;
  said_ += " " + name + (name == shown ? " (on show)" : "");
  walkQuestions_.popups.push_back({"删除"});
  const std::string print = BoardPrint();
  const bool onBoard = BoardShown();
  driver().ClickTreeItem(kProjectTree, PictureItem(name), kMouseRight);
  Flush();
  CheckPictureDeleted(name, names, print, onBoard);
}

// --- picking, selecting, editing ---------------------------------------------

void RandomWalkTest::PickAction(WalkRng& rng) {
  // Now and then the person first zooms in a notch over an end.
  ZoomInOverAnEndOnAWholePixel(rng, 40);
  Element* element = RandomLiveElement(rng);
  PixelPoint at = RandomPixel(rng);
  if (element != nullptr && rng.Chance(85)) {
    at = CentrePixel(*element);
    said_ += " on " + element->GetIdentity().kind + " " + std::to_string(element->GetId());
  }
  if (!InView(at)) {
    said_ += " (out of view)";
    return;
  }
  said_ += " at " + Pixel(at);
  const bool idle = gCommandController.IsIdle() != 0;
  pickList_.asked = 0;
  ClickPixel(at.x, at.y);
  model_.mayHavePicked = true;
  ExpectPick(idle, "a click");
}

// BoxSelectAction, SelectAllAction and EscapeAction: walk_expect_selection.cpp.

void RandomWalkTest::DeleteAction(WalkRng& rng) {
  // With nothing picked or selected since the board was shown, nothing the
  // board holds may go.
  const bool nothingChosen = !model_.mayHavePicked;
  const std::string before = BoardPrint();
  // Delete takes the element picked, Ctrl+Delete that and the selection, 删除选择
  // the selection (walk_expect_edits.cpp); with a command open, nothing.
  const int how = rng.Below(8);
  const bool idle = gCommandController.IsIdle() != 0;
  const std::vector<std::string> expected =
      LinesAfterDelete(how != 7 && idle, how == 6 ? idle : how == 7 && Available({"&E.编辑", "删除选择"}));
  if (idle && BoardShown()) selectionAfterStep_ = SelectionAfterStep::kLessWhatWasDeleted;
  if (how < 6) {
    Key(46);
  } else if (how == 6) {
    said_ += " Ctrl+Delete";
    Key(46, 1);
  } else {
    said_ += " of the selection";
    Menu({"&E.编辑", "删除选择"});
  }
  if (BoardShown()) ExpectLines(expected, "Delete");
  const std::string after = BoardPrint();
  // The modified flag is set by a delete of an empty selection too.
  if (nothingChosen && BoardShown() && after != before) {
    std::string gone;
    std::size_t start = 0;
    for (std::size_t end = before.find('\n'); end != std::string::npos; start = end + 1, end = before.find('\n', start)) {
      const std::string line = before.substr(start, end - start + 1);
      if (after.find(line) == std::string::npos) gone += "  gone: " + line;
    }
    model_.stepFault = Fault{"b", "delete", "Delete with nothing picked or selected since the board was shown changed it\n" + gone};
  }
}

void RandomWalkTest::ClipboardAction(WalkRng& rng) {
  const int what = rng.Below(3);
  static const char* const kCommands[] = {"&C.复制", "&T.剪切", "&P.粘贴"};
  said_ += std::string(" ") + kCommands[what];
  // Now and then the person copies one element of a kind alone, and pastes it.
  bool oneOfAKind = false;
  // Now and then it is a free pad, text, arc or pour, or a component, turned
  // first; a third of those a text and a third a component (each placed
  // first where none is in view), which otherwise seldom lie turned in what
  // is copied.
  if (what != 2 && rng.Chance(40)) {
    const int turned = rng.Chance(50) ? rng.Below(3) : -1;
    if (turned < 0) {
      oneOfAKind = FrameOneOfAKind(rng, {"FT", "FA", "FP", "FV", "FF", "FS", "PG", "COMP"});
    } else if (turned == 0) {
      BringATextIntoView(rng);
      oneOfAKind = TurnOneOfAKindInPlace(rng, {"FS"});
    } else if (turned == 1) {
      BringAComponentIntoView(rng);
      oneOfAKind = TurnOneOfAKindInPlace(rng, {"COMP"});
    } else {
      oneOfAKind = TurnOneOfAKindInPlace(rng, {"FP", "FS", "FA", "PG", "COMP"});
    }
  }
  // A person mostly chooses what to copy first: all of it copies the board.
  if (what != 2 && !oneOfAKind && rng.Chance(50)) SelectAllToCopy();
  // What the person knows is selected, or selects first.
  const std::vector<std::string> selected = what != 2 ? SelectionToCopy(rng) : std::vector<std::string>{};
  const std::vector<std::string> before = ElementLines(false);
  const std::string clipboard = ClipboardState();
  // 剪切 takes the selection, at the click that gives its reference point.
  const bool cuts = what == 1 && BoardShown() && gCommandController.IsIdle() != 0 && Available({"&E.编辑", kCommands[what]});
  const std::vector<std::string> cutLeaves = cuts ? LinesMinus(before, selected) : before;
  Menu({"&E.编辑", kCommands[what]});
  const PixelPoint at = RandomPixel(rng);
  const bool clicked = rng.Chance(85);
  if (clicked)
    PlayedClick(at);
  else
    MoveToPixel(at.x, at.y);
  if (rng.Chance(15)) Key(27);
  CloseCommand();
  model_.mayHavePicked = true;
  if (what == 1 && BoardShown()) ExpectLines(clicked ? cutLeaves : before, "剪切");
  if (what == 2) {
    CheckPastedCopies(before, clipboard);
    return;
  }
  RememberCopy(selected, clipboard);
  // Often what was copied is pasted at once, before the clipboard is emptied
  // by a switch or a close.
  if (!oneOfAKind && !rng.Chance(50)) return;
  PasteAtRandomPointAndCheck(rng);
}

// DragAction and MoveByKeysAction: walk_expect_edits.cpp.

void RandomWalkTest::ToolAction(WalkRng& rng) {
  struct Tool {
    MenuPath path;
    int clicks;
  };
  static const std::vector<Tool> kTools = {
      {{"&P.放置", "&T线"}, 4},
      {{"&P.放置", "&P.焊盘"}, 2},
      {{"&P.放置", "&V.过孔"}, 2},
      {{"&P.放置", "&S.字符"}, 1},
      {{"&P.放置", "&U.圆弧", "&U.正圆"}, 2},
      {{"&P.放置", "&U.圆弧", "&E.弧(两点画半圆)"}, 3},
      {{"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}, 3},
      {{"&P.放置", "&F.矩形填充"}, 2},
      {{"&P.放置", "&R.设置原点"}, 1},
      {{"&P.放置", "&I.插入元素"}, 2},
      {{"&P.放置", "&O.图元偏移"}, 2},
      {{"&T.工具", "测量"}, 2},
      {{"&V.视图", "&A.区域缩放"}, 2},
  };
  const Tool& tool = kTools[static_cast<std::size_t>(rng.Weighted({8, 3, 3, 2, 2, 1, 1, 2, 1, 1, 1, 1, 2}))];
  // Now and then the person first zooms in a notch over an end to draw at it.
  ZoomInOverAnEndOnAWholePixel(rng, 30);
  said_ += " " + tool.path.back();
  AnswerWindowsAsPerson(rng);
  // 插入元素 and 图元偏移 aim at elements (walk_expect_edit_operations.cpp).
  if (tool.path.back() == "&I.插入元素" || tool.path.back() == "&O.图元偏移") {
    EditOperationAction(rng, tool.path);
    return;
  }
  // The pad and via tools place one for each click (walk_expect_tools.cpp).
  const bool placing = (tool.path.back() == "&P.焊盘" || tool.path.back() == "&V.过孔") && BoardShown() &&
                       Available(tool.path) && gCommandController.IsIdle() != 0;
  // 设置原点, 测量 and 区域缩放 act on their clicks alone (walk_expect_view_tools.cpp).
  const bool pointing = (tool.path.back() == "&R.设置原点" || tool.path.back() == "测量" ||
                         tool.path.back() == "&A.区域缩放") &&
                        BoardShown() && Available(tool.path) && gCommandController.IsIdle() != 0;
  // 区域缩放 frames something the person wants to see closer: where the view
  // shows nothing to frame, 全屏显示 first brings the board into view.
  if (pointing && tool.path.back() == "&A.区域缩放" && UnselectedFramesInView().empty() && !ElementLines(false).empty()) {
    said_ += " after 全屏显示";
    Menu({"&V.视图", "&F.全屏显示"});
  }
  // The track tool's run, from the sizes set when it began.
  const int mode = gSettings.elementDefaults.cornerMode;
  const bool routing = tool.path.back() == "&T线" && BoardShown() && Available(tool.path) &&
                       gCommandController.IsIdle() != 0 && mode >= 1 && mode <= 3;
  // Now and then the run changes layer with the numpad keys, with more
  // kinds of layers shown first.
  const bool layerKeys = routing && rng.Chance(50);
  if (layerKeys && rng.Chance(40)) ShowMoreKindsOfLayers(rng);
  TrackRunSet run{CurrentLayer(), gSettings.elementDefaults.lineWidth, mode, {}};
  // The circle and arc tool's figures, with the width its keys set.
  const bool drawingArcs =
      ArcTool(tool.path.back()) && BoardShown() && Available(tool.path) && gCommandController.IsIdle() != 0;
  ArcGesture arcs{tool.path.back(), CurrentLayer(), gSettings.elementDefaults.lineWidth};
  // The fill and text tools (walk_expect_fills_texts.cpp); now and then the
  // person sets the text and its sizes in the text tool's dialog (Tab)
  // before clicking.
  const bool filling = tool.path.back() == "&F.矩形填充" && BoardShown() && Available(tool.path) &&
                       gCommandController.IsIdle() != 0;
  const bool texting = tool.path.back() == "&S.字符" && BoardShown() && Available(tool.path) &&
                       gCommandController.IsIdle() != 0;
  const TextSet textSet = TextSetNow();
  const bool textTab = texting && rng.Chance(60);
  textAnswer_.reset();
  const std::vector<std::string> before = ElementLines(false);
  const std::string firstPadName = gSettings.elementDefaults.pad.name;
  std::vector<Point> placedAt;
  // The view each click was made in: 区域缩放's second click changes it,
  // and a layer key may bring up a picture of another resolution, whose
  // scale the view takes, the zoom making up for it.
  std::vector<std::pair<Point, double>> clickViews;
  std::vector<double> clickPixelsPerInch;
  int snaps = 0;
  Menu(tool.path);
  if (drawingArcs) PressArcWidthKeys(rng, arcs);
  const std::optional<PadRecord> padSet =
      placing && tool.path.back() == "&P.焊盘" ? PlayPadSizesAndKeys(rng) : std::nullopt;
  const std::optional<ViaRecord> viaSet =
      placing && tool.path.back() == "&V.过孔" ? PlayViaSizesAndKeys(rng) : std::nullopt;
  // 区域缩放 mostly frames what a person wants to see: a tenth to most of
  // the view across, both clicks in view.
  const bool framing = tool.path.back() == "&A.区域缩放" && rng.Chance(75);
  const int clicks = framing ? 2 : rng.Between(1, tool.clicks);
  const int escapeAt = rng.Chance(20) ? rng.Below(clicks + 1) : -1;
  // Near one another, as a person draws: the hand moves on from where the
  // pointer is, and keeps within the board area.
  PixelPoint start = RandomPixel(rng);
  std::optional<PixelPoint> span;
  if (framing) {
    const auto across = [&rng](int extent) {
      const int size = rng.Between(extent / 10, extent * 7 / 10);
      return rng.Chance(50) ? size : -size;
    };
    span = PixelPoint{across(gViewClientWidth), across(gViewClientHeight)};
    const auto from = [&rng](int extent, int by) { return by > 0 ? rng.Between(4, extent - 4 - by) : rng.Between(4 - by, extent - 4); };
    start = PixelPoint{from(gViewClientWidth, span->x), from(gViewClientHeight, span->y)};
    // Mostly about something the person wants to see closer: an element
    // or a component in view, not selected, lies inside the frame.
    if (rng.Chance(60)) FrameAboutSomethingInView(rng, start, *span);
    said_ += " framing " + Pixel(start) + " to " + Pixel(PixelPoint{start.x + span->x, start.y + span->y});
  }
  const std::vector<PixelPoint> clicked = PlayClicksNearOneAnother(
      rng, start, clicks,
      [&](std::size_t i) {
        if (textTab && i == 0) {
          said_ += " Tab";
          Key(9);
        }
        if (static_cast<int>(i) == escapeAt) {
          said_ += " Esc";
          Key(27);
        }
        if (layerKeys && escapeAt < 0 && i > 0 && rng.Chance(50)) PressALayerKeyInARun(rng);
        if (routing) run.clickLayers.push_back(CurrentLayer());
        snaps += gSettings.snap.snapped != 0 ? 1 : 0;
        clickViews.emplace_back(gViewOrigin, gViewZoom);
        clickPixelsPerInch.push_back(gViewPixelsPerInch);
      },
      span);
  for (std::size_t i = 0; i < clicked.size(); ++i)
    placedAt.push_back(CursorAt(clicked[i], clickViews[i].first, clickViews[i].second, clickPixelsPerInch[i]));
  std::vector<std::vector<Point>> clickPoints;
  if (filling || texting)
    for (const PixelPoint& at : clicked) clickPoints.push_back(ClickPoints(at));
  if (escapeAt == clicks) Key(27);
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (placing && escapeAt < 0) ExpectPlaced(tool.path.back(), before, placedAt, snaps, firstPadName, padSet, viaSet);
  if (routing && escapeAt < 0) ExpectTrackRun(before, placedAt, run);
  if (drawingArcs) ExpectArcs(before, arcs, clicked, escapeAt);
  if (filling) ExpectFills(before, clickPoints, escapeAt, run.layer);
  if (texting) ExpectText(before, clickPoints, escapeAt, textSet);
  if (pointing && escapeAt < 0 && !clickViews.empty()) {
    ExpectPointingTool(tool.path.back(), before, placedAt, snaps, clickViews.back());
    selectionAfterStep_ = SelectionAfterStep::kKept;
  }
}

// FilletAction: walk_expect_edit_operations.cpp.

// --- the view ------------------------------------------------------------------

void RandomWalkTest::LayerAction(WalkRng& rng) {
  if (rng.Chance(60)) {
    static const int kKeys[] = {107, 109, 106, 111, 113};
    const int key = kKeys[rng.Below(5)];
    said_ += " key " + std::to_string(key);
    Key(key);
  } else {
    const int tab = rng.Below(4);
    said_ += " tab " + std::to_string(tab);
    driver().ClickTab("高级选择夹选层", tab);
    Flush();
  }
}

void RandomWalkTest::ZoomAction(WalkRng& rng) {
  const int how = rng.Below(5);
  // Over what the person works on: where an end lies on a whole pixel, the
  // zoom in puts it on a half one.
  if (how < 4 && ZoomInOverAnEndOnAWholePixel(rng)) return;
  if (how == 4) {
    // Far out, as a person does to see the whole board space and its edges.
    const PixelPoint at = RandomPixel(rng);
    const int turns = rng.Between(4, 10);
    said_ += " far out by " + std::to_string(turns) + " wheel turns at " + Pixel(at);
    MoveToPixel(at.x, at.y);
    for (int i = 0; i < turns; ++i) SendMouseWheel(BoardHandle(), -120, 0);
    Flush();
    return;
  }
  if (how < 2) {
    said_ += how == 0 ? " in by key" : " out by key";
    Key(how == 0 ? 33 : 34);
  } else {
    const PixelPoint at = RandomPixel(rng);
    MoveToPixel(at.x, at.y);
    said_ += " by wheel at " + Pixel(at);
    SendMouseWheel(BoardHandle(), how == 2 ? 120 : -120, 0);
    Flush();
  }
}

void RandomWalkTest::PanAction(WalkRng& rng) {
  const int button = rng.Chance(70) ? 16 : 2;
  int how = rng.Below(4);  // about, an element's end across an edge, to the edge of the board space
  // Where ends lie on half pixels, or come there by a zoom over one on a
  // whole pixel, the person drags one over an edge: there a rounding
  // away from zero would move it by a pixel more than the view.
  if (how != 2 && (!EndsOnPixelPart(0.5).empty() || !EndsOnPixelPart(0.0).empty())) how = 2;
  said_ += button == 16 ? " middle button" : " right button";
  const auto gesture = [&](const std::vector<PixelPoint>& path) {
    NoteTheViewBeforeAPan();
    SendMouseButton(BoardHandle(), MouseAction::kPress, button, path.front().x, path.front().y, button);
    for (std::size_t i = 1; i < path.size(); ++i) SendMouseMove(BoardHandle(), path[i].x, path[i].y, button);
    SendMouseButton(BoardHandle(), MouseAction::kRelease, button, path.back().x, path.back().y, 0);
    Flush();
  };
  if (how == 2) {
    PanAcrossTheEdge(rng, gesture);
    return;
  }
  if (how == 3) {
    PanToTheEdgeOfTheBoardSpace(rng, gesture);
    return;
  }
  std::vector<PixelPoint> path{RandomPixel(rng)};
  for (int i = rng.Between(2, 5); i > 0; --i) {
    const int dx = rng.Between(-40, 40);
    const int dy = rng.Between(-40, 40);
    path.push_back(PixelPoint{path.back().x + dx, path.back().y + dy});
  }
  gesture(path);
}

// A person drags an element's end out over the left or top edge of the board
// area, by a few steps, and on a little: every step moves the picture by
// whole pixels with the end on either side of the edge.
void RandomWalkTest::PanAcrossTheEdge(WalkRng& rng, const std::function<void(const std::vector<PixelPoint>&)>& gesture) {
  // Often the person first zooms in a notch for a closer look, over an end
  // when one lies on a whole pixel.
  const bool closer = rng.Chance(50);
  if (!ZoomInOverAnEndOnAWholePixel(rng) && closer) {
    const PixelPoint at = RandomPixel(rng);
    MoveToPixel(at.x, at.y);
    SendMouseWheel(BoardHandle(), 120, 0);
    Flush();
    said_ += " after zooming in at " + Pixel(at);
  }
  Element* element = RandomLiveElement(rng);
  if (element == nullptr) return;
  Point point = element->GetPoint(1 + rng.Below(2));
  // Mostly an end that lies on a half pixel: one the rounding puts on either
  // side, which the pan must move by as many pixels as the picture.
  const std::vector<std::pair<Point, int>> halves = EndsOnPixelPart(0.5);
  int side = rng.Below(3);  // left, top, both
  if (!halves.empty() && rng.Chance(80)) {
    const auto& [half, axis] = halves[static_cast<std::size_t>(rng.Below(static_cast<int>(halves.size())))];
    point = half;
    side = axis;
    said_ += " (on a half pixel)";
  }
  const PixelPoint end = ViewPointToScreen(point);
  if (!InView(end)) {
    said_ += " (the element is out of view)";
    return;
  }
  const int beyondX = rng.Between(1, 30);
  const int beyondY = rng.Between(1, 30);
  const PixelPoint delta{side == 1 ? 0 : -end.x - beyondX, side == 0 ? 0 : -end.y - beyondY};
  const PixelPoint from{std::min(gViewClientWidth - 8, 8 - delta.x), std::min(gViewClientHeight - 8, 8 - delta.y)};
  const PixelPoint to{from.x + delta.x, from.y + delta.y};
  said_ += " " + element->GetIdentity().kind + " " + std::to_string(element->GetId()) + " end " + Pixel(end) + " over the " +
           (side == 0 ? "left" : side == 1 ? "top" : "top left") + " edge";
  // A drag with the right button pans from where it has gone a few pixels:
  // the person starts a little further back.
  const PixelPoint lead{std::min(gViewClientWidth - 2, from.x + (delta.x != 0 ? 6 : 0)),
                        std::min(gViewClientHeight - 2, from.y + (delta.y != 0 ? 6 : 0))};
  std::vector<PixelPoint> path{lead, from};
  const int steps = rng.Between(1, 4);
  for (int i = 1; i <= steps; ++i)
    path.push_back(PixelPoint{from.x + delta.x * i / steps, from.y + delta.y * i / steps});
  for (int i = rng.Below(3); i > 0; --i) {
    const int dx = rng.Between(-12, 12);
    const int dy = rng.Between(-12, 12);
    path.push_back(PixelPoint{to.x + dx, to.y + dy});
  }
  gesture(path);
}

std::vector<std::pair<Point, int>> RandomWalkTest::EndsOnPixelPart(double part) {
  std::vector<std::pair<Point, int>> ends;
  const auto on = [part](double v) {
    const double off = std::fabs(v - std::floor(v + 0.5 - part) - part);
    return off < 1e-6;
  };
  const auto note = [&ends, &on](const Element& e) {
    if (!e.IsLive()) return;
    for (int i = 1; i <= 2; ++i) {
      const Point p = e.GetPoint(i);
      if (!InView(ViewPointToScreen(p))) continue;
      const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
      if (on(gViewOrigin.x + p.x * scale)) ends.push_back({p, 0});
      if (on(gViewOrigin.y - p.y * scale)) ends.push_back({p, 1});
    }
  };
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements) note(*e);
  for (auto& component : gBoard.components)
    if (component->IsLive())
      for (auto& child : component->children) note(*child);
  return ends;
}

// The zoom is 1.5 times about the pointer: an end d pixels off it moves to
// 1.5 d, on a half pixel when d is odd. Views with ends on whole pixels come
// at zoom 1 without a scan (1200 pixels per inch, ends on multiples of 5 mil).
bool RandomWalkTest::ZoomInOverAnEndOnAWholePixel(WalkRng& rng, int percent) {
  const std::vector<std::pair<Point, int>> wholes = EndsOnPixelPart(0.0);
  if (wholes.empty()) return false;
  const bool chosen = rng.Chance(percent);
  if (!chosen) return false;
  const Point point = wholes[static_cast<std::size_t>(rng.Below(static_cast<int>(wholes.size())))].first;
  const PixelPoint end = ViewPointToScreen(point);
  const int dx = 2 * rng.Between(-2, 1) + 1;
  const int dy = 2 * rng.Between(-2, 1) + 1;
  const PixelPoint at{std::clamp(end.x + dx, 0, gViewClientWidth - 1), std::clamp(end.y + dy, 0, gViewClientHeight - 1)};
  said_ += " in a notch at " + Pixel(at) + " by an end at " + Pixel(end);
  MoveToPixel(at.x, at.y);
  SendMouseWheel(BoardHandle(), 120, 0);
  Flush();
  return true;
}

void RandomWalkTest::NoteTheViewBeforeAPan() {
  if (model_.viewZoom == gViewZoom && model_.viewPixelsPerInch == gViewPixelsPerInch) return;
  model_.viewOrigin = gViewOrigin;
  model_.viewZoom = gViewZoom;
  model_.viewPixelsPerInch = gViewPixelsPerInch;
}

// A person zooms out and pans far one way until the view stops at the edge
// of the board space.
void RandomWalkTest::PanToTheEdgeOfTheBoardSpace(WalkRng& rng,
                                                 const std::function<void(const std::vector<PixelPoint>&)>& gesture) {
  for (int i = rng.Between(1, 4); i > 0; --i) {
    const PixelPoint at = RandomPixel(rng);
    MoveToPixel(at.x, at.y);
    SendMouseWheel(BoardHandle(), -120, 0);
    Flush();
  }
  // Towards the left or bottom edge: there the view stops. Past the right or
  // top edge a view larger than the window goes on into empty space.
  static const PixelPoint kWays[] = {{1, 0}, {0, -1}, {1, -1}};
  const PixelPoint way = kWays[rng.Below(3)];
  said_ += " far to (" + std::to_string(way.x) + "," + std::to_string(way.y) + ")";
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  for (int gestures = 0; gestures < 40; ++gestures) {
    const Point before = gViewOrigin;
    const PixelPoint from{way.x > 0 ? 8 : way.x < 0 ? w - 8 : w / 2, way.y > 0 ? 8 : way.y < 0 ? h - 8 : h / 2};
    const PixelPoint to{from.x + way.x * (w - 16), from.y + way.y * (h - 16)};
    std::vector<PixelPoint> path{from};
    const int steps = rng.Between(2, 4);
    for (int i = 1; i <= steps; ++i)
      path.push_back(PixelPoint{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    gesture(path);
    if (gViewOrigin.x == before.x && gViewOrigin.y == before.y) {
      said_ += " stopped after " + std::to_string(gestures + 1);
      return;
    }
  }
}

void RandomWalkTest::ZoomToBoardAction(WalkRng& rng) {
  if (rng.Chance(30)) {
    said_ += " 刷新";
    Menu({"&V.视图", "&R.刷新"});
    return;
  }
  Menu({"&V.视图", "&F.全屏显示"});
}

const std::vector<RandomWalkTest::Action>& RandomWalkTest::Actions() {
  static const std::vector<Action> kActions = {
      {"新建", 2, &RandomWalkTest::NewProjectAction},
      {"打开", 4, &RandomWalkTest::OpenProjectAction},
      {"关闭工程", 2, &RandomWalkTest::CloseProjectAction},
      {"新建DRELK", 1, &RandomWalkTest::NewBoardAction},
      {"switch board", 5, &RandomWalkTest::SwitchBoardAction},
      {"close the board's tab", 1, &RandomWalkTest::CloseBoardTabAction},
      {"导入底图", 4, &RandomWalkTest::ImportPictureAction},
      {"double-click a picture", 4, &RandomWalkTest::ShowPictureAction},
      {"删除 a picture", 3, &RandomWalkTest::DeletePictureAction},
      {"pick", 10, &RandomWalkTest::PickAction},
      {"box selection", 3, &RandomWalkTest::BoxSelectAction},
      {"select all", 2, &RandomWalkTest::SelectAllAction},
      {"Delete", 6, &RandomWalkTest::DeleteAction},
      {"clipboard", 3, &RandomWalkTest::ClipboardAction},
      {"drag", 3, &RandomWalkTest::DragAction},
      {"drag out and back", 3, &RandomWalkTest::DragOutAndBackAction},
      {"move", 2, &RandomWalkTest::MoveByKeysAction},
      {"tool", 10, &RandomWalkTest::ToolAction},
      {"property dialog", 8, &RandomWalkTest::PropertyDialogAction},
      {"net window", 3, &RandomWalkTest::NetDialogAction},
      {"倒圆角", 2, &RandomWalkTest::FilletAction},
      {"layer", 3, &RandomWalkTest::LayerAction},
      {"zoom", 4, &RandomWalkTest::ZoomAction},
      {"pan", 5, &RandomWalkTest::PanAction},
      {"全屏显示", 2, &RandomWalkTest::ZoomToBoardAction},
      {"保存", 4, &RandomWalkTest::SaveAction},
      {"另存为", 1, &RandomWalkTest::SaveAsAction},
      {"Escape", 2, &RandomWalkTest::EscapeAction},
      {"close the program", 1, &RandomWalkTest::CloseProgramAction},
      {"track between nets", 2, &RandomWalkTest::NetRouteAction},
      {"框选反选 / 取消", 2, &RandomWalkTest::AreaSelectionAction},
      {"pick and Delete", 4, &RandomWalkTest::PickThenDeleteAction},
      {"Ctrl key", 2, &RandomWalkTest::ClipboardKeysAction},
      {"打开最近文件", 1, &RandomWalkTest::RecentProjectAction},
      {"导出 / 导入", 2, &RandomWalkTest::ExchangeAction},
      {"删除 a board", 1, &RandomWalkTest::DeleteBoardInTreeAction},
      {"place more", 2, &RandomWalkTest::PlaceMoreAction},
      {"封装", 1, &RandomWalkTest::FootprintAction},
      {"settings", 2, &RandomWalkTest::SettingsAction},
      {"打散", 1, &RandomWalkTest::ExplodeAction},
      {"paste on another board", 2, &RandomWalkTest::PasteOnAnotherBoardAction},
      {"remove mid layers", 1, &RandomWalkTest::RemoveMidLayersAction},
      {"crash and come back", 1, &RandomWalkTest::CrashRoadAction},
      {"turned paste", 2, &RandomWalkTest::TurnedPasteAction},
      {"drag a via with its keys", 1, &RandomWalkTest::ViaDragKeysAction},
      {"新建封装 under one name twice", 1, &RandomWalkTest::FootprintNamesAction},
      {"typed value", 4, &RandomWalkTest::TypedValueAction},
      {"pour hatched again", 2, &RandomWalkTest::PourHatchedAgainAction},
  };
  return kActions;
}

}  // namespace drelk::testing_support
