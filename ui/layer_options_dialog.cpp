/*
 * Builds the layer options window, connects its events and carries out OK. The constructor creates
 * the controls and then binds the handlers; OnCreated must follow before the window is shown, as
 * it loads the current layers and settings into them. Controls are found by their name strings, so
 * a name used here must match the one used by the code that fills and reads the layer page. Most
 * handlers change only the form, and OnOk writes the result to the layer table and settings before
 * it refreshes the view and the layer tabs.
 */
#include "ui/layer_options_dialog.h"

#include <utility>

#include "core/layer_tabs_seam.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"

namespace drelk {

namespace {

// The client width doubles as state: OnResized enables OK at exactly this width. The side page
// starts at 574, so it lies outside the narrow window and comes into view at 740.
constexpr std::int32_t kNarrowWidth = 570;
constexpr std::int32_t kWideWidth = 740;

// One row makes a check box and a colour box inside the group box named by group; top is measured
// within that group. The check and colour names are also the keys by which the layer page loads
// and stores the values.
struct LayerControls {
  const char* check;
  const char* caption;
  const char* colour;
  const char* group;
  std::int32_t top;
};

// The layers shown by fixed controls, by group.
constexpr LayerControls kFixedLayerControls[] = {
    {"选择框顶层丝印", "顶层", "颜色顶层丝印", "分组框2", 20},
    {"选择框底层丝印", "底层", "颜色底层丝印", "分组框2", 44},
    {"选择框顶层阻焊", "顶层", "颜色顶层阻焊", "分组框3", 20},
    {"选择框底层阻焊", "底层", "颜色底层阻焊", "分组框3", 44},
    {"选择框顶层锡膏", "顶层", "颜色顶层锡膏", "分组框锡膏", 20},
    {"选择框底层锡膏", "底层", "颜色底层锡膏", "分组框锡膏", 44},
    {"选择框机械层1", "机械层1", "颜色机械层1", "分组框4", 20},
    {"选择框机械层2", "机械层2", "颜色机械层2", "分组框4", 44},
    {"选择框机械层3", "机械层3", "颜色机械层3", "分组框4", 68},
    {"选择框机械层4", "机械层4", "颜色机械层4", "分组框4", 92},
    {"选择框禁止布线", "禁止布线层", "颜色禁止布线", "分组框5", 20},
    {"选择框多层", "多层", "颜色多层", "分组框5", 44},
    {"选择框钻孔", "焊盘钻孔", "颜色钻孔", "分组框5", 68},
    {"选择框过孔层", "过孔钻孔", "颜色过孔", "分组框5", 92},
    {"选择框选中", "选中", "颜色选中", "分组框8", 20},
    {"选择框背景", "背景", "颜色背景", "分组框8", 44},
};

struct LabelledCombo {
  const char* label;
  const char* labelText;
  const char* combo;
  std::int32_t top;
};

// Rows are 28 apart; the step from 90 to 146 leaves the row at 118 free for the snap check box.
constexpr LabelledCombo kLengthCombos[] = {
    {"标签光标步长", "光标步长：", "组合框光标步长", 34},
    {"标签元件步长", "元件步长：", "组合框元件步长", 62},
    {"标签微调", "参数微调：", "组合框微调", 90},
    {"标签捕捉", "捕捉距离：", "组合框捕捉", 146},
};

struct DisplayKindControls {
  const char* group;
  const char* caption;
  std::array<const char*, 3> radios;  // solid, outline, hidden
};

}  // namespace

// The six element kinds of the display group: tracks, arcs, fills, pads, vias, texts.
extern const std::array<std::array<const char*, 3>, 6> kDisplayRadios;
// The first index is the element kind, the second the choice: 0 solid, 1 outline, 2 hidden. The
// kind order must match the captions in BuildOptionPageControls, or radios land in the wrong
// group. The extern declaration gives the array external linkage, which a const at namespace scope
// would otherwise not have.
const std::array<std::array<const char*, 3>, 6> kDisplayRadios = {{
    {"单选框线实", "单选框线廓", "单选框线隐"},
    {"单选框弧实", "单选框弧廓", "单选框弧隐"},
    {"单选框矩实", "单选框矩廓", "单选框矩隐"},
    {"单选框焊实", "单选框焊廓", "单选框焊隐"},
    {"单选框过实", "单选框过廓", "单选框过隐"},
    {"单选框字实", "单选框字廓", "单选框字隐"},
}};

LayerOptionsDialog::LayerOptionsDialog() : form_("LayerOptionsDialog", FormKind::kModal, kWideWidth, 494) {
  form_.SetCaption("图层选项");
  BuildControls();
  BindEvents();
}

void LayerOptionsDialog::BuildControls() {
  Form& f = form_;
  // Pages are addressed by the order of their AddTab calls: on the main tabs 0 is the layer page
  // and 1 the option page, on the side tabs 0 adds and 1 deletes.
  f.AddControl(ControlKind::kTabs, "选择夹1", {8, 8, 554, 440});
  f.AddTab("选择夹1", "图层设置");
  f.AddTab("选择夹1", "选项");
  f.AddControl(ControlKind::kTabs, "选择夹2", {kNarrowWidth + 4, 8, 158, 440});
  f.AddTab("选择夹2", "添加图层");
  f.AddTab("选择夹2", "删除图层");
  f.AddControl(ControlKind::kButton, "按钮选择所有层", {10, 458, 86, 26}, "选择所有层");
  f.AddControl(ControlKind::kButton, "按钮关闭所有层", {102, 458, 86, 26}, "关闭所有层");
  f.AddControl(ControlKind::kButton, "按钮选择使用层", {194, 458, 86, 26}, "选择使用层");
  f.AddControl(ControlKind::kButton, "按钮确定", {318, 458, 76, 26}, "确定");
  f.AddControl(ControlKind::kButton, "按钮取消", {402, 458, 76, 26}, "取消");
  // The caption of this button is its state: OnLayerPageClick compares the text to decide whether
  // to open the side page, add layers or delete them. A changed caption must be changed there, in
  // OnLayerPageTabChanged and in OnCloseLayerPage as well.
  f.AddControl(ControlKind::kButton, "按钮增加图层", {490, 458, 72, 26}, "图层>>");
  // At 660 it is out of sight in the narrow window. In the wide one the layer button moves to 580
  // and ends at 652, just left of it.
  f.AddControl(ControlKind::kButton, "按钮取消1", {660, 458, 72, 26}, "<<关闭");
  BuildLayerPageControls();
  BuildOptionPageControls();
  BuildSidePageControls();
}

void LayerOptionsDialog::BuildLayerPageControls() {
  Form& f = form_;
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框1", {8, 30, 204, 282}, "选择夹1", 0, "线路层");
  // This picture is the fixed opening of 250 pixels, and the picture box inside it holds the rows.
  // Scrolling moves the inner box, whose height BuildLayerPage sets to fit the rows.
  f.AddControl(ControlKind::kPicture, "画板1", {6, 20, 172, 250}, {}, "分组框1");
  f.AddControl(ControlKind::kScrollBar, "纵向滚动条1", {180, 20, 16, 250}, {}, "分组框1");
  f.AddControl(ControlKind::kPicture, "图片框1", {0, 0, 172, 250}, {}, "画板1");
  f.AddControl(ControlKind::kCheckBox, "选择框单层显示", {4, 2, 166, 20}, "单层显示 快捷键(F2)", "图片框1");
  // This check box and the colour box beside it serve the top layer and are also the patterns
  // BuildLayerPage clones for the other signal layers. Clones take their size and left edge from
  // here and follow at a pitch of 24, so the first one stands at 48.
  f.AddControl(ControlKind::kCheckBox, "选择框顶层", {4, 24, 100, 20}, "顶层", "图片框1");
  f.AddControl(ControlKind::kColourBox, "颜色顶层", {110, 24, 44, 20}, {}, "图片框1");

  f.AddControlOnPage(ControlKind::kGroupBox, "分组框2", {220, 30, 160, 72}, "选择夹1", 0, "丝印层");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框3", {386, 30, 160, 72}, "选择夹1", 0, "阻焊层");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框4", {220, 108, 160, 120}, "选择夹1", 0, "机械层");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框5", {386, 108, 160, 120}, "选择夹1", 0, "功能层");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框8", {220, 234, 160, 72}, "选择夹1", 0, "颜色");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框9", {386, 234, 160, 72}, "选择夹1", 0, "底图");
  // What an import puts on the paste layers is shown and coloured here too.
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框锡膏", {220, 312, 160, 72}, "选择夹1", 0, "锡膏层");
  for (const LayerControls& row : kFixedLayerControls) {
    f.AddControl(ControlKind::kCheckBox, row.check, {8, row.top, 96, 20}, row.caption, row.group);
    f.AddControl(ControlKind::kColourBox, row.colour, {108, row.top, 44, 20}, {}, row.group);
  }
  f.AddControl(ControlKind::kCheckBox, "选择框底图显示", {8, 20, 140, 20}, "显示", "分组框9");
  f.AddControl(ControlKind::kCheckBox, "选择框底图锁定", {8, 44, 140, 20}, "锁定(F3)", "分组框9");
}

