// Lengths typed into the boxes of the window's dialogs: what a box takes is
// what the element or the settings keep after OK, whatever the letter case of
// the unit and the blanks around the text; a size nobody can use is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/key_codes.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "interaction/command_controller.h"
#include "interaction/tool_dialog_windows.h"
#include "platform/input_driver.h"
#include "tests/core/every_kind_board.h"
#include "tests/ui/board_input.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

// What a box holds: a size, or a length where 0 means none.
enum class Holds { kSize, kSizeOrNone };

// A length box of a dialog the window opens, and where its value is kept.
struct Box {
  std::string where;
  const char* name;
  int page;  // the page of "选择夹1" holding the box, -1 for none
  Holds holds;
  const char* ok;
  const char* cancel;
  std::function<void()> open;  // opens the dialog; the queued script plays it
  std::function<double()> stored;
};

const ElementDefaults& Defaults() { return gSettings.elementDefaults; }

template <typename T>
const T& OnBoard(const char* kind) {
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e->IsLive() && e->GetKind() == std::string(kind)) return static_cast<const T&>(*e);
  ADD_FAILURE() << "no " << kind;
  static const T none{};
  return none;
}

class TypedLengthsTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("lengths.diziz"));
    test::AddToBoard(test::MakeVia({1000, 1000}));
    test::AddToBoard(test::MakePad({3000, 1000}));
    test::AddToBoard(test::MakeTrack({5000, 1000}));
    test::AddToBoard(test::MakeArc({8000, 1000}));
    test::AddToBoard(test::MakeText({10000, 1000}));
    test::AddToBoard(test::MakePour({12000, 1000}));
    ASSERT_NO_FATAL_FAILURE(AddDipComponent({20000, 1000}, {20000, 1300}, {20000, 1500}));
    ASSERT_TRUE(window_->OnMenuSave());
    // Opened again, the board is shown whole: a via is picked as drawn.
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    OpenProjectFile(F("lengths/lengths.diziz"));
    HookBoard();
    previousToolDialogs_ = InstallToolDialogs(&toolDialogs_);
    gSettings.snap.enabled = 1;
    gSettings.grid.shown = 1;
    // The new via's and pad's holes stay within their lands.
    gSettings.elementDefaults.via.diameter = 200.0;
    PadRecord& pad = gSettings.elementDefaults.pad;
    pad.mid.xSize = pad.mid.ySize = pad.top.xSize = pad.top.ySize = pad.bottom.xSize = pad.bottom.ySize = 200.0;
  }
  void TearDown() override {
    EndCommand();
    InstallToolDialogs(previousToolDialogs_);
    UnhookBoard();
    WindowPropertyDialogsTest::TearDown();
  }

  static void EndCommand() {
    if (gCommandController.IsIdle() == 0) gCommandController.CloseCommand(1, 0, "", 0);
  }
  void Key(int key) { TypeKeyOnBoard(window_->drawingBoardHandle(), key); }
  static std::function<void()> DoubleClick(Point at) {
    return DoubleClickOn([at] { return at; });
  }
  // Where the element is picked moves with the length typed.
  static std::function<void()> DoubleClickOn(std::function<Point()> at) {
    return [at] {
      gBoard.LockInsert();  // no tool is placing: the board takes picks
      gBoard.PickAndEditAt(at(), 1);
    };
  }
  std::function<void()> Menu(MenuPath path) {
    return [this, path] {
      ASSERT_TRUE(driver().ChooseMenu(path));
      EndCommand();
    };
  }
  // A tool started from the menu, its dialog opened with Tab.
  std::function<void()> TabOf(MenuPath tool) {
    return [this, tool] {
      ASSERT_TRUE(driver().ChooseMenu(tool));
      Key(kKeyTab);
      EndCommand();
    };
  }

  ToolDialogWindows toolDialogs_;
  ToolDialogs* previousToolDialogs_ = nullptr;

  std::vector<Box> Boxes() {
    const std::function<void()> options = Menu({"&D.设置", "&O.设计设置"});
    const std::function<void()> circle = TabOf({"&P.放置", "&U.圆弧", "&U.正圆"});
    const std::function<void()> padTool = TabOf({"&P.放置", "&P.焊盘"});
    const std::function<void()> viaTool = TabOf({"&P.放置", "&V.过孔"});
    const std::function<void()> customStep = [this] {
      questions_.QueuePopupChoice({"自定义"});
      Key('G');
    };
    // On the arc at 180 degrees; inside the text's box.
    const std::function<void()> arc = DoubleClickOn([] {
      const ArcRecord a = OnBoard<Arc>(ElementKind::kArc).GetArcRecord();
      return Point{a.centre.x - a.radius, a.centre.y};
    });
    const std::function<void()> text = DoubleClickOn([] {
      const Bounds b = OnBoard<Text>(ElementKind::kText).GetBoundsGrown();
      return Point{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
    });
    const std::function<void()> componentTable = [this] {
      driver().ClickTab("选择夹1", 1);
      driver().DoubleClickItem("列表元件表", 0);
    };
    const char* ok = "按钮确定";
    const char* cancel = "按钮取消";
    return {
        // Holes first: a hole larger than its land would be cut to it.
        {"via", "编辑框孔径", -1, Holds::kSizeOrNone, ok, cancel, DoubleClick({1000, 1000}),
         [] { return OnBoard<Via>(ElementKind::kVia).record.holeSize; }},
        {"via", "编辑框尺寸", -1, Holds::kSize, ok, cancel, DoubleClick({1000, 1000}),
         [] { return OnBoard<Via>(ElementKind::kVia).record.diameter; }},
        {"pad", "编辑框孔径", 0, Holds::kSizeOrNone, ok, cancel, DoubleClick({3000, 1000}),
         [] { return OnBoard<Pad>(ElementKind::kPad).GetPadRecord().holeSize; }},
        {"pad", "编辑框宽", 0, Holds::kSize, ok, cancel, DoubleClick({3000, 1000}),
         [] { return OnBoard<Pad>(ElementKind::kPad).GetPadRecord().mid.xSize; }},
        {"track", "编辑框线宽", -1, Holds::kSize, ok, cancel, DoubleClick({5000, 1000}),
         [] { return OnBoard<Track>(ElementKind::kTrack).GetWidth(); }},
        {"arc", "编辑框线宽", -1, Holds::kSize, ok, cancel, arc,
         [] { return OnBoard<Arc>(ElementKind::kArc).GetArcRecord().width; }},
        {"arc", "编辑框半径", -1, Holds::kSize, ok, cancel, arc,
         [] { return OnBoard<Arc>(ElementKind::kArc).GetRadius(); }},
        {"text", "编辑框高", -1, Holds::kSize, ok, cancel, text,
         [] { return OnBoard<Text>(ElementKind::kText).GetTextRecord().height; }},
        {"pour", "编辑框线距", -1, Holds::kSize, ok, cancel, DoubleClick({12000, 1250}),
         [] { return OnBoard<CopperPour>(ElementKind::kCopperPour).properties.hatchSpacing; }},
        {"component", "编辑框高", 1, Holds::kSize, ok, cancel, componentTable,
         [] { return gBoard.components[0]->designator.GetTextRecord().height; }},
        {"component", "编辑框宽1", 2, Holds::kSize, ok, cancel, componentTable,
         [] { return gBoard.components[0]->comment.GetTextRecord().strokeWidth; }},
        {"pad tool Tab", "编辑框孔径", 0, Holds::kSizeOrNone, ok, cancel, padTool, [] { return Defaults().pad.holeSize; }},
        {"pad tool Tab", "编辑框宽", 0, Holds::kSize, ok, cancel, padTool, [] { return Defaults().pad.mid.xSize; }},
        {"via tool Tab", "编辑框孔径", -1, Holds::kSizeOrNone, ok, cancel, viaTool, [] { return Defaults().via.holeSize; }},
        {"via tool Tab", "编辑框尺寸", -1, Holds::kSize, ok, cancel, viaTool, [] { return Defaults().via.diameter; }},
        {"text tool Tab", "编辑框高", -1, Holds::kSize, ok, cancel, TabOf({"&P.放置", "&S.字符"}),
         [] { return Defaults().text.height; }},
        {"line settings", "编辑框1", -1, Holds::kSize, ok, cancel, circle, [] { return Defaults().lineWidth; }},
        {"line settings", "组合框捕捉", -1, Holds::kSize, ok, cancel, circle, [] { return gSettings.snap.distance; }},
        {"设计设置", "组合框光标步长", 1, Holds::kSize, ok, cancel, options, [] { return gSettings.cursor.step; }},
        {"设计设置", "组合框微调", 1, Holds::kSize, ok, cancel, options, [] { return Defaults().adjustStep; }},
        {"设计设置", "组合框捕捉", 1, Holds::kSize, ok, cancel, options, [] { return gSettings.snap.distance; }},
        {"设计设置", "组合框格子", 1, Holds::kSize, ok, cancel, options, [] { return double(gSettings.grid.size); }},
        {"设计设置", "组合框孔径清零", 1, Holds::kSizeOrNone, ok, cancel, options,
         [] { return Defaults().zeroHoleThreshold; }},
        {"元素偏移", "编辑框1", -1, Holds::kSize, "按钮确认", cancel, Menu({"&P.放置", "&O.图元偏移"}),
         [] { return gSettings.editOperations.offsetDistance; }},
        {"倒圆角", "编辑框1", -1, Holds::kSizeOrNone, "按钮确认", cancel, Menu({"&P.放置", "&E.倒圆角"}),
         [] { return gSettings.editOperations.filletRadius; }},
        {"G > 自定义", "编辑框1", -1, Holds::kSize, "按钮1", "按钮2", customStep, [] { return gSettings.cursor.step; }},
    };
  }

  // Types the text into the box and presses OK; true when the dialog closed.
  bool TypeAndConfirm(const Box& box, const std::string& text) {
    bool closed = false;
    user.Queue([&](FormDriver& d) {
      if (box.page >= 0) d.ClickTab("选择夹1", box.page);
      d.Retype(box.name, text);
      d.Click(box.ok);
      closed = !d.form().IsOpen();
      if (!closed) d.Click(box.cancel);
    });
    const std::size_t shownBefore = user.shown.size();
    box.open();
    EXPECT_EQ(user.shown.size(), shownBefore + 1) << "the dialog opened";
    user.Clear();
    return closed;
  }
};

