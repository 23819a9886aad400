#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "exchange/exchange_importers.h"
#include "files/board_importers.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The outermost elements of a board: a wide track along its lower edge and a
// large square pad on its right edge, both reaching beyond their centre lines
// by half their width.
struct BoardEdges {
  const char* name;
  Point trackFrom, trackTo;
  double trackWidth;
  Point pad;
  double padSize;
};

// Around the drawing origin (the track at Y -4,703 mil as the status bar
// shows it), and at the board space's lower left corner, where an imported
// board's track lies below the board space (y -4,703 mil on the board).
const BoardEdges kBoards[] = {
    {"around the drawing origin", {45000, 45297}, {53000, 45297}, 120, {54800, 49000}, 400},
    {"across the board space's corner", {-1500, -4703}, {6000, -4703}, 120, {7800, -500}, 400},
};

// Every live element's whole extent, widths included, lies inside the
// drawing board with at least `margin` pixels to spare on each side.
void ExpectEveryElementInsideWithAMargin(const std::string& after, int margin) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(GetBoardViewClientSize(width, height));
  int seen = 0;
  for (const BoardLayer& layer : gBoard.layers) {
    for (const auto& element : layer.elements) {
      if (!element->IsLive()) continue;
      ++seen;
      const Bounds b = element->GetBoundsGrown(0);
      const PixelPoint low = ViewPointToScreen(b.min);
      const PixelPoint high = ViewPointToScreen(b.max);
      const std::string what = after + ": " + element->GetIdentity().kind + " from (" + std::to_string(b.min.x) +
                               ", " + std::to_string(b.min.y) + ") to (" + std::to_string(b.max.x) + ", " +
                               std::to_string(b.max.y) + ") in a window of " + std::to_string(width) + " x " +
                               std::to_string(height);
      EXPECT_GE(low.x, margin) << what;
      EXPECT_LE(high.x, width - margin) << what;
      EXPECT_GE(high.y, margin) << what;
      EXPECT_LE(low.y, height - margin) << what;
    }
  }
  EXPECT_EQ(seen, 2) << after;
}

// The same two elements as a Protel 2.80 file writes them (1/1000 mil).
std::string Protel28Board(const BoardEdges& edges) {
  auto n = [](double mil) { return std::to_string(static_cast<long long>(mil * 1000)); };
  const std::string pad = n(edges.padSize) + " " + n(edges.padSize) + " 2 ";
  return "PCB FILE 6 VERSION 2.80\r\n0 2 0 0 1 1 0 1 1 1\r\n"
         "FT\r\n0 0 " + n(edges.trackFrom.x) + " " + n(edges.trackFrom.y) + " " + n(edges.trackTo.x) + " " +
         n(edges.trackTo.y) + " " + n(edges.trackWidth) + " 1 0 0 0\r\n 0 0 1 0 0\r\n"
         "FP\r\n0 0 " + n(edges.pad.x) + " " + n(edges.pad.y) + " " + pad + pad + pad +
         "32000 0 34 0 0 0.000 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\nP1\r\n"
         "ENDPCB";
}

class ZoomToContentTest : public ProjectTest {};

TEST_F(ZoomToContentTest, FullViewShowsEveryElementWholeWithAMargin) {
  for (const BoardEdges& edges : kBoards) {
    SCOPED_TRACE(edges.name);
    NewProject(F(std::string("full-") + std::to_string(&edges - kBoards) + ".diziz"));
    Track track;
    ASSERT_EQ(track.SetUp(edges.trackFrom, edges.trackTo, edges.trackWidth, 1), 1);
    gBoard.AddElement(track);
    Pad pad;
    ASSERT_EQ(pad.SetUp(edges.pad, 32, 34, edges.padSize, edges.padSize, "2", "P1"), 1);
    gBoard.AddElement(pad);
    ASSERT_TRUE(driver().ChooseMenu({"&V.视图", "&F.全屏显示"}));
    ExpectEveryElementInsideWithAMargin("全屏显示", 10);
    gBoard.modified = 0;
  }
}

// A board whose only element has no size (a via of diameter 0, which the via
// dialog takes) is shown round that point, whatever view was there before.
TEST_F(ZoomToContentTest, ContentOfASinglePointIsShownInTheMiddle) {
  NewProject(F("point.diziz"));
  const Point where{51234, 48765};
  ViaRecord record;
  record.startLayer = 1;
  record.endLayer = 16;
  Via via;
  ASSERT_EQ(via.SetUp(where, record, 0), 1);
  gBoard.AddElement(via);
  gViewOrigin = {-5000000, 5000000};
  ASSERT_TRUE(driver().ChooseMenu({"&V.视图", "&F.全屏显示"}));
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(GetBoardViewClientSize(width, height));
  const PixelPoint shown = ViewPointToScreen(where);
  EXPECT_NEAR(shown.x, width / 2, 2);
  EXPECT_NEAR(shown.y, height / 2, 2);
  gBoard.modified = 0;
}

TEST_F(ZoomToContentTest, ImportedBoardIsShownWholeWithAMargin) {
  BoardImporters* previousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  for (const BoardEdges& edges : kBoards) {
    SCOPED_TRACE(edges.name);
    NewProject(F(std::string("import-") + std::to_string(&edges - kBoards) + ".diziz"));
    const std::string file = F(std::string("edges-") + std::to_string(&edges - kBoards) + ".pcb");
    WriteBytes(file, Protel28Board(edges));
    questions_.QueueFiles({file});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
    ExpectEveryElementInsideWithAMargin("导入PCB", 10);
    gBoard.modified = 0;
  }
  InstallBoardImporters(previousImporters);
}

}  // namespace
}  // namespace drelk::testing_support
