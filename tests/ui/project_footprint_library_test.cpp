// Footprint libraries as a person meets them across projects: a footprint
// placed or swapped takes no net of the board its library was made from, the
// library tab follows the project that is open, and a footprint made with no
// library open lands in the project's own library or is said as lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/footprint_library_format.h"
#include "core/net_table.h"
#include "core/property_dialogs.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "exchange/library/create_footprint_dialog.h"
#include "files/library_index_database.h"
#include "files/project_libraries.h"
#include "platform/input_driver.h"
#include "platform/program_folder.h"
#include "tests/support/scripted_forms.h"
#include "tests/support/without_permission_override.h"
#include "tests/ui/footprint_library_tab_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

constexpr Point kLibraryTestSpot{50000.0, 50000.0};
constexpr const char* kNothingToPlace = "提示|没有打开封装库，或没有选择封装，当前元件不可放置！";

// The main window with the real library behind its side tab and the real
// property dialogs, played by a scripted person.
class LibraryAcrossProjectsTest : public FootprintLibraryTabTest {
 protected:
  void SetUp() override {
    FootprintLibraryTabTest::SetUp();
    previousDialogs_ = InstallPropertyDialogs(&dialogs_);
    gCreateFootprintDialogName.clear();
  }
  void TearDown() override {
    if (hooked_) UnhookBoard();
    InstallPropertyDialogs(previousDialogs_);
    gNetTable.Clear();
    gCreateFootprintDialogName.clear();
    FootprintLibraryTabTest::TearDown();
  }

  // The board before is given up unsaved.
  void GiveUpBoard() {
    if (gBoard.modified != 0) questions_.QueueAnswer(kIdNo);
  }
  // A new project with its board shown, hooked and centred on the spot.
  void NewProjectOnBoard(const std::string& path) {
    GiveUpBoard();
    NewProject(path);
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    ReadyBoard();
  }
  void ReadyBoard() {
    if (!hooked_) HookBoard();
    hooked_ = true;
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    CentreView(kLibraryTestSpot, 3000.0);
    RepaintView(0, PixelRect{});
  }
  void ClickBoard(Point p, int button) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(window_->drawingBoardHandle(), at.x, at.y, 0);
    SendMouseButton(window_->drawingBoardHandle(), MouseAction::kPress, button, at.x, at.y, button);
    SendMouseButton(window_->drawingBoardHandle(), MouseAction::kRelease, button, at.x, at.y, 0);
  }
  std::vector<std::string> Footprints() { return driver().ItemTexts("列表框封装"); }
  std::vector<std::string> Libraries() { return driver().ItemTexts("列表框封装库"); }
  // Chooses the library and its footprint on the side tab, as a person does.
  void Choose(const std::string& libraryFile, const std::string& footprint) {
    driver().ClickTab("选择夹1", 3);
    const std::vector<std::string> libraries = Libraries();
    const auto library = std::find(libraries.begin(), libraries.end(), libraryFile);
    ASSERT_NE(library, libraries.end()) << libraryFile;
    driver().ChooseItem("列表框封装库", static_cast<int>(library - libraries.begin()));
    const std::vector<std::string> footprints = Footprints();
    const auto found = std::find(footprints.begin(), footprints.end(), footprint);
    ASSERT_NE(found, footprints.end()) << footprint;
    driver().ChooseItem("列表框封装", static_cast<int>(found - footprints.begin()));
  }
  // 放置 on the side tab, one click at the point, a right click to end.
  void PlaceAt(Point p) {
    driver().Click("按钮放置封装");
    ClickBoard(p, 1);
    ClickBoard(p, 2);
  }
  // A track selected alone, made a footprint of with 创建 and a click on it;
  // the name dialog is played by the forms queued.
  void CreateFootprintOfATrack() {
    Track track;
    ASSERT_EQ(track.SetUp({50000.0, 50100.0}, {50100.0, 50100.0}, 10.0, 1), 1);
    gBoard.AddElement(track);
    gBoard.SelectAll();
    driver().ClickTab("选择夹1", 3);
    driver().Click("按钮创建封装");
    ClickBoard({50000.0, 50100.0}, 1);
    ClickBoard({50000.0, 50100.0}, 2);
  }
  static ScriptedForms::Script Named(const std::string& name) {
    return [name](FormDriver& d) {
      d.Retype("编辑框1", name);
      d.Click("按钮1");
    };
  }

  // A header of pads named 1, 2, ... 100 mil apart from the origin, each on
  // the net of the id given (0: none).
  static void AddHeader(const std::string& designator, const std::string& pattern, Point origin,
                        const std::vector<std::int32_t>& nets) {
    Component component;
    InitComponent(component);
    for (std::size_t i = 0; i < nets.size(); ++i) {
      Pad pad;
      const std::string name = std::to_string(i + 1);
      ASSERT_EQ(pad.SetUp({origin.x + 100.0 * static_cast<double>(i), origin.y}, 32, 1, 60, 60, "2", name), 1);
      if (nets[i] != 0) {
        ASSERT_TRUE(pad.SetNetById(nets[i]));
      }
      component.children.push_back(pad.Copy());
    }
    TextRecord text;
    text.text = designator;
    text.fontKind = 1;
    text.height = 60;
    text.strokeWidth = 10;
    text.layer = 17;
    ASSERT_EQ(component.designator.SetUp({origin.x, origin.y + 200.0}, text), 1);
    text.text = "";
    ASSERT_EQ(component.comment.SetUp({origin.x, origin.y + 300.0}, text), 1);
    component.properties.origin = origin;
    component.properties.side = 1;
    component.properties.designatorShown = 1;
    component.patternName = pattern;
    ASSERT_TRUE(component.FinishLoad());
    std::string given;
    ASSERT_EQ(gBoard.AddComponent(component.ToBytes(), 0, given), 1);
  }
  // The net name of each pad by the pad's name.
  static std::map<std::string, std::string> PadNets(const Component& component) {
    std::map<std::string, std::string> nets;
    for (const auto& child : component.children)
      if (child && child->GetKind() == ElementKind::kPad) nets[child->GetName()] = child->GetNetName();
    return nets;
  }
  static const Component* ComponentNamed(const std::string& designator) {
    for (const auto& c : gBoard.components)
      if (c && c->IsLive() && c->GetDesignator() == designator) return c.get();
    return nullptr;
  }
  static std::int32_t NetId(const std::string& name) {
    std::int32_t id = 0;
    gNetTable.FindByName(name, &id);
    return id;
  }
  std::size_t Asked() const { return questions_.asked().size(); }
  std::vector<std::string> MessagesSince(std::size_t asked) const {
    const std::vector<std::string> all = Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(asked), all.end()};
  }

  ScriptedForms person_;
  bool hooked_ = false;

 private:
  PropertyDialogWindows dialogs_;
  PropertyDialogs* previousDialogs_ = nullptr;
};

