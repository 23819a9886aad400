/*
 * Checks the window that lets the user choose between board elements lying under one point. The
 * fixture puts two crossing tracks on a real board and installs a real pick list and a fixed
 * pointer position. A test queues a script first and then picks: the script runs while the list is
 * shown and drives it with mouse events, and the pick returns once the list has closed. Results
 * are read from the returned reference, the output canvas and the global pick state.
 */
#include "interaction/element_pick_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/pick_list_seam.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component_seams.h"
#include "interaction/pick_list_icons.h"
#include "platform/form.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

constexpr char kPanel[] = "画板列表";

ScreenPoint gPointer{100, 100};
ScreenPoint FixedPointer() { return gPointer; }

// The real pick list on a real drawing board (600 x 400 pixels showing x
// 0..1500 mil), the pointer where a test puts it.
class ElementPickListTest : public test::BoardReferenceTest {
 protected:
  void SetUp() override {
    BoardReferenceTest::SetUp();
    // The previous list and pointer source are kept because both are program-wide; TearDown has to
    // put them back before list_ is destroyed, or the installed pointer would dangle.
    previousList_ = InstallPickList(&list_);
    previousPointer_ = InstallPointerPosition(FixedPointer);
    gPointer = {100, 100};
    first_ = test::AddBoardTrack({200, 500}, {400, 500}).GetIdentity();
    second_ = test::AddBoardTrack({300, 400}, {300, 600}).GetIdentity();
    RepaintView(0, PixelRect{});
  }
  void TearDown() override {
    InstallPointerPosition(previousPointer_);
    InstallPickList(previousList_);
    BoardReferenceTest::TearDown();
  }

  // Picks at the crossing of the two tracks.
  ElementRef PickAtCrossing() { return gBoard.PickElementAt(Point{300, 500}); }

  static std::vector<std::uint8_t> OutputPixels() { return gOutputCanvas.GetPixelBytes(); }
  // Composes the output canvas anew and so overwrites what was on it; take OutputPixels first when
  // the two are to be compared.
  static std::vector<std::uint8_t> ComposedBoardPixels() {
    ComposeOutputCanvas();
    return gOutputCanvas.GetPixelBytes();
  }

  ElementRef first_, second_;

 private:
  ElementPickListWindow list_;
  PickList* previousList_ = nullptr;
  PointerPositionFunction previousPointer_ = nullptr;
};

TEST_F(ElementPickListTest, TwoCandidatesShowTwoRowsAndAReleaseOnTheLowerRowAnswersTheSecond) {
  int height = 0, panelHeight = 0;
  bool highlighted = false;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    height = driver.form().ClientHeight();
    panelHeight = driver.form().ControlBox(kPanel).height;
    const std::vector<std::uint8_t> before = OutputPixels();
    driver.MoveMouse(kPanel, 80, 30);
    highlighted = OutputPixels() != before;
    driver.PressMouse(kPanel, 80, 30);
    // Two rows share the 50 pixel panel, 25 each: y 0..24 is the first row, 25..49 the second.
    // Releasing at 49 tests the last pixel that still belongs to the second row.
    driver.ReleaseMouse(kPanel, 80, 49);
  });
  EXPECT_EQ(PickAtCrossing(), second_);
  EXPECT_EQ(height, 70);
  EXPECT_EQ(panelHeight, 50);
  EXPECT_TRUE(highlighted);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, "ElementPickList");
  EXPECT_EQ(gPickListOpen, 0);
  EXPECT_EQ(gPickPanel, nullptr);
}

