// What the board file cannot keep (a length or coordinate beyond an int32 of
// ten-thousandths of a mil) is never made, pasted, moved or read in, and a
// save never puts an element elsewhere: through the window, as a user does.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "core/element_kind.h"
#include "core/key_codes.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/exchange_importers.h"
#include "exchange/gerber/gerber_folder_import.h"
#include "files/board_importers.h"
#include "graphics/gdiplus_object.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/support/picture_writer.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/board_input.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/one_footprint_library.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

const std::string kBeyond = kBeyondBoardFileText;

class BoardFileRangeTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("far.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
  }
  void TearDown() override {
    UnhookBoard();
    ProjectTest::TearDown();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void Key(int key) { TypeKeyOnBoard(board(), key); }
  // The view put around the point, fine enough for its grid step, the
  // pointer moved onto it and clicked there.
  void ClickAt(Point p) {
    CentreView(p, 500.0);
    RepaintView(0, PixelRect{});
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0);
  }
  void EndCommand() {
    for (int n = 0; n < 5 && gCommandController.IsIdle() == 0; ++n) Key(27);
    ASSERT_NE(gCommandController.IsIdle(), 0);
  }
  static void AddTrack(Point from, Point to) {
    Track track;
    ASSERT_EQ(track.SetUp(from, to, 10, 1), 1);
    gBoard.AddElement(track);
  }

  // Each live element and component by kind and bounds, to a thousandth.
  static std::vector<std::string> Print() {
    std::vector<std::string> lines;
    const auto line = [&lines](const std::string& kind, const Bounds& b) {
      char text[160];
      std::snprintf(text, sizeof text, " %.3f,%.3f..%.3f,%.3f", b.min.x, b.min.y, b.max.x, b.max.y);
      lines.push_back(kind + text);
    };
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& e : layer.elements)
        if (e->IsLive()) line(e->GetKind(), e->bounds);
    for (const auto& c : gBoard.components)
      if (c->IsLive()) line("component", c->bounds);
    return lines;
  }
  // Saved with 保存, the program started again and the project opened: the
  // board as the file gives it back.
  std::vector<std::string> SavedAndOpenedAgain() {
    UnhookBoard();
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
    StartAgain();
    OpenProjectFile(F("far/far.diziz"));
    HookBoard();
    return Print();
  }
  std::string LastMessage() const {
    const std::vector<std::string> all = Messages();
    return all.empty() ? std::string() : all.back();
  }
};

// Three clicks nearly in line, as a hand clicks them, put the centre and the
// radius beyond what the file keeps: the third click completes no arc and
// the status bar says why; an ordinary arc is placed as before.
TEST_F(BoardFileRangeTest, TheArcToolRefusesAnArcTheFileCannotKeep) {
  gSettings.cursor.step = 1.0;
  struct Row {
    const char* what;
    std::vector<Point> clicks;
    bool placed;
  };
  for (const Row& row : {Row{"nearly in line", {{99999, 55102}, {96388, 64050}, {93206, 71407}}, false},
                         Row{"an ordinary arc", {{50000, 50000}, {50500, 50500}, {51000, 50000}}, true}}) {
    SCOPED_TRACE(row.what);
    gBoard.ClearBoard();
    ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}));
    for (const Point click : row.clicks) ClickAt(click);
    EXPECT_EQ(Status().find(kBeyond) != std::string::npos, !row.placed) << Status();
    EndCommand();
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kArc), row.placed ? 1 : 0);
    const std::vector<std::string> drawn = Print();
    EXPECT_EQ(SavedAndOpenedAgain(), drawn);
    EXPECT_EQ(LastMessage().find("错误"), std::string::npos) << LastMessage();
  }
}

