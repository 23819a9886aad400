/*
 * Checks the tool that places footprints from the library. Start reads the chosen footprint into a
 * live preview, moves carry the preview or one of its two texts along with the cursor, a click
 * adds the component to the board and advances the designator, and Close keeps the rotation and
 * side for the next run. The library, questions, dialogs and pointer moves are replaced through
 * global hooks, so each test has to leave them as it found them. A footprint that cannot be read
 * still opens a run, but one that places nothing.
 */
#include "interaction/component_tool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/component_table_seam.h"
#include "core/property_dialog_params.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/placing_tool_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

constexpr int kShift = 2;

// The open library with one chosen footprint.
class FakeLibrary final : public FootprintLibrarySource {
 public:
  // Installs itself for its lifetime and keeps the source it replaced, which the destructor puts
  // back.
  FakeLibrary() : previous_(InstallFootprintLibrary(this)) {}
  ~FakeLibrary() override { InstallFootprintLibrary(previous_); }
  // Only the current name has a body; any other name gives an empty one.
  std::string GetFootprintBytes(const std::string& name) override { return name == current ? body : ""; }
  std::string GetHeaderText() override { return header; }
  std::string GetCurrentName() override { return current; }
  std::string GetCurrentFootprintBytes() override { return body; }

  // The header names the format of the body, so a test that changes the body's format has to
  // change both.
  std::string header = kFootprintLibraryHeader;
  std::string current;
  std::string body;

 private:
  FootprintLibrarySource* previous_;
};

// The body of a real two-pad footprint with an outline track, relative to
// its origin (100, 100).
std::string TwoPadBody() {
  // Built from the real element classes and written by BodyToBytes, so the bytes follow the writer
  // and need no upkeep here.
  Component c;
  InitComponent(c);
  // Parts are stored relative to this origin: the right pad at (200, 100) is 100 to the right, so
  // with the preview at x = 50000 it lies at 50100.
  c.properties.origin = {100.0, 100.0};
  c.properties.side = 1;
  c.properties.designatorShown = 1;
  Pad left, right;
  EXPECT_EQ(left.SetUp({100.0, 100.0}, 30, 34, 60, 60, "1", "1"), 1);
  EXPECT_EQ(right.SetUp({200.0, 100.0}, 30, 34, 60, 60, "2", "2"), 1);
  Track outline;
  EXPECT_EQ(outline.SetUp({60.0, 150.0}, {240.0, 150.0}, 10.0, 17), 1);
  c.children.push_back(left.Copy());
  c.children.push_back(right.Copy());
  c.children.push_back(outline.Copy());
  EXPECT_EQ(c.designator.SetUp({100.0, 200.0}, test::StrokeText("X1", 60, 10)), 1);
  EXPECT_TRUE(c.FinishLoad());
  std::string body;
  EXPECT_GT(c.BodyToBytes(body), 0);
  return body;
}

