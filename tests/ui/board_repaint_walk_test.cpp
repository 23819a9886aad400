// The board is drawn by region repaints, pan strips and previews. Whatever
// the user does, the drawing board must then show what a full repaint of the
// same state shows, pixel for pixel. The walk drives the main window through
// the tools and commands that change the board or the view, on a board with
// every kind of element, and compares after every step.
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/drawing_board_attachment.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/pick_list_seam.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "platform/mouse_pointer.h"
#include "platform/timer_seam.h"
#include "elements/composite/component_seams.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/core/every_kind_board.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_forms.h"
#include "tests/support/picture_writer.h"
#include "core/picture_resolutions.h"
#include "ui/standard_toolbar_window.h"
#include "ui/property/property_dialog_windows.h"
#include "ui/main_window_services.h"
#include "exchange/exchange_importers.h"
#include "exchange/gerber/gerber_folder_import.h"
#include "files/board_importers.h"
#include "tests/ui/one_footprint_library.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/wait_batches.h"
#include "tests/exchange/library_bytes.h"
#include "exchange/library/footprint_library.h"

namespace drelk::testing_support {
namespace {

void IgnoreBeep() {}

// Of several elements under the pointer, the one the walk aims at is taken.
class AimedPickList final : public PickList {
 public:
  std::int32_t ChooseRow(const std::vector<ElementRef>& rows) override {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ElementRef& row = rows[i];
      if (row.kind == aim.kind && row.id == aim.id && row.componentId == aim.componentId)
        return static_cast<std::int32_t>(i);
    }
    std::string listed;
    for (const ElementRef& row : rows)
      listed += " " + row.kind + "/" + std::to_string(row.id) + "/" + std::to_string(row.componentId);
    ADD_FAILURE() << "the element aimed at is not under the pointer; listed:" << listed;
    return kNoPickRow;
  }
  ElementRef aim;
};
void IgnorePointerShift(std::int32_t, std::int32_t) {}

class BoardRepaintWalkTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("walk.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    batches_.Install();
    previousBeep_ = InstallBeep(IgnoreBeep);
    previousShift_ = InstallPointerShift(IgnorePointerShift);
    previousPickList_ = InstallPickList(&pickList_);
    HookBoard();
    InitBoardFlags(gBoard);  // as at start-up: nothing inserting, nothing picked

    gSettings.grid = GridSettings{50.0f, 1, 1};
    gSettings.originMarkerShown = 1;
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    gDrawingOrigin = Point{test::kCentre.x - 1150.0, test::kCentre.y - 650.0};
    test::FillBoardAroundTheCentre();
    // Texts drawn as their boxes: one a few pixels high, one in TrueType.
    TextRecord small = test::StrokeText("S1", 20, 4);
    test::AddToBoard(MadeText(Offset(test::kCentre, -1200.0, 100.0), small));
    TextRecord trueType = test::StrokeText("TT", 120, 10);
    trueType.useTrueType = 1;
    test::AddToBoard(MadeText(Offset(test::kCentre, -1200.0, -300.0), trueType));
    // About 2800 mil across (fewer than 60 grid steps) the board area, the centre in the middle.
    CentreView(test::kCentre, 2800.0);
    RepaintView(0, PixelRect{});
  }
  void TearDown() override {
    UnhookBoard();
    InstallPickList(previousPickList_);
    InstallPointerShift(previousShift_);
    InstallBeep(previousBeep_);
    batches_.Uninstall();
    ProjectTest::TearDown();
  }

  static std::unique_ptr<Element> MadeText(Point at, const TextRecord& record) {
    Text text;
    EXPECT_EQ(text.SetUp(at, record), 1);
    return text.Copy();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }

  // Runs what the program's next wait would deliver now, when it did not wait.
  void Flush() { batches_.Flush(); }
  static PixelPoint At(Point p) { return ViewPointToScreen(p); }
  void MoveTo(Point p, int held = 0) {
    const PixelPoint at = At(p);
    SendMouseMove(board(), at.x, at.y, held);
  }
  void Click(Point p, int modifiers = 0) {
    MoveTo(p);
    const PixelPoint at = At(p);
    batches_.Push([=, this] { SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0, modifiers); });
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1, modifiers);
    Flush();
  }
  void DoubleClick(Point p) {
    MoveTo(p);
    const PixelPoint at = At(p);
    batches_.Push([=, this] {
      SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0);
      SendMouseButton(board(), MouseAction::kDoubleClick, 1, at.x, at.y, 1);
      SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0);
    });
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    Flush();
  }
  // A left drag: pressed at `from`, moved through `via`, released at the last.
  void Drag(Point from, const std::vector<Point>& via) {
    MoveTo(from);
    const PixelPoint at = At(from);
    const PixelPoint first = At(via.front());
    batches_.Push([] {});  // the press's wait for a release or a double click
    batches_.Push([=, this] { SendMouseMove(board(), first.x, first.y, 1); });
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    Flush();
    for (const Point& p : via) MoveTo(p, 1);
    const PixelPoint end = At(via.back());
    SendMouseButton(board(), MouseAction::kRelease, 1, end.x, end.y, 0);
  }
  void RightClick(Point p) {
    MoveTo(p);
    const PixelPoint at = At(p);
    SendMouseButton(board(), MouseAction::kPress, 2, at.x, at.y, 2);
    SendMouseButton(board(), MouseAction::kRelease, 2, at.x, at.y, 0);
  }
  // A pan with the middle (16) or right (2) button by whole pixels.
  void MiddlePan(PixelPoint start, const std::vector<PixelPoint>& travel, int button = 16) {
    SendMouseButton(board(), MouseAction::kPress, button, start.x, start.y, button);
    PixelPoint at = start;
    for (const PixelPoint& d : travel) {
      at = PixelPoint{at.x + d.x, at.y + d.y};
      SendMouseMove(board(), at.x, at.y, button);
    }
    SendMouseButton(board(), MouseAction::kRelease, button, at.x, at.y, 0);
  }
  void Key(int key, int modifiers = 0) {
    SendKey(board(), true, key, modifiers);
    SendKey(board(), false, key, modifiers);
  }
  void Menu(const MenuPath& path) { ASSERT_TRUE(driver().ChooseMenu(path)) << path.back(); }

  std::vector<std::uint32_t> WindowPixels() { return BoardAreaPixels(board()); }
  // A repaint shows the same pixels as one of the same board with nothing
  // picked: no marks of a pick are drawn.
  void ExpectNoPickMarksDrawn(const char* failure) {
    RepaintView(0, PixelRect{});
    const std::vector<std::uint32_t> shown = WindowPixels();
    const std::int32_t picked = gBoard.pickedValid;
    gBoard.pickedValid = 0;
    RepaintView(0, PixelRect{});
    EXPECT_TRUE(WindowPixels() == shown) << failure;
    gBoard.pickedValid = picked;
  }
  // How many pixels of the board area differ from a full repaint, with the box
  // they lie in for the message.
  int DifferencesFromFullRepaint(std::string& where) {
    const RepaintDifference difference = DifferenceFromFullRepaint(board());
    where = difference.Where();
    return difference.count;
  }

  struct Step {
    const char* name;
    std::function<void()> act;
    bool changes = true;  // whether the board must show something else after it
  };
  // Each step, then the comparison; a step must change what the board shows.
  void Walk(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      const std::vector<std::uint32_t> before = WindowPixels();
      step.act();
      if (HasFatalFailure()) return;
      if (step.changes) {
        EXPECT_TRUE(WindowPixels() != before) << "the step left the board as it was";
      }
      std::string where;
      EXPECT_EQ(DifferencesFromFullRepaint(where), 0) << where;
    }
  }

  static Point Offset(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }

  // A full repaint with the element on the board, then one step: the element
  // grabbed where nothing else lies and dragged up and away.
  void DragAwayAlone(const Element& placed, const char* stepName) {
    RepaintView(0, PixelRect{});
    Walk({
        {stepName, [&] {
           const Point from = PointOnlyOn(placed);
           Drag(from, {Offset(from, 60, -40), Offset(from, 200, -300)});
         }},
    });
  }

  // A tool from the menus: its clicks, then right clicks until it is closed.
  void Tool(const MenuPath& path, const std::vector<Point>& clicks) {
    Menu(path);
    for (const Point& p : clicks) Click(p);
    CloseCommand(clicks.empty() ? Point{test::kCentre} : clicks.back());
  }
  // A box command of the menus over the left half of the board's middle.
  void AreaCommand(const MenuPath& path) {
    Menu(path);
    Click(Offset(test::kCentre, -1450, 950));
    Click(Offset(test::kCentre, 0, -450));
    CloseCommand(Offset(test::kCentre, 0, -450));
  }
  void CloseCommand(Point at) {
    for (int i = 0; i < 5 && gCommandController.IsIdle() == 0; ++i) RightClick(at);
    EXPECT_NE(gCommandController.IsIdle(), 0) << "the command stayed open";
  }

  // A point on the cursor grid that the element covers and no other live
  // element of the board does, so that a click there picks it alone.
  Point PointOnlyOn(const Element& element) {
    pickList_.aim = element.GetIdentity();
    const Bounds box = element.GetBoundsGrown();
    for (double y = std::ceil(box.min.y / 10.0) * 10.0; y < box.max.y; y += 10.0) {
      for (double x = std::ceil(box.min.x / 10.0) * 10.0; x < box.max.x; x += 10.0) {
        if (CoveredOnlyBy(Point{x, y}, &element)) return Point{x, y};
      }
    }
    // Else any point on it: the pick list is told which one is meant.
    for (double y = std::ceil(box.min.y / 10.0) * 10.0; y < box.max.y; y += 10.0) {
      for (double x = std::ceil(box.min.x / 10.0) * 10.0; x < box.max.x; x += 10.0) {
        if (const_cast<Element&>(element).HitTest(Point{x, y}, 0.0) != 0) return Point{x, y};
      }
    }
    ADD_FAILURE() << "no point lies on the element";
    return box.min;
  }
  // Whether the point, and the points a few mil around it, lie on `element` only.
  static bool CoveredOnlyBy(Point p, const Element* element) {
    for (const Point q : {p, Offset(p, 6, 0), Offset(p, -6, 0), Offset(p, 0, 6), Offset(p, 0, -6)}) {
      int others = 0;
      bool self = false;
      auto look = [&](Element& e) {
        if (!e.IsLive() || e.HitTest(q, 0.0) == 0) return;
        if (&e == element)
          self = true;
        else
          ++others;
      };
      for (BoardLayer& layer : gBoard.layers)
        for (auto& e : layer.elements) look(*e);
      for (auto& component : gBoard.components) {
        for (auto& child : component->children) look(*child);
        look(component->designator);
        look(component->comment);
      }
      if (!self || others != 0) return false;
    }
    return true;
  }
  // A component part: the pick list names it by its component.
  Point PointOnlyOn(const Component& component, const Element& part, int partId) {
    const Point p = PointOnlyOn(part);
    pickList_.aim = ElementRef{partId, component.GetLayer(), component.GetId(), ElementKind::kComponent};
    return p;
  }
  static Element& Live(const char* kind, int nth = 0) {
    for (BoardLayer& layer : gBoard.layers)
      for (auto& e : layer.elements)
        if (e->IsLive() && e->GetKind() == kind && nth-- == 0) return *e;
    ADD_FAILURE() << "no live " << kind;
    return *gBoard.layers[0].elements.front();
  }
  static Element& LiveText(const std::string& content) {
    for (auto& e : gBoard.layers[16].elements)
      if (e->IsLive() && e->GetKind() == ElementKind::kText && static_cast<Text&>(*e).GetText() == content) return *e;
    ADD_FAILURE() << "no live text " << content;
    return *gBoard.layers[16].elements.front();
  }
  // A point on the cursor grid along the first track of the current layer.
  static Point OnTrackOfCurrentLayer(double along) {
    for (auto& e : gBoard.layers[static_cast<std::size_t>(CurrentLayer() - 1)].elements) {
      if (!e->IsLive() || e->GetKind() != ElementKind::kTrack) continue;
      const Point a = e->GetPoint(1);
      const Point b = e->GetPoint(2);
      return Point{std::round((a.x + (b.x - a.x) * along) / 10.0) * 10.0,
                   std::round((a.y + (b.y - a.y) * along) / 10.0) * 10.0};
    }
    ADD_FAILURE() << "no track on the current layer";
    return test::kCentre;
  }
  static Component& FirstComponent() { return *gBoard.components.front(); }

  WaitBatches batches_;
  ScriptedDialogs dialogs_{[this](PropertyDialog which) {
    if (dialogAction_) dialogAction_(which);
  }};
  std::function<void(PropertyDialog)> dialogAction_;

 private:
  BeepFunction previousBeep_ = nullptr;
  PointerShiftFunction previousShift_ = nullptr;
  AimedPickList pickList_;
  PickList* previousPickList_ = nullptr;
};