TEST_F(TypedLengthsTest, WhatABoxTakesIsWhatIsStoredWhateverTheCaseOfTheUnitAndTheBlanks) {
  const struct {
    const char* unit;
    const char* text;
    double mil;
  } typed[] = {
      {"mil", "2.5MM", 98.42519685039},  {"mm", " 2.5mil ", 2.5},  {"mil", "2Mm ", 78.74015748031},
      {"mil", "4 MIL", 4.0},             {"mm", "1.5 ", 59.05511811024}, {"mm", "12MIL", 12.0},
      {"mil", " 0.5 mm ", 19.68503937008},
  };
  for (const Box& box : Boxes()) {
    for (const auto& t : typed) {
      SCOPED_TRACE(box.where + " " + box.name + " \"" + t.text + "\" in " + t.unit);
      gSettings.unit = t.unit;
      // A land as narrow as the lengths typed holds no hole: the pads' holes
      // typed before are taken away (OK refuses a hole beyond its land).
      if (std::string(box.name) == "编辑框宽") {
        gSettings.elementDefaults.pad.holeSize = 0.0;
        const_cast<Pad&>(OnBoard<Pad>(ElementKind::kPad)).record.holeSize = 0.0;
      }
      const std::size_t asked = questions_.asked().size();
      EXPECT_TRUE(TypeAndConfirm(box, t.text));
      EXPECT_EQ(questions_.asked().size(), asked) << "nothing to say";
      EXPECT_NEAR(box.stored(), t.mil, t.mil * 1e-7);  // the grid size is a float
    }
  }
  gSettings.unit = "mil";
}