void LayerOptionsDialog::BuildOptionPageControls() {
  Form& f = form_;
  // Creates an editable length box with the common presets: straight on the option page when
  // parent is empty, otherwise inside the named group box.
  auto lengthCombo = [&](const char* name, FormBox box, const std::string& parent = {}) {
    if (parent.empty())
      f.AddControlOnPage(ControlKind::kComboEdit, name, box, "选择夹1", 1);
    else
      f.AddControl(ControlKind::kComboEdit, name, box, {}, parent);
    for (const char* preset : kLengthPresets) f.AddItem(name, preset);
  };
  for (const LabelledCombo& row : kLengthCombos) {
    f.AddControlOnPage(ControlKind::kLabel, row.label, {10, row.top + 2, 70, 20}, "选择夹1", 1, row.labelText);
    lengthCombo(row.combo, {82, row.top, 110, 22});
  }
  f.AddControlOnPage(ControlKind::kCheckBox, "选择框捕捉", {10, 118, 150, 20}, "选择夹1", 1, "捕捉元素");

  f.AddControlOnPage(ControlKind::kGroupBox, "分组框格子", {8, 174, 196, 82}, "选择夹1", 1, "格子");
  f.AddControl(ControlKind::kRadioButton, "单选框格子线型", {8, 20, 60, 20}, "线型", "分组框格子");
  f.AddControl(ControlKind::kRadioButton, "单选框格子点型", {68, 20, 60, 20}, "点型", "分组框格子");
  f.AddControl(ControlKind::kRadioButton, "单选框格子隐藏", {128, 20, 60, 20}, "隐藏", "分组框格子");
  f.AddControl(ControlKind::kLabel, "标签格子", {8, 50, 68, 20}, "格子大小：", "分组框格子");
  lengthCombo("组合框格子", {76, 48, 110, 22}, "分组框格子");

  f.AddControlOnPage(ControlKind::kLabel, "标签光标样式", {10, 266, 70, 20}, "选择夹1", 1, "光标样式：");
  f.AddControlOnPage(ControlKind::kComboList, "组合框光标样式", {82, 264, 110, 22}, "选择夹1", 1);
  for (const char* style : {"最小", "半屏", "全屏"}) f.AddItem("组合框光标样式", style);
  f.AddControlOnPage(ControlKind::kLabel, "标签旋转", {10, 294, 70, 20}, "选择夹1", 1, "旋转角度：");
  f.AddControlOnPage(ControlKind::kComboEdit, "组合框旋转", {82, 292, 110, 22}, "选择夹1", 1);
  for (const char* angle : {"45", "90", "180"}) f.AddItem("组合框旋转", angle);

  // The blanks in these captions are narrower than a length box: the boxes
  // follow the whole caption, on rows below both columns.
  f.AddControlOnPage(ControlKind::kCheckBox, "选择框孔径清零", {10, 382, 216, 22}, "选择夹1", 1,
                     "焊盘孔径小于             自动归零");
  lengthCombo("组合框孔径清零", {230, 382, 110, 22});
  f.AddControlOnPage(ControlKind::kCheckBox, "选择框过孔孔径提醒", {10, 410, 216, 22}, "选择夹1", 1,
                     "过孔孔径小于             弹出提醒");
  lengthCombo("组合框过孔径提醒值", {230, 410, 110, 22});

  f.AddControlOnPage(ControlKind::kGroupBox, "分组框元素显示", {226, 30, 320, 206}, "选择夹1", 1, "元素显示");
  const char* kinds[] = {"直线", "圆弧", "矩形", "焊盘", "过孔", "字符"};
  for (int i = 0; i < 6; ++i) {
    const std::string group = std::string("分组框") + kinds[i];
    // Two columns, three rows: pads, i = 3, stand at left 8 + 154 = 162 and top 20 + 60 = 80. The
    // last row ends at 194, within the 206 of the outer group.
    const FormBox box{8 + (i % 2) * 154, 20 + (i / 2) * 60, 148, 54};
    f.AddControl(ControlKind::kGroupBox, group, box, kinds[i], "分组框元素显示");
    const char* captions[] = {"实体", "轮廓", "隐藏"};
    for (int choice = 0; choice < 3; ++choice) {
      // Each kind has its own group box as parent, so its three radios form a choice separate from
      // the other kinds.
      f.AddControl(ControlKind::kRadioButton, kDisplayRadios[static_cast<std::size_t>(i)][static_cast<std::size_t>(choice)],
                   {6 + choice * 46, 24, 46, 20}, captions[choice], group);
    }
  }
  f.AddControlOnPage(ControlKind::kButton, "按钮实体", {230, 242, 100, 24}, "选择夹1", 1, "所有实体");
  f.AddControlOnPage(ControlKind::kButton, "按钮轮廓", {336, 242, 100, 24}, "选择夹1", 1, "所有轮廓");
  f.AddControlOnPage(ControlKind::kButton, "按钮隐藏", {442, 242, 100, 24}, "选择夹1", 1, "所有隐藏");
  f.AddControlOnPage(ControlKind::kCheckBox, "选择框透明显示", {230, 276, 180, 22}, "选择夹1", 1,
                     "透明显示图层  透明度");
  f.AddControlOnPage(ControlKind::kComboEdit, "组合框透明度", {414, 276, 70, 22}, "选择夹1", 1);
  for (const char* alpha : {"255", "220", "180", "150", "100", "50"}) f.AddItem("组合框透明度", alpha);

  f.AddControlOnPage(ControlKind::kGroupBox, "分组框其他", {226, 304, 320, 72}, "选择夹1", 1, "其他");
  f.AddControl(ControlKind::kCheckBox, "选择框锁定轴", {8, 22, 150, 20}, "锁定轴(F4)", "分组框其他");
  f.AddControl(ControlKind::kCheckBox, "选择框屏中缩放", {160, 22, 150, 20}, "屏幕中心缩放", "分组框其他");
  f.AddControl(ControlKind::kCheckBox, "选择框自添网络", {8, 46, 150, 20}, "自动添加网络", "分组框其他");
}