TEST_F(BoardRepaintWalkTest, ViewCommandsShowWhatAFullRepaintShows) {
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  Walk({
      {"pan right and back", [&] { MiddlePan(middle, {{12, 0}, {-12, 0}, {-12, 0}}); }},
      {"pan down and back", [&] { MiddlePan(middle, {{0, 12}, {0, -12}, {0, -24}}); }},
      {"pan diagonally", [&] { MiddlePan(middle, {{24, -12}, {-36, 24}, {5, 7}}); }},
      // Brings a TrueType text whose run starts off the left edge back in sight.
      {"pan with the right button", [&] { MiddlePan(middle, {{24, 0}, {-12, -12}, {-24, 36}}, 2); }},
      {"pan while a track is being drawn", [&] {
         Menu({"&P.放置", "&T线"});
         Click(test::kCentre);
         MoveTo(Offset(test::kCentre, 300, 100));
         MiddlePan(middle, {{12, 0}, {-24, 12}, {36, -12}});
         CloseCommand(Offset(test::kCentre, 300, 100));
       }},
      {"zoom in by key", [&] { Key(33); }},
      {"zoom out by key", [&] { Key(34); }},
      {"zoom by wheel", [&] { SendMouseWheel(board(), 120, 0); }},
      {"zoom to the board", [&] { Menu({"&V.视图", "&F.全屏显示"}); }},
  });
}


// Everything on the board passes the left edge, then the top edge, a pan
// step at a time: a figure placed from one point that lies off the edge must
// show where a full repaint puts it. A picked element's marks keep the output
// from moving along by itself: the element canvas is moved instead. A zoom
// about the pointer leaves the view's origin between two pixels, so that
// points land on a half pixel: they round the same way on and off the edge.
TEST_F(BoardRepaintWalkTest, PansCarryingEveryKindAcrossTheLeftAndTopEdgesShowWhatAFullRepaintShows) {
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  const Point start = gViewOrigin;
  const double startZoom = gViewZoom;
  struct Pass {
    const char* name;
    bool outlines;
    bool picked;
    bool halfPixels;
  };
  // The sanitized tree looks for memory faults: two passes draw every way
  // of drawing there is (filled, outlines, a pick, half pixels).
  const Pass passes[] = {
#ifndef DRELK_SANITIZED
      Pass{"elements filled", false, false, false},
      Pass{"elements as outlines, holes shown", true, false, false},
      Pass{"elements as outlines, points on half pixels", true, false, true},
#endif
      Pass{"elements as outlines, a text picked", true, true, false},
      Pass{"elements filled, points on half pixels", false, false, true},
  };
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.name);
    const bool outlines = pass.outlines;
    DisplaySettings& display = gSettings.display;
    display.trackOutline = display.arcOutline = display.fillOutline = display.padOutline = display.viaOutline =
        display.textOutline = outlines ? 1 : 0;
    display.viaHolesShown = display.padHolesShown = outlines ? 1 : 0;
    gViewZoom = startZoom;
    gViewOrigin = start;
    if (pass.halfPixels) {
      // 0.3 pixels a mil: every point a multiple of 10 mils lies on a whole
      // pixel from the origin, and so on a half pixel of the screen.
      gViewZoom = 0.25;
      const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
      gViewOrigin = Point{std::round(gViewClientWidth / 2.0 - test::kCentre.x * scale) + 0.5,
                          std::round(gViewClientHeight / 2.0 + test::kCentre.y * scale) + 0.5};
    }
    RepaintView(0, PixelRect{});
    if (pass.picked) {
      Click(PointOnlyOn(LiveText("S1")));
      ASSERT_TRUE(gBoard.pickedElement && gBoard.pickedElement->ref.kind == ElementKind::kText);
    }
    std::vector<Step> steps;
    for (int x = 0; x < gViewClientWidth; x += 23)
      steps.push_back({"pan left", [&] { MiddlePan(middle, {{-14, 0}, {-9, 0}}); }});
    for (int y = 0; y < gViewClientHeight; y += 23)
      steps.push_back({"pan up", [&] { MiddlePan(middle, {{0, -14}, {0, -9}}); }});
    Walk(steps);
  }
}

