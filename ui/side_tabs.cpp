#include <algorithm>

#include "core/component_table_seam.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "interaction/command_facade.h"
#include "interaction/main_window_seam.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

constexpr const char* kLayerTabs = "高级选择夹选层";
constexpr const char* kSideTabs = "选择夹1";
// A footprint list keeps a few rows however low the window.
constexpr std::int32_t kFewestFootprintListPixels = 100;

// Buttons a and b side by side under list l, sharing its width.
void PlacePairUnder(Form& f, const char* list, const char* a, const char* b) {
  const FormBox l = f.ControlBox(list);
  FormBox first = f.ControlBox(a);
  first.left = l.left;
  first.top = l.top + l.height + 5;
  first.width = l.width / 2 - 2;
  f.SetControlBox(a, first);
  FormBox second = f.ControlBox(b);
  second.left = first.left + first.width + 4;
  second.top = first.top;
  second.width = first.width - 2;
  f.SetControlBox(b, second);
}

// The item datum of the chosen row; -1 when no row is chosen.
std::int32_t ChosenDatum(const Form& f, const char* list) {
  const int row = f.SelectedItem(list);
  return row == kNoItem ? -1 : static_cast<std::int32_t>(f.ItemData(list, row));
}

}  // namespace

void MainWindow::BuildSideTabControls() {
  Form& f = form_;
  f.AddControl(ControlKind::kSplitter, "分隔条1", {128, 40, 5, 280});
  f.AddControlOnPage(ControlKind::kListBox, "列表元件表", {25, 5, 96, 248}, kSideTabs, 1);
  f.AddControlOnPage(ControlKind::kButton, "按钮选中元件", {24, 256, 48, 24}, kSideTabs, 1, "编辑");
  f.AddControlOnPage(ControlKind::kButton, "按钮跳到元件", {72, 256, 48, 24}, kSideTabs, 1, "跳到...");
  f.AddControlOnPage(ControlKind::kListBox, "列表网络表", {26, 5, 96, 135}, kSideTabs, 2);
  f.AddControlOnPage(ControlKind::kButton, "按钮选中网络", {25, 260, 48, 24}, kSideTabs, 2, "选中");
  f.AddControlOnPage(ControlKind::kButton, "按钮取消网络", {73, 260, 48, 24}, kSideTabs, 2, "取消选中");
  f.AddControlOnPage(ControlKind::kButton, "按钮添加网络", {24, 288, 48, 24}, kSideTabs, 2, "添 加");
  f.AddControlOnPage(ControlKind::kButton, "按钮修改网络", {72, 288, 48, 24}, kSideTabs, 2, "修 改");
  f.AddControlOnPage(ControlKind::kListBox, "列表网络表1", {26, 148, 96, 107}, kSideTabs, 2);
  // The strip keeps one tab at least.
  f.AddControl(ControlKind::kTabs, kLayerTabs, {0, 0, 440, 24}, {}, "画板选层");
  f.AddTab(kLayerTabs, LayerName(1));
  layerTabLayers_ = {1};
}

void MainWindow::BindSideTabs() {
  Form& f = form_;
  f.OnSplitterMoved("分隔条1", [this](std::int32_t position) { OnSplitterMoved(position); });
  f.OnSelectionChanged(kLayerTabs, [this] { OnLayerTabChanged(); });
  f.OnMouseUp(kLayerTabs, [this](const FormMouse& mouse) {
    if (mouse.button == kMouseLeft) OnLayerTabClick();
  });
  f.OnSelectionChanged(kSideTabs, [this] { OnSideTabChanged(); });
  f.OnClick("按钮选中元件", [this] { OnEditComponentClick(); });
  f.OnDoubleClick("列表元件表", [this] { OnComponentTableDoubleClick(); });
  f.OnDoubleClick("列表网络表", [this] { OnNetTableDoubleClick(); });
  f.OnClick("按钮跳到元件", [this] { OnJumpToComponentClick(); });
  f.OnSelectionChanged("列表网络表", [this] { OnNetTableSelect(); });
  f.OnClick("按钮选中网络", [this] { OnSelectNetClick(); });
  f.OnClick("按钮取消网络", [this] { OnDeselectNetClick(); });
  f.OnClick("按钮添加网络", [this] { OnAddNetClick(); });
  f.OnClick("按钮修改网络", [this] { OnModifyNetClick(); });
  f.OnMouseMove("画板工作区", [this](const FormMouse&) { OnWorkAreaMouseMove(); });
  InstallLayerTabsRebuilder([this] { RebuildLayerTabs(); });
  InstallComponentTableRefresher([this] { FillComponentTable(); });
  // A key or a click on the board may end a command that made nets (a paste,
  // a track run, the net window).
  InstallWorkAreaKeyHandler([this](int key, int modifiers) {
    OnWorkAreaKey(key, modifiers);
    KeepNetTableCurrent();
  });
  InstallWorkAreaClickHandler([this] {
    SetStatusText(gCommandFacade.GetCommandPrompt());
    KeepNetTableCurrent();
  });
  InstallPlaceMenuPopUp([this] { form_.PopUpMenu({"&P.放置"}); });
}