void AppendInt(std::string& out, std::int32_t value, int bytes) {
  // Lowest byte first: 300.0 x 10000 = 3000000 = 0x2DC6C0 is written as C0 C6 2D 00. The unsigned
  // cast keeps the shift free of sign bits.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// An older library body, written by hand: an int16 type and a fixed 30-byte
// track body (int16 layer, then x1 y1 x2 y2 width as int32 x 10000).
std::string OldTrackBody() {
  std::string body;
  AppendInt(body, 5, 2);
  std::string track;
  AppendInt(track, 17, 2);
  for (double v : {0.0, 0.0, 300.0, 0.0, 10.0}) AppendInt(track, static_cast<std::int32_t>(v * 10000), 4);
  // The layer and five values take 2 + 5 x 4 = 22 bytes; zeros fill the record up to its fixed 30.
  track.resize(30, '\0');
  return body + track;
}

// Global because the pointer hook takes a plain function, which cannot reach the fixture.
std::vector<Point> gPointerMoves;
void RecordPointer(const Point& p) { gPointerMoves.push_back(p); }

class ComponentToolTest : public test::PlacingToolTest {
 protected:
  void SetUp() override {
    test::PlacingToolTest::SetUp();
    ComponentProperties& d = gSettings.elementDefaults.component;
    d.designatorText = test::StrokeText("U1", 60, 10);
    d.commentText = test::StrokeText("10k", 60, 10);
    d.designatorShown = 1;
    d.commentShown = 1;
    d.side = 1;
    library.current = "SOT2";
    library.body = TwoPadBody();
    gPointerMoves.clear();
    // The hook outlives the fixture, so TearDown clears it before the base fixture is taken down.
    gMovePointerToBoardPoint = &RecordPointer;
  }
  void TearDown() override {
    gMovePointerToBoardPoint = nullptr;
    test::PlacingToolTest::TearDown();
  }
  ComponentProperties& defaults() { return gSettings.elementDefaults.component; }
  // In the order of the board's list, so it also shows the order in which components were added.
  std::vector<std::string> Designators() const {
    std::vector<std::string> names;
    for (const auto& c : gBoard.components) names.push_back(c->GetDesignator());
    return names;
  }

  FakeLibrary library;
  ComponentTool tool;
};

TEST_F(ComponentToolTest, WithoutAChosenFootprintTheCommandIsRefused) {
  library.current.clear();
  EXPECT_EQ(tool.Start(""), 0);
  EXPECT_FALSE(tool.IsActive());
  EXPECT_EQ(tool.GetPrompt(), "");
}

TEST_F(ComponentToolTest, ClicksAddComponentsWithAdvancingDesignators) {
  ASSERT_EQ(tool.Start(""), 1);
  // A second Start during a run is refused and leaves the running preview as it is.
  EXPECT_EQ(tool.Start(""), 0);
  EXPECT_EQ(tool.GetPrompt(), "放置元件");
  ASSERT_TRUE(tool.GetPreview().IsLive());
  EXPECT_EQ(tool.GetPreview().GetPatternName(), "SOT2");
  ExpectAt(gSettings.cursor.position, {0.0, 0.0}, "start at the preview's origin");

  // The first move brings the origin from (0, 0) onto the cursor.
  const Point at{50000.0, 50000.0};
  MoveTo(tool, at);
  ExpectAt(tool.GetPreview().properties.origin, at, "origin");
  ExpectAt(tool.GetPreview().children[1]->GetPoint(), {50100.0, 50000.0}, "second pad");

  int tableRefreshes = 0;
  const auto previousRefresher = InstallComponentTableRefresher([&tableRefreshes] { ++tableRefreshes; });
  tool.OnClick();
  MoveTo(tool, {50500.0, 50000.0});
  tool.OnClick();
  // The lambda holds a reference to the local counter, so the earlier refresher goes back before
  // that counter is gone.
  InstallComponentTableRefresher(previousRefresher);
  EXPECT_EQ(Designators(), (std::vector<std::string>{"U1", "U2"}));
  // The side panel's component table lists each one as it is placed.
  EXPECT_EQ(tableRefreshes, 2);
  EXPECT_EQ(tool.GetPreview().GetDesignator(), "U3");
  // The advanced designator is written to the defaults as well as to the preview, so the two stay
  // in step.
  EXPECT_EQ(defaults().designatorText.text, "U3");
  ExpectAt(gBoard.components[1]->properties.origin, {50500.0, 50000.0}, "placed where clicked");
  EXPECT_EQ(gBoard.components[0]->GetChildCount(), 3);
  EXPECT_EQ(gBoard.IsModified(), 1);
  // The pointer is put back onto the preview after each click.
  ASSERT_FALSE(gPointerMoves.empty());
  ExpectAt(gPointerMoves.back(), {50500.0, 50000.0}, "pointer");

  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(tool.GetPrompt(), "");
  EXPECT_EQ(gBoard.components.size(), 2u);
}

TEST_F(ComponentToolTest, ADesignatorOnTheBoardIsRenumberedOnYes) {
  ScriptedQuestions questions;
  {
    ComponentProperties props = defaults();
    // Only the copy is changed: the board gets a U2 while the tool still starts at U1.
    props.designatorText.text = "U2";
    Component existing;
    InitComponent(existing);
    existing.FromLibraryBytes(props, "SOT2", library.body);
    std::string designator;
    ASSERT_EQ(gBoard.AddComponent(existing.ToBytes(), 0, designator), 1);
  }
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  // U1 is free, so this click asks nothing and advances the preview to U2, which the board already
  // has.
  tool.OnClick();
  EXPECT_TRUE(questions.asked().empty());
  EXPECT_EQ(tool.GetPreview().GetDesignator(), "U2");
  questions.QueueAnswer(kIdYes);
  tool.OnClick();
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "元件编号已经存在，是否自动改变元件编号？");
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  // On Yes the component takes the next free number: U2 is taken, so it becomes U3 and the preview
  // moves on to U4.
  EXPECT_EQ(Designators(), (std::vector<std::string>{"U2", "U1", "U3"}));
  EXPECT_EQ(tool.GetPreview().GetDesignator(), "U4");
}