// A library built from a board keeps each pad's net number in its file, as
// every reader of the format expects; placed on that board or on another
// project's, whose nets have the same numbers, and swapped in through the
// component dialog, the footprint takes none of them: placed, its pads have
// no net; swapped, a pad keeps the net the pad of its name had there.
TEST_F(LibraryAcrossProjectsTest, AFootprintFromALibraryTakesNoNetOfTheBoardItWasMadeFrom) {
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("a.diziz")));
  for (const char* net : {"U1_5", "U1_8", "U1_9"}) ASSERT_TRUE(gNetTable.AddNet(net));
  ASSERT_NO_FATAL_FAILURE(AddHeader("J1", "HDR3", {49000.0, 49000.0}, {NetId("U1_9"), NetId("U1_5"), NetId("U1_8")}));
  const std::string built = F("a/hdr.DKlib");
  questions_.QueueFiles({built});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  // The file keeps the numbers: the body is the component's, byte for byte.
  std::string body;
  ASSERT_GT(ComponentNamed("J1")->BodyToBytes(body), 0);
  {
    FootprintLibrary written;
    ASSERT_TRUE(written.Open(built));
    EXPECT_TRUE(written.GetFootprintBytes("HDR3") == body);
  }
  const std::map<std::string, std::string> none = {{"1", ""}, {"2", ""}, {"3", ""}};

  ASSERT_NO_FATAL_FAILURE(Choose("hdr.DKlib", "HDR3"));
  PlaceAt(kLibraryTestSpot);
  ASSERT_EQ(gBoard.components.size(), 2u);
  EXPECT_EQ(PadNets(*gBoard.components.back()), none) << "placed on the board the library was made from";
  EXPECT_EQ(PadNets(*ComponentNamed("J1")).at("1"), "U1_9");

  // Another project, installed the copy in the program folder: GND, VCC and
  // N3 have the numbers U1_5, U1_8 and U1_9 had.
  WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath),
                    {MakeLibraryIndexRecord("hdr.DKlib", true, ProgramFilePath("Library/pcb/hdr.DKlib"))});
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("b.diziz")));
  for (const char* net : {"GND", "VCC", "N3"}) ASSERT_TRUE(gNetTable.AddNet(net));
  ASSERT_EQ(NetId("GND"), 1);
  ASSERT_EQ(NetId("N3"), 3);
  ASSERT_NO_FATAL_FAILURE(Choose("hdr.DKlib", "HDR3"));
  PlaceAt(kLibraryTestSpot);
  ASSERT_EQ(gBoard.components.size(), 1u);
  EXPECT_EQ(PadNets(*gBoard.components.back()), none) << "placed on another project's board";

  // Swapped: J2's pads 1 and 3 were on VCC and GND, pad 2 on none.
  ASSERT_NO_FATAL_FAILURE(AddHeader("J2", "OLD3", {51000.0, 51000.0}, {NetId("VCC"), 0, NetId("GND")}));
  driver().ClickTab("选择夹1", 1);
  const std::vector<std::string> rows = driver().ItemTexts("列表元件表");
  const auto row = std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.find("J2") != std::string::npos; });
  ASSERT_NE(row, rows.end());
  person_.Queue([](FormDriver& d) {
    d.Retype("编辑框封装", "HDR3");
    d.Click("按钮确定");
  });
  driver().DoubleClickItem("列表元件表", static_cast<int>(row - rows.begin()));
  const Component* swapped = ComponentNamed("J2");
  ASSERT_NE(swapped, nullptr);
  ASSERT_EQ(swapped->patternName, "HDR3");
  EXPECT_EQ(PadNets(*swapped), (std::map<std::string, std::string>{{"1", "VCC"}, {"2", ""}, {"3", "GND"}}));
}

