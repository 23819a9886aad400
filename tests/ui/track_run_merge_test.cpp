// A track run with 自动添加网络 that meets a second net, ended on the drawing
// board as a user ends it: the 合并网络 window given up leaves every element on
// the net it had, and a net chosen there takes both nets' elements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/pad.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "interaction/tool_dialog_windows.h"
#include "interaction/tool_dialogs.h"
#include "platform/input_driver.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/board_input.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// Both points lie on one horizontal, 800 mil apart, so the run between them needs no bend. The
// check at the end of the test counts on that when it expects a single track from the run.
constexpr Point kFrom{49600.0, 50000.0};
constexpr Point kTo{50400.0, 50000.0};

// The values of these three enums index startNames, endNames and answerNames in the test, so a new
// enumerator needs its name at the same position there.
enum class Start { kPad, kTrack };
enum class End { kTrack, kPad, kComponentPad, kComponentPadOfNoNet };
enum class Answer { kGiveUpButton, kCloseBox, kEscape, kChooseVcc };

// An element of the board before the run, and the net it should be on after.
struct Watched {
  std::string what;
  // A lookup made again at each call, not a stored reference: after the run it reads whatever then
  // lies in that place on the board.
  std::function<const Element&()> element;
  // The net's name at the moment the watch began. The net expected after the run is worked out
  // from it in the test.
  std::string before;
};

class TrackRunMergeTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("merge.diziz"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    // gSettings is global and outlives the fixture, which is why TearDown sets this back to 0.
    gSettings.autoAddNet = 1;
    CentreView(Point{50000.0, 50000.0}, 3000.0);
    previous_ = InstallToolDialogs(&windows_);
  }
  void TearDown() override {
    // windows_ dies with the fixture, so the earlier dialogs go back in first; otherwise the
    // installed pointer would dangle.
    InstallToolDialogs(previous_);
    gSettings.autoAddNet = 0;
    UnhookBoard();
    ProjectTest::TearDown();
  }

  void ClickOn(Point p, int button) { ClickOnBoard(window_->drawingBoardHandle(), p, button); }

  // Layers are numbered from 1 but stored from 0: layer 1 is gBoard.layers[0].
  static const Element& FreeElement(int layer, std::size_t index) {
    return *gBoard.layers[static_cast<std::size_t>(layer - 1)].elements[index];
  }
  // A free element on the board, watched from now on.
  void AddFree(const std::string& what, Element& element) {
    const int layer = element.GetLayer();
    // Read before the element is added, since the size is then the index the new element gets at
    // the end of the list: with three elements there, the new one is number 3.
    const std::size_t index = gBoard.layers[static_cast<std::size_t>(layer - 1)].elements.size();
    gBoard.AddElement(element);
    Watch(what, [layer, index]() -> const Element& { return FreeElement(layer, index); });
  }
  // A net of 0 leaves the track on no net. A failed ASSERT here returns from this helper only, not
  // from the test that called it.
  void AddTrack(const std::string& what, Point a, Point b, std::int32_t net) {
    Track track;
    ASSERT_EQ(track.SetUp(a, b, 10.0, 1), 1);
    track.SetNetById(net);
    AddFree(what, track);
  }
  // A component of two pads: the first at `at`, the second 400 mil below.
  void AddComponent(const std::string& designator, Point at, std::int32_t firstNet, std::int32_t secondNet) {
    auto component = std::make_unique<Component>();
    InitComponent(*component);
    for (const auto& [where, name, net] :
         {std::tuple{at, "1", firstNet}, std::tuple{Point{at.x, at.y - 400.0}, "2", secondNet}}) {
      Pad part;
      ASSERT_EQ(part.SetUp(where, 0, 1, 60, 60, name, name), 1);
      part.SetNetById(net);
      component->children.push_back(part.Copy());
    }
    component->designator.record.text = designator;
    component->SetFlags(1);
    component->SetId(gBoard.NextElementId());
    gBoard.components.push_back(std::move(component));
    // The pointer was moved from on the line above, so from here on the component is reached
    // through its index on the board.
    const std::size_t index = gBoard.components.size() - 1;
    for (const std::size_t child : {0u, 1u}) {
      // Index and child are captured by value because the lookup is called long after this
      // function has returned.
      Watch(designator + "-" + std::to_string(child + 1), [index, child]() -> const Element& {
        return *gBoard.components[index]->children[child];
      });
    }
  }
  void Watch(const std::string& what, std::function<const Element&()> element) {
    // The lookup runs once right here, so the element must already be on the board with its net
    // set.
    watched_.push_back({what, element, element().GetNetName()});
  }

  // What the person does in the merge window.
  void PlayMergeWindow(ScriptedForms& forms, Answer answer) {
    forms.Queue([this, answer](FormDriver& d) {
      switch (answer) {
        case Answer::kGiveUpButton:
          // Queued before the click, because the question it answers comes up while the click is
          // being handled.
          questions_.QueueAnswer(kIdYes);
          d.Click("按钮2");
          break;
        case Answer::kCloseBox:
          // Neither the close box nor Esc gets a queued answer: both are expected to shut the
          // window without a question.
          d.CloseBox();
          EXPECT_FALSE(d.form().IsOpen()) << "the window stays open";
          break;
        case Answer::kEscape:
          d.PressEscape("列表框1");
          EXPECT_FALSE(d.form().IsOpen()) << "the window stays open";
          break;
        case Answer::kChooseVcc: {
          const std::vector<std::string> items = d.ItemTexts("列表框1");
          // The net is found by its text, so the choice does not depend on the order of the list.
          for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == "VCC") d.ChooseItem("列表框1", static_cast<int>(i));
          questions_.QueueAnswer(kIdYes);
          d.Click("按钮1");
          break;
        }
      }
    });
  }

  ToolDialogWindows windows_;
  ToolDialogs* previous_ = nullptr;
  std::vector<Watched> watched_;
};