// A block taller than the board space, copied from its foot and pasted at
// the top: the first paste fits, the second would carry a track beyond the
// file's range and is refused with a message, nothing pasted.
TEST_F(BoardFileRangeTest, APasteThatWouldCarryElementsBeyondTheFileIsRefused) {
  AddTrack({50000, 1000}, {50100, 1000});
  AddTrack({50000, 99000}, {50100, 99000});
  const auto copyAndPaste = [this] {
    ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"}));
    ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&C.复制"}));
    ClickAt({50000, 1000});
    ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&P.粘贴"}));
    ClickAt({50000, 99000});
    EndCommand();
  };
  copyAndPaste();
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 4);
  const std::size_t asked = questions_.asked().size();
  const std::vector<std::string> before = Print();
  copyAndPaste();
  EXPECT_EQ(Print(), before);
  ASSERT_EQ(questions_.asked().size(), asked + 1);
  EXPECT_EQ(LastMessage(), "提示|粘贴的图元将" + kBeyond + "，没有粘贴。");
  EXPECT_EQ(SavedAndOpenedAgain(), before);
}

// A selection near the far edge of what the file keeps: moved by an arrow,
// by 移动选中图's clicks, or turned or mirrored about a point far from it, it
// would leave the range: nothing moves and the person is told; a move that
// stays within goes ahead.
TEST_F(BoardFileRangeTest, AMoveOfTheSelectionBeyondTheFileIsRefused) {
  const Point a{-150000, 50000};
  const Point b{-140000, 50000};
  const auto moveByClicks = [this](Point from, Point to, std::function<void()> between) {
    return [this, from, to, between] {
      ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&M.移动", "&S.移动选中图"}));
      ClickAt(from);
      between();
      ClickAt(to);
      EndCommand();
    };
  };
  const auto nothing = [] {};
  struct Row {
    const char* what;
    std::function<void()> move;
    bool moves;
  };
  for (const Row& row : {
           Row{"arrow left by a step of 70000",
               [this] {
                 gSettings.cursor.step = 70000.0;
                 Key(37);
               },
               false},
           Row{"clicks 99990 apart", moveByClicks({99990, 50000}, {10, 50000}, nothing), false},
           Row{"turned half round about the far click",
               moveByClicks({99990, 50000}, {99990, 50000}, [this] { Key(kKeySpace); }), false},
           Row{"mirrored about the far click", moveByClicks({99990, 50000}, {99990, 50000}, [this] { Key('X'); }),
               false},
           Row{"clicks 10000 apart", moveByClicks({20000, 50000}, {30000, 50000}, nothing), true},
       }) {
    SCOPED_TRACE(row.what);
    gBoard.ClearBoard();
    gSettings.cursor.step = 10.0;
    gSettings.elementDefaults.rotationAngle = 180.0;
    AddTrack(a, b);
    ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"}));
    const std::size_t asked = questions_.asked().size();
    row.move();
    Element& track = *gBoard.layers[0].elements.back();
    if (row.moves) {
      EXPECT_DOUBLE_EQ(track.GetPoint(1).x, a.x + 10000);
      EXPECT_EQ(questions_.asked().size(), asked);
    } else {
      EXPECT_DOUBLE_EQ(track.GetPoint(1).x, a.x);
      EXPECT_DOUBLE_EQ(track.GetPoint(2).x, b.x);
      ASSERT_EQ(questions_.asked().size(), asked + 1);
      EXPECT_EQ(LastMessage(), "提示|移动后的图元将" + kBeyond + "，没有移动。");
    }
  }
}