// A pan that meets an edge of the board space stops there: the edge is put
// on the window's, which moves the view by part of a pixel when it lay
// between two. The board is drawn at the new view, not moved by whole pixels.
TEST_F(BoardRepaintWalkTest, APanStoppedByTheEdgeOfTheBoardSpaceShowsWhatAFullRepaintShows) {
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  // Every kind near the board space's bottom-left corner, at 0.3 pixels a
  // mil placed 0.6 pixels past whole ones.
  int n = 0;
  for (const test::Kind& kind : test::Kinds()) {
    ++n;
    test::AddToBoard(kind.make({102.0 + 230.0 * n, 62.0 + 150.0 * n}));
  }
  gViewZoom = 0.25;
  // The left and bottom edges of the board space the given part of a pixel
  // and more past the window's.
  const auto placeView = [&](double pastLeft, double pastBottom) {
    gViewOrigin = Point{-pastLeft, gViewClientHeight + pastBottom};
    RepaintView(0, PixelRect{});
  };
  Walk({{"pan right past the left edge",
         [&] {
           placeView(10.3, 20.3);
           MiddlePan(middle, {{18, 0}});
         }},
        {"pan up past the bottom edge",
         [&] {
           placeView(20.3, 10.3);
           MiddlePan(middle, {{0, -18}});
         }},
        {"pan right onto the left edge, less than a pixel away",
         [&] {
           placeView(0.3, 20.3);
           MiddlePan(middle, {{3, 0}});
         },
         false}});
  EXPECT_EQ(gViewOrigin.x, 0.0);
}

TEST_F(BoardRepaintWalkTest, DrawingToolsShowWhatAFullRepaintShows) {
  const Point c = test::kCentre;
  Walk({
      {"track", [&] { Tool({"&P.放置", "&T线"}, {Offset(c, -1200, 400), Offset(c, -900, 600), Offset(c, -600, 300)}); }},
      {"pad", [&] { Tool({"&P.放置", "&P.焊盘"}, {Offset(c, -1100, -500)}); }},
      {"via", [&] { Tool({"&P.放置", "&V.过孔"}, {Offset(c, -1000, -600)}); }},
      {"text", [&] { Tool({"&P.放置", "&S.字符"}, {Offset(c, -1250, -150)}); }},
      {"circle", [&] { Tool({"&P.放置", "&U.圆弧", "&U.正圆"}, {Offset(c, 700, 300), Offset(c, 850, 300)}); }},
      {"arc through two points",
       [&] {
         Tool({"&P.放置", "&U.圆弧", "&E.弧(两点画半圆)"},
              {Offset(c, 600, -500), Offset(c, 900, -500), Offset(c, 750, -600)});
       }},
      {"arc through three points",
       [&] {
         Tool({"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}, {Offset(c, 200, 500), Offset(c, 400, 650), Offset(c, 600, 500)});
       }},
      {"fill", [&] { Tool({"&P.放置", "&F.矩形填充"}, {Offset(c, -400, 500), Offset(c, -200, 650)}); }},
      {"pad array",
       [&] {
         questions_.QueuePopupChoice({"&L.列阵焊盘"});
         driver().ClickToolDropDown("工具条1", 23);
         for (const Point p : {Offset(c, -1300, -700), Offset(c, -1000, -600)}) Click(p);
         CloseCommand(Offset(c, -1000, -600));
       }},
      {"origin", [&] { Tool({"&P.放置", "&R.设置原点"}, {Offset(c, 100, 100)}); }},
      {"component", [&] {
         std::string body;
         ASSERT_GT(FirstComponent().BodyToBytes(body), 0);
         OneFootprintLibrary library(body, "WALK");
         Tool({"&P.放置", "&C.元件", "&C.元件"}, {OnTrackOfCurrentLayer(0.5)});
       }},
      // Over elements of the current layer, which is drawn last.
      {"pad over a track", [&] { Tool({"&P.放置", "&P.焊盘"}, {OnTrackOfCurrentLayer(0.3)}); }},
      {"via over a track", [&] { Tool({"&P.放置", "&V.过孔"}, {OnTrackOfCurrentLayer(0.5)}); }},
      {"text over a track", [&] { Tool({"&P.放置", "&S.字符"}, {OnTrackOfCurrentLayer(0.7)}); }},
      {"fill over a track", [&] {
         const Point at = OnTrackOfCurrentLayer(0.2);
         Tool({"&P.放置", "&F.矩形填充"}, {Offset(at, -50, -50), Offset(at, 50, 50)});
       }},
  });
}

TEST_F(BoardRepaintWalkTest, PickingDeletingAndSelectingShowWhatAFullRepaintShows) {
  Walk({
      {"pick a track", [&] { Click(PointOnlyOn(Live(ElementKind::kTrack))); }},
      {"Del of the picked track", [&] { Key(46); }},
      {"pick a pad", [&] { Click(PointOnlyOn(Live(ElementKind::kPad))); }},
      {"Ctrl+Del of the picked pad", [&] { Key(46, 1); }},
      {"pick a small text", [&] { Click(PointOnlyOn(LiveText("S1"))); }},
      {"Del of the picked text", [&] { Key(46); }},
      {"pick a pad of a component with free parts", [&] {
         FirstComponent().partsLocked = 0;
         Click(PointOnlyOn(FirstComponent(), *FirstComponent().children[0], 1));
       },
       false},
      {"Del of the picked component pad", [&] { Key(46); }},
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"deselect all", [&] { Menu({"&E.编辑", "&E.取消选择", "&A.全部"}); }},
      {"select by a box", [&] {
         Drag(Offset(test::kCentre, -1400, 900), {Offset(test::kCentre, -600, 0), Offset(test::kCentre, 0, -300)});
       }},
      {"move the selection by keys", [&] {
         Key(39);
         Key(38);
       }},
      {"Esc clears the selection", [&] { Key(27); }},
      {"select all again", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"delete the selection", [&] { Menu({"&E.编辑", "删除选择"}); }},
  });
}

// A pick under the drawing origin's mark, and picks of a component's texts
// and of a whole component, which show no highlight when picked: a refresh
// draws them as the pick left them.
TEST_F(BoardRepaintWalkTest, PicksUnderTheOriginMarkAndOfAComponentShowWhatAFullRepaintShows) {
  Element& underMark = test::AddToBoard(test::MakeTrack(Offset(gDrawingOrigin, -40.0, 0.0)));
  RepaintView(0, PixelRect{});
  Walk({
      {"pick a track under the origin's mark", [&] { Click(PointOnlyOn(underMark)); }},
      {"pick the component's designator", [&] {
         FirstComponent().partsLocked = 1;
         Click(PointOnlyOn(FirstComponent(), FirstComponent().designator, kPartDesignator));
       },
       false},
      {"pick the whole component", [&] {
         Click(PointOnlyOn(FirstComponent(), *FirstComponent().children[1], kPartWholeComponent));
       },
       false},
  });
}

// A picked element deleted by the Delete key leaves nothing picked: a paste
// afterwards, which shows the pick again when it ends, draws no marks of it.
TEST_F(BoardRepaintWalkTest, APickDeletedByTheDeleteKeyIsNotDrawnAgainAfterAPaste) {
  const Point c = test::kCentre;
  Click(PointOnlyOn(Live(ElementKind::kFill)));
  Key(46);
  Menu({"&E.编辑", "&S.选择", "&A.全部"});
  Menu({"&E.编辑", "&C.复制"});
  Click(c);
  CloseCommand(c);
  Menu({"&E.编辑", "&E.取消选择", "&A.全部"});
  Menu({"&E.编辑", "&P.粘贴"});
  MoveTo(Offset(c, 300, -300));
  Click(Offset(c, 300, -300));
  CloseCommand(Offset(c, 300, -300));
  ExpectNoPickMarksDrawn("marks of the deleted element are drawn");
}

// A picked element that leaves the board with the selection leaves nothing

// picked: its marks are not drawn on the board without it.
TEST_F(BoardRepaintWalkTest, APickDeletedWithTheSelectionOrCutLeavesNoMarks) {
  const Point c = test::kCentre;
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "剪切" : "删除选择");
    Click(PointOnlyOn(Live(ElementKind::kFill)));
    Menu({"&E.编辑", "&S.选择", "&A.全部"});
    if (cut) {
      Menu({"&E.编辑", "&T.剪切"});
      Click(c);
      CloseCommand(c);
    } else {
      Menu({"&E.编辑", "删除选择"});
    }
    EXPECT_NE(gBoard.pickedValid, 1) << "the deleted element is still picked";
    ExpectNoPickMarksDrawn("marks of the deleted element are drawn");
    if (!cut) break;
    // What was cut comes back, for the next round to pick from.
    Menu({"&E.编辑", "&P.粘贴"});
    Click(c);
    CloseCommand(c);
    Menu({"&E.编辑", "&E.取消选择", "&A.全部"});
  }
}