TEST_F(TrackRunMergeTest, GivenUpEveryNetStaysAndAChosenNetTakesBoth) {
  const char* const startNames[] = {"pad", "track"};
  const char* const endNames[] = {"free track", "free pad", "component pad", "component pad of no net"};
  const char* const answerNames[] = {"放弃合并", "close box", "Esc", "VCC chosen"};
  // 2 starts, 4 ends and 4 answers make 32 rounds, all on the same open project.
  for (const Start start : {Start::kPad, Start::kTrack})
    for (const End end : {End::kTrack, End::kPad, End::kComponentPad, End::kComponentPadOfNoNet})
      for (const Answer answer : {Answer::kGiveUpButton, Answer::kCloseBox, Answer::kEscape, Answer::kChooseVcc}) {
        SCOPED_TRACE(std::string("from a ") + startNames[static_cast<int>(start)] + " to a " +
                     endNames[static_cast<int>(end)] + ", " + answerNames[static_cast<int>(answer)]);
        gBoard.ClearBoard();
        gBoard.components.clear();
        gNetTable.Clear();
        // The lookups of the last round hold indices into the board just emptied; kept, they would
        // read this round's elements or run past the end.
        watched_.clear();
        ASSERT_TRUE(gNetTable.AddNet("GND"));
        ASSERT_TRUE(gNetTable.AddNet("VCC"));
        // The table was cleared, so the ids are asked for again in each round.
        const std::int32_t gnd = gCommandFacade.NetIdByName("GND");
        const std::int32_t vcc = gCommandFacade.NetIdByName("VCC");
        // Members of both nets the run never touches.
        AddTrack("far GND track", {49000.0, 49000.0}, {49100.0, 49000.0}, gnd);
        AddTrack("far VCC track", {51000.0, 49000.0}, {51100.0, 49000.0}, vcc);
        AddTrack("far track of no net", {50000.0, 49000.0}, {50100.0, 49000.0}, 0);
        if (start == Start::kPad)
          AddComponent("U1", kFrom, gnd, 0);
        else
          AddTrack("GND track", {kFrom.x - 200.0, kFrom.y}, kFrom, gnd);
        switch (end) {
          case End::kTrack:
            AddTrack("VCC track", kTo, {kTo.x + 200.0, kTo.y}, vcc);
            break;
          case End::kPad: {
            Pad pad;
            ASSERT_EQ(pad.SetUp(kTo, 0, 1, 60, 60, "1", "P"), 1);
            pad.SetNetById(vcc);
            AddFree("free VCC pad", pad);
            break;
          }
          case End::kComponentPad:
            AddComponent("U2", kTo, vcc, vcc);
            break;
          case End::kComponentPadOfNoNet:
            // The run touches only the first pad, which has no net; the VCC pad lies 400 mil below
            // it. No second net is met, so all four answers expect the same result.
            AddComponent("U3", kTo, 0, vcc);
            break;
        }
        RepaintView(0, PixelRect{});
        const bool meetsVcc = end != End::kComponentPadOfNoNet;
        ScriptedForms forms;
        // The script must be queued before the clicks, as the window opens and is played while one
        // of them is handled.
        PlayMergeWindow(forms, answer);
        gCommandFacade.BeginTrack();
        ClickOn(kFrom, 1);
        ClickOn(kTo, 1);
        ClickOn(kTo, 2);  // the run ends
        ClickOn(kTo, 2);  // the tool closes
        ASSERT_NE(gCommandController.IsIdle(), 0);
        ASSERT_EQ(forms.shown.size(), meetsVcc ? 1u : 0u);
        if (meetsVcc) {
          EXPECT_EQ(forms.shown[0].caption, "合并网络");
        }
        // Given up (or nothing to merge), each keeps its net and only a part
        // of no net the run touched takes the run's; chosen, GND goes to VCC.
        const bool merged = meetsVcc && answer == Answer::kChooseVcc;
        for (const Watched& w : watched_) {
          std::string want = w.before;
          // A merge works on the whole net, not just on what the run touched: the far GND track
          // must turn to VCC as well.
          if (merged && want == "GND") want = "VCC";
          if (w.what == "U3-1") want = "GND";
          EXPECT_EQ(w.element().GetNetName(), want) << w.what;
        }
        int runTracks = 0;
        for (const auto& element : gBoard.layers[0].elements) {
          if (!element->IsLive() || element->GetKind() != ElementKind::kTrack) continue;
          const Point a = element->GetPoint(1);
          const Point b = element->GetPoint(2);
          // Leaves out the tracks laid beside the run: the GND one starts at x 49400, below 49599,
          // and the VCC one ends at 50600, above 50401.
          if (a.x < kFrom.x - 1.0 || b.x < kFrom.x - 1.0 || a.x > kTo.x + 1.0 || b.x > kTo.x + 1.0) continue;
          // The far track of no net lies within the x range, from 50000 to 50100, but at y 49000,
          // so only this test drops it.
          if (std::abs(a.y - kFrom.y) > 1.0 || std::abs(b.y - kFrom.y) > 1.0) continue;
          ++runTracks;
          EXPECT_EQ(element->GetNetName(), merged ? "VCC" : "GND") << "the run's track";
        }
        EXPECT_EQ(runTracks, 1);
        forms.Clear();
      }
}

}  // namespace
}  // namespace drelk::testing_support