// Far coordinates in either format the PCB import reads: the elements the
// file cannot keep are left out and named, the rest comes in, and the board
// saved and opened again is the board imported.
TEST_F(BoardFileRangeTest, AnImportLeavesOutWhatTheFileCannotKeepAndSaysSo) {
  struct Row {
    const char* format;
    std::string text;
    std::vector<std::string> leftOut;
  };
  const std::string track28 = "FT\r\n0 0 1000000 2000000 1500000 2000000 10000 1 0 0 0\r\n 0 0 1 0 0\r\n";
  const std::string farTrack28 = "FT\r\n0 0 300000000 2000000 300500000 2000000 10000 1 0 0 0\r\n 0 0 1 0 0\r\n";
  const std::string farArc28 = "FA\r\n0 0 -250000000 3000000 100000 0.000 90.000 8000 1 0 0\r\n 0 1\r\n";
  const auto track = [](const std::string& x1) {
    return "|RECORD=Track|LAYER=TOP|X1=" + x1 + "|Y1=2000mil|X2=1500mil|Y2=2000mil|WIDTH=10mil\r\n";
  };
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  for (const Row& row : {
           Row{"2.80",
               "PCB FILE 6 VERSION 2.80\r\n0 2 0 0 1 1 0 1 1 1\r\n" + track28 + farTrack28 + farArc28 + "ENDPCB\r\n",
               {"FT 记录（" + kBeyond + "）", "FA 记录（" + kBeyond + "）"}},
           Row{"PCB ASCII", track("1000mil") + track("300000mil") + track("-7000000mil"),
               {"Track 记录（" + kBeyond + "）：2 个"}},
       }) {
    SCOPED_TRACE(row.format);
    gBoard.ClearBoard();
    const std::string path = F("far.pcb");
    WriteBytes(path, row.text);
    questions_.QueueFiles({path});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kArc), 0);
    for (const std::string& what : row.leftOut) EXPECT_NE(LastMessage().find(what), std::string::npos) << LastMessage();
    const std::vector<std::string> imported = Print();
    EXPECT_EQ(SavedAndOpenedAgain(), imported);
  }
  InstallBoardImporters(previousImporters);
}

// 导入PCB of copper on a mid layer and of a paste fill: their layer tabs
// show as soon as the import ends, not at the next layer change.
TEST_F(BoardFileRangeTest, AnImportShowsTheTabsOfTheLayersItPutsSomethingOn) {
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  auto tabs = [this] {
    std::vector<std::string> captions;
    for (int tab = 0; tab < form().TabCount("高级选择夹选层"); ++tab)
      captions.push_back(form().TabCaption("高级选择夹选层", tab));
    return captions;
  };
  const std::vector<std::string> before = tabs();
  ASSERT_EQ(std::count(before.begin(), before.end(), "MidLayer1"), 0);
  ASSERT_EQ(std::count(before.begin(), before.end(), "TopPaste"), 0);
  const std::string path = F("mid.PcbDoc");
  WriteBytes(path,
             "|RECORD=Track|LAYER=MID1|X1=1000mil|Y1=2000mil|X2=1500mil|Y2=2000mil|WIDTH=10mil\r\n"
             "|RECORD=Fill|LAYER=TOPPASTE|X1=1000mil|Y1=1000mil|X2=1200mil|Y2=1100mil|ROTATION=0\r\n");
  questions_.QueueFiles({path});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
  ASSERT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);
  ASSERT_EQ(gBoard.CountElementsOfKind(ElementKind::kFill), 1);
  const std::vector<std::string> after = tabs();
  EXPECT_EQ(std::count(after.begin(), after.end(), "MidLayer1"), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), "TopPaste"), 1);
  InstallBoardImporters(previousImporters);
}

