/*
 * Checks the layer tabs and the side panel's net, component and footprint tabs against the data
 * behind them. A test changes globals such as gLayerTable, gNetTable and gBoard, or runs a command
 * that does, and then reads the controls back. Tables changed directly reach the controls through
 * RebuildLayerTabs or the choice of a side tab, while commands have to update a list already
 * shown. Many expectations are computed from the tables, so they follow the defaults of a new
 * project. The last tests measure the layout of the panel in pixels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "exchange/exchange_importers.h"
#include "interaction/command_facade.h"
#include "platform/input_driver.h"
#include "tests/support/fixtures_dir.h"
#include "tests/support/scripted_forms.h"
#include "ui/main_window_services.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The main window with a new project's board shown.
class SideTabsTest : public ProjectTest {
 protected:
  // The layer strip is checked here because the tests start from a shown board; a failed ASSERT in
  // SetUp keeps the test body from running.
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板选层"));
  }
  std::vector<std::string> LayerTabs() {
    std::vector<std::string> tabs;
    for (int i = 0; i < form().TabCount("高级选择夹选层"); ++i) tabs.push_back(form().TabCaption("高级选择夹选层", i));
    return tabs;
  }
  static std::vector<std::string> VisibleLayerNames() {
    std::vector<std::string> names;
    // Layers count from 1 to 34, while gLayerTable counts from 0: layer n is entry n - 1. The
    // names come in layer order, the order the tabs must have.
    for (int layer = 1; layer <= 34; ++layer)
      if (IsLayerVisible(layer) != 0) names.push_back(LayerName(layer));
    return names;
  }
};

TEST_F(SideTabsTest, LayerTabsListTheVisibleLayersAndChoosingOneSwitchesTheLayer) {
  const std::vector<std::string> names = VisibleLayerNames();
  // The test clicks tab 1, so a single visible layer would leave it nothing to switch to.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(LayerTabs(), names);
  EXPECT_EQ(window_->LayerOfTab(form().CurrentTab("高级选择夹选层")), CurrentLayer());
  // Taken before the click, so the layer expected comes from the tab and not from the switch being
  // tested.
  const int other = window_->LayerOfTab(1);
  driver().ClickTab("高级选择夹选层", 1);
  EXPECT_EQ(CurrentLayer(), other);
  EXPECT_EQ(window_->layerStripColour(), LayerColor(other));
  // The chosen tab shows its layer's colour.
  EXPECT_EQ(driver().TabPixel("高级选择夹选层", 1), LayerColor(other) & 0xFFFFFFu);
  driver().ClickTab("高级选择夹选层", 0);
  // The mask keeps the low 24 bits, so the comparison covers the colour and leaves out what
  // LayerColor may hold above it.
  EXPECT_EQ(driver().TabPixel("高级选择夹选层", 0), LayerColor(window_->LayerOfTab(0)) & 0xFFFFFFu);
  driver().ClickTab("高级选择夹选层", 1);
  // A click on the current tab recolours the strip only.
  driver().ClickTab("高级选择夹选层", 1);
  EXPECT_EQ(CurrentLayer(), other);
  EXPECT_EQ(LayerTabs(), names);
}

// Layers switched by a key or by opening another project choose their tab
// without a click: the strip's colour follows all the same.
TEST_F(SideTabsTest, TheStripTakesTheColourOfTheCurrentLayerHoweverItWasChosen) {
  ASSERT_GE(form().TabCount("高级选择夹选层"), 3);
  driver().ClickTab("高级选择夹选层", 1);
  const int third = window_->LayerOfTab(2);
  // With equal colours the strip would pass the next check without having changed at all.
  ASSERT_NE(LayerColor(third), LayerColor(window_->LayerOfTab(1)));
  ASSERT_TRUE(SetCurrentLayer(third, false));
  EXPECT_EQ(window_->layerStripColour(), LayerColor(third));
  // The other project is made while the first is open, so the strip has to follow a change that no
  // tab click announced.
  NewProject(F("other.diziz"));
  EXPECT_EQ(window_->layerStripColour(), LayerColor(CurrentLayer()));
}

TEST_F(SideTabsTest, AHiddenCurrentLayerLeavesTheTabAndNoVisibleLayerLeavesTopLayer) {
  const int first = window_->LayerOfTab(0);
  // Layer 2 is enabled and then made visible through entry 1 of the table, which gives the third
  // tab the test needs.
  ASSERT_EQ(EnableLayer(2), 1);
  gLayerTable[1].visible = 1;
  RebuildLayerTabs();
  ASSERT_GE(form().TabCount("高级选择夹选层"), 3);
  driver().ClickTab("高级选择夹选层", 1);
  const int current = CurrentLayer();
  // Hiding the current layer takes its tab away but does not switch layers. Tab 1 stays chosen and
  // now stands for another layer, so the chosen tab and CurrentLayer() disagree from here on.
  gLayerTable[static_cast<std::size_t>(current - 1)].visible = 0;
  RebuildLayerTabs();
  EXPECT_EQ(CurrentLayer(), current);
  EXPECT_EQ(form().CurrentTab("高级选择夹选层"), 1);
  EXPECT_NE(window_->LayerOfTab(1), current);
  // With no layer visible the strip is not left empty: one tab for layer 1 remains, and the
  // current layer still does not change.
  for (int layer = 1; layer <= 34; ++layer) gLayerTable[static_cast<std::size_t>(layer - 1)].visible = 0;
  RebuildLayerTabs();
  EXPECT_EQ(LayerTabs(), (std::vector<std::string>{LayerName(1)}));
  EXPECT_EQ(window_->LayerOfTab(0), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(CurrentLayer(), current);
}

TEST_F(SideTabsTest, TheNetTableListsNetsAndTheirComponentPads) {
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  ASSERT_TRUE(gNetTable.AddNet("VCC"));
  driver().ClickTab("选择夹1", 2);
  EXPECT_EQ(driver().ItemTexts("列表网络表"), (std::vector<std::string>{"GND", "VCC"}));
  // Each row carries the id of its net as item data, so a row leads to its net without going by
  // the name.
  EXPECT_EQ(form().ItemData("列表网络表", 1), gCommandFacade.NetIdByName("VCC"));
  driver().ChooseItem("列表网络表", 0);
  // GND has no pads yet, so choosing it leaves the second list empty but still shows the button
  // for changing the net.
  EXPECT_TRUE(driver().ItemTexts("列表网络表1").empty());
  EXPECT_TRUE(form().IsControlVisible("按钮修改网络"));
}

// A live component U1 of pattern DIP with pad 1 in net netId.
void AddComponent(std::int32_t netId) {
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  Pad pad;
  // An ASSERT in this helper leaves the helper only; the calling test goes on without the
  // component.
  ASSERT_EQ(pad.SetUp({50, 50}, 0, 1, 60, 60, "1", "1"), 1);
  pad.SetNetById(netId);
  // The component gets a copy, so the local pad may go out of scope; its net has to be set before
  // the copy is made.
  component->children.push_back(pad.Copy());
  component->designator.record.text = "U1";
  component->patternName = "DIP";
  component->SetFlags(1);
  component->SetId(gBoard.NextElementId());
  // The board takes over ownership here. The tests reach the component through
  // gBoard.components[0] afterwards.
  gBoard.components.push_back(std::move(component));
}

TEST_F(SideTabsTest, TablesListComponentsAndTheComponentPadsOfANet) {
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  const std::int32_t gnd = gCommandFacade.NetIdByName("GND");
  AddComponent(gnd);
  // A track in the same net that belongs to no component: the pad list below must leave it out and
  // show just U1-1, the designator and the pad number.
  Track track;
  ASSERT_EQ(track.SetUp({0, 0}, {100, 0}, 10, 1), 1);
  track.SetNetById(gnd);
  gBoard.AddElement(track);
  driver().ClickTab("选择夹1", 1);
  EXPECT_EQ(driver().ItemTexts("列表元件表"), (std::vector<std::string>{"U1(DIP)"}));
  // The row holds the component's element id, the one AddComponent drew from the board.
  EXPECT_EQ(form().ItemData("列表元件表", 0), gBoard.components[0]->GetId());
  driver().ClickTab("选择夹1", 2);
  driver().ChooseItem("列表网络表", 0);
  EXPECT_EQ(driver().ItemTexts("列表网络表1"), (std::vector<std::string>{"U1-1"}));
  EXPECT_EQ(gBoard.CountSelected(1), 0);
  // The pair of buttons works on the net chosen in the list: the count of selected elements goes
  // from 0 to 1 and back to 0.
  driver().Click("按钮选中网络");
  EXPECT_EQ(gBoard.CountSelected(1), 1);
  driver().Click("按钮取消网络");
  EXPECT_EQ(gBoard.CountSelected(1), 0);
}

// Nets renamed or deleted in the net window: the board shows the new names
// at once (as a refresh would), elements of a deleted net hold no net any
// more, and the side tab lists what the net table holds.
TEST_F(SideTabsTest, NetsRenamedOrDeletedInTheNetWindowShowAtOnce) {
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  ASSERT_TRUE(gNetTable.AddNet("VCC"));
  const std::int32_t gnd = gCommandFacade.NetIdByName("GND");
  const std::int32_t vcc = gCommandFacade.NetIdByName("VCC");
  // The component's pad is in VCC and the free pad below in GND, so the rename is seen on a pad
  // inside a component and the deletion on one lying free.
  AddComponent(vcc);
  Pad pad;
  ASSERT_EQ(pad.SetUp({200, 50}, 0, 1, 60, 60, "1", "P"), 1);
  pad.SetNetById(gnd);
  gBoard.AddElement(pad);
  // Both references must stay valid through the steps: renaming and deleting nets changes the pads
  // in place and removes none.
  const Element& freePad = *gBoard.layers[0].elements.back();
  const Element& componentPad = *gBoard.components[0]->children[0];
  CentreView({125.0, 50.0}, 400.0);
  RepaintView(0, PixelRect{});
  // Cleared so that the rename has to mark the board as modified itself.
  gBoard.modified = 0;
  driver().ClickTab("选择夹1", 2);
  // The net window itself, as the program installs it.
  struct OwnWindows {
    // windows is declared before previous because the initializer of previous installs it. The
    // destructor puts the former services back even when an ASSERT ends the test early.
    MainWindowWindows windows;
    MainWindowServices* previous = InstallMainWindowServices(&windows);
    ~OwnWindows() { InstallMainWindowServices(previous); }
  } own;
  auto windowPixels = [] {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < gViewClientHeight; ++y)
      for (int x = 0; x < gViewClientWidth; ++x) pixels.push_back(gOutputCanvas.ReadWindowPixel(x, y));
    return pixels;
  };
  struct Step {
    const char* what;
    int row;  // of the side tab's list
    ScriptedForms::Script script;
    std::vector<std::string> listed;
  };
  // The steps build on each other: row 1 turns VCC into VDD, then row 0 deletes GND, and VDD is
  // left alone in the list.
  const Step steps[] = {
      {"rename", 1,
       [](FormDriver& d) {
         d.Retype("编辑框1", "VDD");
         d.Click("按钮添加");
       },
       {"GND", "VDD"}},
      {"delete", 0,
       [this](FormDriver& d) {
         // Queued before the click, because deleting asks for confirmation while the click is
         // still being handled.
         questions_.QueueAnswer(kIdYes);
         d.Click("按钮删除");
       },
       {"VDD"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    driver().ChooseItem("列表网络表", step.row);
    // The script has to be in place before the button is pressed, since it is what works the net
    // window that the press opens.
    ScriptedForms forms({step.script});
    driver().Click("按钮修改网络");
    EXPECT_EQ(driver().ItemTexts("列表网络表"), step.listed);
    // The picture is taken before the refresh and compared after it: anything the net window left
    // unpainted would make the two differ.
    const std::vector<std::uint32_t> shown = windowPixels();
    gCommandFacade.Refresh();
    EXPECT_TRUE(shown == windowPixels()) << "the window differs from a refresh";
    EXPECT_EQ(gBoard.modified, 1);
  }
  EXPECT_EQ(componentPad.netName, "VDD");
  EXPECT_EQ(freePad.netName, "");
  // Net id 0 means no net; the name and the id must both be cleared.
  EXPECT_EQ(freePad.GetNetId(), 0);
}

// Commands that bring nets list them in the net table shown at once: a
// paste (nets go by name, so one the board lacks is made), 导入PCB and
// 导入BRD. The net chosen before stays chosen.
TEST_F(SideTabsTest, TheNetTableShownListsTheNetsACommandBringsAtOnce) {
  // KEEP is added first and so is row 0, the row chosen below that has to stay chosen through all
  // three commands.
  ASSERT_TRUE(gNetTable.AddNet("KEEP"));
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  Pad pad;
  ASSERT_EQ(pad.SetUp({50000, 50000}, 0, 1, 60, 60, "1", "P"), 1);
  pad.SetNetById(gCommandFacade.NetIdByName("GND"));
  gBoard.AddElement(pad);
  HookBoard();
  CentreView({50000, 50000}, 3000.0);
  RepaintView(0, PixelRect{});
  const WindowHandle board = window_->drawingBoardHandle();
  // The last argument is the buttons held after the event: the left one at the press, none at the
  // release.
  const auto clickAt = [board](Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseButton(board, MouseAction::kPress, kMouseLeft, at.x, at.y, kMouseLeft);
    SendMouseButton(board, MouseAction::kRelease, kMouseLeft, at.x, at.y, 0);
  };
  ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"}));
  ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&C.复制"}));
  clickAt({50000, 50000});
  // The board is emptied and GND removed after copying, so the paste has to make the net anew from
  // its name.
  gBoard.ClearBoard();
  ASSERT_TRUE(gNetTable.RemoveNet(gCommandFacade.NetIdByName("GND")));
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"paste",
       [&] {
         ASSERT_TRUE(driver().ChooseMenu({"&E.编辑", "&P.粘贴"}));
         clickAt({51000, 51000});
       }},
      {"导入PCB",
       [&] {
         questions_.QueueFiles({FixturesDir() + "/exchange/board.pcb"});
         ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
       }},
      {"导入BRD",
       [&] {
         std::ifstream fixture(FixturesDir() + "/exchange/board.brd", std::ios::binary);
         std::string text((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
         // Both texts have five characters, so the rest of the fixture keeps its place. If "2 VCC"
         // were not found, replace would throw instead of importing an unchanged file.
         text.replace(text.find("2 VCC"), 5, "2 BRD");  // a net the board lacks
         // The temporary stream is closed at the end of this statement, so the file is complete
         // before the import reads it.
         std::ofstream(F("nets.brd"), std::ios::binary) << text;
         questions_.QueueFiles({F("nets.brd")});
         window_->OnMenuImportBrd();  // the menu item is hidden
       }},
  };
  // Keeps the importers installed so far, to be put back at the end; the real ones are installed
  // in their place.
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  driver().ClickTab("选择夹1", 2);
  driver().ChooseItem("列表网络表", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = gNetTable.entries.size();
    c.command();
    // Each command must bring at least one net; without that the list would match the table even
    // if it had not been updated.
    ASSERT_GT(gNetTable.entries.size(), before);
    std::vector<std::string> names;
    for (const NetEntry& net : gNetTable.entries) names.push_back(net.name);
    EXPECT_EQ(driver().ItemTexts("列表网络表"), names);
    EXPECT_EQ(form().SelectedItem("列表网络表"), 0);
  }
  InstallBoardImporters(previousImporters);
  UnhookBoard();
}

TEST_F(SideTabsTest, TheComponentTableIsFilledWhenItsTabIsChosen) {
  // The board has no components, so the tab chosen here shows an empty list.
  driver().ClickTab("选择夹1", 1);
  EXPECT_TRUE(driver().ItemTexts("列表元件表").empty());
  // Pressing the buttons with no row chosen changes nothing.
  driver().Click("按钮跳到元件");
  driver().Click("按钮选中元件");
  EXPECT_TRUE(driver().ItemTexts("列表元件表").empty());
}

TEST_F(SideTabsTest, TheSplitterSetsThePanelWidthAndTheListButtonCollapsesIt) {
  EXPECT_EQ(form().ControlBox("文件选择栏").width, 220);
  // The panel goes from 220 to 260. The splitter then stands at 260 and the board starts 5 further
  // right, at 265; collapsed, the same 5 gives 26 and 31.
  driver().DragSplitter("分隔条1", 40);
  EXPECT_EQ(form().ControlBox("文件选择栏").width, 260);
  EXPECT_EQ(gFilePanelWidth, 260);
  EXPECT_EQ(form().ControlBox("分隔条1").left, 260);
  EXPECT_EQ(form().ControlBox("画板1").left, 265);
  // The layer tabs run along the whole strip under the board.
  EXPECT_EQ(form().ControlBox("高级选择夹选层").width, form().ControlBox("画板选层").width);
  driver().ClickToolButton("工具条1", 1);
  EXPECT_FALSE(form().IsControlVisible("分隔条1"));
  EXPECT_EQ(form().ControlBox("文件选择栏").width, 26);
  EXPECT_EQ(form().ControlBox("画板1").left, 31);
  // Choosing a side tab while collapsed expands to the last splitter position.
  driver().ClickTab("选择夹1", 2);
  EXPECT_TRUE(form().IsControlVisible("分隔条1"));
  EXPECT_EQ(form().ControlBox("文件选择栏").width, 260);
  const FormBox list = form().ControlBox("列表网络表");
  const FormBox select = form().ControlBox("按钮选中网络");
  EXPECT_EQ(list.width, form().ControlBox("选择夹1").width - 30);
  EXPECT_EQ(select.top, list.top + list.height + 5);
  // Two buttons share the width of the list. The division is in whole numbers: a list 185 wide
  // gives 92 - 2 = 90.
  EXPECT_EQ(select.width, list.width / 2 - 2);
}

TEST_F(SideTabsTest, TheFootprintTabPairsItsButtonsUnderTheirLists) {
  driver().ClickTab("选择夹1", 3);
  // High enough for the whole design (a lower window shortens the list).
  form().SetClientSize(872, 1000);
  // Lets the window deal with the resize before the boxes are measured.
  driver().HandlePendingEvents();
  ASSERT_EQ(form().ControlBox("选择夹1").width, 215);
  // The boxes hold left, top, width and height for a tab control 215 wide, hence lists of 215 - 30
  // = 185. Downwards each row starts from the one above: 5 + 150 + 5 = 160 for the first buttons,
  // 194 + 250 + 5 = 449 for the second, and 449 + 24 + 5 = 478 for the preview.
  const std::pair<const char*, FormBox> boxes[] = {
      {"列表框封装库", {26, 5, 185, 150}},   {"按钮添加库", {26, 160, 90, 24}},
      {"按钮新建库", {120, 160, 88, 24}},    {"列表框封装", {26, 194, 185, 250}},
      {"按钮创建封装", {26, 449, 90, 24}},   {"按钮放置封装", {120, 449, 88, 24}},
      {"画板封装预览", {26, 478, 185, 185}},
  };
  for (const auto& [name, expected] : boxes) {
    const FormBox box = form().ControlBox(name);
    // Compared as vectors, so a failure prints all four numbers of the box at once, with the name
    // of the control after them.
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.width, box.height}),
              (std::vector<int>{expected.left, expected.top, expected.width, expected.height}))
        << name;
  }
}

}  // namespace
}  // namespace drelk::testing_support