// A picked track that a fillet replaces by its trimmed copy leaves nothing
// picked: the pick's marks do not stay where the whole track lay.
TEST_F(BoardRepaintWalkTest, APickedTrackReplacedByAFilletLeavesNoMarks) {
  const Point c = test::kCentre;
  const Point a{c.x - 1300.0, c.y - 700.0};
  const Point corner{c.x - 1000.0, c.y - 700.0};
  const Point b{c.x - 1000.0, c.y - 450.0};
  test::AddBoardTrack(a, corner);
  test::AddBoardTrack(corner, b);
  RepaintView(0, PixelRect{});
  Click(Offset(a, 150, 0));
  ASSERT_EQ(gBoard.pickedValid, 1);
  Menu({"&P.放置", "&E.倒圆角"});
  Click(Offset(a, 150, 0));
  Click(Offset(corner, 0, 120));
  MoveTo(Offset(corner, -60, 60));
  Click(Offset(corner, -60, 60));
  CloseCommand(Offset(corner, -60, 60));
  EXPECT_NE(gBoard.pickedValid, 1) << "the replaced track is still picked";
  ExpectNoPickMarksDrawn("marks of the replaced track are drawn");
}

// The stroke fonts have no Chinese characters: such a text draws no stroke,
// yet it stands where its characters would, to be found, picked and deleted.
TEST_F(BoardRepaintWalkTest, ATextOfChineseCharactersIsPickedAndDeletedWhereItsCharactersStand) {
  test::AddToBoard(MadeText(Offset(test::kCentre, 1100.0, 450.0), test::StrokeText("电源VCC", 120, 10)));
  RepaintView(0, PixelRect{});
  Walk({
      {"pick the text", [&] { Click(PointOnlyOn(LiveText("电源VCC"))); }},
      {"Del of the picked text", [&] { Key(46); }},
  });
  for (auto& e : gBoard.layers[16].elements)
    EXPECT_FALSE(e->IsLive() && e->GetKind() == ElementKind::kText && static_cast<Text&>(*e).GetText() == "电源VCC");
}

TEST_F(BoardRepaintWalkTest, MovingCopyingAndTurningShowWhatAFullRepaintShows) {
  const Point c = test::kCentre;
  Walk({
      {"drag a via", [&] {
         const Point from = PointOnlyOn(Live(ElementKind::kVia));
         Drag(from, {Offset(from, 100, 50), Offset(from, 300, 200)});
       }},
      {"drag of an arc cancelled by the right button", [&] {
         const Point from = PointOnlyOn(Live(ElementKind::kArc));
         const Point to = Offset(from, 300, 200);
         const PixelPoint at = At(to);
         batches_.Push([] {});
         batches_.Push([=, this] {
           const PixelPoint first = At(Offset(from, 50, 30));
           SendMouseMove(board(), first.x, first.y, 1);
         });
         MoveTo(from);
         const PixelPoint press = At(from);
         SendMouseButton(board(), MouseAction::kPress, 1, press.x, press.y, 1);
         Flush();
         MoveTo(to, 1);
         SendMouseButton(board(), MouseAction::kPress, 2, at.x, at.y, 3);
         SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 2);
         SendMouseButton(board(), MouseAction::kRelease, 2, at.x, at.y, 0);
       },
       false},
      {"drag the small text", [&] {
         const Point from = PointOnlyOn(LiveText("S1"));
         Drag(from, {Offset(from, 50, 30), Offset(from, 200, 100), Offset(from, 400, 300)});
       }},
      {"drag the TrueType text", [&] {
         const Point from = PointOnlyOn(LiveText("TT"));
         Drag(from, {Offset(from, 50, 30), Offset(from, 200, -100), Offset(from, 300, -200)});
       }},
      {"drag the component", [&] {
         const Point from = PointOnlyOn(FirstComponent(), *FirstComponent().children[1], kPartWholeComponent);
         Drag(from, {Offset(from, 60, 30), Offset(from, 200, 100), Offset(from, 300, 150)});
       }},
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"move the selection, turned and mirrored", [&] {
         Menu({"&E.编辑", "&M.移动", "&S.移动选中图"});
         Click(c);
         MoveTo(Offset(c, 100, 50));
         Key(32);
         MoveTo(Offset(c, 150, 80));
         Key('X');
         Click(Offset(c, 200, 100));
         CloseCommand(Offset(c, 200, 100));
       }},
      {"copy and paste", [&] {
         Menu({"&E.编辑", "&C.复制"});
         Click(c);
         CloseCommand(c);
         Menu({"&E.编辑", "&P.粘贴"});
         MoveTo(Offset(c, 300, -300));
         Click(Offset(c, 400, -400));
         CloseCommand(Offset(c, 400, -400));
       }},
      {"cut", [&] {
         Menu({"&E.编辑", "&T.剪切"});
         Click(c);
         CloseCommand(c);
       }},
  });
}

// A pad's name is drawn centred on it and may stand out past its edges (a
// label up to twice the pad is shown): a pad dragged away takes all of its
// name along, and one dropped draws it whole.
TEST_F(BoardRepaintWalkTest, APadWhoseNameStandsOutPastItIsDraggedAwayWhole) {
  // About 15 pixels across; "ABC" is laid out 24 pixels wide.
  const double side = 15.0 * 1000.0 / ViewBoardToScreen(1000.0, 3);
  Pad pad;
  ASSERT_EQ(pad.SetUp(Offset(test::kCentre, 1000.0, 600.0), 0.0, 1, side, side, "1", "ABC"), 1);
  DragAwayAlone(test::AddToBoard(pad.Copy()), "drag the pad");
}

// A track within one pixel shows as a dot a pixel below its end: where that
// end lies past the middle of its pixel, the dot's pen reaches further down
// than the track's bounds. Dragged away, it takes all of the dot along.
TEST_F(BoardRepaintWalkTest, ATrackWithinOnePixelIsDraggedAwayWhole) {
  const double perMil = gViewPixelsPerInch / 1000.0 * gViewZoom;
  // Its ends 0.6 of a pixel down a row and a tenth of a pixel apart; the pen
  // 4.25 pixels wide.
  const Point near = Offset(test::kCentre, 1000.0, 600.0);
  const double row = std::floor(gViewOrigin.y - perMil * near.y);
  const Point start{near.x, (gViewOrigin.y - row - 0.6) / perMil};
  Track dot;
  ASSERT_EQ(dot.SetUp(start, Offset(start, 0.1 / perMil, 0.0), 4.25 / perMil, 1), 1);
  DragAwayAlone(test::AddToBoard(dot.Copy()), "drag the dot");
}