TEST_F(TypedLengthsTest, ASizeBelowATenthOfAMilIsRefusedAndNoneStaysNone) {
  const struct {
    const char* text;
    bool size;        // taken by a size box
    bool sizeOrNone;  // taken where 0 means none
    double mil;
  } typed[] = {
      {"0.1mil", true, true, 0.1},    {"0.0999", false, false, 0},  {"0.00254MM", true, true, 0.1},
      {"0.002mm", false, false, 0},   {"0.0001mil", false, false, 0}, {"0", false, true, 0},
      {"0.05 Mil", false, false, 0},
  };
  gSettings.unit = "mil";
  for (const Box& box : Boxes()) {
    for (const auto& t : typed) {
      SCOPED_TRACE(box.where + " " + box.name + " \"" + t.text + "\"");
      const bool taken = box.holds == Holds::kSize ? t.size : t.sizeOrNone;
      const double before = box.stored();
      const std::size_t asked = questions_.asked().size();
      EXPECT_EQ(TypeAndConfirm(box, t.text), taken);
      if (taken) {
        EXPECT_NEAR(box.stored(), t.mil, t.mil * 1e-7);
        EXPECT_EQ(questions_.asked().size(), asked);
      } else {
        EXPECT_EQ(box.stored(), before);
        ASSERT_EQ(questions_.asked().size(), asked + 1);
        EXPECT_EQ(questions_.asked().back().text, "输入的数值不正确！");
      }
    }
  }
}

}  // namespace
}  // namespace drelk::testing_support
