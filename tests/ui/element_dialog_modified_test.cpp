#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/property_dialogs.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/via.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

// One free element of each kind with a property dialog, far apart, each with
// a point that picks it and a box of its dialog.
struct Picked {
  const char* kind;
  Point at;
  const char* box;
};
const Picked kElements[] = {
    {"via", {1000, 1000}, "编辑框孔径"},    {"pad", {2000, 1000}, "编辑框X"},
    {"track", {3050, 1000}, "编辑框线宽"},  {"arc", {4100, 1000}, "编辑框半径"},
    {"text", {5020, 1000}, "编辑框字符"},   {"pour", {6040, 1000}, "编辑框线距"},
};

void AddElements() {
  Via via;
  ViaRecord land;
  land.diameter = 50;
  land.holeSize = 28;
  land.startLayer = 1;
  land.endLayer = 16;
  ASSERT_EQ(via.SetUp({1000, 1000}, land, 1), 1);
  gBoard.AddElement(via);
  Pad pad;
  ASSERT_EQ(pad.SetUp({2000, 1000}, 30, 1, 60, 60, "1", "1"), 1);
  gBoard.AddElement(pad);
  Track track;
  ASSERT_EQ(track.SetUp({3000, 1000}, {3100, 1000}, 10, 1), 1);
  gBoard.AddElement(track);
  Arc arc;
  ASSERT_EQ(arc.SetUp({4000, 1000}, 10, 1, 100, 0, 90), 1);
  gBoard.AddElement(arc);
  Text text;
  TextRecord record;
  record.text = "AB";
  record.fontKind = 1;
  record.height = 60;
  record.strokeWidth = 10;
  record.layer = 17;
  ASSERT_EQ(text.SetUp({5000, 1000}, record), 1);
  gBoard.AddElement(text);
  PourProperties settings;
  settings.trackWidth = 10;
  settings.hatchSpacing = 20;
  std::vector<Track> edges;
  const std::vector<Point> corners = {{6000, 900}, {6100, 900}, {6100, 1100}, {6000, 1100}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Track edge;
    ASSERT_EQ(edge.SetUp(corners[i], corners[(i + 1) % corners.size()], 10, 1), 1);
    edges.push_back(edge);
  }
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(edges, settings, 1), 1);
  gBoard.AddElement(pour);
}

void DoubleClick(Point at) {
  gBoard.LockInsert();  // no tool is placing: the board takes picks
  gBoard.PickAndEditAt(at, 1);
}

// A saved board with the elements above, opened, their real dialogs played
// by a user.
class ElementDialogModifiedTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    ASSERT_NO_FATAL_FAILURE(AddElements());
    ASSERT_TRUE(window_->OnMenuSave());
    // Opened again, the board is shown whole: a via is picked as drawn.
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    OpenProjectFile(F("demo/demo.diziz"));
    ASSERT_EQ(gBoard.modified, 0);
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    InstallPropertyDialogs(previous_);
    ProjectTest::TearDown();
  }
  ScriptedForms user;
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
};

TEST_F(ElementDialogModifiedTest, ADialogThatChangedNothingLeavesTheModifiedFlagAlone) {
  const std::vector<std::pair<std::string, std::function<void(FormDriver&, const char*)>>> ways = {
      {"取消", [](FormDriver& d, const char*) { d.Click("按钮取消"); }},
      {"Esc after typing", [](FormDriver& d, const char* box) {
         d.Retype(box, "12");
         d.PressEscape(box);
       }},
      {"确定 with nothing changed", [](FormDriver& d, const char*) { d.Click("按钮确定"); }},
  };
  std::size_t dialogs = 0;
  for (const Picked& element : kElements) {
    for (const auto& [way, close] : ways) {
      SCOPED_TRACE(std::string(element.kind) + ", " + way);
      const char* box = element.box;
      user.Queue([&close, box](FormDriver& d) { close(d, box); });
      DoubleClick(element.at);
      ASSERT_EQ(user.shown.size(), ++dialogs);
      EXPECT_EQ(gBoard.modified, 0);
    }
  }
  // Closing the project has nothing to ask.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ElementDialogModifiedTest, AChangeStillMarksTheBoardAndACancelKeepsAnEarlierChange) {
  user.Queue([](FormDriver& d) {
    d.Retype("编辑框孔径", "20");
    d.Click("按钮确定");
  });
  DoubleClick(kElements[0].at);
  EXPECT_EQ(gBoard.modified, 1);
  user.Queue([](FormDriver& d) { d.Click("按钮取消"); });
  DoubleClick(kElements[1].at);
  EXPECT_EQ(gBoard.modified, 1);
  ASSERT_EQ(user.shown.size(), 2u);
}

}  // namespace
}  // namespace drelk::testing_support