// A pad's or via's label may reach up to half the element's size past it on
// each side: a track laid, or a pan strip uncovered, where only the label
// reaches is drawn with the label in it.
TEST_F(BoardRepaintWalkTest, LabelsReachingFarPastTheirPadOrViaAreDrawnWhereARepaintMeetsOnlyThem) {
  ASSERT_TRUE(gNetTable.AddNet("NET_VCC13"));
  const std::int32_t net = gNetTable.entries.back().id;
  const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;  // pixels a mil
  const double mil = 1.0 / scale;
  // Each label is laid out 8 pixels a byte, at least 16 pixels longer than
  // its element on each side.
  const auto via = [&](Point at) {
    Via made;
    EXPECT_EQ(made.SetUp(at, ViaRecord{40.0 * mil, 10.0 * mil, 1, 16, at}, 1), 1);
    EXPECT_TRUE(made.SetNetById(net));
    return made.Copy();
  };
  const auto pad = [&](double rotation, double xPixels, double yPixels, const char* name) {
    return [=](Point at) {
      Pad made;
      EXPECT_EQ(made.SetUp(at, 0.0, 1, xPixels * mil, yPixels * mil, "2", name), 1);
      made.Rotate(rotation, at);
      return made.Copy();
    };
  };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Element>(Point)> make;
  };
  const std::vector<Case> cases = {
      {"via with its net's name", via},
      {"pad with its name", pad(0.0, 40.0, 40.0, "PAD_LONG1")},
      {"oblong pad turned 45 degrees", pad(45.0, 60.0, 16.0, "PAD_LONG_NAME1")},
  };
  double across = 600.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each in a place of its own, where the tracks laid before do not lie.
    Element& placed = test::AddToBoard(c.make(Offset(test::kCentre, across, 600.0)));
    across += 250.0;
    RepaintView(0, PixelRect{});
    ASSERT_TRUE(placed.DrawnPastBounds().has_value()) << "the label is not drawn";
    // 14 pixels right of the element, from above its label to below.
    const double x = std::round((placed.bounds.max.x + 14.0 * mil) / 10.0) * 10.0;
    const double y = placed.bounds.min.y + placed.bounds.size.y / 2.0;
    Walk({{"track beside the label", [&] {
             Tool({"&P.放置", "&T线"}, {Point{x, std::round((y + 30.0 * mil) / 10.0) * 10.0},
                                        Point{x, std::round((y - 30.0 * mil) / 10.0) * 10.0}});
           }}});
    // 12 pixels in from the left edge, panned 8 pixels to the right: the
    // strip uncovered holds only the label.
    gViewOrigin.x = std::round(12.0 - placed.bounds.min.x * scale);
    RepaintView(0, PixelRect{});
    const PixelPoint middle{gViewClientWidth / 2, ViewBoardToScreen(y, 2)};
    Walk({{"pan uncovering the label", [&] { MiddlePan(middle, {{8, 0}}); }}});
    CentreView(test::kCentre, 2800.0);
  }
}

// A pour's outline made wider or narrower in its dialog: where a track of a
// layer drawn after it crosses its edge, the track stays on top.
TEST_F(BoardRepaintWalkTest, APoursOutlineWidenedInItsDialogLeavesTheTracksOverItOnTop) {
  Element& pour = test::AddToBoard(test::MakePour(Offset(test::kCentre, 300.0, -900.0)));
  test::AddBoardTrack(Offset(test::kCentre, 800.0, -700.0), Offset(test::kCentre, 1300.0, -650.0), 1);
  RepaintView(0, PixelRect{});
  std::string width;
  dialogAction_ = [&](PropertyDialog which) {
    if (which != PropertyDialog::kCopperPour) return;
    gCopperPourDialogParams.accepted = 1;
    gCopperPourDialogParams.shownTexts[0] = "15mil";
    gCopperPourDialogParams.editedTexts[0] = width;
  };
  Walk({
      {"wider", [&] {
         width = "80mil";
         DoubleClick(PointOnlyOn(pour));
       }},
      {"narrower", [&] {
         width = "10mil";
         DoubleClick(PointOnlyOn(Live(ElementKind::kCopperPour)));
       }},
  });
}

TEST_F(BoardRepaintWalkTest, PropertyDialogsShowWhatAFullRepaintShowsAfterOkAndCancel) {
  // OK leaves the fields as shown unless the row changes them; Cancel changes nothing.
  int accepted = 1;
  dialogAction_ = [&](PropertyDialog which) {
    switch (which) {
      case PropertyDialog::kTrack:
        gTrackDialogParams.accepted = accepted;
        break;
      case PropertyDialog::kArc:
        gArcDialogParams.accepted = accepted;
        break;
      case PropertyDialog::kText:
        gTextDialogParams.accepted = accepted;
        gTextDialogParams.text.rotation = 90.0;
        break;
      case PropertyDialog::kVia:
        gViaDialogParams.accepted = accepted;
        break;
      case PropertyDialog::kPad:
        gPadDialogParams.accepted = accepted;
        break;
      case PropertyDialog::kComponent:
        gComponentDialogParams.accepted = accepted;
        gComponentDialogParams.designator.text = "Q9";
        break;
      case PropertyDialog::kCopperPour:
        gCopperPourDialogParams.accepted = accepted;
        break;
    }
  };
  std::vector<Step> steps;
  const std::vector<std::pair<std::string, std::function<Element&()>>> kinds = {
      {"track", []() -> Element& { return Live(ElementKind::kTrack); }},
      {"arc", []() -> Element& { return Live(ElementKind::kArc); }},
      {"via", []() -> Element& { return Live(ElementKind::kVia); }},
      {"pad", []() -> Element& { return Live(ElementKind::kPad); }},
      {"fill", []() -> Element& { return Live(ElementKind::kFill); }},
      {"text", []() -> Element& { return LiveText("U7"); }},
      {"small text", []() -> Element& { return LiveText("S1"); }},
      {"TrueType text", []() -> Element& { return LiveText("TT"); }},
      {"pour", []() -> Element& { return Live(ElementKind::kCopperPour); }}};
  for (const int answer : {0, 1}) {
    for (const auto& [kind, element] : kinds) {
      steps.push_back({answer ? "OK" : "Cancel", [&, answer, kind = kind, element = element] {
                         SCOPED_TRACE(kind);
                         accepted = answer;
                         DoubleClick(PointOnlyOn(element()));
                       },
                       false});
    }
  }
  for (const int answer : {0, 1}) {
    steps.push_back({answer ? "component table, OK" : "component table, Cancel", [&, answer] {
                       accepted = answer;
                       driver().ClickTab("选择夹1", 1);
                       driver().ChooseItem("列表元件表", 0);
                       driver().Click("按钮选中元件");
                     },
                     false});
    steps.push_back({answer ? "designator, OK" : "designator, Cancel", [&, answer] {
                       accepted = answer;
                       FirstComponent().partsLocked = 1;
                       DoubleClick(PointOnlyOn(FirstComponent(), FirstComponent().designator, kPartDesignator));
                     },
                     false});
  }
  Walk(steps);
  EXPECT_EQ(FirstComponent().GetDesignator(), "Q9");
}

// An OK the element's own dialog refuses (the value would carry the element
// beyond what the board file keeps), then Cancel: the selection stays drawn
// as a full repaint draws it, also after a pan with the middle button.
TEST_F(BoardRepaintWalkTest, ADialogRefusedForTheRangeThenAPanShowWhatAFullRepaintShows) {
  ScriptedForms forms;
  PropertyDialogWindows realDialogs;
  PropertyDialogs* previousDialogs = InstallPropertyDialogs(&realDialogs);
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  // The turn past the last the file keeps, typed into the angle box.
  const auto refused = [&](const char* typed, Element& element) {
    const std::size_t asked = questions_.asked().size();
    bool openAfterOk = false;
    forms.Queue([&](FormDriver& d) {
      d.Retype("编辑框角度", typed);
      d.Click("按钮确定");
      openAfterOk = d.form().IsOpen();
      if (openAfterOk) d.Click("按钮取消");
    });
    DoubleClick(PointOnlyOn(element));
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(questions_.asked().size(), asked + 1);
    EXPECT_NE(questions_.asked().back().text.find("修改后的图元将"), std::string::npos);
  };
  Walk({
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"a pad's dialog refused", [&] { refused("214748.3648", Live(ElementKind::kPad)); }, false},
      {"pan", [&] { MiddlePan(middle, {{7, 0}, {5, -3}}); }},
      {"a text's dialog refused", [&] { refused("215108.3648", LiveText("U7")); }, false},
      {"pan again", [&] { MiddlePan(middle, {{-4, 6}, {-9, 2}}); }},
  });
  InstallPropertyDialogs(previousDialogs);
}