void MainWindow::UnbindSideTabs() {
  InstallLayerTabsRebuilder(nullptr);
  InstallComponentTableRefresher(nullptr);
  InstallWorkAreaKeyHandler(nullptr);
  InstallWorkAreaClickHandler(nullptr);
  InstallPlaceMenuPopUp(nullptr);
}

void MainWindow::LayoutSideTables() {
  Form& f = form_;
  const FormBox tabs = f.ControlBox(kSideTabs);
  const std::int32_t w = tabs.width;
  const std::int32_t h = tabs.height;
  FormBox components = f.ControlBox("列表元件表");
  components.width = w - 30;
  components.height = h - 50;
  f.SetControlBox("列表元件表", components);
  PlacePairUnder(f, "列表元件表", "按钮选中元件", "按钮跳到元件");
  FormBox nets = f.ControlBox("列表网络表");
  nets.width = w - 30;
  nets.height = (h - 50) / 2;
  f.SetControlBox("列表网络表", nets);
  PlacePairUnder(f, "列表网络表", "按钮选中网络", "按钮取消网络");
  const FormBox select = f.ControlBox("按钮选中网络");
  FormBox modify = f.ControlBox("按钮修改网络");
  FormBox add = f.ControlBox("按钮添加网络");
  add.left = select.left;
  add.top = select.top + modify.height + 5;
  add.width = select.width;
  f.SetControlBox("按钮添加网络", add);
  modify.left = select.left + select.width + 4;
  modify.top = add.top;
  modify.width = select.width - 2;
  f.SetControlBox("按钮修改网络", modify);
  FormBox members = f.ControlBox("列表网络表1");
  members.top = add.top + add.height + 5;
  members.width = nets.width;
  members.height = h - (add.top + add.height) - 10;
  f.SetControlBox("列表网络表1", members);

  FormBox libraries = f.ControlBox("列表框封装库");
  libraries.width = w - 30;
  libraries.height = 150;
  f.SetControlBox("列表框封装库", libraries);
  PlacePairUnder(f, "列表框封装库", "按钮添加库", "按钮新建库");
  FormBox footprints = f.ControlBox("列表框封装");
  footprints.top = f.ControlBox("按钮新建库").top + f.ControlBox("按钮添加库").height + 10;
  footprints.width = libraries.width;
  // The preview is a square as wide as the list under a list 250 high. Where
  // the tab is not that high, the list gives up rows (down to a few) and then
  // the preview its height, so that the whole preview shows: a preview
  // reaching past the tab's bottom would cut off the footprint's lower part.
  const std::int32_t buttons = f.ControlBox("按钮放置封装").height;
  const std::int32_t bottom = h - 10;
  const std::int32_t side = footprints.width;
  footprints.height = std::clamp(bottom - side - buttons - 10 - footprints.top, kFewestFootprintListPixels, 250);
  f.SetControlBox("列表框封装", footprints);
  PlacePairUnder(f, "列表框封装", "按钮创建封装", "按钮放置封装");
  const FormBox place = f.ControlBox("按钮放置封装");
  const std::int32_t previewTop = place.top + place.height + 5;
  const std::int32_t previewHeight = std::max(std::min(side, bottom - previewTop), 0);
  f.SetControlBox("画板封装预览", {footprints.left, previewTop, side, previewHeight});
}

void MainWindow::RebuildLayerTabs() {
  Form& f = form_;
  std::vector<int> layers;
  for (int layer = 1; layer <= 34; ++layer)
    if (IsLayerVisible(layer) != 0) layers.push_back(layer);
  if (layers.empty()) layers.push_back(1);
  // Tab changes made here are not the user's: they switch no layer.
  rebuildingLayerTabs_ = true;
  const int previous = f.CurrentTab(kLayerTabs);
  const int count = f.TabCount(kLayerTabs);
  for (int i = 0; i < count; ++i) f.RemoveTab(kLayerTabs, 1);
  f.SetTabCaption(kLayerTabs, 0, LayerName(layers[0]));
  for (std::size_t k = 1; k < layers.size(); ++k) f.AddTab(kLayerTabs, LayerName(layers[k]));
  layerTabLayers_ = layers;
  // Without a tab for the current layer the chosen tab stays where it was;
  // the tabs removed above do not count as a change.
  int chosen = previous < static_cast<int>(layers.size()) ? previous : 0;
  const int current = CurrentLayer();
  for (std::size_t k = 0; k < layers.size(); ++k) {
    if (layers[k] == current) {
      chosen = static_cast<int>(k);
      break;
    }
  }
  f.SetCurrentTab(kLayerTabs, chosen);
  // The strip takes the colour of the chosen tab's layer whoever chose it:
  // a layer switched by key or a project opened changes no tab by hand.
  if (const int layer = LayerOfTab(chosen); layer != 0) f.SetColour(kLayerTabs, LayerColor(layer));
  rebuildingLayerTabs_ = false;
}

int MainWindow::LayerOfTab(int tab) const {
  if (tab < 0 || tab >= static_cast<int>(layerTabLayers_.size())) return 0;
  return layerTabLayers_[static_cast<std::size_t>(tab)];
}

