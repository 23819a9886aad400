#include <string>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/primitive/via.h"
#include "ui/layer_options_dialog.h"

// The layer page: the signal-layer rows cloned per layer in use, the fixed
// layers, and the side page that adds and removes mid layers.
namespace drelk {

std::int32_t gLayerPageRowCount = 0;
std::array<LayerRowUnit, 15> gLayerPageColorBoxes;
std::array<LayerRowUnit, 15> gLayerPageCheckBoxes;
std::array<LayerRowUnit, 26> gMidLayerListUnits;
std::int32_t gMidLayerListsBuilt = 0;

namespace {

struct FixedLayer {
  const char* check;
  const char* colour;
  int layer;
};

constexpr FixedLayer kFixedLayers[] = {
    {"选择框顶层丝印", "颜色顶层丝印", 17}, {"选择框底层丝印", "颜色底层丝印", 18},
    {"选择框顶层阻焊", "颜色顶层阻焊", 21}, {"选择框底层阻焊", "颜色底层阻焊", 22},
    {"选择框顶层锡膏", "颜色顶层锡膏", 19}, {"选择框底层锡膏", "颜色底层锡膏", 20},
    {"选择框钻孔", "颜色钻孔", kDrillHoleColourEntry}, {"选择框过孔层", "颜色过孔", kViaColourEntry},
    {"选择框禁止布线", "颜色禁止布线", 28}, {"选择框多层", "颜色多层", 34},
    {"选择框机械层1", "颜色机械层1", 29}, {"选择框机械层2", "颜色机械层2", 30},
    {"选择框机械层3", "颜色机械层3", 31}, {"选择框机械层4", "颜色机械层4", 32},
};

constexpr std::int32_t kRowPitch = 24;
constexpr std::int32_t kListShownHeight = 250;

LayerRecord& Layer(int n) { return gLayerTable[static_cast<std::size_t>(n - 1)]; }

// A clone of `base` named `name`: made the first time, reused by later builds.
void CloneInto(Form& form, const std::string& base, const std::string& name, const std::string& parent,
               std::int32_t top) {
  FormBox box = form.ControlBox(base);
  box.top = top;
  if (!form.HasControl(name)) form.AddControl(form.KindOf(base), name, box, form.Text(base), parent);
  form.SetControlBox(name, box);
  form.SetControlVisible(name, true);
}

bool LayerInUse(int layer) { return IsLayerEnabled(layer, 0) != 0; }

// What stands on a layer outside its own list: a component's parts and the
// ends of a blind or buried via. Taken out of the stack with the layer, they
// would be kept and saved but no longer drawn or picked.
bool LayerCarriesPartsOrViaEnds(int layer) {
  for (const auto& component : gBoard.components) {
    if (!component->IsLive()) continue;
    if (component->designator.GetLayer() == layer || component->comment.GetLayer() == layer) return true;
    for (const auto& child : component->children)
      if (child->IsLive() && child->GetLayer() == layer) return true;
  }
  // Vias are listed on the last layer, MultiLayer.
  for (const auto& element : gBoard.layers[kLayerCount - 1].elements) {
    if (!element->IsLive() || element->GetKind() != ElementKind::kVia) continue;
    const ViaRecord& via = static_cast<const Via&>(*element).record;
    if (via.startLayer == layer || via.endLayer == layer) return true;
  }
  return false;
}

// The boxes of layer 2 (the base box) and layers 3..15 of one side list.
std::array<std::string, 14> SideListBoxes(bool addList) {
  std::array<std::string, 14> boxes;
  boxes[0] = addList ? "选择框列表中间层" : "选择框列表中间层1";
  for (std::size_t k = 1; k <= 13; ++k) boxes[k] = gMidLayerListUnits[(addList ? 0 : 13) + k - 1].name;
  return boxes;
}

// A deleted element stays in its layer's list until the board is read again,
// but is neither drawn, picked nor saved: only live ones keep a layer.
bool LayerHoldsLiveElements(int layer) {
  for (const auto& element : gBoard.layers[static_cast<std::size_t>(layer - 1)].elements)
    if (element->IsLive()) return true;
  return false;
}

}  // namespace

void LayerOptionsDialog::BuildLayerPage() {
  Form& f = form_;
  f.SetChecked("选择框顶层", Layer(1).visible != 0);
  f.SetColour("颜色顶层", Layer(1).colour);
  // Rows of an earlier build are hidden, then as many as needed shown again.
  for (std::size_t slot = 0; slot < 15; ++slot) {
    for (const std::string& name : {gLayerPageColorBoxes[slot].name, gLayerPageCheckBoxes[slot].name})
      if (!name.empty()) f.SetControlVisible(name, false);
    gLayerPageColorBoxes[slot].layer = 0;
    gLayerPageCheckBoxes[slot].layer = 0;
  }
  gLayerPageRowCount = 0;
  const std::int32_t firstTop = f.ControlBox("选择框顶层").top;
  std::size_t row = 1;
  auto addRow = [&](int layer, const std::string& caption) {
    const std::int32_t top = firstTop + kRowPitch * static_cast<std::int32_t>(row);
    LayerRowUnit& colour = gLayerPageColorBoxes[row - 1];
    LayerRowUnit& check = gLayerPageCheckBoxes[row - 1];
    colour = {"颜色顶层_" + std::to_string(row), layer};
    check = {"选择框顶层_" + std::to_string(row), layer};
    CloneInto(f, "颜色顶层", colour.name, "图片框1", top);
    CloneInto(f, "选择框顶层", check.name, "图片框1", top);
    f.SetColour(colour.name, Layer(layer).colour);
    f.SetChecked(check.name, Layer(layer).visible != 0);
    f.SetText(check.name, caption);
    ++row;
  };
  for (int i = 1; i <= 14; ++i) {
    if (!LayerInUse(i + 1)) continue;
    addRow(i + 1, "中间层" + std::to_string(i));
    ++gLayerPageRowCount;
  }
  addRow(16, "底层");
  const std::int32_t height = f.ControlBox(gLayerPageCheckBoxes[row - 2].name).top + kRowPitch;
  FormBox picture = f.ControlBox("图片框1");
  picture.height = height;
  const bool scrolls = height > kListShownHeight;
  f.SetScrollMaximum("纵向滚动条1", height - kListShownHeight);
  f.SetControlVisible("纵向滚动条1", scrolls);
  if (!scrolls) {
    picture.top = 0;
    f.SetScrollPosition("纵向滚动条1", 0);
  }
  f.SetControlBox("图片框1", picture);
}

void LayerOptionsDialog::FillLayerColourControls() {
  Form& f = form_;
  for (const FixedLayer& fixed : kFixedLayers) {
    f.SetColour(fixed.colour, LayerColor(fixed.layer));
    f.SetChecked(fixed.check, Layer(fixed.layer).visible != 0);
  }
  f.SetColour("颜色选中", gSettings.elementDefaults.colours.selection);
  f.SetChecked("选择框底图锁定", gSettings.underlayLocked != 0);
  f.SetChecked("选择框底图显示", gSettings.display.underlayVisible != 0);
}

void LayerOptionsDialog::ApplyLayerColours() {
  Form& f = form_;
  Layer(1).colour = f.Colour("颜色顶层");
  Layer(1).visible = f.IsChecked("选择框顶层") ? 1 : 0;
  for (int row = 0; row <= gLayerPageRowCount; ++row) {
    const LayerRowUnit& colour = gLayerPageColorBoxes[static_cast<std::size_t>(row)];
    const LayerRowUnit& check = gLayerPageCheckBoxes[static_cast<std::size_t>(row)];
    if (colour.layer != 0) Layer(colour.layer).colour = f.Colour(colour.name);
    if (check.layer != 0) Layer(check.layer).visible = f.IsChecked(check.name) ? 1 : 0;
  }
  for (const FixedLayer& fixed : kFixedLayers) {
    Layer(fixed.layer).colour = f.Colour(fixed.colour);
    Layer(fixed.layer).visible = f.IsChecked(fixed.check) ? 1 : 0;
  }
  gSettings.elementDefaults.colours.selection = f.Colour("颜色选中");
  gSettings.underlayLocked = f.IsChecked("选择框底图锁定") ? 1 : 0;
  gSettings.display.underlayVisible = f.IsChecked("选择框底图显示") ? 1 : 0;
}

void LayerOptionsDialog::OnLayerPageClick() {
  Form& f = form_;
  const std::string caption = f.Text("按钮增加图层");
  if (caption == "图层>>") {
    f.SetClientSize(740, f.ClientHeight());
    FormBox box = f.ControlBox("按钮增加图层");
    box.left = 580;
    f.SetControlBox("按钮增加图层", box);
    f.SetText("按钮增加图层", "确定加层");
    if (gMidLayerListsBuilt == 0) BuildMidLayerLists();
  } else if (caption == "确定加层") {
    if (ApplyMidLayerList(true)) {
      FillAddLayerList();
      BuildLayerPage();
      ShowLayersChanged();
    }
  } else if (caption == "确定删层") {
    if (ApplyMidLayerList(false)) {
      FillDeleteLayerList();
      BuildLayerPage();
      ShowLayersChanged();
    }
  }
}

// The stack changed at once, whatever closes the window: the layer tabs and
// the board show it now (the current layer among them, shown alone perhaps).
void LayerOptionsDialog::ShowLayersChanged() {
  RebuildLayerTabs();
  RepaintView(0, PixelRect{});
}

bool LayerOptionsDialog::ApplyMidLayerList(bool adding) {
  const std::array<std::string, 14> boxes = SideListBoxes(adding);
  bool changed = false;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (!form_.IsChecked(boxes[k])) continue;
    const int layer = static_cast<int>(k) + 2;
    if (adding) {
      EnableLayer(layer);
      changed = true;
    } else if (DisableLayer(layer) != 0) {
      changed = true;
    }
  }
  // Removing the current layer leaves new elements nowhere to go; the first
  // layer in use that is shown takes its place, as OK would choose it. (Shown
  // alone, only the current layer counts as drawn: it is not asked.)
  if (!adding && changed && !LayerInUse(gCurrentLayer)) {
    int first = 1;
    for (int layer = kBoardLayerCount; layer >= 1; --layer)
      if (LayerInUse(layer) && IsLayerVisible(layer) != 0) first = layer;
    gCurrentLayer = first;
  }
  return changed;
}