// A component's pad moved out past the component's other parts in the pad's
// own dialog is drawn whole where it went, and the component's box takes it in.
TEST_F(BoardRepaintWalkTest, AComponentsPadMovedOutwardsInItsDialogIsDrawnWholeWhereItWent) {
  const Point origin = Offset(test::kCentre, 1000.0, 600.0);
  Component& component = test::AddBoardComponent(
      "R9", origin, {.pads = {Offset(origin, -50.0, 0.0), Offset(origin, 50.0, 0.0)}, .comment = false});
  component.partsLocked = 1;
  Element& pad = *component.children[0];
  const Point at = pad.GetPoint(1);
  // Close in, the pad near the left edge of the board area, where it stays.
  CentreView(Offset(at, 15.0, 0.0), 120.0);
  RepaintView(0, PixelRect{});
  int dialogs = 0;
  dialogAction_ = [&](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kPad);
    ++dialogs;
    PadDialogParams& params = gPadDialogParams;
    params.accepted = 1;
    // Only X is typed: 12 mil further out.
    params.editedTexts = params.shownTexts = std::vector<std::string>(10, "1mil");
    params.editedTexts[3] = std::to_string(std::lround(at.x - gDrawingOrigin.x - 12.0)) + "mil";
  };
  Walk({{"type the pad's X", [&] { DoubleClick(PointOnlyOn(component, pad, kPartWholeComponent)); }}});
  ASSERT_EQ(dialogs, 1);
  EXPECT_DOUBLE_EQ(pad.GetPoint(1).x, at.x - 12.0);
  EXPECT_LE(component.GetBoundsGrown(0.0).min.x, pad.GetBoundsGrown(0.0).min.x);
}

// A footprint swapped in the component's dialog for a smaller one: the old
// footprint's pads and tracks beyond the new one are gone, whichever way the
// dialog was reached.
TEST_F(BoardRepaintWalkTest, SwappingAFootprintForASmallerOneShowsWhatAFullRepaintShows) {
  Pad pad;
  ASSERT_EQ(pad.SetUp({0.0, 0.0}, 20.0, 1, 60.0, 60.0, "1", "1"), 1);
  OneFootprintLibrary library(pad.ToBytes(), "SMALL");
  const Point c = test::kCentre;
  Component& byTable = test::AddComponentAt(Offset(c, -800.0, 700.0));
  Component& byDesignator = test::AddComponentAt(Offset(c, 800.0, 700.0));
  Component& byComment = test::AddComponentAt(Offset(c, 800.0, -800.0));
  Component& whole = test::AddComponentAt(Offset(c, -800.0, -800.0));
  whole.partsLocked = 1;
  RepaintView(0, PixelRect{});
  dialogAction_ = [](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kComponent);
    gComponentDialogParams.footprintName = "SMALL";
    gComponentDialogParams.accepted = 1;
  };
  Walk({
      {"component table", [&] {
         driver().ClickTab("选择夹1", 1);
         const std::vector<std::string> rows = driver().ItemTexts("列表元件表");
         const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& text) {
           return text.find(byTable.GetDesignator()) != std::string::npos;
         });
         ASSERT_NE(row, rows.end());
         driver().ChooseItem("列表元件表", static_cast<int>(row - rows.begin()));
         driver().Click("按钮选中元件");
       }},
      {"designator", [&] { DoubleClick(PointOnlyOn(byDesignator, byDesignator.designator, kPartDesignator)); }},
      {"comment", [&] { DoubleClick(PointOnlyOn(byComment, byComment.comment, kPartComment)); }},
      {"whole component", [&] { DoubleClick(PointOnlyOn(whole, *whole.children[2], kPartWholeComponent)); }},
  });
  for (const Component* swapped : {&byTable, &byDesignator, &byComment, &whole}) {
    EXPECT_EQ(swapped->GetPatternName(), "SMALL");
    EXPECT_EQ(swapped->GetChildCount(), 1);
  }
}

TEST_F(BoardRepaintWalkTest, SwitchingLayersShowsWhatAFullRepaintShows) {
  std::vector<Step> steps;
  // By keys: the next and previous visible layer, the next and previous
  // signal layer, and one layer shown alone and all again.
  for (const int key : {107, 107, 109, 106, 111, 113, 113}) {
    steps.push_back({"layer key", [&, key] {
                       SCOPED_TRACE(key);
                       Key(key);
                     },
                     false});
  }
  for (const int tab : {1, 2, 3, 0}) {
    steps.push_back({"layer tab", [&, tab] {
                       SCOPED_TRACE(tab);
                       driver().ClickTab("高级选择夹选层", tab);
                     },
                     false});
  }
  Walk(steps);
}

TEST_F(BoardRepaintWalkTest, EditOperationsAndAreaCommandsShowWhatAFullRepaintShows) {
  const Point c = test::kCentre;
  // Two tracks meeting at a corner, apart from the rest.
  const Point a{c.x - 1300.0, c.y - 700.0};
  const Point corner{c.x - 1000.0, c.y - 700.0};
  const Point b{c.x - 1000.0, c.y - 450.0};
  test::AddBoardTrack(a, corner);
  test::AddBoardTrack(corner, b);
  RepaintView(0, PixelRect{});
  auto onFirst = [&] { return Offset(a, 150, 0); };
  auto onSecond = [&] { return Offset(corner, 0, 120); };
  Walk({
      {"fillet", [&] {
         Menu({"&P.放置", "&E.倒圆角"});
         Click(onFirst());
         Click(onSecond());
         MoveTo(Offset(corner, -60, 60));
         Click(Offset(corner, -60, 60));
         CloseCommand(Offset(corner, -60, 60));
       }},
      {"insert", [&] {
         Menu({"&P.放置", "&I.插入元素"});
         Click(Offset(a, 60, 0));
         Click(Offset(a, 60, -100));
         CloseCommand(Offset(a, 60, -100));
       }},
      {"offset", [&] {
         Menu({"&P.放置", "&O.图元偏移"});
         Click(onSecond());
         Click(Offset(onSecond(), 80, 0));
         CloseCommand(Offset(onSecond(), 80, 0));
       }},
      {"select by the menu's box", [&] {
         Menu({"&E.编辑", "&S.选择", "&I.框选"});
         Click(Offset(c, -1450, 950));
         Click(Offset(c, 0, -450));
         CloseCommand(Offset(c, 0, -450));
       }},
      {"explode the selected strings", [&] {
         questions_.QueueAnswer(kIdYes);
         Menu({"&T.工具", "转换", "打散选中字符"});
       }},
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"explode the selected components", [&] {
         questions_.QueueAnswer(kIdYes);
         Menu({"&T.工具", "转换", "打散选中元件"});
       }},
      {"zoom to an area", [&] {
         Menu({"&V.视图", "&A.区域缩放"});
         Click(Offset(c, -800, 500));
         Click(Offset(c, 400, -400));
         CloseCommand(Offset(c, 400, -400));
       }},
  });
}

