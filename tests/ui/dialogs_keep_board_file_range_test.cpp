// Nothing typed into an element's property dialog carries a part of the board
// beyond what the board file keeps: at the edge the dialog takes the value;
// one step past it the dialog says so where it was typed, stays open and
// changes nothing. Either way the board still saves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "tests/core/every_kind_board.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

const std::string kRefused = std::string("提示|修改后的图元将") + kBeyondBoardFileText + "，请重新输入。";
const std::string kBadNumber = "信息：|输入的数值不正确！";

// U1 at (50000, 50000) whose second pad lies 150000 mil right of and above
// its origin, at (200000, 200000): turned 45 degrees that pad would leave
// the range, moved 14748.3647 mil right it reaches its very edge.
void AddFarReachingComponent() {
  Component component;
  InitComponent(component);
  for (const Point at : {Point{50000, 50000}, Point{200000, 200000}}) {
    Pad pad;
    ASSERT_EQ(pad.SetUp(at, 0, 1, 60, 60, "1", "1"), 1);
    component.children.push_back(pad.Copy());
  }
  TextRecord text;
  text.text = "U1";
  text.fontKind = 1;
  text.height = 60;
  text.strokeWidth = 10;
  text.layer = 17;
  ASSERT_EQ(component.designator.SetUp({50000, 49800}, text), 1);
  text.text = "10k";
  ASSERT_EQ(component.comment.SetUp({50000, 49600}, text), 1);
  component.properties.origin = {50000, 50000};
  component.properties.side = 1;
  component.properties.designatorShown = 1;
  component.patternName = "FAR";
  ASSERT_TRUE(component.FinishLoad());
  std::string given;
  ASSERT_EQ(gBoard.AddComponent(component.ToBytes(), 1, given), 1);
}

// Free elements with a dialog, each where a double click picks it.
struct Free {
  test::Maker make;
  Point at;
  Point pick;
};
const Free kTrack{test::MakeTrack, {5000, 1000}, {5000, 1000}};
const Free kVia{test::MakeVia, {1000, 1000}, {1000, 1000}};
const Free kPad{test::MakePad, {3000, 1000}, {3000, 1000}};  // 160 x 110: its turn is kept
const Free kArc{test::MakeArc, {8000, 1000}, {7600, 1000}};
const Free kText{test::MakeText, {10000, 1000}, {10020, 1100}};

// Each live element and component by kind and a digest of its record.
std::vector<std::string> Print() {
  std::vector<std::string> lines;
  const auto line = [&lines](const Element& e) {
    lines.push_back(e.GetKind() + " " + std::to_string(std::hash<std::string>{}(e.ToBytes())));
  };
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e->IsLive()) line(*e);
  for (const auto& c : gBoard.components)
    if (c->IsLive()) line(*c);
  return lines;
}

class DialogsKeepBoardFileRangeTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("far.diziz"));
  }
  static void Populate() {
    gBoard.ClearBoard();
    ASSERT_NO_FATAL_FAILURE(AddFarReachingComponent());
    for (const Free& free : {kTrack, kVia, kPad, kArc, kText}) test::AddToBoard(free.make(free.at));
    // As an opened board shows the layers it uses: the via's among them.
    EnableLayer(34);
  }
  static std::function<void()> DoubleClick(const Free& free) { return DoubleClickAt(free.pick); }
  static std::function<void()> DoubleClickAt(Point pick) {
    return [pick] {
      // A via is picked as drawn.
      CentreView(pick, 2000.0);
      RepaintView(0, PixelRect{});
      gBoard.LockInsert();  // no tool is placing: the board takes picks
      gBoard.PickAndEditAt(pick, 1);
    };
  }
  std::function<void()> FromComponentTable() {
    return [this] {
      driver().ClickTab("选择夹1", 1);
      driver().DoubleClickItem("列表元件表", 0);
    };
  }
  // Where the pick point of an element lies once turned about its position.
  static Point TurnedAboutItsPosition(const Free& free, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const Point d{free.pick.x - free.at.x, free.pick.y - free.at.y};
    return {free.at.x + d.x * std::cos(a) - d.y * std::sin(a), free.at.y + d.x * std::sin(a) + d.y * std::cos(a)};
  }
  // A length typed relative to the drawing origin for an x on the board.
  static std::string TypedX(double boardX) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4fmil", boardX - GetDrawingOrigin().x);
    return text;
  }
};