// A renumbered designator may be longer than the preview's: what the added
// component drew over the board is put back into the order of the layers
// all the same, so the board shows what a full repaint shows.
TEST_F(ComponentToolTest, APlacementRenumberedOnYesLeavesTheBoardAsAFullRepaintDrawsIt) {
  ScriptedQuestions questions;
  // Going from RESISTOR9 to RESISTOR10 adds a character, so the placed text covers more than the
  // preview's did.
  defaults().designatorText.text = "RESISTOR9";
  {
    Component existing;
    InitComponent(existing);
    existing.FromLibraryBytes(defaults(), "SOT2", library.body);
    std::string designator;
    ASSERT_EQ(gBoard.AddComponent(existing.ToBytes(), 0, designator), 1);
  }
  // The current layer is drawn over the overlay that holds the designator.
  Fill cover;
  ASSERT_EQ(cover.SetUp({49500.0, 49500.0}, {50800.0, 50500.0}, 0.0, 1), 1);
  gBoard.AddElement(cover);
  // Draws the existing component and the cover first, so the click has a complete picture to draw
  // into.
  RepaintView(0, PixelRect{});
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  questions.QueueAnswer(kIdYes);
  tool.OnClick();
  ASSERT_EQ(Designators(), (std::vector<std::string>{"RESISTOR9", "RESISTOR10"}));
  const auto pixels = [] {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(gElementCanvas.ReadPixel(x, y));
    return all;
  };
  // Taken before the full repaint below, so it holds what the placement itself left on the canvas.
  const std::vector<std::uint32_t> shown = pixels();
  RepaintView(0, PixelRect{});
  EXPECT_TRUE(shown == pixels());
}

TEST_F(ComponentToolTest, ShiftSpaceCyclesTheGrabbedPart) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  // -3 is the whole component, -1 the designator and -2 the comment. Shift+Space goes from -3 to
  // -1, to -2 and back to -3.
  EXPECT_EQ(tool.GetGrabPart(), -3);
  tool.OnKey(' ', kShift);
  EXPECT_EQ(tool.GetGrabPart(), -1);
  ExpectAt(gSettings.cursor.position, tool.GetPreview().GetPartPoint(-1), "on the designator");
  tool.OnKey(' ', kShift);
  EXPECT_EQ(tool.GetGrabPart(), -2);
  tool.OnKey(' ', kShift);
  EXPECT_EQ(tool.GetGrabPart(), -3);
  tool.Close();

  // One text is hidden and the other is shown but empty. Both are passed over, so the cycle comes
  // straight back to the whole component.
  defaults().designatorShown = 0;
  defaults().commentText.text = "";
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(' ', kShift);
  EXPECT_EQ(tool.GetGrabPart(), -3);
}

