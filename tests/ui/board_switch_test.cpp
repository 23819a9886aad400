// What one board of a project hands to the next when the user switches
// boards, closes the project or opens another: nothing of the board before
// is picked, pasted under another net, measured from its origin, drawn on
// its layers or at its scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/clipboard_record.h"
#include "core/element_kind.h"
#include "files/board_file_save.h"
#include "interaction/drawing_origin.h"
#include "platform/input_driver.h"
#include "platform/timer_seam.h"
#include "tests/core/every_kind_board.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/board_input.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

constexpr Point kTrackStart{49000.0, 50000.0};
constexpr Point kTrackEnd{51000.0, 50000.0};
constexpr Point kOnTrack{50000.0, 50000.0};

// Project p: a.drelk holds one track on GND, b.drelk one track on VCC, each
// its board's net 1 and element 1, at the same place.
class BoardSwitchTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    fs::create_directories(F("p"));
    WriteBoard("a.drelk", "GND");
    WriteBoard("b.drelk", "VCC");
    WriteProject("p.diziz");
    OpenProjectFile(F("p/p.diziz"));
    ASSERT_EQ(gBoardFileName, "a.drelk");
    previousTimers_ = InstallTimers(&timers_);
    // The release of a click comes while the program waits for a drag.
    timers_.duringWait = [this] {
      if (release_) std::exchange(release_, nullptr)();
    };
    HookBoard();
    InitBoardFlags(gBoard);  // as at start-up: nothing inserting, nothing picked
  }
  void TearDown() override {
    UnhookBoard();
    InstallTimers(previousTimers_);
    gBoard.ClearBoard();
    gNetTable.Clear();
    gNetTable.currentId = 0;
    gClipboard.Empty();
    ProjectTest::TearDown();
  }

  void WriteBoard(const std::string& name, const std::string& net) {
    gBoard.ClearBoard();
    gNetTable.Clear();
    ASSERT_TRUE(gNetTable.AddNet(net));
    Track track;
    ASSERT_EQ(track.SetUp(kTrackStart, kTrackEnd, 10, 1), 1);
    track.SetNetById(gNetTable.FindIdByName(net));
    gBoard.AddElement(track);
    ASSERT_TRUE(SaveBoardFile(gBoard, F("p/" + name)));
    gBoard.ClearBoard();
    gNetTable.Clear();
    gNetTable.currentId = 0;
  }
  void WriteProject(const std::string& name) {
    ProjectFile project;
    ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
    root.Append(name, F("p"));
    ProjectXmlElement& boards = root.Append("PCB文件名", "PCB抄板文件");
    boards.Append("a.drelk", "a.drelk");
    boards.Append("b.drelk", "b.drelk");
    root.Append("底图文件名", "PCB抄板底图");
    ASSERT_TRUE(project.Save(F("p/" + name)));
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void DoubleClickBoard(const std::string& name) {
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), name));
  }
  void Key(int key) { TypeKeyOnBoard(board(), key); }
  // A left click at the point, with no command open.
  void ClickAt(Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
    release_ = [this, at] { SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0); };
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    if (release_) std::exchange(release_, nullptr)();
  }
  // A click on the track of the board shown picks it.
  void PickTheTrack() {
    CentreView(kOnTrack, 1000.0);
    RepaintView(0, PixelRect{});
    ClickAt(kOnTrack);
    ASSERT_EQ(gBoard.pickedElement->GetId(), 1);
    ASSERT_EQ(gBoard.pickedElement->GetKind(), ElementKind::kTrack);
  }
  ManualTimers timers_;
  TimerSeam* previousTimers_ = nullptr;
  std::function<void()> release_;

  std::vector<std::string> LayerTabs() {
    std::vector<std::string> tabs;
    for (int tab = 0; tab < form().TabCount("高级选择夹选层"); ++tab)
      tabs.push_back(form().TabCaption("高级选择夹选层", tab));
    return tabs;
  }
  static Element& TheTrack() { return *gBoard.layers[0].elements.back(); }
  // The net names of the live tracks of the board shown, in list order.
  static std::vector<std::string> TrackNets() {
    std::vector<std::string> nets;
    for (const auto& element : gBoard.layers[0].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kTrack) nets.push_back(element->GetNetName());
    return nets;
  }
};