TEST_F(DialogsKeepBoardFileRangeTest, EachDialogTakesValuesAtTheEdgeAndRefusesThosePastIt) {
  struct Row {
    const char* what;
    std::function<void()> open;
    int page;  // the tab page of the box, -1 for none
    const char* box;
    std::string typed;
    std::string refusal;  // empty: taken
  };
  Populate();
  const std::vector<Row> rows = {
      // The far pad at x 214748.3647, the last unit the file keeps, and one further.
      {"component moved to the edge", FromComponentTable(), 0, "编辑框X", TypedX(64748.3647), ""},
      {"component moved past the edge", FromComponentTable(), 0, "编辑框X", TypedX(64748.3648), kRefused},
      {"component turned a quarter", FromComponentTable(), 0, "编辑框角度", "90", ""},
      {"component turned 45 degrees", FromComponentTable(), 0, "编辑框角度", "45", kRefused},
      {"component turned a whole number of turns too far", FromComponentTable(), 0, "编辑框角度", "300000",
       kRefused},
      // A text's layout takes one turn off its angle.
      {"designator turned to the edge", FromComponentTable(), 1, "编辑框角度1", "215108.3647", ""},
      {"designator turned past the edge", FromComponentTable(), 1, "编辑框角度1", "215108.3648", kRefused},
      {"comment turned past the edge", FromComponentTable(), 2, "编辑框角度2", "215108.3648", kRefused},
      {"text turned to the edge", DoubleClick(kText), -1, "编辑框角度", "215108.3647", ""},
      {"text turned past the edge", DoubleClick(kText), -1, "编辑框角度", "215108.3648", kRefused},
      {"pad turned to the edge", DoubleClick(kPad), 0, "编辑框角度", "214748.3647", ""},
      {"pad turned past the edge", DoubleClick(kPad), 0, "编辑框角度", "214748.3648", kRefused},
      // The arc's record folds any angle into one turn.
      {"arc started past the edge", DoubleClick(kArc), -1, "编辑框起点角", "214748.3648", ""},
      // Places and sizes cannot be typed beyond the board space at all.
      {"track ended at the far side of the board", DoubleClick(kTrack), -1, "编辑框终点X", "99999", ""},
      {"track ended past the board", DoubleClick(kTrack), -1, "编辑框终点X", "100000", kBadNumber},
      {"via at the far side of the board", DoubleClick(kVia), -1, "编辑框X", "99999", ""},
      {"via past the board", DoubleClick(kVia), -1, "编辑框X", "100000", kBadNumber},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(Populate());
    const std::vector<std::string> before = Print();
    const std::size_t asked = questions_.asked().size();
    bool openAfterOk = false;
    bool focused = false;
    int page = -1;
    user.Queue([&](FormDriver& d) {
      if (row.page > 0) d.ClickTab("选择夹1", row.page);
      d.Retype(row.box, row.typed);
      // 确定 from the first page: a refusal brings the box's page forward.
      if (row.page > 0) d.ClickTab("选择夹1", 0);
      d.Click("按钮确定");
      openAfterOk = d.form().IsOpen();
      focused = d.form().HasFocus(row.box);
      if (row.page >= 0) page = d.form().CurrentTab("选择夹1");
      if (openAfterOk) d.Click("按钮取消");
    });
    const std::size_t shown = user.shown.size();
    row.open();
    ASSERT_EQ(user.shown.size(), shown + 1);
    const std::vector<std::string> all = Messages();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
    if (row.refusal.empty()) {
      EXPECT_FALSE(openAfterOk);
      EXPECT_TRUE(said.empty()) << said.front();
      EXPECT_NE(Print(), before);
    } else {
      EXPECT_TRUE(openAfterOk);
      EXPECT_EQ(said, std::vector<std::string>{row.refusal});
      EXPECT_TRUE(focused);
      if (row.page >= 0) {
        EXPECT_EQ(page, row.page);
      }
      EXPECT_EQ(Print(), before);
    }
    // What a dialog took the board file keeps.
    EXPECT_TRUE(window_->OnMenuSave()) << Messages().back();
  }
}

// A turn at the very edge of what the file keeps shows rounded past it in its
// three-decimal box; 确定 with nothing changed is not refused for that, and
// leaves every element as it was.
TEST_F(DialogsKeepBoardFileRangeTest, OkWithNothingChangedKeepsATurnAtTheEdge) {
  struct Row {
    const char* what;
    std::function<void()> open;
    std::function<void()> turn;  // puts the element at the edge
  };
  // Turned to the edge as a person does: typed into the box, taken by 确定.
  const auto typed = [this](std::function<void()> open, int page, const char* box, const char* value) {
    return [this, open, page, box, value] {
      user.Queue([page, box, value](FormDriver& d) {
        if (page > 0) d.ClickTab("选择夹1", page);
        d.Retype(box, value);
        d.Click("按钮确定");
      });
      open();
    };
  };
  const auto turnedComponent = [](double degrees) {
    return [degrees] { gBoard.components.front()->properties.rotation = degrees; };
  };
  const std::vector<Row> rows = {
      {"pad at the highest turn", DoubleClick(kPad), typed(DoubleClick(kPad), 0, "编辑框角度", "214748.3647")},
      {"pad at the lowest turn", DoubleClick(kPad), typed(DoubleClick(kPad), 0, "编辑框角度", "-214748.3648")},
      // A text's layout takes one turn off what it is given.
      {"text at the highest turn", DoubleClickAt(TurnedAboutItsPosition(kText, 214748.3647)),
       typed(DoubleClick(kText), -1, "编辑框角度", "215108.3647")},
      {"designator at the highest turn", FromComponentTable(),
       typed(FromComponentTable(), 1, "编辑框角度1", "215108.3647")},
      {"component at the highest turn", FromComponentTable(), turnedComponent(214748.3647)},
      {"component at the lowest turn", FromComponentTable(), turnedComponent(-214748.3648)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(Populate());
    const std::size_t asked = questions_.asked().size();
    row.turn();
    ASSERT_EQ(questions_.asked().size(), asked) << Messages().back();
    const std::vector<std::string> before = Print();
    bool openAfterOk = true;
    user.Queue([&](FormDriver& d) {
      d.Click("按钮确定");
      openAfterOk = d.form().IsOpen();
      if (openAfterOk) d.Click("按钮取消");
    });
    const std::size_t shown = user.shown.size();
    row.open();
    ASSERT_EQ(user.shown.size(), shown + 1);
    EXPECT_FALSE(openAfterOk);
    EXPECT_EQ(questions_.asked().size(), asked) << Messages().back();
    EXPECT_EQ(Print(), before);
    EXPECT_TRUE(window_->OnMenuSave()) << Messages().back();
  }
}

}  // namespace
}  // namespace drelk::testing_support