// Offset copies lying partly over the picked track they came from, close up.
TEST_F(BoardRepaintWalkTest, OffsetCopiesOverAPickedTrackShowWhatAFullRepaintShows) {
  const Point c = test::kCentre;
  const Point a{c.x - 1300.0, c.y - 600.0};
  const Point b{c.x - 1235.0, c.y - 665.0};
  Track& track = test::AddBoardTrack(a, b);
  gSettings.editOperations.offsetDistance = 9.0;
  gSettings.editOperations.offsetCount = 3;
  CentreView(Point{(a.x + b.x) / 2, (a.y + b.y) / 2}, 120.0);
  RepaintView(0, PixelRect{});
  const Point on{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Walk({
      {"pick", [&] { Click(PointOnlyOn(track)); }},
      {"offset", [&] {
         Menu({"&P.放置", "&O.图元偏移"});
         Click(on);
         Click(Offset(on, 20, 20));
         CloseCommand(Offset(on, 20, 20));
       }},
  });
}

// The picked track runs under a through-hole pad; its copies go off the other
// way, so only the track deselected shows where it passes under the pad.
TEST_F(BoardRepaintWalkTest, AnOffsetTrackDeselectedStaysUnderThePadOverIt) {
  const Point c = test::kCentre;
  const Point a{c.x - 1300.0, c.y - 600.0};
  const Point b{c.x - 1100.0, c.y - 600.0};
  Track& track = test::AddBoardTrack(a, b);
  Pad pad;
  ASSERT_EQ(pad.SetUp(b, 40.0, 34, 120.0, 120.0, "1", "1"), 1);
  gBoard.AddElement(pad);
  gSettings.editOperations.offsetDistance = 44.0;
  gSettings.editOperations.offsetCount = 2;
  CentreView(Point{b.x - 60.0, a.y}, 400.0);
  RepaintView(0, PixelRect{});
  const Point on{a.x + 50.0, a.y};
  Walk({
      {"pick", [&] { Click(PointOnlyOn(track)); }},
      {"offset", [&] {
         Menu({"&P.放置", "&O.图元偏移"});
         Click(on);
         Click(Offset(on, 0, 100));
         CloseCommand(Offset(on, 0, 100));
       }},
  });
}

// The commands of the settings dialog, the net dialogs, the tool bar and the
// file menu that change the board or the view.
TEST_F(BoardRepaintWalkTest, SettingsNetWindowAndFileCommandsShowWhatAFullRepaintShows) {
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  Live(ElementKind::kTrack).SetNetById(gNetTable.entries.back().id);
  ScriptedForms forms;
  // The program's own windows and importers, as at start-up.
  MainWindowWindows windows;
  MainWindowServices* previousServices = InstallMainWindowServices(&windows);
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  // The settings dialog with one page's controls worked, left by OK.
  auto settings = [&](int page, std::function<void(FormDriver&)> edit) {
    forms.Queue([page, edit](FormDriver& d) {
      d.ClickTab("选择夹1", page);
      edit(d);
      d.Click("按钮确定");
    });
    Menu({"&D.设置", "&O.设计设置"});
  };
  auto click = [](const char* name) { return [name](FormDriver& d) { d.Click(name); }; };
  Walk({
      {"refresh", [&] { Menu({"&V.视图", "&R.刷新"}); }, false},
      // Undo and redo only say that they cannot be used yet.
      {"undo from the tool bar", [&] { driver().ClickToolButton(kStandardToolBar, 19); }, false},
      {"redo from the tool bar", [&] { driver().ClickToolButton(kStandardToolBar, 20); }, false},
      {"hide the top layer", [&] { settings(0, click("选择框顶层")); }},
      {"show the top layer again", [&] { settings(0, click("选择框顶层")); }},
      {"tracks as outlines", [&] { settings(1, click("单选框线廓")); }},
      {"pads hidden", [&] { settings(1, click("单选框焊隐")); }},
      {"texts and arcs as outlines", [&] {
         settings(1, [](FormDriver& d) {
           d.Click("单选框字廓");
           d.Click("单选框弧廓");
         });
       }},
      {"everything solid again", [&] {
         settings(1, [](FormDriver& d) {
           for (const char* solid : {"单选框线实", "单选框焊实", "单选框字实", "单选框弧实"}) d.Click(solid);
         });
       }},
      {"grid as dots", [&] { settings(1, click("单选框格子点型")); }},
      {"grid of 100 mil", [&] { settings(1, [](FormDriver& d) { d.Retype("组合框格子", "100mil"); }); }},
      {"grid hidden", [&] { settings(1, click("单选框格子隐藏")); }},
      {"grid as lines again", [&] { settings(1, click("单选框格子线型")); }},
      // The net dialogs change the net table only.
      {"add a net", [&] {
         driver().ClickTab("选择夹1", 2);
         forms.Queue([](FormDriver& d) {
           d.Retype("编辑框1", "VCC");
           d.Click("按钮添加");
         });
         driver().Click("按钮添加网络");
       }, false},
      {"rename a net", [&] {
         driver().ChooseItem("列表网络表", 0);
         forms.Queue([](FormDriver& d) {
           d.Retype("编辑框1", "AGND");
           d.Click("按钮添加");
         });
         driver().Click("按钮修改网络");
         EXPECT_GT(gNetTable.FindIdByName("VCC"), 0);
         EXPECT_GT(gNetTable.FindIdByName("AGND"), 0);
       }, false},
      {"fold the side panel away", [&] { driver().ClickToolButton(kStandardToolBar, 1); }},
      {"bring the side panel back", [&] { driver().ClickToolButton(kStandardToolBar, 1); }},
      // The other ways of selecting and deselecting by a box.
      {"select outside a box", [&] { AreaCommand({"&E.编辑", "&S.选择", "&O.框选反选"}); }},
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"deselect inside a box", [&] { AreaCommand({"&E.编辑", "&E.取消选择", "&I.选区内取消"}); }},
      {"select all again", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      {"deselect outside a box", [&] { AreaCommand({"&E.编辑", "&E.取消选择", "&O.选区外取消"}); }},
      // Measuring draws its line and figures only while it runs.
      {"measure", [&] { Tool({"&T.工具", "测量"}, {Offset(test::kCentre, -400, 0), Offset(test::kCentre, 300, 200)}); },
       false},
      {"unit mm", [&] { Menu({"&T.工具", "单位", "公制mm"}); }, false},
      {"unit mil", [&] { Menu({"&T.工具", "单位", "英制mil"}); }, false},
      {"import a board", [&] {
         questions_.QueueFiles({FixturesDir() + "/exchange/board.pcb"});
         Menu({"&F.文件", "&I.导入", "&I.导入PCB"});
       }},
      // A scanned layer under the board: the view takes the picture's scale.
      {"import an underlay picture", [&] {
         const std::string picture = F("scan.jpg");
         ASSERT_TRUE(test::WriteJpegRows(picture, 64, 48, 300, 90, [](int y, std::vector<std::uint8_t>& row) {
           for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((i * 7 + y * 5) % 256);
         }));
         questions_.QueueFiles({picture});
         Menu({"&F.文件", "&I.导入", "&B.导入底图"});
       },
       false},  // the view stays where it was until the picture is put under a layer
      // Another project's empty board, then the walk's own board again.
      {"save", [&] { Menu({"&F.文件", "&S.保存"}); }, false},
      {"a new project", [&] { NewProject(F("second.diziz")); }},
      {"open the walk's project and its board", [&] {
         OpenProjectFile(F("walk/walk.diziz"));
         ASSERT_FALSE(Boards().empty());
         driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), Boards().front()));
         EXPECT_GT(gBoard.CountElementsOfKind("FT"), 0);
       }},
  });
  EXPECT_EQ(forms.shown.size(), 12u);
  ResetUnderlayPictureList();
  InstallBoardImporters(previousImporters);
  InstallMainWindowServices(previousServices);
}

// A scanned picture put under the current layer and aligned to the board,
// Gerber files imported through their layer chooser, and a footprint made of
// selected elements.
TEST_F(BoardRepaintWalkTest, UnderlayGerberAndFootprintCommandsShowWhatAFullRepaintShows) {
  ScriptedForms forms;
  MainWindowWindows windows;
  MainWindowServices* previousServices = InstallMainWindowServices(&windows);
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  GerberImports* previousGerber = InstalledGerberImports();
  InstallGerberFolderImport();
  const std::string picture = F("scan.jpg");
  ASSERT_TRUE(test::WriteJpegRows(picture, 64, 48, 300, 90, [](int y, std::vector<std::uint8_t>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((i * 7 + y * 5) % 256);
  }));
  const Point c = test::kCentre;
  // The picture goes where the board is empty: under the elements it would not show.
  gSettings.underlayDefaultOrigin = Offset(c, -4000, 0);
  const Point p = Offset(c, -3900, -80);
  Walk({
      {"import Gerber files through the layer chooser", [&] {
         questions_.QueueFolder(FixturesDir() + "/gerber");
         forms.Queue([](FormDriver& d) { d.Click("按钮2"); });
         Menu({"&F.文件", "&I.导入", "&G.导入Gerber"});
         EXPECT_EQ(forms.shown.back().name, "GerberLayerDialog");
       }},
      {"zoom to the board", [&] { Menu({"&V.视图", "&F.全屏显示"}); }},
      {"select all", [&] { Menu({"&E.编辑", "&S.选择", "&A.全部"}); }},
      // Makes the footprint, stores it in the open library and draws nothing new.
      {"make a footprint of the selection", [&] {
         FootprintLibrary library;
         const std::string path = F("walk.DKlib");
         WriteBytes(path, test::LibraryBytes(kFootprintLibraryHeader, {}, ""));
         ASSERT_TRUE(library.Open(path));
         FootprintLibrarySource* previousLibrary = InstallFootprintLibrary(&library);
         forms.Queue([](FormDriver& d) {
           d.Retype("编辑框1", "WALKNEW");
           d.Click("按钮1");
         });
         Menu({"&P.放置", "&C.元件", "新建封装"});
         MoveTo(c);
         Click(c);
         CloseCommand(c);
         InstallFootprintLibrary(previousLibrary);
         EXPECT_NE(library.FindEntry("WALKNEW"), 0);
       },
       false},
      {"import the underlay picture",
       [&] {
         questions_.QueueFiles({picture});
         Menu({"&F.文件", "&I.导入", "&B.导入底图"});
       },
       false},
      {"put the picture under the current layer from the project tree", [&] {
         const TreeItem item = driver().FindTreeItem("树型框1", Branch("底图"), "scan.jpg");
         ASSERT_NE(item, 0);
         driver().DoubleClickTreeItem("树型框1", item);
         EXPECT_EQ(gBoard.GetCurrentUnderlayFile(), picture);
       }},
      {"align the picture to the board", [&] {
         Menu({"&P.放置", "图片位置对齐"});
         Click(p);
         MoveTo(Offset(p, 20, -10));
         Click(Offset(p, 40, -30));
         CloseCommand(Offset(p, 40, -30));
       }},
  });
  EXPECT_EQ(forms.shown.size(), 2u);
  ResetUnderlayPictureList();
  InstallGerberImports(previousGerber);
  InstallBoardImporters(previousImporters);
  InstallMainWindowServices(previousServices);
}