// Every way to another board, or to the same one read again, leaves nothing
// picked: Delete then deletes nothing of the board shown.
TEST_F(BoardSwitchTest, APickDoesNotOutliveItsBoard) {
  const struct {
    const char* way;
    std::function<void()> go;
  } ways[] = {
      {"double-click the other board", [this] { DoubleClickBoard("b.drelk"); }},
      {"close the tab, open the other board",
       [this] {
         questions_.QueuePopupChoice({"关闭"});
         questions_.QueueAnswer(kIdNo);
         driver().ClickTab("选择夹2", 1, kMouseRight);
         ASSERT_FALSE(form().IsControlVisible("画板工作区"));
         DoubleClickBoard("b.drelk");
       }},
      {"close the project, open it again",
       [this] {
         ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
         OpenProjectFile(F("p/p.diziz"));
       }},
      {"open the project open", [this] { OpenProjectFile(F("p/p.diziz")); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    if (gBoardFileName != "a.drelk") DoubleClickBoard("a.drelk");
    PickTheTrack();
    w.go();
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    EXPECT_EQ(gBoard.pickedElement->GetId(), 0);
    Key(46);
    EXPECT_TRUE(TheTrack().IsLive());
    EXPECT_EQ(gBoard.modified, 0);
  }

  // A new project over this one: its empty board shows no marks of the pick.
  PickTheTrack();
  NewProject(F("n.diziz"));
  ASSERT_EQ(gBoardFileName, "n.drelk");
  EXPECT_EQ(gBoard.pickedElement->GetId(), 0);
  const PixelRect marks = gBoard.pickedMarksRect;
  EXPECT_TRUE(marks.right <= marks.left || marks.bottom <= marks.top);
}

// A picked pour is drawn as a shaded box over everything: a new project over
// its board shows its own empty board, nothing of the box.
TEST_F(BoardSwitchTest, ANewProjectShowsNoPickOfTheBoardBefore) {
  gSettings.originMarkerShown = 0;
  EnableLayer(2);
  const Point corner{49800.0, 50200.0};
  gBoard.AddElement(*test::MakePour(corner));
  CentreView(kOnTrack, 1000.0);
  RepaintView(0, PixelRect{});
  ClickAt(Point{corner.x + 350.0, corner.y});
  ASSERT_EQ(gBoard.pickedElement->GetKind(), ElementKind::kCopperPour);
  ASSERT_NE(gOutputCanvas.GetPixelBytes(), gComposeCanvas.GetPixelBytes());

  questions_.QueueAnswer(kIdNo);  // the board with the pour is not saved
  NewProject(F("n.diziz"));
  ASSERT_EQ(gBoardFileName, "n.drelk");
  EXPECT_EQ(gOutputCanvas.GetPixelBytes(), gComposeCanvas.GetPixelBytes());
}

// A row per kind of state: what it is made on board a, what board b sees
// after a double-click on it in the project tree.
TEST_F(BoardSwitchTest, TheSecondBoardStartsWithItsOwnState) {
  const struct {
    const char* state;
    std::function<void()> onFirst;
    std::function<void()> seenOnSecond;
  } rows[] = {
      {"pick", [this] { PickTheTrack(); },
       [] {
         EXPECT_EQ(gBoard.pickedElement->GetId(), 0);
       }},
      {"drawing origin", [] { ASSERT_EQ(SetDrawingOriginChecked(Point{1000.0, 2000.0}), 1); },
       [] {
         EXPECT_EQ(gDrawingOrigin.x, 50000.0);
         EXPECT_EQ(gDrawingOrigin.y, 50000.0);
       }},
      {"current net", [] { ASSERT_EQ(gNetTable.FindIdByName("GND"), 1); },
       [] {
         EXPECT_EQ(gNetTable.GetCurrentId(), 0);
       }},
      {"layers in use and shown",
       [] {
         EnableLayer(2);
         SetLayerVisible(17, 0);
         SetCurrentLayer(2, false);
         gLayerTable[0].colour = 0x123456;
       },
       [] {
         EXPECT_EQ(gLayerTable[1].inUse, 0);
         EXPECT_EQ(IsLayerVisible(17), 1);
         EXPECT_EQ(gCurrentLayer, 1);
         EXPECT_EQ(gLayerTable[0].colour, 0x123456u) << "a colour is the person's";
       }},
      {"next pad number", [] { gSettings.elementDefaults.pad.name = "7"; },
       [] {
         EXPECT_EQ(gSettings.elementDefaults.pad.name, "1");
       }},
      {"view scale", [] { gViewPixelsPerInch = 600.0; },
       [] {
         EXPECT_EQ(gViewPixelsPerInch, 1200.0);
       }},
      {"clipboard nets",
       [] {
         gBoard.SelectAll();
         gBoard.CopySelectionToClipboard(kOnTrack, 0);
       },
       [this] {
         gSettings.cursor.position = kOnTrack;
         gBoard.PasteClipboard(Point{0.0, 100.0}, 0.0, 0, 0);
         EXPECT_EQ(TrackNets(), (std::vector<std::string>{"VCC", "GND"}));
         // Saved and read again, the net is still the one named so.
         ASSERT_TRUE(window_->OnMenuSave());
         DoubleClickBoard("a.drelk");
         DoubleClickBoard("b.drelk");
         EXPECT_EQ(TrackNets(), (std::vector<std::string>{"VCC", "GND"}));
         EXPECT_EQ(gNetTable.GetNameById(1), "VCC");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    if (gBoardFileName != "a.drelk") DoubleClickBoard("a.drelk");
    row.onFirst();
    DoubleClickBoard("b.drelk");
    ASSERT_EQ(gBoardFileName, "b.drelk");
    EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kTrack), 1);
    row.seenOnSecond();
  }
}

// Elements pasted onto layers the board shown did not use until then are
// drawn there, and their layers get tabs, as the board read again from its
// file shows them.
TEST_F(BoardSwitchTest, ElementsPastedOnLayersTheBoardDidNotUseShowAsTheBoardReadAgain) {
  gSettings.originMarkerShown = 0;
  const Point corner{49600.0, 49600.0};
  gBoard.AddElement(*test::MakeFill(corner));  // MidLayer1
  gBoard.AddElement(*test::MakePour(Point{corner.x + 200.0, corner.y + 200.0}));
  Via via;
  ASSERT_EQ(via.SetUp(Point{49500.0, 50300.0}, ViaRecord{120.0, 50.0, 3, 4, {}}, 1), 1);
  gBoard.AddElement(via);
  gBoard.SelectAll();
  gBoard.CopySelectionToClipboard(kOnTrack, 0);
  questions_.QueueAnswer(kIdNo);  // a.drelk stays as its file has it
  DoubleClickBoard("b.drelk");
  ASSERT_EQ(gBoardFileName, "b.drelk");
  ASSERT_EQ(gLayerTable[1].inUse, 0);

  gSettings.cursor.position = kOnTrack;
  gBoard.PasteClipboard(Point{0.0, 0.0}, 0.0, 0, 0);
  gBoard.ClearSelection();  // as read again
  const auto shown = [] {
    CentreView(kOnTrack, 2000.0);
    RepaintView(0, PixelRect{});
  };
  shown();
  const std::vector<std::uint32_t> pasted = BoardAreaPixels(board());
  const std::vector<std::string> tabsAfterPaste = LayerTabs();
  ASSERT_TRUE(window_->OnMenuSave());
  DoubleClickBoard("a.drelk");
  DoubleClickBoard("b.drelk");
  shown();
  EXPECT_TRUE(BoardAreaPixels(board()) == pasted);
  EXPECT_EQ(tabsAfterPaste, LayerTabs());
  for (const char* layer : {"MidLayer1", "MidLayer2", "MidLayer3"})
    EXPECT_NE(std::find(tabsAfterPaste.begin(), tabsAfterPaste.end(), layer), tabsAfterPaste.end()) << layer;
}

// Closing the project, opening one or making a new one keeps what the person
// chose since start-up, though tools.ini still holds the values of then.
TEST_F(BoardSwitchTest, APersonsSettingsSurviveTheProjectsTheyWorkOn) {
  const struct {
    const char* way;
    std::function<void()> go;
  } ways[] = {
      {"close the project", [this] { ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"})); }},
      {"open a project", [this] { OpenProjectFile(F("p/p.diziz")); }},
      {"new project", [this] { NewProject(F("n.diziz")); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    gSettings.grid.type = 0;
    gSettings.autoAddNet = 1;
    gSettings.elementDefaults.lineWidth = 25.0;
    gSettings.zoomAtScreenCentre = 1;
    gLayerTable[15].colour = 0x00AA55;
    w.go();
    EXPECT_EQ(gSettings.grid.type, 0);
    EXPECT_EQ(gSettings.autoAddNet, 1);
    EXPECT_EQ(gSettings.elementDefaults.lineWidth, 25.0);
    EXPECT_EQ(gSettings.zoomAtScreenCentre, 1);
    EXPECT_EQ(gLayerTable[15].colour, 0x00AA55u);
  }
}

// The board first shown after opening is fitted to the drawing board as it
// is shown: coming back to it after the other board gives the same view, and
// a click finds what is drawn under it.
TEST_F(BoardSwitchTest, TheFirstViewOfAProjectIsTheViewItsBoardGetsWhenShownAgain) {
  const double zoom = gViewZoom;
  const Point origin = gViewOrigin;
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(GetBoardViewClientSize(width, height));
  EXPECT_EQ(gViewClientWidth, width);
  EXPECT_EQ(gViewClientHeight, height);
  DoubleClickBoard("b.drelk");
  DoubleClickBoard("a.drelk");
  EXPECT_EQ(gViewZoom, zoom);
  EXPECT_EQ(gViewOrigin.x, origin.x);
  EXPECT_EQ(gViewOrigin.y, origin.y);
}

}  // namespace
}  // namespace drelk::testing_support
