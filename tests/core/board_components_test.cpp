/*
 * Adds components from serialized records to a BoardDocument of its own and checks renumbering,
 * part visibility, bounds and hit testing. The layer table and layer count are globals, so the
 * fixture saves them, sets up fresh ones before the board is initialized, and puts the old ones
 * back afterwards. AddComponent reports the designator finally used through its last argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"

namespace drelk {
namespace {

// Components built as the component tool builds them, placed on a board.
class BoardComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLayers_ = gLayerTable;
    savedCount_ = gLayerCount;
    gLayerTable = MakeZeroedLayerTable();
    InitLayerTable();
    gLayerCount = kBoardLayerCount;
    InitBoardUnderlayLayer(board);
    InitBoardFlags(board);
  }
  // Also runs after a failed ASSERT in a test, so later tests get the former layer table back.
  void TearDown() override {
    gLayerTable = savedLayers_;
    gLayerCount = savedCount_;
  }

  static std::string Record(const std::string& designator, Point origin) {
    return test::ComponentBytes(designator, origin, {.textHeight = 60, .textStrokeWidth = 10});
  }

  BoardDocument board;

 private:
  std::vector<LayerRecord> savedLayers_;
  std::int32_t savedCount_ = 0;
};

TEST_F(BoardComponentsTest, AnExistingDesignatorAsksAndRenumbers) {
  std::string designator;
  ASSERT_EQ(board.AddComponent(Record("R1", {0, 0}), 0, designator), 1);
  ScriptedQuestions questions;
  // The answer is queued before the clashing add, because AddComponent asks while it runs.
  questions.QueueAnswer(kIdYes);
  ASSERT_EQ(board.AddComponent(Record("R1", {500, 0}), 0, designator), 1);
  EXPECT_EQ(designator, "R2");
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "元件编号已经存在，是否自动改变元件编号？");
  const Component& added = *board.components[1];
  EXPECT_EQ(added.GetDesignator(), "R2");
  // The new name must reach both the drawn designator and the text kept in the properties, or the
  // two would disagree.
  EXPECT_EQ(added.properties.designatorText.text, "R2");
  EXPECT_EQ(added.GetChildCount(), 1);
  // The designator text keeps its fixed part id of -1; only the component as a whole takes an id
  // from the board.
  EXPECT_EQ(added.designator.GetId(), -1);
  EXPECT_NE(added.GetId(), board.components[0]->GetId());
}

TEST_F(BoardComponentsTest, PartsAreHiddenAndShownByReferenceAndTextsCountInTheBounds) {
  std::string designator;
  ASSERT_EQ(board.AddComponent(Record("U1", {1000, 1000}), 0, designator), 1);
  Component& c = *board.components[0];
  const ElementRef whole{kPartWholeComponent, 1, c.GetId(), ElementKind::kComponent};

  const Bounds box = board.GetContentBounds();
  EXPECT_NEAR(box.min.x, 970.0, 1e-6);  // the pad
  EXPECT_GT(box.max.y, 1200.0);         // the comment above it

  // Clearing by a part's id hides that part alone, while the whole-component id hides the
  // component.
  c.MarkPartCleared(kPartDesignator);
  EXPECT_TRUE(c.designator.IsCleared());
  EXPECT_TRUE(c.IsLive());
  c.UnmarkPartCleared(kPartDesignator);
  c.MarkPartCleared(whole.id);
  EXPECT_FALSE(c.IsLive());
  EXPECT_FALSE(c.designator.IsCleared());  // a part keeps its own mark
  c.UnmarkPartCleared(whole.id);
  EXPECT_TRUE(c.IsLive());
  // A pad of the component lies at the pick point: the highlight and the
  // net query reach it through the board's reference.
  board.DrawComponentByRef(whole);
  std::int32_t net = -1;
  std::string label;
  ElementRef ref;
  EXPECT_EQ(c.HitTestParts({1000, 1000}, 1, 1.0, net, label, ref), 1);
  // The label joins the designator and the pad's 1 with an underscore.
  EXPECT_EQ(label, "U1_1");
  EXPECT_EQ(ref.componentId, c.GetId());
}

}  // namespace
}  // namespace drelk