void LayerOptionsDialog::BuildSidePageControls() {
  Form& f = form_;
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框6", {6, 30, 146, 370}, "选择夹2", 0, "增加图层列表");
  // The base box stands for layer 2; BuildMidLayerLists clones it for layers 3 to 15 below. The
  // last clone starts at 24 * 13 + 24 = 336 and still fits the group's height of 370. The delete
  // list is made the same way from its own base box.
  f.AddControl(ControlKind::kCheckBox, "选择框列表中间层", {10, 24, 120, 20}, "中间层1", "分组框6");
  f.AddControlOnPage(ControlKind::kGroupBox, "分组框7", {6, 30, 146, 370}, "选择夹2", 1, "删除图层列表");
  f.AddControl(ControlKind::kCheckBox, "选择框列表中间层1", {10, 24, 120, 20}, "中间层1", "分组框7");
}

// The handlers capture this, so the dialog must stay at the same address for as long as its form
// can raise events.
void LayerOptionsDialog::BindEvents() {
  Form& f = form_;
  f.onResized = [this](std::int32_t width, std::int32_t) { OnResized(width); };
  f.OnSelectionChanged("选择夹1", [this] { OnTabChanged(); });
  f.OnSelectionChanged("纵向滚动条1", [this] { OnLayerScroll(); });
  f.OnClick("按钮选择所有层", [this] { OnSelectAllLayers(); });
  f.OnClick("按钮关闭所有层", [this] { OnCloseAllLayers(); });
  f.OnClick("按钮实体", [this] { OnAllSolid(); });
  f.OnClick("按钮轮廓", [this] { OnAllOutline(); });
  f.OnClick("按钮隐藏", [this] { OnAllHidden(); });
  f.OnClick("选择框捕捉", [this] { OnSnapCheck(); });
  f.OnClick("单选框格子线型", [this] { OnGridLines(); });
  f.OnClick("单选框格子点型", [this] { OnGridDots(); });
  f.OnClick("单选框格子隐藏", [this] { OnGridHidden(); });
  f.OnSelectionChanged("组合框光标步长", [this] { OnCursorStepChanged(); });
  f.OnSelectionChanged("组合框元件步长", [this] { OnComponentStepChanged(); });
  f.OnSelectionChanged("组合框微调", [this] { OnFineStepChanged(); });
  f.OnSelectionChanged("组合框捕捉", [this] { OnSnapStepChanged(); });
  f.OnClick("按钮增加图层", [this] { OnLayerPageClick(); });
  f.OnSelectionChanged("选择夹2", [this] { OnLayerPageTabChanged(); });
  f.OnClick("按钮取消1", [this] { OnCloseLayerPage(); });
  f.OnClick("按钮确定", [this] { OnOk(); });
  f.OnClick("按钮取消", [this] { OnCancel(); });
}

