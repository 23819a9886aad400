/*
 * Checks the global layer table that drawing code reads: its starting rows, the range limits of
 * its accessors, the rules for visible, in-use and drawable layers, and the order in which layers
 * are drawn. Layer numbers start at 1, so layer n sits at gLayerTable[n - 1]. The tests change
 * shared globals (gLayerTable, gCurrentLayer, gSettings) and then query them through the free
 * functions. They rely on the fixture for a freshly set table, since most of them never set it up
 * themselves.
 */
#include "core/layer_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings_record.h"
#include "tests/support/fresh_layers.h"

namespace drelk {
namespace {

class LayerTableTest : public test::FreshLayersTest {
 protected:
  // Builds the order from the globals as they stand at the call, so a test must set the current
  // layer, flags and display mode first.
  static std::vector<int> DrawOrder() {
    std::vector<int> order = {99};  // replaced, not appended to
    BuildLayerDrawOrder(order);
    return order;
  }
};

TEST_F(LayerTableTest, SetUpGivesNamesColoursAndFlags) {
  const struct {
    int n;
    const char* name;
    const char* exchange;
    std::uint32_t colour;
    int inUse;
    int visible;
  } rows[] = {
      {1, "TopLayer", "TOP", 0x0000FF, 1, 1},           {2, "MidLayer1", "MID1", 0x000080, 0, 1},
      {5, "MidLayer4", "MID4", 0x800000, 0, 1},         {11, "MidLayer10", "MID10", 0x606060, 0, 1},
      {15, "MidLayer14", "MID14", 0xC0C0C0, 0, 1},      {16, "BottomLayer", "BOTTOM", 0xFF0000, 1, 1},
      {17, "TopOverlay", "TOPOVERLAY", 0x00FFFF, 1, 1}, {18, "BottomOverlay", "BOTTOMOVERLAY", 0x008080, 1, 1},
      {19, "TopPaste", "TopPaste", 0x606060, 0, 1},     {20, "BottomPaste", "BottomPaste", 0x000080, 0, 1},
      {21, "TopSolder", "TopSolder", 0x800080, 1, 0},   {22, "BottomSolder", "BottomSolder", 0xFF00FF, 1, 0},
      {23, "InternalPlane1", "InternalPlane1", 0x008000, 0, 1},
      {26, "InternalPlane4", "InternalPlane4", 0x808000, 0, 1},
      {27, "DrillGuide", "DrillGuide", 0x000080, 0, 1}, {28, "keepOutLayer", "KEEPOUT", 0xFF00FF, 1, 1},
      {29, "Mechanical1", "Mechanical1", 0xFF00FF, 1, 0},
      {32, "Mechanical4", "Mechanical4", 0x008080, 1, 0},
      {33, "DrillDrawing", "DrillDrawing", 0x0000FF, 0, 1},
      {34, "MultiLayer", "MultiLayer", 0xC0C0C0, 1, 1}, {35, "钻孔", "", 0x6C6C24, 0, 1},
      {36, "过孔", "", 0xCAFFFF, 0, 1},
  };
  // An ASSERT, because the loop below indexes up to gLayerTable[35] and must not run on a shorter
  // table.
  ASSERT_EQ(gLayerTable.size(), 36u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.n);
    const LayerRecord& layer = gLayerTable[row.n - 1];
    EXPECT_EQ(layer.name, row.name);
    EXPECT_EQ(layer.number, row.n);
    EXPECT_EQ(layer.colour, row.colour);
    EXPECT_EQ(DefaultLayerColor(row.n), row.colour);
    EXPECT_EQ(layer.inUse, row.inUse);
    EXPECT_EQ(layer.visible, row.visible);
    EXPECT_EQ(LayerExchangeName(row.n), row.exchange);
  }
  // The table holds 36 rows but the count is 34: layers 35 and 36 have colours and flags, yet are
  // not counted.
  EXPECT_EQ(gLayerCount, 34);
  EXPECT_EQ(CurrentLayer(), 1);
  EXPECT_EQ(gSettings.elementDefaults.colours.selection, 0xE080u);
  int inUse = 0;
  for (const LayerRecord& layer : gLayerTable) inUse += layer.inUse;
  // Ten of the rows listed above are in use; the other two must come from layers that the list
  // leaves out, so this total also guards those.
  EXPECT_EQ(inUse, 12);
}

// The upper limit differs by function: colours and visible flags reach layer 36, while the
// drawable and enabled queries already refuse 35.
TEST_F(LayerTableTest, AccessorsRejectNumbersOutsideTheirRange) {
  EXPECT_EQ(LayerName(34), "MultiLayer");
  EXPECT_EQ(LayerName(35), "");
  EXPECT_EQ(LayerName(0), "");
  EXPECT_EQ(LayerColor(36), 0xCAFFFFu);
  EXPECT_EQ(LayerColor(37), 0u);
  EXPECT_EQ(LayerColor(0), 0u);
  EXPECT_EQ(DefaultLayerColor(37), 0u);
  EXPECT_EQ(SetLayerVisible(36, 0), 1);
  EXPECT_EQ(gLayerTable[35].visible, 0);
  EXPECT_EQ(SetLayerVisible(37, 1), 0);
  EXPECT_EQ(IsLayerDrawable(35), 0);
  EXPECT_EQ(IsLayerEnabled(35, 1), 0);
  // The refused call above asked for layer 35 to be enabled; it must also leave the row unchanged.
  EXPECT_EQ(gLayerTable[34].inUse, 0);
}

TEST_F(LayerTableTest, VisibilityNeedsTheLayerInUse) {
  EXPECT_EQ(IsLayerVisible(21), 0);  // in use, hidden
  EXPECT_EQ(IsLayerVisible(2), 0);   // visible flag set, not in use
  EXPECT_EQ(IsLayerVisible(35), 0);
  EXPECT_EQ(IsLayerVisible(1), 1);
  EXPECT_EQ(IsLayerEnabled(2, 0), 0);
  EXPECT_EQ(gLayerTable[1].inUse, 0);
  // With a second argument of 1 the query also puts the layer in use. Layer 2 already has its
  // visible flag set, so that alone makes it visible.
  EXPECT_EQ(IsLayerEnabled(2, 1), 1);
  EXPECT_EQ(IsLayerVisible(2), 1);
}

TEST_F(LayerTableTest, EnableLayerOnlyChangesLayersNotInUse) {
  EXPECT_EQ(EnableLayer(1), 0);
  EXPECT_EQ(EnableLayer(21), 0);  // in use: stays hidden
  EXPECT_EQ(gLayerTable[20].visible, 0);
  // Layer 2 starts with this flag set; clearing it first proves that EnableLayer sets both flags,
  // not just inUse.
  gLayerTable[1].visible = 0;
  EXPECT_EQ(EnableLayer(2), 1);
  EXPECT_EQ(gLayerTable[1].inUse, 1);
  EXPECT_EQ(gLayerTable[1].visible, 1);
  EXPECT_EQ(EnableLayer(35), 0);
  EXPECT_EQ(EnableLayer(0), 0);
}

TEST_F(LayerTableTest, ExchangeNamesMatchWithoutCase) {
  EXPECT_EQ(LayerFromExchangeName("TOP"), 1);
  EXPECT_EQ(LayerFromExchangeName("mid14"), 15);
  EXPECT_EQ(LayerFromExchangeName("Bottom"), 16);
  EXPECT_EQ(LayerFromExchangeName("toppaste"), 19);
  EXPECT_EQ(LayerFromExchangeName("Keepout"), 28);
  EXPECT_EQ(LayerFromExchangeName("MULTILAYER"), 34);
  // Only exchange names match: layer 1 is found as "TOP", not by its table name. A failed lookup
  // gives 0, which is no layer number.
  EXPECT_EQ(LayerFromExchangeName("TopLayer"), 0);
  EXPECT_EQ(LayerFromExchangeName(""), 0);
}

// The current layer leaves its usual place and goes last, except that a visible layer 34 still
// follows it. With 16 current, 28, 18, 16, 17, 1, 34 becomes 28, 18, 17, 1, 16, 34. When 34 itself
// is current it appears just once.
TEST_F(LayerTableTest, DrawOrderPutsTheCurrentLayerBelowTheMultiLayer) {
  const struct {
    int current;
    int hide;  // a layer made hidden first, 0 for none
    std::vector<int> order;
  } cases[] = {
      {1, 0, {28, 18, 16, 17, 1, 34}},
      {16, 0, {28, 18, 17, 1, 16, 34}},
      {17, 34, {28, 18, 16, 1, 17}},
      {21, 0, {28, 18, 16, 17, 1, 21, 34}},  // hidden current layer still drawn
      {28, 0, {18, 16, 17, 1, 28, 34}},
      {34, 0, {28, 18, 16, 17, 1, 34}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // Resets the table for each case; otherwise layer 34, hidden by the third case, would be
    // missing from the orders after it.
    InitLayerTable();
    gCurrentLayer = c.current;
    if (c.hide != 0) SetLayerVisible(c.hide, 0);
    EXPECT_EQ(DrawOrder(), c.order);
  }
}

TEST_F(LayerTableTest, DrawOrderWithEnabledMidLayers) {
  EnableLayer(2);
  EnableLayer(15);
  EnableLayer(33);
  gCurrentLayer = 15;
  // Enabled layers take fixed places, not numeric ones: 2 falls between 16 and 17. Layer 15 is
  // current, so it moves to just before 34.
  EXPECT_EQ(DrawOrder(), (std::vector<int>{33, 28, 18, 16, 2, 17, 1, 15, 34}));
}

TEST_F(LayerTableTest, SingleLayerDisplayDrawsTheCurrentLayerAlone) {
  gSettings.display.singleLayer = 1;
  gCurrentLayer = 17;
  EXPECT_EQ(DrawOrder(), (std::vector<int>{17}));
  EXPECT_EQ(IsLayerDrawable(17), 1);
  // Layer 1 is in use and visible, but single-layer display still rules it out because it is not
  // current.
  EXPECT_EQ(IsLayerDrawable(1), 0);
  gCurrentLayer = 16;
  // Layer 34 accompanies 16 here but not 17 above, and only while its visible flag is set, as the
  // next check shows.
  EXPECT_EQ(DrawOrder(), (std::vector<int>{16, 34}));
  SetLayerVisible(34, 0);
  EXPECT_EQ(DrawOrder(), (std::vector<int>{16}));
  gCurrentLayer = 21;  // drawable in single-layer display although hidden
  EXPECT_EQ(IsLayerDrawable(21), 1);
}

}  // namespace
}  // namespace drelk
