// What a board file holds comes back on layers in use: a layer that is not in
// use is neither drawn nor picked, so an element left on one would be kept
// and saved again while the person could no longer see it.
#include <functional>
#include <string>

#include "core/layer_table.h"
#include "elements/composite/text.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk {
namespace {

class BoardFileLayerUseTest : public test::BoardFileTest {};

TEST_F(BoardFileLayerUseTest, AnElementAloneOnAMidLayerIsDrawnAfterReopen) {
  struct Case {
    const char* name;
    int layer;
    std::function<void(BoardDocument&)> add;
  };
  const Case cases[] = {
      {"text on MidLayer1", 2,
       [](BoardDocument& board) {
         Text text;
         ASSERT_EQ(text.SetUp({500, 400}, test::StrokeText("String", 60, 8, 2)), 1);
         board.AddElement(text);
       }},
      {"text on MidLayer14", 15,
       [](BoardDocument& board) {
         Text text;
         ASSERT_EQ(text.SetUp({500, 400}, test::StrokeText("Mid", 40, 6, 15)), 1);
         board.AddElement(text);
       }},
      {"track on MidLayer3", 4,
       [](BoardDocument& board) {
         Track track;
         ASSERT_EQ(track.SetUp({100, 100}, {300, 100}, 10.0, 4), 1);
         board.AddElement(track);
       }},
      {"blind via MidLayer2 to MidLayer5", 3,
       [](BoardDocument& board) {
         Via via;
         ASSERT_EQ(via.SetUp({200, 200}, ViaRecord{40, 20, 3, 6, {}}, 1), 1);
         board.AddElement(via);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = BoardDocument{};
    InitBoardUnderlayLayer(board);
    InitBoardFlags(board);
    InitLayerTable();
    c.add(board);
    ASSERT_EQ(IsLayerDrawable(c.layer), 1);
    const std::string bytes = Written();

    // Opened as the next board is: on the layers a fresh start has.
    InitLayerTable();
    ASSERT_EQ(IsLayerDrawable(c.layer), 0);
    Open(bytes);

    EXPECT_EQ(IsLayerDrawable(c.layer), 1);
    EXPECT_TRUE(IsLayerInDrawOrder(c.layer));
  }
}

}  // namespace
}  // namespace drelk
