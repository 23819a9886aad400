#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/every_kind_board.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

using test::AddComponentAt;
using test::AddToBoard;
using test::FillBoardAroundTheCentre;
using test::Kind;
using test::Kinds;
using test::kCentre;

void RepaintRect(const PixelRect& rect) { DrawObjectsInRegion(1, rect, std::nullopt); }

ElementRef PartRef(const Component& component, int part) {
  ElementRef ref;
  ref.kind = ElementKind::kComponent;
  ref.componentId = component.GetId();
  ref.id = part;
  return ref;
}

// The drawing board's own pixels, read back through a canvas.
std::vector<std::uint8_t> WindowPixels() {
  GraphicsCanvas copy;
  copy.CreateForWindow(gDrawingWindowHandle, gViewClientWidth, gViewClientHeight);
  copy.CopyFromWindow();
  std::vector<std::uint8_t> pixels = copy.GetPixelBytes();
  copy.Release();
  return pixels;
}

// Whether an element of the board other than `self` covers the point.
bool OthersCover(const Point& p, const Element* self) {
  auto covers = [&](Element& e) { return &e != self && e.IsLive() && e.HitTest(p, 0.0) != 0; };
  for (BoardLayer& layer : gBoard.layers) {
    for (auto& element : layer.elements) {
      if (covers(*element)) return true;
    }
  }
  for (auto& component : gBoard.components) {
    for (auto& child : component->children) {
      if (covers(*child)) return true;
    }
    if (covers(component->designator) || covers(component->comment)) return true;
  }
  return false;
}

enum class View { kNormal, kZoom300 };

const char* ViewName(View view) { return view == View::kNormal ? "normal view" : "zoom 300"; }

class RegionRepaintTest : public test::DrawingBoardTest {
 protected:
  // 0.1 pixel per mil around the centre, or zoom 300 (360 pixels per mil)
  // with the focus in the middle: every element there reaches far off the canvas.
  static void ShowView(View view, Point focus) {
    if (view == View::kNormal) {
      ShowBoardFrom(kCentre.x - 3000.0, kCentre.y + 2000.0, 6000.0);
      return;
    }
    gViewPixelsPerInch = 1200.0;
    gViewZoom = 300.0;
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{kWidth / 2.0 - focus.x * scale, kHeight / 2.0 + focus.y * scale};
  }

  // A point the element's own drawing covers (drawn alone, fitted to the
  // canvas, with all pixels around it lit) and no other element of the board
  // does, so that a change of the element shows there even when the view is
  // a tiny part of it.
  static Point PointOnlyOn(Element& element) {
    const Bounds box = element.GetBoundsGrown();
    ShowBoardFrom(box.min.x - box.size.x * 0.05, box.max.y + box.size.y * 0.05,
                  std::max(box.size.x, box.size.y * kWidth / kHeight) * 1.1);
    ClearCanvasById(101);
    element.Draw(kDrawTargetElement, {});
    auto lit = [](const PixelPoint& c) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (gElementCanvas.ReadPixel(c.x + dx, c.y + dy) == 0) return false;
        }
      }
      return true;
    };
    for (int i = 1; i < 60; ++i) {
      for (int j = 1; j < 60; ++j) {
        const Point p{box.min.x + box.size.x * i / 60.0, box.min.y + box.size.y * j / 60.0};
        if (lit(ViewPointToScreen(p)) && !OthersCover(p, &element)) return p;
      }
    }
    ADD_FAILURE() << "no point of the element is free of others";
    return box.min;
  }

  static void FullRepaint() { RepaintView(0, PixelRect{0, 0, gViewClientWidth, gViewClientHeight}); }

  // On the board filled around the centre: `prepare` adds what the change
  // needs and names the board point to look at, a full repaint follows, then
  // the change, whose operations repaint regions. The output canvas and the
  // window must then hold byte for byte what a full repaint gives, and the
  // change must have shown at all.
  void ExpectRegionEqualsFull(View view, const std::function<Point()>& prepare, const std::function<void()>& change) {
    test::ResetBoardForDrawing();
    gBoard.modified = 0;
    FillBoardAroundTheCentre();
    // Drawn once in the normal view, so that the elements answer hits.
    ShowView(View::kNormal, kCentre);
    FullRepaint();
    ShowView(view, prepare());
    FullRepaint();
    const std::vector<std::uint8_t> before = gOutputCanvas.GetPixelBytes();
    change();
    const std::vector<std::uint8_t> region = gOutputCanvas.GetPixelBytes();
    const std::vector<std::uint8_t> shown = WindowPixels();
    EXPECT_TRUE(region != before) << "the change left the picture as it was";
    FullRepaint();
    EXPECT_TRUE(region == gOutputCanvas.GetPixelBytes()) << "output canvas differs from a full repaint";
    EXPECT_TRUE(shown == WindowPixels()) << "window differs from a full repaint";
  }
};

