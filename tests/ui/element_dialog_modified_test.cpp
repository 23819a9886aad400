#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/every_kind_board.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

// One free element of each kind with a property dialog, far apart: where it
// is made, a point that picks it and a box of its dialog.
struct Picked {
  const char* kind;
  test::Maker make;
  Point at;
  Point pick;
  const char* box;
};
const Picked kElements[] = {
    {"via", test::MakeVia, {1000, 1000}, {1000, 1000}, "编辑框孔径"},
    {"pad", test::MakePad, {3000, 1000}, {3000, 1000}, "编辑框X"},
    {"track", test::MakeTrack, {5000, 1000}, {5000, 1000}, "编辑框线宽"},
    {"arc", test::MakeArc, {8000, 1000}, {7600, 1000}, "编辑框半径"},
    {"text", test::MakeText, {10000, 1000}, {10020, 1100}, "编辑框字符"},
    {"pour", test::MakePour, {12000, 1000}, {12050, 1250}, "编辑框线距"},  // on a hatch track
};

void DoubleClick(Point at) {
  gBoard.LockInsert();  // no tool is placing: the board takes picks
  gBoard.PickAndEditAt(at, 1);
}

// A saved board with the elements above, opened, their real dialogs played
// by a user.
class ElementDialogModifiedTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("demo.diziz"));
    for (const Picked& element : kElements) test::AddToBoard(element.make(element.at));
    ASSERT_TRUE(window_->OnMenuSave());
    // Opened again, the board is shown whole: a via is picked as drawn.
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    OpenProjectFile(F("demo/demo.diziz"));
    ASSERT_EQ(gBoard.modified, 0);
  }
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
      user.Queue([closeWith = close, box](FormDriver& d) { closeWith(d, box); });
      DoubleClick(element.pick);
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
  DoubleClick(kElements[0].pick);
  EXPECT_EQ(gBoard.modified, 1);
  user.Queue([](FormDriver& d) { d.Click("按钮取消"); });
  DoubleClick(kElements[1].pick);
  EXPECT_EQ(gBoard.modified, 1);
  ASSERT_EQ(user.shown.size(), 2u);
}

}  // namespace
}  // namespace drelk::testing_support
