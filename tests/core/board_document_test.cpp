/*
 * Checks the board document itself: its start values, how it numbers and stores elements, when it
 * counts as modified, how designator clashes are settled, and how it is released and copied.
 * Elements and components draw their ids from one counter, lastId, which ClearBoard and Destroy
 * set back. Added elements are stored as copies in the list of their layer, and deleting only
 * marks them. Most tests start from StartBoard, whose layers each hold one dead placeholder, so
 * the first added element sits at index 1 unless ClearBoard ran before.
 */
#include "core/board_document.h"

#include <gtest/gtest.h>

#include "core/layer_table.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_support.h"

namespace drelk {
namespace {

using test::LoggingElement;

// A board as the program builds it at start-up.
BoardDocument StartBoard() {
  BoardDocument board;
  InitBoardUnderlayLayer(board);
  InitBoardFlags(board);
  return board;
}

// Lists the names in the order the board stores its components, which is the order they were
// added.
std::vector<std::string> Designators(const BoardDocument& board) {
  std::vector<std::string> names;
  for (const auto& component : board.components) names.push_back(component->GetDesignator());
  return names;
}

TEST(BoardDocumentTest, StartValues) {
  BoardDocument board = StartBoard();
  EXPECT_EQ(board.underlayLayer, 1);
  EXPECT_EQ(board.pickedValid, 1);
  // A lock of 1 means inserting is shut at the start; InsertElement does nothing until
  // UnlockInsert is called.
  EXPECT_EQ(board.insertLock, 1);
  EXPECT_EQ(board.modified, 0);
  EXPECT_EQ(board.lastId, 0);
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    ASSERT_EQ(board.layers[layer - 1].elements.size(), 1u);
    EXPECT_FALSE(board.layers[layer - 1].elements[0]->IsLive());
    // The placeholder does not put the layer in use.
    EXPECT_EQ(board.LayerHasElements(layer), 0);
  }
  EXPECT_FALSE(board.workingCopies[0]->IsLive());
  EXPECT_FALSE(board.pickedElement->IsLive());
  EXPECT_EQ(board.movingComponent->partsLocked, 1);
  EXPECT_TRUE(board.components.empty());
}

TEST(BoardDocumentTest, IdsComeFromOneCounterUntilCleared) {
  BoardDocument board = StartBoard();
  LoggingElement track("t", "FT", 1);
  // AddElement returns the id it gave. The component added next takes 2 from the same counter, so
  // an id is never shared between the two kinds.
  EXPECT_EQ(board.AddElement(track), 1);
  std::string designator;
  ASSERT_EQ(board.AddComponent(test::ComponentRecord("R1"), 0, designator), 1);
  EXPECT_EQ(board.components[0]->GetId(), 2);
  // The same object added twice: two entries, two ids, the caller keeps the last.
  EXPECT_EQ(board.AddElement(track), 3);
  EXPECT_EQ(track.GetId(), 3);
  ASSERT_EQ(board.layers[0].elements.size(), 3u);
  EXPECT_EQ(board.layers[0].elements[1]->GetId(), 1);
  EXPECT_EQ(board.layers[0].elements[2]->GetId(), 3);
  EXPECT_EQ(board.NextElementId(), 4);

  board.ClearBoard();
  EXPECT_TRUE(board.components.empty());
  // Clearing drops the placeholders as well, so the layers are really empty and not back at their
  // start state.
  for (const BoardLayer& layer : board.layers) {
    EXPECT_TRUE(layer.elements.empty());
    EXPECT_EQ(layer.underlayFile, "");
  }
  EXPECT_EQ(board.AddElement(track), 1);
}

TEST(BoardDocumentTest, AddStoresACopyOnTheElementsLayerAndDrawsIt) {
  // Drawn only where a repaint draws its layer: the table of a fresh start.
  InitLayerTable();
  BoardDocument board = StartBoard();
  // The log is shared by tests, so it is emptied after the board is built and holds just the
  // drawing done by the add.
  test::gDrawLog.clear();
  LoggingElement pad("p", "FP", 34);
  board.AddElement(pad);
  ASSERT_EQ(board.layers[33].elements.size(), 2u);
  Element* stored = board.layers[33].elements[1].get();
  EXPECT_NE(stored, &pad);
  // The stored copy must keep its derived class; a copy sliced to the base would lose its own
  // drawing.
  EXPECT_NE(dynamic_cast<LoggingElement*>(stored), nullptr);
  EXPECT_EQ(board.LayerHasElements(34), 1);
  ASSERT_EQ(test::gDrawLog.size(), 1u);
  EXPECT_EQ(test::gDrawLog[0].target, kDrawTargetElement);
}

TEST(BoardDocumentTest, DeletingMarksAndKeepsTheElement) {
  BoardDocument board = StartBoard();
  // Removes the placeholders, so the added element is at index 0 and alone decides whether the
  // layer is in use.
  board.ClearBoard();
  LoggingElement track("t", "FT", 2);
  board.AddElement(track);
  board.layers[1].elements[0]->MarkCleared();
  EXPECT_EQ(board.layers[1].elements.size(), 1u);
  // A deleted element still holds the layer.
  EXPECT_EQ(board.LayerHasElements(2), 1);
  EXPECT_EQ(board.LayerHasElements(3), 0);
  // The id of the deleted element is not given out again, since the marked element still carries
  // it.
  EXPECT_EQ(board.AddElement(track), 2);
}

TEST(BoardDocumentTest, ModifiedFlag) {
  BoardDocument board = StartBoard();
  LoggingElement outside("x", "FT", 0);
  // Layers run from 1 to 34, so 0 and 35 are refused: the result is 0, no id is used up and the
  // board stays unmodified.
  EXPECT_EQ(board.AddElement(outside), 0);
  outside.SetIdentity(0, 35, "FT");
  EXPECT_EQ(board.AddElement(outside), 0);
  EXPECT_EQ(board.IsModified(), 0);
  EXPECT_EQ(board.lastId, 0);
  for (const BoardLayer& layer : board.layers) EXPECT_EQ(layer.elements.size(), 1u);

  std::string designator;
  EXPECT_EQ(board.AddComponent("", 0, designator), 0);
  EXPECT_EQ(board.IsModified(), 0);

  LoggingElement track("t", "FT", 1);
  board.AddElement(track);
  EXPECT_EQ(board.IsModified(), 1);
  board.ClearBoard();
  EXPECT_EQ(board.IsModified(), 1);  // clearing keeps it

  // Reset by hand, so that the next check shows the component's add setting the flag and not the
  // track's.
  board.modified = 0;
  board.AddComponent(test::ComponentRecord("U1"), 0, designator);
  EXPECT_EQ(board.IsModified(), 1);
}

TEST(BoardDocumentTest, InsertGate) {
  BoardDocument board = StartBoard();
  LoggingElement track("t", "FT", 1);
  board.InsertElement(track);
  EXPECT_EQ(board.layers[0].elements.size(), 1u);
  EXPECT_EQ(board.IsModified(), 0);
  board.UnlockInsert();
  board.InsertElement(track);
  // One unlock lets through any number of inserts until the lock is set again.
  board.InsertElement(track);
  board.LockInsert();
  board.InsertElement(track);
  // The placeholder plus the two inserts made while unlocked. The refused ones took no ids, so the
  // track ends with 2.
  EXPECT_EQ(board.layers[0].elements.size(), 3u);
  EXPECT_EQ(track.GetId(), 2);
}

TEST(BoardDocumentTest, BrokenComponentRecordLeavesTheBoard) {
  BoardDocument board = StartBoard();
  ScriptedQuestions questions;
  // A known value beforehand shows that a failed add leaves the caller's designator alone.
  std::string designator = "before";
  EXPECT_EQ(board.AddComponent(test::ComponentRecord("R1", 4), 0, designator), 0);
  EXPECT_TRUE(board.components.empty());
  EXPECT_EQ(board.lastId, 0);
  EXPECT_EQ(designator, "before");
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "文件格试不正确，或文件被损坏！");
  EXPECT_EQ(questions.asked()[0].caption, "错误");
}