// After 新建 or 打开 of another project, the side tab lists and opens none of
// the project before: 放置 has nothing to place, and 创建 offers to make the
// open project's own library and stores the footprint there, the first
// project's library left byte for byte.
TEST_F(LibraryAcrossProjectsTest, TheLibraryTabFollowsTheProjectThatIsOpen) {
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("a.diziz")));
  driver().Click("按钮新建库");
  person_.Queue(Named("OLD1"));
  ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
  ASSERT_EQ(Footprints(), std::vector<std::string>{"OLD1"});
  const std::string kept = ReadBytes(F("a/a.DKlib"));

  struct Way {
    const char* what;
    const char* library;  // of the project switched to
    bool made;            // the library is made, or was there
  };
  for (const Way& way : {Way{"新建", "b/b.DKlib", true}, Way{"打开", "b/b.DKlib", false}}) {
    SCOPED_TRACE(way.what);
    if (std::string(way.what) == "打开") {
      // Back in a with its library chosen, then b opened.
      GiveUpBoard();
      OpenProjectFile(F("a/a.diziz"));
      ReadyBoard();
      ASSERT_NO_FATAL_FAILURE(Choose("a.DKlib", "OLD1"));
      GiveUpBoard();
      OpenProjectFile(F("b/b.diziz"));
    } else {
      GiveUpBoard();
      NewProject(F("b.diziz"));
    }
    ReadyBoard();
    driver().ClickTab("选择夹1", 3);
    EXPECT_TRUE(Footprints().empty());
    const std::vector<std::string> libraries = Libraries();
    EXPECT_EQ(std::count(libraries.begin(), libraries.end(), "a.DKlib"), 0);

    const std::size_t components = gBoard.components.size();
    std::size_t asked = Asked();
    PlaceAt(kLibraryTestSpot);
    EXPECT_EQ(gBoard.components.size(), components);
    EXPECT_EQ(MessagesSince(asked), std::vector<std::string>{kNothingToPlace});

    asked = Asked();
    questions_.QueueAnswer(kIdOk);  // no library open: make the project's own
    questions_.QueueAnswer(kIdOk);
    person_.Queue(Named(std::string("NEW") + (way.made ? "1" : "2")));
    ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
    std::vector<std::string> said = {std::string("信息提示|") + kNoLibraryQuestion};
    if (!way.made) said.push_back("信息：|" + std::string(kProjectLibraryExistsMessage) + F(way.library));
    EXPECT_EQ(MessagesSince(asked), said);
    FootprintLibrary made;
    ASSERT_TRUE(made.Open(F(way.library)));
    std::vector<FootprintEntry> entries;
    made.GetEntries(entries);
    std::vector<std::string> names;
    for (const FootprintEntry& entry : entries) names.push_back(entry.name);
    EXPECT_EQ(names, way.made ? std::vector<std::string>{"NEW1"} : (std::vector<std::string>{"NEW1", "NEW2"}));
    EXPECT_EQ(Footprints(), names);
    EXPECT_TRUE(ReadBytes(F("a/a.DKlib")) == kept);
  }
}