// A Gerber plot 400000 mil wide, moved into the board space, and a BRD
// test-point file with a far outline corner and a far part: what the board
// file could not keep is left out and named by its line, the rest comes in,
// and the board saved and opened again is the board imported.
TEST_F(BoardFileRangeTest, GerberAndBrdImportsLeaveOutWhatTheFileCannotKeepAndSaySo) {
  const std::string gerber = F("plot/far.GTL");
  std::filesystem::create_directories(F("plot"));
  WriteBytes(gerber, "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.0100*%\nD10*\nX0Y0D03*\nX4000000Y0D03*\nM02*\n");
  WriteBytes(F("far.brd"),
             "BRDOUT: 3 1000 500\r\n0 0\r\n1000 0\r\n300000 0\r\n\r\n"
             "PARTS: 2\r\nNEAR a b c d 0 1\r\nFAR a b c d 1 1\r\n\r\n"
             "PINS: 2\r\n100 100 0 1\r\n300000 100 0 1\r\nNAILS:\r\n");
  struct Row {
    const char* format;
    std::function<void()> import;
    std::vector<std::string> said;
    int pads;
    int tracks;
    std::size_t components;
  };
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  GerberImports* previousGerber = InstalledGerberImports();
  InstallGerberFolderImport();
  for (const Row& row : {
           Row{"Gerber",
               [this] {
                 questions_.QueueFolder(F("plot"));
                 ScriptedForms forms({[](FormDriver& d) { d.Click("按钮2"); }});
                 ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&G.导入Gerber"}));
               },
               {"提示|以下Gerber文件未能完整导入：\r\n" + gerber + "：导入焊盘1个、",
                "未能导入：" + kBeyond + "的对象1个（第6行起）。"},
               1, 0, 0},
           Row{"BRD",
               [this] {
                 questions_.QueueFiles({F("far.brd")});
                 window_->OnMenuImportBrd();  // the menu item is hidden
               },
               {"提示|以下内容没有导入：\n", "板框线（" + kBeyond + "）：2 个（第4行起）",
                "元件 FAR（" + kBeyond + "）：1 个（第8行起）"},
               0, 1, 1},
       }) {
    SCOPED_TRACE(row.format);
    gBoard.ClearBoard();
    row.import();
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kPad), row.pads);
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), row.tracks);
    EXPECT_EQ(gBoard.components.size(), row.components);
    for (const std::string& what : row.said) EXPECT_NE(LastMessage().find(what), std::string::npos) << LastMessage();
    const std::vector<std::string> imported = Print();
    EXPECT_EQ(SavedAndOpenedAgain(), imported);
    EXPECT_EQ(LastMessage().find("错误"), std::string::npos) << LastMessage();
  }
  InstallGerberImports(previousGerber);
  InstallBoardImporters(previousImporters);
}

// A footprint whose second pad lies 150000 mil right of its origin: placed
// where that pad stays within the range it goes in; a click further right
// places nothing and the status bar says why.
TEST_F(BoardFileRangeTest, TheComponentToolRefusesAFootprintCarriedBeyondTheFile) {
  std::string body;
  for (const double x : {0.0, 150000.0}) {
    Pad pad;
    ASSERT_EQ(pad.SetUp({x, 0.0}, 0.0, 1, 100.0, 100.0, "1", "1"), 1);
    body += pad.ToBytes();
  }
  OneFootprintLibrary library(body);
  struct Row {
    double x;
    bool placed;
  };
  for (const Row& row : {Row{60000, true}, Row{70000, false}}) {
    SCOPED_TRACE(row.x);
    gBoard.ClearBoard();
    ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "&C.元件"}));
    ClickAt({row.x, 50000});
    EXPECT_EQ(Status().find(kBeyond) != std::string::npos, !row.placed) << Status();
    EndCommand();
    std::size_t placed = 0;
    for (const auto& component : gBoard.components) placed += component->IsLive() ? 1 : 0;
    EXPECT_EQ(placed, row.placed ? 1u : 0u);
  }
}