void MainWindow::OnLayerTabChanged() {
  if (rebuildingLayerTabs_) return;
  const int layer = LayerOfTab(form_.CurrentTab(kLayerTabs));
  if (layer == 0) return;
  form_.SetColour(kLayerTabs, LayerColor(layer));
  gCommandFacade.SwitchLayer(layer);
}

void MainWindow::OnLayerTabClick() {
  const int layer = LayerOfTab(form_.CurrentTab(kLayerTabs));
  if (layer != 0) form_.SetColour(kLayerTabs, LayerColor(layer));
}

void MainWindow::OnSideTabChanged() {
  Form& f = form_;
  if (!f.IsControlVisible("分隔条1")) {
    f.SetControlVisible("分隔条1", true);
    FormBox panel = f.ControlBox("文件选择栏");
    panel.width = gFilePanelWidth;
    f.SetControlBox("文件选择栏", panel);
    LayoutMainWindow();
  }
  const std::string caption = f.TabCaption(kSideTabs, f.CurrentTab(kSideTabs));
  if (caption == "元件表")
    FillComponentTable();
  else if (caption == "网络表")
    FillNetTable();
}

void MainWindow::FillComponentTable() {
  Form& f = form_;
  if (f.TabCaption(kSideTabs, f.CurrentTab(kSideTabs)) != "元件表") return;
  f.ClearItems("列表元件表");
  std::vector<std::int32_t> ids;
  gCommandFacade.ListComponentIds(ids);
  for (const std::int32_t id : ids) f.AddItem("列表元件表", gCommandFacade.GetComponentLabelById(id), id);
}

void MainWindow::FillNetTable() {
  Form& f = form_;
  std::vector<NetEntry> nets;
  gCommandFacade.CopyNetList(nets);
  f.ClearItems("列表网络表");
  for (const NetEntry& net : nets) f.AddItem("列表网络表", net.name, net.id);
}

void MainWindow::KeepNetTableCurrent() {
  Form& f = form_;
  if (f.TabCaption(kSideTabs, f.CurrentTab(kSideTabs)) != "网络表") return;
  std::vector<NetEntry> nets;
  gCommandFacade.CopyNetList(nets);
  bool listed = f.ItemCount("列表网络表") == static_cast<int>(nets.size());
  for (std::size_t k = 0; listed && k < nets.size(); ++k) {
    const int row = static_cast<int>(k);
    listed = f.ItemData("列表网络表", row) == nets[k].id && f.ItemText("列表网络表", row) == nets[k].name;
  }
  if (listed) return;
  const int chosenRow = f.SelectedItem("列表网络表");
  const std::int64_t chosen = chosenRow == kNoItem ? 0 : f.ItemData("列表网络表", chosenRow);
  FillNetTable();
  for (int row = 0; chosen != 0 && row < f.ItemCount("列表网络表"); ++row) {
    if (f.ItemData("列表网络表", row) != chosen) continue;
    f.SelectItem("列表网络表", row);
    return;
  }
  // The net chosen is gone: so are the pads listed for it.
  f.ClearItems("列表网络表1");
}

void MainWindow::OnEditComponentClick() {
  Form& f = form_;
  const int row = f.SelectedItem("列表元件表");
  const std::int32_t id = ChosenDatum(f, "列表元件表");
  gCommandFacade.EditComponentById(id);
  // Back from the dialog the letter keys go on to the board, not to the
  // table the dialog was opened from.
  if (f.IsControlVisible("画板工作区")) f.FocusControl("画板工作区");
  if (row == kNoItem) return;
  // A changed designator shows at once.
  f.SetItemText("列表元件表", row, gCommandFacade.GetComponentLabelById(id));
}

void MainWindow::OnJumpToComponentClick() { gCommandFacade.ZoomToComponent(ChosenDatum(form_, "列表元件表")); }

void MainWindow::OnNetTableSelect() {
  Form& f = form_;
  std::vector<std::string> labels;
  gCommandFacade.SelectNetMembers(ChosenDatum(f, "列表网络表"), labels, 1, 0);
  f.ClearItems("列表网络表1");
  for (const std::string& label : labels) f.AddItem("列表网络表1", label);
}

void MainWindow::OnSelectNetClick() {
  std::vector<std::string> labels;
  gCommandFacade.SelectNetMembers(ChosenDatum(form_, "列表网络表"), labels, 0, 1);
}

void MainWindow::OnDeselectNetClick() {
  std::vector<std::string> labels;
  gCommandFacade.SelectNetMembers(ChosenDatum(form_, "列表网络表"), labels, 0, 2);
}

void MainWindow::OnAddNetClick() {
  if (ShowNetSettingsDialog(2, "") == 2) FillNetTable();
}

void MainWindow::OnModifyNetClick() {
  Form& f = form_;
  const int row = f.SelectedItem("列表网络表");
  const std::string name = row == kNoItem ? std::string() : f.ItemText("列表网络表", row);
  if (ShowNetSettingsDialog(3, name) == 3) FillNetTable();
}

}  // namespace drelk