void LayerOptionsDialog::OnLayerPageTabChanged() {
  if (form_.CurrentTab("选择夹2") == 1) {
    FillDeleteLayerList();
    form_.SetText("按钮增加图层", "确定删层");
  } else {
    form_.SetText("按钮增加图层", "确定加层");
    FillAddLayerList();
  }
}

void LayerOptionsDialog::BuildMidLayerLists() {
  for (int i = 1; i <= 26; ++i) {
    const bool addList = i <= 13;
    const int k = addList ? i : i - 13;
    const std::string base = addList ? "选择框列表中间层" : "选择框列表中间层1";
    LayerRowUnit& unit = gMidLayerListUnits[static_cast<std::size_t>(i - 1)];
    unit = {base + "_" + std::to_string(k), k + 2};
    CloneInto(form_, base, unit.name, addList ? "分组框6" : "分组框7", 24 * k + 24);
    form_.SetText(unit.name, "中间层" + std::to_string(k + 1));
  }
  FillAddLayerList();
  FillDeleteLayerList();
  gMidLayerListsBuilt = 1;
}

void LayerOptionsDialog::FillAddLayerList() {
  const std::array<std::string, 14> boxes = SideListBoxes(true);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const bool inUse = LayerInUse(static_cast<int>(k) + 2);
    form_.SetEnabled(boxes[k], !inUse);
    if (inUse) form_.SetChecked(boxes[k], false);
  }
}

void LayerOptionsDialog::FillDeleteLayerList() {
  const std::array<std::string, 14> boxes = SideListBoxes(false);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const bool inUse = LayerInUse(static_cast<int>(k) + 2);
    form_.SetEnabled(boxes[k], inUse);
    if (!inUse) form_.SetChecked(boxes[k], false);
  }
}

int DisableLayer(int layer) {
  if (layer < 1 || layer > kBoardLayerCount) return 0;
  if (LayerHoldsLiveElements(layer) || LayerCarriesPartsOrViaEnds(layer)) return 0;
  Layer(layer).inUse = 0;
  Layer(layer).visible = 0;
  return 1;
}

}  // namespace drelk
