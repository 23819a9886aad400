/*
 * Builds footprints from the selected elements of the global board and examines the bytes handed
 * to the footprint library. A recording library stands in for the installed one and keeps the
 * bodies; Split turns a body back into elements, so positions, nets and names can be compared with
 * the originals. Scripted questions supply the answers and keep the texts shown to the user.
 * Elements must be on the board and selected before a footprint is made, and the order in which
 * they were added is the order of the records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "board_test_support.h"
#include "drawing_board_fixture.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/composite/footprint_body.h"
#include "elements/element_records.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/every_kind_board.h"

namespace drelk {
namespace {

// Keeps every body it is asked to store.
class RecordingLibrary final : public FootprintLibrarySource {
 public:
  // Installing returns the library that was active before; the destructor puts it back, so no
  // later test is left with a pointer to a destroyed object.
  RecordingLibrary() : previous_(InstallFootprintLibrary(this)) {}
  ~RecordingLibrary() override { InstallFootprintLibrary(previous_); }
  std::string GetFootprintBytes(const std::string&) override { return {}; }
  std::string GetHeaderText() override { return {}; }
  int AddFootprint(const std::string& body) override {
    bodies.push_back(body);
    return 1;
  }
  std::vector<std::string> bodies;

 private:
  FootprintLibrarySource* previous_;
};

// The records of a body, as elements.
std::vector<std::unique_ptr<Element>> Split(const std::string& body) {
  std::vector<std::unique_ptr<Element>> out;
  std::size_t at = 0;
  // A record is one byte, a four-byte length and then that many bytes, so a length of 20 means a
  // step of 25. The loop needs a whole five-byte header to go on; a shorter tail ends it and shows
  // up in the size check below.
  while (at + 5 <= body.size()) {
    std::int32_t length = 0;
    // The length sits at an odd offset in the text, so it is copied out instead of being read
    // through an integer pointer.
    std::memcpy(&length, body.data() + at + 1, 4);
    const std::size_t size = 5 + static_cast<std::size_t>(length);
    auto element = ElementFromRecord(std::string_view(body).substr(at, size));
    EXPECT_TRUE(element) << "record at " << at;
    if (!element) break;
    out.push_back(std::move(element));
    at += size;
  }
  EXPECT_EQ(at, body.size());
  return out;
}

class BoardFootprintTest : public test::DrawingBoardTest {
 protected:
  void TearDown() override {
    gNetTable.Clear();
    DrawingBoardTest::TearDown();
  }

  // The pad always goes on layer 1. The selection is set on the board's element, not on the local
  // pad, and that element is what the caller gets.
  static Element& AddPad(const std::string& name, Point at, bool selected = true) {
    Pad pad;
    EXPECT_EQ(pad.SetUp(at, 20, 1, 60, 60, "1", name), 1);
    gBoard.AddElement(pad);
    Element& added = *gBoard.layers[0].elements.back();
    added.SetSelected(selected ? 1 : 0, 1);
    return added;
  }
  static Element& AddTrack(Point a, Point b, bool selected = true) {
    Element& added = test::AddBoardTrack(a, b);
    added.SetSelected(selected ? 1 : 0, 1);
    return added;
  }

  // Built with the fixture, so it is installed before SetUp runs and starts each test without
  // bodies.
  RecordingLibrary library;
};

TEST_F(BoardFootprintTest, TheBodyHoldsTheSelectedFreeElementsRelativeToTheOriginWithoutNets) {
  gNetTable.AddNet("GND");
  Element& track = AddTrack({1000, 1000}, {1400, 1000});
  ASSERT_TRUE(track.SetNetById(gNetTable.FindIdByName("GND")));
  // Shows that the net really changes the bytes. Without this, the comparison of the body with
  // net-free records would prove nothing about nets.
  ASSERT_NE(track.ToBytes({}), track.ToBytes({}, nullptr, 1));
  Element& pad11 = AddPad("11", {1000, 1200});
  Element& pad1 = AddPad("1", {1400, 1200});
  AddPad("1", {1800, 1200}, false);            // not selected
  AddTrack({0, 0}, {100, 0}).MarkCleared();  // not live
  std::string designator;
  ASSERT_EQ(gBoard.AddComponent(test::ComponentRecord("U1"), 1, designator), 1);
  gBoard.components.back()->SetPartsSelected(1);  // components never take part

  ScriptedQuestions questions;
  const Point origin{1200, 1100};
  gBoard.CreateFootprintFromElements(origin);
  EXPECT_TRUE(questions.asked().empty());  // "11" and "1" differ
  ASSERT_EQ(library.bodies.size(), 1u);
  const std::string& body = library.bodies[0];
  // The unselected pad, the cleared track and the component must leave no bytes at all, and the
  // three records must follow the order of adding.
  EXPECT_EQ(body, track.ToBytes(origin, nullptr, 1) + pad11.ToBytes(origin, nullptr, 1) +
                      pad1.ToBytes(origin, nullptr, 1));

  const auto records = Split(body);
  ASSERT_EQ(records.size(), 3u);
  const Element* originals[] = {&track, &pad11, &pad1};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i]->GetKind(), originals[i]->GetKind());
    // The track's box starts at x = 995, five mil before its first point, so with the origin at
    // 1200 the record must start at -205.
    EXPECT_NEAR(records[i]->bounds.min.x, originals[i]->bounds.min.x - origin.x, 1e-3) << i;
    EXPECT_NEAR(records[i]->bounds.min.y, originals[i]->bounds.min.y - origin.y, 1e-3) << i;
    EXPECT_EQ(records[i]->GetNetId(), 0) << i;
  }
  EXPECT_EQ(records[1]->GetName(), "11");
}

// One question is due for each pad whose name an earlier selected pad already has: three pads
// named "2" give two questions, and so do A, B, A, B. The first No ends the work with nothing
// stored, even after an earlier Yes.
TEST_F(BoardFootprintTest, SamePadNamesAskBeforeEveryDuplicate) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int> answers;
    std::size_t questions;
    std::size_t stored;
  } cases[] = {
      {{"1", "1"}, {kIdNo}, 1, 0},
      {{"1", "1"}, {kIdYes}, 1, 1},
      {{"2", "2", "2"}, {kIdYes, kIdYes}, 2, 1},
      {{"2", "2", "2"}, {kIdYes, kIdNo}, 2, 0},
      {{"A", "B", "A", "B"}, {kIdYes, kIdYes}, 2, 1},
  };
  for (const Case& k : cases) {
    gBoard.ClearBoard();
    library.bodies.clear();
    double x = 1000;
    for (const std::string& name : k.names) AddPad(name, {x += 200, 1000});
    ScriptedQuestions questions;
    for (int answer : k.answers) questions.QueueAnswer(answer);
    gBoard.CreateFootprintFromElements({1000, 1000});
    // Has to stop the test on a mismatch, because the next lines read the first question.
    ASSERT_EQ(questions.asked().size(), k.questions) << k.names.size();
    EXPECT_EQ(questions.asked()[0].text, "发现所选中的焊盘中，有相同脚位。是否继续生成封装？");
    EXPECT_EQ(questions.asked()[0].caption, "创建封装");
    EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbYesNo | kMbIconQuestion));
    ASSERT_EQ(library.bodies.size(), k.stored);
    if (k.stored) {
      // Yes keeps the duplicates: each pad has its record, none is merged or renamed away.
      EXPECT_EQ(Split(library.bodies[0]).size(), k.names.size());
    }
  }
}

TEST_F(BoardFootprintTest, NothingSelectedStoresNothing) {
  AddPad("1", {1000, 1000}, false);
  gBoard.CreateFootprintFromElements({0, 0});
  gBoard.MakeFootprintFromSelection();
  EXPECT_TRUE(library.bodies.empty());
}

TEST_F(BoardFootprintTest, TheOneKeyOriginIsTheCentreOfTheSelectedPads) {
  AddTrack({5000, 5000}, {6000, 5000});  // does not move the origin
  Element& left = AddPad("1", {1000, 2000});
  AddPad("2", {1400, 2200});
  AddPad("3", {9000, 9000}, false);
  gBoard.MakeFootprintFromSelection();
  ASSERT_EQ(library.bodies.size(), 1u);
  const auto records = Split(library.bodies[0]);
  // The track was added first and is still part of the body, though it has no say in the origin;
  // that makes pad "1" record 1. Its box starts at (970, 1970), which gives (-230, -130) in the
  // record.
  ASSERT_EQ(records.size(), 3u);
  // Pads' box 970..1430 x 1970..2230: origin (1200, 2100).
  EXPECT_NEAR(records[1]->bounds.min.x, left.bounds.min.x - 1200, 1e-3);
  EXPECT_NEAR(records[1]->bounds.min.y, left.bounds.min.y - 2100, 1e-3);
}

TEST_F(BoardFootprintTest, WithoutSelectedPadsTheOriginIsTheCentreOfTheSelection) {
  Element& track = AddTrack({1000, 1000}, {2000, 1000});
  AddTrack({1000, 3000}, {2000, 3000});
  gBoard.MakeFootprintFromSelection();
  ASSERT_EQ(library.bodies.size(), 1u);
  const auto records = Split(library.bodies[0]);
  // The first track's box starts at (995, 995), so its record must start at (-505, -1005).
  ASSERT_EQ(records.size(), 2u);
  // Selection box 995..2005 x 995..3005: origin (1500, 2000), not half a
  // million mil away.
  EXPECT_NEAR(records[0]->bounds.min.x, track.bounds.min.x - 1500, 1e-3);
  EXPECT_NEAR(records[0]->bounds.min.y, track.bounds.min.y - 2000, 1e-3);
}

// An origin clicked in the board space, a selection far on the other side:
// the body's record could not keep the track where it is, so nothing is
// stored and the user is told.
TEST_F(BoardFootprintTest, ASelectionTooFarFromTheOriginMakesNoFootprint) {
  // Measured from the origin at x = 99999 this pad lies at -249999, beyond the limit of 214748
  // that the message names.
  AddPad("1", {-150000, 1000});
  AddTrack({-150000, 1000}, {-149000, 1000});
  ScriptedQuestions questions;
  gBoard.CreateFootprintFromElements({99999, 1000});
  EXPECT_TRUE(library.bodies.empty());
  // Two elements are out of reach, yet the user gets a single message.
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "所选图元离封装原点太远（超出 ±214748 mil），封装库存不下，没有生成封装。");
  EXPECT_EQ(questions.asked()[0].caption, "创建封装");
}

TEST_F(BoardFootprintTest, APourIsLeftOutOfTheFootprintAndTheUserToldSo) {
  // With a pad beside it the pour is dropped and the pad is stored; alone it leaves nothing to
  // store. The message is the same both times.
  for (const bool withPad : {true, false}) {
    gBoard.ClearBoard();
    library.bodies.clear();
    if (withPad) AddPad("1", {1000, 1000});
    test::AddToBoard(test::MakePour({2000, 2000})).SetSelected(1, 1);
    ScriptedQuestions questions;
    gBoard.CreateFootprintFromElements({1000, 1000});
    ASSERT_EQ(questions.asked().size(), 1u) << withPad;
    EXPECT_EQ(questions.asked()[0].text, "封装不能包含大铜皮：所选中的 1 块大铜皮没有放入封装。");
    EXPECT_EQ(questions.asked()[0].caption, "创建封装");
    // What is stored can be placed: its reader takes every record.
    ASSERT_EQ(library.bodies.size(), withPad ? 1u : 0u);
    if (!withPad) continue;
    FootprintBody read;
    EXPECT_TRUE(FootprintBody::Read(library.bodies[0], read));
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].type, 9);
  }
}

}  // namespace
}  // namespace drelk