void LayerOptionsDialog::OnCreated() {
  form_.SetClientSize(kNarrowWidth, form_.ClientHeight());
  // The flag is global and outlives a dialog, while the cloned boxes belong to one form. Without
  // this reset a second opening would skip BuildMidLayerLists and its side page would lack those
  // rows.
  gMidLayerListsBuilt = 0;
  BuildLayerPage();
  FillLayerColourControls();
  FillOptionControls();
}

// While the side page is open the width differs from 570, so OK stays disabled until that page is
// closed.
void LayerOptionsDialog::OnResized(std::int32_t width) { form_.SetEnabled("按钮确定", width == kNarrowWidth); }

// These buttons act on layers and are hidden on the option page; OK and Cancel are not in the list
// and remain.
void LayerOptionsDialog::OnTabChanged() {
  const bool layerPage = form_.CurrentTab("选择夹1") == 0;
  for (const char* button : {"按钮选择使用层", "按钮关闭所有层", "按钮选择所有层", "按钮增加图层"})
    form_.SetControlVisible(button, layerPage);
}

void LayerOptionsDialog::OnLayerScroll() {
  FormBox box = form_.ControlBox("图片框1");
  // The content moves up by the scroll position. With all 14 mid layers in use the rows are 408
  // high and the scroll maximum is 158; at top = -158 the last 250 pixels show.
  box.top = -form_.ScrollPosition("纵向滚动条1");
  form_.SetControlBox("图片框1", box);
}