class DesignatorClashTest : public ::testing::Test {
 protected:
  // Flag 1 renumbers without asking, so the names in one call must differ from each other or they
  // would not be placed as written.
  void Place(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::string designator;
      ScriptedQuestions quiet;
      ASSERT_EQ(board.AddComponent(test::ComponentRecord(name), 1, designator), 1);
    }
  }
  BoardDocument board = StartBoard();
  ScriptedQuestions questions;
};

TEST_F(DesignatorClashTest, YesRenumbersAndAsksOnce) {
  Place({"R1", "R2"});
  questions.QueueAnswer(kIdYes);
  std::string designator;
  ASSERT_EQ(board.AddComponent(test::ComponentRecord("R1"), 0, designator), 1);
  // R1 is taken and so is R2, which leads to R3. The single answer covers the whole search; the
  // second clash does not ask again.
  EXPECT_EQ(designator, "R3");
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "元件编号已经存在，是否自动改变元件编号？");
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  EXPECT_EQ(questions.asked()[0].style, unsigned(kMbYesNo | kMbIconQuestion));
}

TEST_F(DesignatorClashTest, RenumberedNameIsCheckedAgainFromTheFirst) {
  // The order matters: R1 clashes with the second entry and becomes R2, which clashes with the
  // first entry, already passed. Checking on from the current position would miss it and leave two
  // R2.
  Place({"R2", "R1"});
  questions.QueueAnswer(kIdYes);
  std::string designator;
  board.AddComponent(test::ComponentRecord("R1"), 0, designator);
  EXPECT_EQ(designator, "R3");
  EXPECT_EQ(Designators(board), (std::vector<std::string>{"R2", "R1", "R3"}));
  EXPECT_EQ(questions.asked().size(), 1u);
}