TEST_F(ComponentToolTest, AClickWithATextGrabbedPlacesItAndGrabsTheNext) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(' ', kShift);
  ASSERT_EQ(tool.GetGrabPart(), -1);
  // The grabbed designator follows the cursor alone.
  const Point origin = tool.GetPreview().properties.origin;
  // The target is worked out from where the designator stands now. Grabbing put the cursor on that
  // point, so the text moves by exactly the cursor's 40 and 30.
  const Point designatorAt = tool.GetPreview().GetPartPoint(-1);
  MoveTo(tool, {designatorAt.x + 40.0, designatorAt.y + 30.0});
  ExpectAt(tool.GetPreview().GetPartPoint(-1), {designatorAt.x + 40.0, designatorAt.y + 30.0}, "moved");
  ExpectAt(tool.GetPreview().properties.origin, origin, "component stays");

  tool.OnClick();
  // With a text grabbed, the click only sets that text down and goes on to the comment; no
  // component is added.
  EXPECT_TRUE(gBoard.components.empty());
  EXPECT_EQ(tool.GetGrabPart(), -2);
  ExpectAt(tool.GetPreview().GetPartPoint(-1), {designatorAt.x + 40.0, designatorAt.y + 30.0}, "left there");
}

TEST_F(ComponentToolTest, TabEditsThePreviewAndLetsGoOfATextItHid) {
  // Plays a user who hides the designator and accepts the dialog.
  testing_support::ScriptedDialogs dialogs([](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kComponent);
    gComponentDialogParams.component.designatorShown = 0;
    gComponentDialogParams.accepted = 1;
  });
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(' ', kShift);
  ASSERT_EQ(tool.GetGrabPart(), -1);
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(tool.GetPreview().IsDesignatorShown(), 0);
  // The designator was grabbed when the dialog hid it, so the grab passes to the comment, the next
  // text still shown, and the cursor goes with it.
  EXPECT_EQ(tool.GetGrabPart(), -2);
  ExpectAt(gSettings.cursor.position, tool.GetPreview().GetPartPoint(-2), "on the comment");
}

TEST_F(ComponentToolTest, CloseKeepsRotationAndSideForTheNextRunWithFreshTextRecords) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(' ', 0);  // turn by the rotation step
  tool.OnKey('L', 0);  // to the bottom side
  EXPECT_EQ(tool.GetPreview().properties.side, 16);
  tool.Close();
  // One Space turned the component by the rotation step, which is 90 degrees here.
  EXPECT_DOUBLE_EQ(defaults().rotation, 90.0);
  EXPECT_EQ(defaults().side, 16);

  // Changes both text records between the runs. Start has to reset their mirror, layer and
  // rotation while it keeps the component's own rotation and side.
  defaults().designatorText.mirror = 1;
  defaults().commentText.rotation = 45.0;
  ASSERT_EQ(tool.Start(""), 1);
  for (const TextRecord* text : {&defaults().designatorText, &defaults().commentText}) {
    EXPECT_EQ(text->mirror, 0);
    EXPECT_EQ(text->layer, 17);
    EXPECT_DOUBLE_EQ(text->rotation, 0.0);
  }
  EXPECT_DOUBLE_EQ(tool.GetPreview().properties.rotation, 90.0);
  EXPECT_EQ(tool.GetPreview().properties.side, 16);
}