// A scan larger than the window, shown reduced to fit: right-button pans of
// odd steps, fast and slow, move the drawn picture along and draw only the
// strips they uncover, and every screen pixel must take the picture pixel a
// full repaint takes there. At this scan's size the reduction puts screen
// pixels near the border between two picture pixels, where a sampling that
// depends on where the picture starts would show.
// A text measuring 11 pixels across is drawn with its strokes, one of 10 as
// its box, wherever it lies: panned past the top edge of the window, what was
// drawn of it moves along and stays what a full repaint draws.
TEST_F(BoardRepaintWalkTest, ATextOfTheLeastSizeForStrokesPannedPastTheEdgeShowsWhatAFullRepaintShows) {
  gSettings.cursor.step = 0.0;  // the view follows the pointer pixel by pixel
  gSettings.originMarkerShown = 0;
  const Point at = Offset(test::kCentre, 0.0, 3000.0);
  Element& text = test::AddToBoard(MadeText(at, test::StrokeText("AB", 60, 6)));
  // A view at which the text, with its margins, measures 11 pixels tall.
  double across = 2000.0;
  for (; across < 8000.0; across += 7.0) {
    CentreView(at, across);
    const PixelRect r = text.GetRepaintRect();
    if (r.bottom - r.top == 11 && r.right - r.left > 11) break;
  }
  ASSERT_LT(across, 8000.0);
  const PixelRect r = text.GetRepaintRect();
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  RepaintView(0, PixelRect{});
  MiddlePan(middle, {PixelPoint{0, -(r.top + 5)}});
  ASSERT_EQ(ViewPointToScreenFloor(Point{text.bounds.min.x, text.bounds.max.y}).y, -3) << "the view moved otherwise";
  std::string where;
  EXPECT_EQ(DifferencesFromFullRepaint(where), 0) << where;
}

// With one layer shown alone, a component or an element added to the board
// (placed, pasted, restored) draws nothing on the layers left out: the
// element canvas keeps only what a repaint draws there.
TEST_F(BoardRepaintWalkTest, ElementsAddedWhileOneLayerIsShownAloneShowWhatAFullRepaintShows) {
  const Point c = test::kCentre;
  Key(113);
  ASSERT_EQ(gSettings.display.singleLayer, 1);
  const struct {
    const char* added;
    std::function<void()> add;
  } rows[] = {
      {"component", [&] { AddDipComponent(Offset(c, 600, -900), Offset(c, 500, -700), Offset(c, 500, -1100)); }},
      {"text", [&] { gBoard.AddElement(*MadeText(Offset(c, 600, 900), test::StrokeText("X1", 120, 10))); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.added);
    ASSERT_NO_FATAL_FAILURE(row.add());
    // What the elements canvas holds, shown as a present after the change does.
    PresentCanvases();
    std::string where;
    EXPECT_EQ(DifferencesFromFullRepaint(where), 0) << where;
  }
}

TEST_F(BoardRepaintWalkTest, RightButtonPansOverAScaledPictureShowWhatAFullRepaintShows) {
  const std::string picture = F("large.jpg");
  ASSERT_TRUE(test::WriteJpegRows(picture, 1700, 1250, 600, 90, [](int y, std::vector<std::uint8_t>& row) {
    for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
      row[i] = static_cast<std::uint8_t>(255 - y * 255 / 1250);
      row[i + 1] = 0;
      row[i + 2] = static_cast<std::uint8_t>(y * 255 / 1250);
    }
  }));
  gSettings.underlayDefaultOrigin = Offset(test::kCentre, -1200, 900);
  questions_.QueueFiles({picture});
  Menu({"&F.文件", "&I.导入", "&B.导入底图"});
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("底图"), "large.jpg"));
  ASSERT_EQ(gBoard.GetCurrentUnderlayFile(), picture);
  // The right button pans once the pointer has gone 6 pixels from the press.
  const auto pan = [&](std::vector<PixelPoint> travel) {
    travel.insert(travel.begin(), PixelPoint{6, 0});
    MiddlePan(PixelPoint{gViewClientWidth / 2, gViewClientHeight / 2}, travel, 2);
  };
  std::vector<Step> pans;
  for (int i = 11; i <= 30; ++i) {
    pans.push_back({"pan", [&, i] {
      std::vector<PixelPoint> travel(static_cast<std::size_t>(5 + i % 7), PixelPoint{(i * 7) % 23 - 11, (i * 5) % 17 - 8});
      pan(travel);
    }});
  }
  Walk(pans);
  ResetUnderlayPictureList();
}

// A wide track whose side passes within a hair of a pixel centre: drawn again
// in the strip a pan uncovers, with the strip's right side cutting through it
// there, that pixel must come out as a full repaint draws it. The pixel is
// put at each column about the strip's right side, for a pan of one step and
// for one of two (the second draws its strip apart from the element canvas).
TEST_F(BoardRepaintWalkTest, AWideTrackCutByTheRightSideOfAPannedStripShowsWhatAFullRepaintShows) {
  gSettings.cursor.step = 0.0;  // the view follows the pointer pixel by pixel
  gSettings.originMarkerShown = 0;
  // One mil a pixel: the track's ends lie on whole pixels, 337 right and 187
  // up of each other, 22 pixels wide. The pixel 284 right of its start and
  // 145 up lies right on its side.
  gViewZoom = 1000.0 / gViewPixelsPerInch;
  const Point start = Offset(test::kCentre, 0.0, 8000.0);
  test::AddToBoard(std::make_unique<Track>([&] {
    Track track;
    EXPECT_EQ(track.SetUp(start, Offset(start, 337.0, 187.0), 22.0, 1), 1);
    return track;
  }()));
  const PixelPoint middle{gViewClientWidth / 2, gViewClientHeight / 2};
  const int row = 200;  // of that pixel, after the pan
  ASSERT_GT(gViewClientHeight, row + 145 + 12);
  for (const std::vector<PixelPoint>& gesture :
       {std::vector<PixelPoint>{{10, 0}}, std::vector<PixelPoint>{{10, 0}, {10, 0}}}) {
    int moved = 0;
    for (const PixelPoint& step : gesture) moved += step.x;
    for (int column = moved - 3; column <= moved + 3; ++column) {
      SCOPED_TRACE("a pan of " + std::to_string(gesture.size()) + " steps, the pixel at column " +
                   std::to_string(column));
      gViewOrigin = Point{column - 284.0 - start.x - moved, row + 145.0 + start.y};
      RepaintView(0, PixelRect{});
      MiddlePan(middle, gesture);
      ASSERT_EQ(ViewPointToScreen(start).x, column - 284) << "the view moved otherwise";
      std::string where;
      EXPECT_EQ(DifferencesFromFullRepaint(where), 0) << where;
    }
  }
}

TEST_F(BoardRepaintWalkTest, SelectingTheMembersOfANetShowsWhatAFullRepaintShows) {
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  const std::int32_t net = gNetTable.entries.back().id;
  Live(ElementKind::kTrack).SetNetById(net);
  Live(ElementKind::kVia).SetNetById(net);
  driver().ClickTab("选择夹1", 2);
  ASSERT_FALSE(driver().ItemTexts("列表网络表").empty());
  driver().ChooseItem("列表网络表", 0);
  RepaintView(0, PixelRect{});
  Walk({
      {"select the net's members", [&] { driver().Click("按钮选中网络"); }},
      {"deselect them", [&] { driver().Click("按钮取消网络"); }},
  });
}

}  // namespace
}  // namespace drelk::testing_support