TEST_F(DesignatorClashTest, NoKeepsTheDesignator) {
  Place({"R1", "R1x"});
  questions.QueueAnswer(kIdNo);
  std::string designator;
  // Answering No does not cancel the add: the component goes in with id 3 and the board then holds
  // two R1.
  ASSERT_EQ(board.AddComponent(test::ComponentRecord("R1"), 0, designator), 1);
  EXPECT_EQ(designator, "R1");
  EXPECT_EQ(board.components.size(), 3u);
  EXPECT_EQ(board.components[2]->GetId(), 3);
}

TEST_F(DesignatorClashTest, RenumberFlagNeverAsks) {
  Place({"C9", "C10", "C11"});
  std::string designator;
  board.AddComponent(test::ComponentRecord("C9"), 1, designator);
  // The digits count as a number, C9 to C10 to C11 to C12, so the name may grow longer on the way.
  EXPECT_EQ(designator, "C12");
  EXPECT_TRUE(questions.asked().empty());
}

TEST_F(DesignatorClashTest, EmptyDesignatorClashesWithAComponentThatIsNotLive) {
  Place({"U1"});
  board.components[0]->MarkCleared();
  std::string designator;
  board.AddComponent(test::ComponentRecord(""), 1, designator);
  // The cleared U1 is still in the list and counts as a match for the empty name; with no digits
  // to count up from, the new name is just 1.
  EXPECT_EQ(designator, "1");
}

TEST(BoardReleaseTest, DestroyReleasesTheMoveState) {
  BoardDocument board = StartBoard();
  LoggingElement track("t", "FT", 1);
  board.AddElement(track);
  // Fills the move state first, so the null checks below show that Destroy lets go of objects in
  // use.
  board.workingCopies[0] = track.Copy();
  board.movingComponent->FromBytes(test::ComponentRecord("R5"));
  board.Destroy();
  for (const BoardLayer& layer : board.layers) EXPECT_TRUE(layer.elements.empty());
  EXPECT_TRUE(board.components.empty());
  EXPECT_EQ(board.workingCopies[0], nullptr);
  EXPECT_EQ(board.movingComponent, nullptr);
  EXPECT_EQ(board.pickedElement, nullptr);
  EXPECT_EQ(board.lastId, 0);
}

TEST(BoardReleaseTest, CopyIsDeepAndKeepsClasses) {
  BoardDocument board = StartBoard();
  LoggingElement pad("p", "FP", 1);
  board.AddElement(pad);
  std::string designator;
  board.AddComponent(test::ComponentRecord("R1"), 0, designator);
  board.layers[4].underlayFile = "/tmp/top.bmp";
  board.workingCopies[1] = pad.Copy();
  board.moveAngle = 90;
  board.modified = 1;

  // The source holds a free element, a component, a working copy and plain values, so each kind of
  // content is checked in the copy.
  std::unique_ptr<BoardDocument> copy = board.Copy();
  ASSERT_EQ(copy->layers[0].elements.size(), 2u);
  auto* copied = dynamic_cast<LoggingElement*>(copy->layers[0].elements[1].get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, board.layers[0].elements[1].get());
  EXPECT_EQ(copied->GetId(), 1);
  EXPECT_NE(dynamic_cast<LoggingElement*>(copy->workingCopies[1].get()), nullptr);
  EXPECT_EQ(Designators(*copy), std::vector<std::string>{"R1"});
  EXPECT_EQ(copy->components[0]->GetId(), 2);
  EXPECT_EQ(copy->layers[4].underlayFile, "/tmp/top.bmp");
  // The counter is copied too, so ids given out by the copy go on after those it already holds.
  EXPECT_EQ(copy->lastId, 2);
  EXPECT_DOUBLE_EQ(copy->moveAngle, 90);
  EXPECT_EQ(copy->insertLock, 1);

  // Changes to the copy must not show in the source; shared element pointers would fail here.
  copy->layers[0].elements[1]->MarkCleared();
  copy->components[0]->SetDesignator("R9");
  EXPECT_TRUE(board.layers[0].elements[1]->IsLive());
  EXPECT_EQ(board.components[0]->GetDesignator(), "R1");
}

}  // namespace
}  // namespace drelk
