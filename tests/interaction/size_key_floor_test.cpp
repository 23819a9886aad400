// Every key that thins a size, in every tool and on a moved element, stops at
// what the property boxes take: 0.1 mil for a size, 0 for a hole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "interaction/circle_arc_tool.h"
#include "interaction/pad_array_tool.h"
#include "interaction/pad_tool.h"
#include "interaction/rectangle_tool.h"
#include "interaction/text_tool.h"
#include "interaction/track_tool.h"
#include "interaction/via_tool.h"
#include "tests/interaction/placing_tool_fixture.h"

namespace drelk {
namespace {

// Virtual-key codes of the arrow keys; the letter keys are passed as their upper-case characters.
constexpr int kLeft = 37, kDown = 40;
constexpr double kSmallestSize = 0.1;
// Steps that reach the floor exactly, overshoot it, and creep up on it.
constexpr double kSteps[] = {1.0, 7.0, 0.3};

using SizeKeyFloorTest = test::PlacingToolTest;

// What a property box takes: a size of at least 0.1 mil; for a hole also 0.
bool BoxTakes(double size, bool orNone) { return size >= kSmallestSize - 1e-9 || (orNone && size == 0.0); }

// Returns the global record itself, so the tests write the very values the tool keys change.
ElementDefaults& Defaults() { return gSettings.elementDefaults; }

// Each row names one key of one tool and the default it thins. The loop runs the row with each
// step, presses the key 60 times and checks the value after every press, so a value that is wrong
// only for a moment is caught too.
TEST_F(SizeKeyFloorTest, ToolKeysStopAtTheSmallestSizeAndHolesAtNone) {
  struct Case {
    const char* what;
    // A factory rather than a tool, so that each step starts with a new one.
    std::function<std::unique_ptr<DrawingTool>()> make;
    std::string command;
    std::vector<int> first;  // keys that put the tool into the mode the key works in
    int key;
    // Gives a reference because the loop both sets the starting value and reads the result through
    // it.
    std::function<double&()> size;
    // 0.0 also marks the row as a hole: the loop then lets BoxTakes accept a size of none.
    double want;
  };
  auto track = [] { return std::make_unique<TrackTool>(); };
  auto pad = [] { return std::make_unique<PadTool>(); };
  auto via = [] { return std::make_unique<ViaTool>(); };
  auto text = [] { return std::make_unique<TextTool>(); };
  auto lineWidth = []() -> double& { return Defaults().lineWidth; };
  auto viaSize = []() -> double& { return Defaults().via.diameter; };
  auto viaHole = []() -> double& { return Defaults().via.holeSize; };
  auto padX = []() -> double& { return Defaults().pad.mid.xSize; };
  auto padY = []() -> double& { return Defaults().pad.mid.ySize; };
  auto padHole = []() -> double& { return Defaults().pad.holeSize; };
  // Key A on a pad thins width and height together, so it has a row for each; the arrow keys have
  // one row because each changes one of them.
  const Case cases[] = {
      {"track width", track, "绘线段", {}, 'A', lineWidth, kSmallestSize},
      {"track tool's via size", track, "绘线段", {}, kLeft, viaSize, kSmallestSize},
      {"track tool's via hole", track, "绘线段", {}, kDown, viaHole, 0.0},
      {"frame width", [] { return std::make_unique<RectangleTool>(); }, "绘方形填充", {'2'}, 'A', lineWidth,
       kSmallestSize},
      {"circle width", [] { return std::make_unique<CircleArcTool>(); }, "绘正圆", {}, 'A', lineWidth,
       kSmallestSize},
      {"text stroke", text, "", {}, 'A', []() -> double& { return Defaults().text.strokeWidth; }, kSmallestSize},
      {"text height", text, "", {}, 'S', []() -> double& { return Defaults().text.height; }, kSmallestSize},
      {"pad width by A", pad, "", {}, 'A', padX, kSmallestSize},
      {"pad height by A", pad, "", {}, 'A', padY, kSmallestSize},
      {"pad width", pad, "", {}, kLeft, padX, kSmallestSize},
      {"pad height", pad, "", {}, kDown, padY, kSmallestSize},
      {"pad hole", pad, "", {}, 'S', padHole, 0.0},
      {"pad array's pad", [] { return std::make_unique<PadArrayTool>(); }, "", {}, 'A', padX, kSmallestSize},
      {"via size", via, "", {}, 'A', viaSize, kSmallestSize},
      {"via hole", via, "", {}, 'S', viaHole, 0.0},
  };
  for (const Case& c : cases) {
    for (const double step : kSteps) {
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(step));
      // The defaults are global and the presses change them, so all of them are set again for each
      // step; otherwise the next run would start at the floor.
      Defaults().adjustStep = step;
      Defaults().lineWidth = 10.0;
      Defaults().text.strokeWidth = 10.0;
      Defaults().text.height = 10.0;
      Defaults().pad.mid = PadLayerShape{10.0, 10.0, "1"};
      // Holes start at 0 and the other sizes at 10, which is how the check further down recognises
      // a row that tests a hole.
      Defaults().pad.holeSize = 0.0;
      Defaults().via = ViaRecord{10.0, 0.0, 1, 16, {}};
      // The hole under test, off the steps' grid: it passes below 0.1 mil.
      if (c.size() == 0.0) c.size() = 10.05;
      std::unique_ptr<DrawingTool> tool = c.make();
      ASSERT_EQ(tool->Start(c.command), 1);
      MoveTo(*tool, {50000.0, 50000.0});
      // Only the frame row has such a key: the rectangle tool starts with fills, where A changes
      // no width.
      for (int key : c.first) tool->OnKey(key, 0);
      // 60 presses are enough for the smallest step: from 10 down to 0.1 takes 9.9 / 0.3 = 33 of
      // them. The rest show that the value stays at the floor.
      for (int press = 0; press < 60; ++press) {
        tool->OnKey(c.key, 0);
        // With step 1 a hole of 10.05 would stand at 0.05 after ten presses. That is below 0.1 but
        // not 0, so it is refused here; the key has to go straight to 0.
        if (BoxTakes(c.size(), c.want == 0.0)) continue;
        ADD_FAILURE() << c.size() << " after " << press + 1 << " presses";
        break;
      }
      // The loop alone would pass a key that does nothing or stops too early; this makes sure the
      // floor is reached.
      EXPECT_NEAR(c.size(), c.want, 1e-9);
      tool->Close();
      tool->Close();
    }
  }
}

// The same floors for an element being moved. Here the key changes the element's own values, so
// the sizes are read from the element and the defaults supply only the step.
TEST_F(SizeKeyFloorTest, KeysOnAMovedElementStopAtTheSmallestSizeAndHolesAtNone) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Element>()> make;
    int key;
    // Reads by value: the starting size is fixed in the factory, so nothing is written through it.
    std::function<double(const Element&)> size;
    double want;
  };
  auto track = [] {
    auto t = std::make_unique<Track>();
    // The factories use EXPECT because a failing ASSERT returns without a value, which a function
    // returning a pointer cannot do.
    EXPECT_EQ(t->SetUp({0, 0}, {100, 0}, 10.0, 1), 1);
    return std::unique_ptr<Element>(std::move(t));
  };
  auto arc = [] {
    auto a = std::make_unique<Arc>();
    EXPECT_EQ(a->SetUp({0, 0}, 10.0, 1, 50.0, 0.0, 90.0), 1);
    return std::unique_ptr<Element>(std::move(a));
  };
  auto text = [] {
    TextRecord r;
    r.text = "R1";
    r.fontKind = 1;
    r.layer = 1;
    r.strokeWidth = 10.0;
    r.height = 10.0;
    auto t = std::make_unique<Text>();
    EXPECT_EQ(t->SetUp({0, 0}, r), 1);
    return std::unique_ptr<Element>(std::move(t));
  };
  // The hole starts at 10.05, off the grid of the steps, as in the test of the tools.
  auto pad = [] {
    auto p = std::make_unique<Pad>();
    EXPECT_EQ(p->SetUp({0, 0}, 10.05, 1, 20.0, 20.0, "1", "1"), 1);
    return std::unique_ptr<Element>(std::move(p));
  };
  auto holeless = [] {
    auto p = std::make_unique<Pad>();
    EXPECT_EQ(p->SetUp({0, 0}, 0.0, 1, 10.0, 10.0, "1", "1"), 1);
    return std::unique_ptr<Element>(std::move(p));
  };
  // Returns a factory for the given hole. The hole is captured by value because the outer call has
  // ended by the time the factory runs.
  auto via = [](double hole) {
    return [hole] {
      auto v = std::make_unique<Via>();
      EXPECT_EQ(v->SetUp({0, 0}, ViaRecord{10.0, hole, 1, 16, {}}, 0), 1);
      return std::unique_ptr<Element>(std::move(v));
    };
  };
  // The cast is unchecked, so a row must pair a size reader with a factory that builds the same
  // type.
  auto padX = [](const Element& e) { return static_cast<const Pad&>(e).record.mid.xSize; };
  auto padY = [](const Element& e) { return static_cast<const Pad&>(e).record.mid.ySize; };
  const Case cases[] = {
      {"track", track, 'A', [](const Element& e) { return static_cast<const Track&>(e).GetWidth(); },
       kSmallestSize},
      {"arc", arc, 'A', [](const Element& e) { return static_cast<const Arc&>(e).width; }, kSmallestSize},
      {"text stroke", text, 'A', [](const Element& e) { return static_cast<const Text&>(e).record.strokeWidth; },
       kSmallestSize},
      {"text height", text, 'S', [](const Element& e) { return static_cast<const Text&>(e).record.height; },
       kSmallestSize},
      {"pad width by A", holeless, 'A', padX, kSmallestSize},
      {"pad height by A", holeless, 'A', padY, kSmallestSize},
      {"pad width", holeless, kLeft, padX, kSmallestSize},
      {"pad height", holeless, kDown, padY, kSmallestSize},
      {"pad hole", pad, 'S', [](const Element& e) { return static_cast<const Pad&>(e).record.holeSize; }, 0.0},
      {"via size", via(0.0), 'A', [](const Element& e) { return static_cast<const Via&>(e).record.diameter; },
       kSmallestSize},
      {"via hole", via(10.05), 'S', [](const Element& e) { return static_cast<const Via&>(e).record.holeSize; },
       0.0},
  };
  for (const Case& c : cases) {
    for (const double step : kSteps) {
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(step));
      Defaults().adjustStep = step;
      // A new element for each step, since the last one already sits at its floor.
      std::unique_ptr<Element> element = c.make();
      for (int press = 0; press < 60; ++press) {
        // The empty first argument stands for no displacement, so that the key alone is at work.
        element->MoveAndApplyKey({}, c.key);
        if (BoxTakes(c.size(*element), c.want == 0.0)) continue;
        ADD_FAILURE() << c.size(*element) << " after " << press + 1 << " presses";
        break;
      }
      EXPECT_NEAR(c.size(*element), c.want, 1e-9);
    }
  }
}

}  // namespace
}  // namespace drelk
