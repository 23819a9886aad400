/*
 * Keeps the layer table, its count and the current layer as global state, and derives from them
 * what is in use, shown and drawn. InitLayerTable has to run first: until then the table is empty
 * and the count 0, so the range checks in front of Entry reject every number. In use and visible
 * are separate flags, and drawing normally needs both. BuildLayerDrawOrder combines them with the
 * current layer and the single-layer setting into the bottom-to-top list.
 */
#include "core/layer_table.h"

#include <algorithm>
#include <array>

#include "core/settings_record.h"

namespace drelk {

std::vector<LayerRecord> gLayerTable;
std::int32_t gLayerCount = 0;
LayerId gCurrentLayer = 0;

namespace {

struct LayerInfo {
  const char* name;
  const char* exchangeName;
  std::uint32_t colour;
};

// Row n - 1 describes layer n, so the order of the rows is fixed. Colours are 0x00BBGGRR: 0x0000FF
// in the first row is red.
constexpr std::array<LayerInfo, kLayerTableSize> kLayers = {{
    {"TopLayer", "TOP", 0x0000FF},
    {"MidLayer1", "MID1", 0x000080},
    {"MidLayer2", "MID2", 0x008000},
    {"MidLayer3", "MID3", 0x00FF00},
    {"MidLayer4", "MID4", 0x800000},
    {"MidLayer5", "MID5", 0xFFFF00},
    {"MidLayer6", "MID6", 0x800080},
    {"MidLayer7", "MID7", 0xFF00FF},
    {"MidLayer8", "MID8", 0x008080},
    {"MidLayer9", "MID9", 0x00FFFF},
    {"MidLayer10", "MID10", 0x606060},
    {"MidLayer11", "MID11", 0xFFFFFF},
    {"MidLayer12", "MID12", 0x800080},
    {"MidLayer13", "MID13", 0x808000},
    {"MidLayer14", "MID14", 0xC0C0C0},
    {"BottomLayer", "BOTTOM", 0xFF0000},
    {"TopOverlay", "TOPOVERLAY", 0x00FFFF},
    {"BottomOverlay", "BOTTOMOVERLAY", 0x008080},
    {"TopPaste", "TopPaste", 0x606060},
    {"BottomPaste", "BottomPaste", 0x000080},
    {"TopSolder", "TopSolder", 0x800080},
    {"BottomSolder", "BottomSolder", 0xFF00FF},
    {"InternalPlane1", "InternalPlane1", 0x008000},
    {"InternalPlane2", "InternalPlane2", 0x000080},
    {"InternalPlane3", "InternalPlane3", 0x800080},
    {"InternalPlane4", "InternalPlane4", 0x808000},
    {"DrillGuide", "DrillGuide", 0x000080},
    {"keepOutLayer", "KEEPOUT", 0xFF00FF},
    {"Mechanical1", "Mechanical1", 0xFF00FF},
    {"Mechanical2", "Mechanical2", 0x000080},
    {"Mechanical3", "Mechanical3", 0x008000},
    {"Mechanical4", "Mechanical4", 0x008080},
    {"DrillDrawing", "DrillDrawing", 0x0000FF},
    {"MultiLayer", "MultiLayer", 0xC0C0C0},
    {"钻孔", "", 0x6C6C24},
    {"过孔", "", 0xCAFFFF},
}};

// Layers in use after set-up, in the order they are enabled, and the ones of
// them that start hidden.
constexpr std::array kEnabledAtSetUp = {1, 17, 21, 16, 18, 22, 34, 29, 30, 31, 32, 28};
constexpr std::array kHiddenAtSetUp = {29, 30, 31, 32, 21, 22};

// Bottom to top; the current layer is added on top of these (below 34).
constexpr std::array kDrawOrder = {33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 16,
                                   15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  17, 1,  34};

// Tests the real vector size as well, because the table can be empty. Entry itself checks nothing,
// so callers test the number first.
bool InTable(int n) { return n >= 1 && n <= kLayerTableSize && n <= static_cast<int>(gLayerTable.size()); }
bool IsBoardLayer(int n) { return n >= 1 && n <= gLayerCount && InTable(n); }
LayerRecord& Entry(int n) { return gLayerTable[static_cast<std::size_t>(n - 1)]; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

std::vector<LayerRecord> MakeZeroedLayerTable() { return std::vector<LayerRecord>(kLayerTableSize); }

void InitLayerTable() {
  gLayerTable.assign(kLayerTableSize, LayerRecord{});
  for (int n = 1; n <= kLayerTableSize; ++n) {
    LayerRecord& layer = Entry(n);
    layer.colour = DefaultLayerColor(n);
    layer.visible = 1;
    layer.inUse = 0;
    layer.name = DefaultLayerName(n);
    layer.number = n;
  }
  gSettings.elementDefaults.colours.selection = 0xE080;
  // The count must be set before the loop below: EnableLayer rejects any number above gLayerCount,
  // which would leave no layer in use.
  gLayerCount = kBoardLayerCount;
  gCurrentLayer = 1;
  for (int n : kEnabledAtSetUp) EnableLayer(n);
  // Runs after the enabling loop, since EnableLayer also sets visible to 1 and would undo the
  // hiding.
  for (int n : kHiddenAtSetUp) Entry(n).visible = 0;
}

std::uint32_t DefaultLayerColor(int n) {
  if (n < 1 || n > kLayerTableSize) return 0;
  return kLayers[static_cast<std::size_t>(n - 1)].colour;
}

std::string DefaultLayerName(int n) {
  if (n < 1 || n > kLayerTableSize) return {};
  return kLayers[static_cast<std::size_t>(n - 1)].name;
}

std::string LayerExchangeName(int n) {
  if (n < 1 || n > kBoardLayerCount) return {};
  return kLayers[static_cast<std::size_t>(n - 1)].exchangeName;
}

// The search stops at 34, so an empty name gives 0 instead of matching the empty exchange names of
// entries 35 and 36.
int LayerFromExchangeName(const std::string& name) {
  for (int n = 1; n <= kBoardLayerCount; ++n)
    if (EqualsIgnoringAsciiCase(name, kLayers[static_cast<std::size_t>(n - 1)].exchangeName)) return n;
  return 0;
}

int IsLayerVisible(int n) {
  if (!InTable(n) || IsLayerEnabled(n, 0) == 0) return 0;
  return Entry(n).visible;
}

// With enable nonzero, a layer not yet in use is switched on first, which also makes it visible;
// the result is the state afterwards.
int IsLayerEnabled(int n, int enable) {
  if (!IsBoardLayer(n)) return 0;
  if (enable != 0 && Entry(n).inUse == 0) EnableLayer(n);
  return Entry(n).inUse;
}

int EnableLayer(int n) {
  if (!IsBoardLayer(n)) return 0;
  LayerRecord& layer = Entry(n);
  // A layer already in use keeps its visible flag, so enabling it again does not reveal one that
  // was hidden. The result is 1 only when something changed.
  if (layer.inUse == 1) return 0;
  layer.inUse = 1;
  layer.visible = 1;
  return 1;
}

int IsLayerDrawable(int n) {
  if (!IsBoardLayer(n)) return 0;
  // Single-layer mode ignores both flags: the current layer counts as drawable even when hidden.
  if (gSettings.display.singleLayer != 0) return n == gCurrentLayer ? 1 : 0;
  return Entry(n).visible != 0 && Entry(n).inUse != 0 ? 1 : 0;
}

int SetLayerVisible(int n, int value) {
  if (!InTable(n)) return 0;
  Entry(n).visible = value;
  return 1;
}

void BuildLayerDrawOrder(std::vector<int>& list) {
  list.clear();
  if (gSettings.display.singleLayer != 0) {
    list.push_back(gCurrentLayer);
    // IsLayerDrawable would refuse 34 here, as it accepts only the current layer in this mode, so
    // the flags are asked through IsLayerVisible.
    if (IsLayerVisible(34) != 0 && gCurrentLayer >= 1 && gCurrentLayer <= 16) list.push_back(34);
    return;
  }
  // The current layer is left out here and added once below, even if hidden. After set-up, with
  // layer 1 current and single-layer mode off, the loop gives 28, 18, 16, 17, 34, and the
  // insertion makes it 28, 18, 16, 17, 1, 34.
  for (int n : kDrawOrder)
    if (n != gCurrentLayer && IsLayerDrawable(n) != 0) list.push_back(n);
  if (!list.empty() && list.back() == 34)
    list.insert(list.end() - 1, gCurrentLayer);
  else
    list.push_back(gCurrentLayer);
}

bool IsLayerInDrawOrder(int n) {
  std::vector<int> order;
  BuildLayerDrawOrder(order);
  return std::find(order.begin(), order.end(), n) != order.end();
}

LayerUseKept::LayerUseKept() {
  for (const LayerRecord& layer : gLayerTable) kept_.push_back({layer.inUse, layer.visible});
}

LayerUseKept::~LayerUseKept() {
  // Restores by position and stops at the shorter of the two lists, so a table resized meanwhile
  // is not overrun. Names and colours are left as they are.
  for (std::size_t n = 0; n < kept_.size() && n < gLayerTable.size(); ++n) {
    gLayerTable[n].inUse = kept_[n].inUse;
    gLayerTable[n].visible = kept_[n].visible;
  }
}

std::string LayerName(int n) {
  if (n < 1 || n > kBoardLayerCount || !InTable(n)) return {};
  return Entry(n).name;
}

LayerId CurrentLayer() { return gCurrentLayer; }

std::uint32_t LayerColor(int n) {
  if (!InTable(n)) return 0;
  return Entry(n).colour;
}

}  // namespace drelk