// Changes ticks only; the layer table follows when OnOk calls ApplyLayerColours.
void LayerOptionsDialog::TickFixedLayers(bool ticked) {
  for (const char* box : {"选择框顶层", "选择框顶层丝印", "选择框底层丝印", "选择框顶层阻焊", "选择框底层阻焊",
                          "选择框禁止布线", "选择框钻孔", "选择框多层", "选择框过孔层"})
    form_.SetChecked(box, ticked);
}

void LayerOptionsDialog::ChooseDisplayInAllKinds(int choice) {
  // Sets just the chosen radio of each kind and leaves clearing the other two to their group.
  for (const auto& radios : kDisplayRadios) form_.SetChecked(radios[static_cast<std::size_t>(choice)], true);
}

void LayerOptionsDialog::OnSnapCheck() { form_.SetEnabled("组合框捕捉", form_.IsChecked("选择框捕捉")); }

void LayerOptionsDialog::UpdateGridSizeBox() {
  form_.SetEnabled("组合框格子", !form_.IsChecked("单选框格子隐藏"));
}

// Undoes what opening the side page did to the window. The caption has to go back as well: with
// the old one the next click would add or delete layers instead of opening the page. Layers
// already added or removed stay so.
void LayerOptionsDialog::OnCloseLayerPage() {
  form_.SetClientSize(kNarrowWidth, form_.ClientHeight());
  FormBox box = form_.ControlBox("按钮增加图层");
  box.left = 490;
  form_.SetControlBox("按钮增加图层", box);
  form_.SetText("按钮增加图层", "图层>>");
}

void LayerOptionsDialog::OnOk() {
  // Comes before anything is written, so a rejected length leaves the layers and settings as they
  // were and the window open.
  if (!CheckLengths()) return;
  // Must precede the test of the current layer, which has to see the visibility just chosen.
  ApplyLayerColours();
  // A current layer that can no longer be drawn is replaced by the lowest drawable one: if 5 was
  // hidden and 3 and 16 are shown, 3 is taken. If none is left, layer 1 becomes current and is
  // made visible again, even though its box was cleared.
  if (IsLayerDrawable(gCurrentLayer) == 0) {
    int first = 0;
    for (int layer = 1; layer <= kBoardLayerCount && first == 0; ++layer)
      if (IsLayerDrawable(layer) != 0) first = layer;
    gCurrentLayer = first != 0 ? first : 1;
    if (first == 0) SetLayerVisible(1, 1);
  }
  ApplyLayerOptions();
  // The view and the tabs are refreshed last, once colours, visibility, current layer and options
  // are all in place.
  RepaintView(0, PixelRect{});
  RebuildLayerTabs();
  form_.Close();
}

void ShowLayerOptionsDialogWindow() {
  // The dialog lives on the stack, so ShowModal has to return only after the window has closed.
  // OnCreated runs first so that the window opens narrow and already filled.
  LayerOptionsDialog dialog;
  dialog.OnCreated();
  dialog.form().ShowModal();
}

}  // namespace drelk