TEST_F(ElementPickListTest, ARowIsHoveredAndEveryRowHasItsRaisedSeparator) {
  std::uint32_t hoveredRow = 0, otherRow = 0, grey = 0, white = 0, firstHovered = 0;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    firstHovered = driver.PanelPixel(kPanel, 36, 12);  // the list opens with the first row hovered
    driver.MoveMouse(kPanel, 80, 30);
    // y 37 is y 12 moved down by one row of 25, so both samples lie at the same place within their
    // rows and can be compared directly.
    hoveredRow = driver.PanelPixel(kPanel, 36, 37);
    otherRow = driver.PanelPixel(kPanel, 36, 12);
    grey = driver.PanelPixel(kPanel, 30, 40);
    white = driver.PanelPixel(kPanel, 31, 40);
    driver.PressMouse(kPanel, 80, 30);
    driver.ReleaseMouse(kPanel, 80, 30);
  });
  PickAtCrossing();
  EXPECT_EQ(firstHovered, hoveredRow);
  EXPECT_NE(hoveredRow, otherRow);
  EXPECT_EQ(grey, 0x606060u);
  EXPECT_EQ(white, 0xFFFFFFu);
}

// Releases beside the rows (the button went down on the panel) and a click
// beside the list choose nothing, and the hover highlight goes.
TEST_F(ElementPickListTest, AReleaseBesideTheRowsOrADismissalChoosesNothing) {
  struct Case {
    const char* what;
    int x, y;  // release position; y < -100: a click beside the window
  };
  // The panel ends at y 50, so 55 already misses the rows. The script hovers the second row first,
  // so there is a highlight to remove.
  for (const Case& c : {Case{"below the rows", 80, 55}, Case{"below the list", 80, 75},
                        Case{"above the list", 80, -3}, Case{"left of the list", -4, 30},
                        Case{"dismissed", 0, -1000}}) {
    SCOPED_TRACE(c.what);
    ScriptedForms user;
    user.Queue([&](FormDriver& driver) {
      driver.MoveMouse(kPanel, 80, 30);
      if (c.y < -100) {
        driver.ClickBesideWindow();
        return;
      }
      driver.PressMouse(kPanel, 80, 30);
      driver.ReleaseMouse(kPanel, c.x, c.y);
    });
    const ElementRef picked = PickAtCrossing();
    EXPECT_EQ(picked.id, 0);
    EXPECT_EQ(picked.kind, "");
    EXPECT_EQ(GetPickedElement().id, 0);
    // Copied before ComposedBoardPixels runs, since that call draws into the same canvas; equal
    // bytes mean no highlight was left behind.
    const std::vector<std::uint8_t> shown = OutputPixels();
    EXPECT_TRUE(shown == ComposedBoardPixels());
    EXPECT_EQ(gPickListOpen, 0);
  }
}

// At x 220 only the horizontal track is hit; the vertical one stands 80 mil away at x 300. No
// script is queued because no form may appear.
TEST_F(ElementPickListTest, OneCandidateIsTheAnswerWithoutAWindow) {
  ScriptedForms user;
  EXPECT_EQ(gBoard.PickElementAt(Point{220, 500}), first_);
  EXPECT_TRUE(user.shown.empty());
  EXPECT_EQ(GetPickedElement(), first_);
}

TEST_F(ElementPickListTest, ASecondPickWhileTheListWaitsGetsNoListAndNoAnswer) {
  std::int32_t secondAnswer = 0;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    // Asked from inside the open list. The call returns kNoPickRow and leaves the first list
    // usable: the click at y 10 still picks its first row.
    secondAnswer = ElementPickList().ChooseRow({first_, second_});
    driver.PressMouse(kPanel, 80, 10);
    driver.ReleaseMouse(kPanel, 80, 10);
  });
  EXPECT_EQ(PickAtCrossing(), first_);
  EXPECT_EQ(secondAnswer, kNoPickRow);
  EXPECT_EQ(user.shown.size(), 1u);
}

// At or past the half, the list ends at the pointer; short of it, the list starts there, each axis
// on its own. At (300, 200) that gives 300 - 160 = 140 and 200 - 70 = 130, while (299, 199) is
// itself the top left corner.
TEST_F(ElementPickListTest, TheListOpensTowardsTheMiddleOfTheBoard) {
  struct Case {
    ScreenPoint pointer;
    std::int32_t left, top;
  };
  // Half the board is 300 x 200 pixels; the list is 160 x 70.
  for (const Case& c : {Case{{300, 200}, 140, 130}, Case{{299, 199}, 299, 199}, Case{{450, 20}, 290, 20},
                        Case{{20, 350}, 20, 280}}) {
    SCOPED_TRACE(c.pointer.x);
    gPointer = c.pointer;
    WindowBox box;
    ScriptedForms user;
    user.Queue([&](FormDriver& driver) { box = driver.form().ScreenBox(); });
    PickAtCrossing();
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.top, c.top);
  }
}