TEST_F(ComponentToolTest, TheLibraryHeaderChoosesTheReader) {
  library.header = kOldFootprintLibraryHeader;
  library.body = OldTrackBody();
  ASSERT_EQ(tool.Start(""), 1);
  ASSERT_TRUE(tool.GetPreview().IsLive());
  ASSERT_EQ(tool.GetPreview().GetChildCount(), 1);
  // The type number 5 in the old body has to come out as a real Track, with its end scaled back
  // from 3000000 to 300.0.
  const auto* track = dynamic_cast<const Track*>(tool.GetPreview().children[0].get());
  ASSERT_NE(track, nullptr);
  ExpectAt(track->end, {300.0, 0.0}, "track end");
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnClick();
  EXPECT_EQ(gBoard.components.size(), 1u);
  tool.Close();

  // Any other header loads nothing: the run opens, clicks add nothing, the
  // cursor stays with the pointer and the defaults are kept.
  library.header = "SOMETHING ELSE";
  // A copy, because Close must not write the properties of a preview that never loaded over the
  // defaults.
  const ComponentProperties before = defaults();
  ASSERT_EQ(tool.Start(""), 1);
  EXPECT_FALSE(tool.GetPreview().IsLive());
  MoveTo(tool, {50200.0, 50300.0});
  ExpectAt(gSettings.cursor.position, {50200.0, 50300.0}, "cursor");
  tool.OnClick();
  EXPECT_EQ(gBoard.components.size(), 1u);
  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(defaults().side, before.side);
  EXPECT_EQ(defaults().designatorShown, before.designatorShown);
  EXPECT_EQ(defaults().designatorText.text, before.designatorText.text);
}

// A via of the footprint spanning the given layers, as a body record.
std::string ViaSpanning(std::int32_t start, std::int32_t end) {
  Via via;
  EXPECT_EQ(via.SetUp({0.0, 0.0}, ViaRecord{40.0, 20.0, start, end, {0.0, 0.0}}, 1), 1);
  return via.ToBytes();
}

// A footprint entry cut short, with a part on a layer the board does not
// have, or with a via off the copper layers (which the board reader would
// take for damage at every opening), is refused with the reader's message:
// nothing is placed.
TEST_F(ComponentToolTest, AnEntryThatDoesNotReadWholePlacesNothing) {
  std::string offTheLayers = OldTrackBody();
  // Byte 2 is the low byte of the track's layer, right after the two-byte type, so the layer
  // changes from 17 to 99.
  offTheLayers[2] = 99;
  const std::string body = TwoPadBody();
  // The two readers report damage with different texts: the newer one ends in 0A. The via cases
  // need both ends checked, since 17 to 18 lies wholly off the copper layers while 1 to 34 has
  // only its far end there.
  struct Case {
    const char* header;
    std::string body;
    const char* message;
  } cases[] = {
      {kFootprintLibraryHeader, body.substr(0, body.size() - 10), "文件格试不正确，或文件被损坏！0A"},
      {kOldFootprintLibraryHeader, offTheLayers, "文件格试不正确，或文件被损坏！"},
      {kFootprintLibraryHeader, body + ViaSpanning(17, 18), "文件格试不正确，或文件被损坏！0A"},
      {kFootprintLibraryHeader, body + ViaSpanning(1, 34), "文件格试不正确，或文件被损坏！0A"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.body.size());
    // Made anew for each case, so exactly one message has to come from each Start.
    ScriptedQuestions questions;
    library.header = k.header;
    library.body = k.body;
    // Start answers 1 even though the footprint is refused; the missing live preview is what keeps
    // the click from placing anything.
    ASSERT_EQ(tool.Start(""), 1);
    EXPECT_FALSE(tool.GetPreview().IsLive());
    ASSERT_EQ(questions.asked().size(), 1u);
    EXPECT_EQ(questions.asked()[0].text, k.message);
    MoveTo(tool, {50000.0, 50000.0});
    tool.OnClick();
    EXPECT_TRUE(gBoard.components.empty());
    tool.Close();
  }
  // A via through the copper layers is a part like any other.
  ScriptedQuestions questions;
  library.header = kFootprintLibraryHeader;
  // The same body with a via from layer 1 to 16 loads without a message, so it is the layer span
  // that had the earlier vias refused.
  library.body = body + ViaSpanning(1, 16);
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnClick();
  EXPECT_EQ(gBoard.components.size(), 1u);
  tool.Close();
  EXPECT_TRUE(questions.asked().empty());
}

}  // namespace
}  // namespace drelk