TEST_F(RegionRepaintTest, AddMoveAndDeleteOfAFreeElementOfEachKindRepaintWhatAFullRepaintGives) {
  // Where scene tracks end, so that the region holds others too.
  const Point at{kCentre.x + 900.0, kCentre.y + 450.0};
  for (View view : {View::kNormal, View::kZoom300}) {
    for (const Kind& kind : Kinds()) {
      SCOPED_TRACE(std::string(kind.name) + ", " + ViewName(view));
      ExpectRegionEqualsFull(
          view, [&] { return PointOnlyOn(*kind.make(at)); },
          [&] { RepaintRect(AddToBoard(kind.make(at)).GetRepaintRect()); });
      Element* element = nullptr;
      ExpectRegionEqualsFull(
          view,
          [&] {
            element = &AddToBoard(kind.make(at));
            return PointOnlyOn(*element);
          },
          [&] {
            // Moving clears the element and adds the moved copy (far enough to uncover the focus).
            std::unique_ptr<Element> moved = element->Copy();
            RepaintRect(element->MarkCleared());
            moved->MoveAndApplyKey({1500.0, -900.0}, 0);
            RepaintRect(AddToBoard(std::move(moved)).GetRepaintRect());
          });
      ElementRef ref;
      ExpectRegionEqualsFull(
          view,
          [&] {
            Element& added = AddToBoard(kind.make(at));
            ref = added.ref;
            return PointOnlyOn(added);
          },
          [&] { EXPECT_EQ(gBoard.ClearOrDeleteByRef(ref, 1), 1); });
    }
  }
}

TEST_F(RegionRepaintTest, ComponentsAndEachOfTheirPartsRepaintWhatAFullRepaintGives) {
  // Where scene tracks end, so that the region holds others too.
  const Point origin{kCentre.x + 900.0, kCentre.y + 450.0};
  // Pads 1 and 2, the track, the arc, the fill, the designator, the comment, the whole.
  const std::vector<int> parts = {1, 2, 3, 4, 5, kPartDesignator, kPartComment, kPartWholeComponent};
  for (View view : {View::kNormal, View::kZoom300}) {
    for (int part : parts) {
      SCOPED_TRACE("part " + std::to_string(part) + ", " + ViewName(view));
      Component* component = nullptr;
      // The part to look at; the whole component is looked at through its first pad.
      auto addAndFocus = [&] {
        component = &AddComponentAt(origin);
        const int shown = part == kPartWholeComponent ? 1 : part;
        if (shown == kPartDesignator) return PointOnlyOn(component->designator);
        if (shown == kPartComment) return PointOnlyOn(component->comment);
        return PointOnlyOn(*component->children[shown - 1]);
      };
      ExpectRegionEqualsFull(view, addAndFocus,
                             [&] { EXPECT_EQ(gBoard.ClearOrDeleteByRef(PartRef(*component, part), 1), 1); });
    }
    SCOPED_TRACE(ViewName(view));
    // Looked at through a point of its first pad that no other element covers.
    auto padOne = [&] {
      Component& placed = AddComponentAt(origin);
      const Point p = PointOnlyOn(*placed.children[0]);
      placed.MarkCleared();
      return p;
    };
    ExpectRegionEqualsFull(view, padOne, [&] { RepaintRect(AddComponentAt(origin).RepaintRectWithTexts()); });
    Component* component = nullptr;
    ExpectRegionEqualsFull(
        view,
        [&] {
          const Point p = padOne();
          component = &AddComponentAt(origin);
          return p;
        },
        [&] {
          component->MarkPartCleared(kPartWholeComponent);
          RepaintRect(component->RepaintRectWithTexts());
          RepaintRect(AddComponentAt({origin.x + 30.0, origin.y - 20.0}).RepaintRectWithTexts());
        });
  }
}

}  // namespace
}  // namespace drelk