TEST_F(ElementPickListTest, ARowTooLongForTheListWidensItAndItStillOpensTowardsTheMiddle) {
  gPointer = {450, 20};
  WindowBox box;
  std::int32_t width = 0;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    box = driver.form().ScreenBox();
    width = driver.form().ClientWidth();
  });
  ClearPickCandidates();
  AddPickCandidate({1, 1, 0, "FT"});
  AddPickCandidate({kPartDesignator, 18, 3, "COMP"});  // "BottomOverlay" then "元件编号"
  ShowElementPickList();
  EXPECT_GT(width, 160);
  // The right edge must meet the pointer at 450, so the left edge has to follow from the widened
  // list; worked out from 160 it would be 290 and the list would run past the pointer.
  EXPECT_EQ(box.left + width, 450);
}

TEST_F(ElementPickListTest, AComponentDesignatorIsListedAsATextRow) {
  Component& component = AddComponentAt("U1", {1000, 200});
  const ElementRef designator = PartRef(component, kPartDesignator);
  EXPECT_EQ(PickRowIcon(designator), PickIcon::kText);
  EXPECT_EQ(PickRowLabel(designator), "元件编号");
  std::vector<ElementRef> rows;
  ScriptedForms user;
  user.Queue([&](FormDriver&) { rows = gPickCandidates; });
  ClearPickCandidates();
  AddPickCandidate(first_);
  AddPickCandidate(designator);
  ShowElementPickList();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], designator);
  EXPECT_EQ(GetPickedElement().id, 0);  // closed without a choice
}

// For COMP the first field decides the row: the designator and comment parts get labels of their
// own, while the whole component and the value 2 share 元件.
TEST(PickRowTest, EveryKindHasItsIconAndLabel) {
  struct Case {
    ElementRef ref;
    PickIcon icon;
    const char* label;
  };
  const std::vector<Case> cases = {
      {{1, 1, 0, "FT"}, PickIcon::kTrack, "线段"},
      {{1, 1, 0, "FP"}, PickIcon::kPad, "焊盘"},
      {{1, 1, 0, "FV"}, PickIcon::kVia, "过孔"},
      {{1, 1, 0, "FS"}, PickIcon::kText, "字符"},
      {{1, 1, 0, "FA"}, PickIcon::kArc, "圆弧"},
      {{kPartDesignator, 1, 3, "COMP"}, PickIcon::kText, "元件编号"},
      {{kPartComment, 1, 3, "COMP"}, PickIcon::kText, "元件型号"},
      {{kPartWholeComponent, 1, 3, "COMP"}, PickIcon::kComponent, "元件"},
      {{2, 1, 3, "COMP"}, PickIcon::kComponent, "元件"},
      {{1, 1, 0, "FF"}, PickIcon::kFill, "填充"},
      {{1, 1, 0, "PG"}, PickIcon::kCopperPour, "大铜皮"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(PickRowIcon(c.ref), c.icon);
    EXPECT_EQ(PickRowLabel(c.ref), c.label);
  }
}

TEST(PickCandidatesTest, TheFirstCandidateIsTheAnswerUntilTheListIsCleared) {
  ClearPickCandidates();
  const ElementRef a{4, 1, 0, "FT"}, b{5, 1, 0, "FP"};
  AddPickCandidate(a);
  AddPickCandidate(b);
  EXPECT_EQ(gPickCount, 2);
  // With no choice made yet, the candidate added first stands as the answer; clearing has to
  // remove that too, leaving a default ElementRef.
  EXPECT_EQ(GetPickedElement(), a);
  ClearPickCandidates();
  EXPECT_EQ(gPickCount, 0);
  EXPECT_TRUE(gPickCandidates.empty());
  EXPECT_EQ(GetPickedElement(), ElementRef{});
}

}  // namespace
}  // namespace drelk