// 新建 over the project's library that is there keeps it, says so and opens
// it; a footprint made when no library is open lands in it, and one that
// finds no library to take it is said as not stored.
TEST_F(LibraryAcrossProjectsTest, ALibraryThatIsThereIsOpenedAndAFootprintWithNoneIsSaid) {
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("p.diziz")));
  WriteBytes(F("p/p.DKlib"), ThreeFootprintBytes());
  driver().ClickTab("选择夹1", 3);
  driver().Click("按钮新建库");
  EXPECT_EQ(Messages(), std::vector<std::string>{"信息：|" + std::string(kProjectLibraryExistsMessage) + F("p/p.DKlib")});
  EXPECT_TRUE(ReadBytes(F("p/p.DKlib")) == ThreeFootprintBytes());
  EXPECT_EQ(Libraries(), std::vector<std::string>{"p.DKlib"});
  EXPECT_EQ(Footprints(), (std::vector<std::string>{"R1", "C1", "U1"}));

  // Opened again, the project lists its library; none is open until chosen.
  GiveUpBoard();
  OpenProjectFile(F("p/p.diziz"));
  ReadyBoard();
  ASSERT_FALSE(library_.IsOpen());
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdOk);
  person_.Queue(Named("ADDED"));
  ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
  EXPECT_EQ(Footprints(), (std::vector<std::string>{"R1", "C1", "U1", "ADDED"}));
  FootprintLibrary stored;
  ASSERT_TRUE(stored.Open(F("p/p.DKlib")));
  EXPECT_TRUE(stored.GetFootprintBytes("U1") == TrackBody(30.0)) << "the footprints there before are kept";

  // A folder that takes no file: nothing is made, and the footprint is said
  // as not stored.
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("q.diziz")));
  std::filesystem::permissions(F("q"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::size_t asked = Asked();
  {
    const WithoutPermissionOverride asAUser;
    questions_.QueueAnswer(kIdOk);
    ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
  }
  std::filesystem::permissions(F("q"), std::filesystem::perms::owner_all);
  const std::vector<std::string> said = MessagesSince(asked);
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said.back(), std::string("错误|") + kFootprintNotStoredMessage);
  EXPECT_FALSE(std::filesystem::exists(F("q/q.DKlib")));
}

// Declining to replace a footprint of the name typed, the dialog offers a
// name it takes, also where the name typed filled the library's 12 bytes;
// and a later 创建 in another project starts from one it takes as well.
TEST_F(LibraryAcrossProjectsTest, TheNameOfferedAfterADeclinedReplaceIsOneTheDialogTakes) {
  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("p.diziz")));
  const auto n = static_cast<std::int32_t>(TrackBody(10.0).size());
  WriteBytes(F("p/p.DKlib"), test::LibraryBytes("PROTEL PCBLIB 23", {{"ABCDEFGHIJKL", n, 96032}}, TrackBody(10.0)));
  driver().Click("按钮新建库");
  ASSERT_EQ(Footprints(), std::vector<std::string>{"ABCDEFGHIJKL"});

  std::string offered;
  bool stillOpen = true;
  person_.Queue(Named("abcdefghijkl"));
  person_.Queue([&](FormDriver& d) {
    offered = d.Text("编辑框1");
    d.Click("按钮1");
    stillOpen = d.form().IsOpen();
    if (stillOpen) d.Click("按钮2");
  });
  questions_.QueueAnswer(kIdCancel);  // not replaced: another name
  ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
  EXPECT_FALSE(stillOpen) << offered;
  EXPECT_EQ(Footprints(), (std::vector<std::string>{"ABCDEFGHIJKL", UpperCaseAscii(offered)}));

  ASSERT_NO_FATAL_FAILURE(NewProjectOnBoard(F("q.diziz")));
  questions_.QueueAnswer(kIdOk);  // no library open: make one
  stillOpen = true;
  person_.Queue([&](FormDriver& d) {
    offered = d.Text("编辑框1");
    d.Click("按钮1");
    stillOpen = d.form().IsOpen();
    if (stillOpen) d.Click("按钮2");
  });
  ASSERT_NO_FATAL_FAILURE(CreateFootprintOfATrack());
  EXPECT_FALSE(stillOpen) << offered;
  EXPECT_EQ(Footprints(), std::vector<std::string>{UpperCaseAscii(offered)});
}

}  // namespace
}  // namespace drelk::testing_support