// A board that holds something beyond the range anyway (read from an old
// file, or handed in whole) is never saved: the save says why, names the
// first thing beyond (kind or scan, layer, place as the status bar shows
// it) and the old file keeps its bytes.
TEST_F(BoardFileRangeTest, ASaveNeverMovesAnElementItRefusesAndSaysWhichOne) {
  const std::string path = F("far/far.drelk");
  ASSERT_EQ(GetDrawingOrigin().x, 50000.0);
  ASSERT_EQ(GetDrawingOrigin().y, 50000.0);
  const std::string refused = "，文件没有保存，原文件没有改变：" + path + "\r\n";
  struct Row {
    const char* what;
    std::function<void()> putBeyond;
    std::string said;
  };
  for (const Row& row : {
           Row{"a track",
               [] {
                 AddTrack({250000, 50000}, {250100, 50000});
                 AddTrack({300000, 60000}, {300100, 60000});
               },
               "错误|有图元" + kBeyond + refused + "第一个超出的图元：线段，TopLayer，X:200050mil Y:0mil"},
           Row{"a component with a part beyond",
               [] {
                 ASSERT_NO_FATAL_FAILURE(AddDipComponent({50000, 50000}, {50000, 50300}, {50000, 50500}));
                 gBoard.components.back()->children.front()->MoveAndApplyKey({250000, 0}, 0);
               },
               "错误|有图元" + kBeyond + refused + "第一个超出的图元：元件 U1，TopLayer，X:0mil Y:0mil"},
           Row{"a scan",
               [this] {
                 gBoard.layers[15].underlayFile = F("far.jpg");
                 gBoard.layers[15].underlayPosition = {250000, -214748.3649};
               },
               "错误|有底图" + kBeyond + refused + "第一个超出的底图：" + F("far.jpg") +
                   "，BottomLayer，X:200000mil Y:-264748.3649mil"},
       }) {
    SCOPED_TRACE(row.what);
    gBoard.ClearBoard();
    gBoard.layers[15].underlayFile.clear();
    AddTrack({50000, 50000}, {50100, 50000});
    ASSERT_TRUE(window_->OnMenuSave());
    const std::string saved = ReadBytes(path);
    row.putBeyond();
    gBoard.modified = 1;
    EXPECT_FALSE(window_->OnMenuSave());
    EXPECT_EQ(LastMessage(), row.said);
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_EQ(gBoard.modified, 1);
  }
  gBoard.layers[15].underlayFile.clear();
}

// A scan near the far edge of what the file keeps: 图片位置对齐 shifts it to
// the very edge, and refuses a shift one mil further with a message, the
// scan left where it was. The board saved and opened again has the scan
// where it was aligned.
TEST_F(BoardFileRangeTest, AligningAScanBeyondTheFileIsRefused) {
  StartGdiplus();
  ResetUnderlayPictureList();
  const std::string scan = F("scan.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueFiles({scan});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  ASSERT_EQ(CurrentLayer(), 1);
  ASSERT_EQ(gBoard.LoadLayerUnderlay(scan, 1), 1);
  gBoard.layers[0].underlayPosition = {150000.3647, 50000};
  gSettings.cursor.step = 1.0;
  struct Row {
    const char* what;
    Point from;
    Point to;
    double x;  // where the scan is afterwards
  };
  for (const Row& row : {Row{"to the last unit the file keeps", {10000, 50000}, {74748, 50000}, 214748.3647},
                         Row{"one mil further", {10000, 50000}, {10001, 50000}, 214748.3647}}) {
    SCOPED_TRACE(row.what);
    const std::size_t asked = questions_.asked().size();
    ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "图片位置对齐"}));
    ClickAt(row.from);
    ClickAt(row.to);
    EndCommand();
    EXPECT_DOUBLE_EQ(gBoard.GetUnderlayPosition(1).x, row.x);
    EXPECT_DOUBLE_EQ(gBoard.GetUnderlayPosition(1).y, 50000.0);
    const bool refused = row.to.x - row.from.x < 2.0;
    ASSERT_EQ(questions_.asked().size(), asked + (refused ? 1 : 0));
    if (refused) {
      EXPECT_EQ(LastMessage(), "提示|平移后的底图将" + kBeyond + "，没有平移。");
    }
  }
  SavedAndOpenedAgain();
  EXPECT_NEAR(gBoard.GetUnderlayPosition(1).x, 214748.3647, 1e-6);
  ResetUnderlayPictureList();
}

}  // namespace
}  // namespace drelk::testing_support
