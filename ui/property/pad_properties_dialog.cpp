/*
 * Edits one pad in a modal window with two pages, one for the pad as a whole and one for the sizes
 * and shapes of its separate lands. The values pass through gPadDialogParams: Fill sets the boxes
 * from it, text handlers bound in the constructor copy typing back into it, and combo handlers are
 * bound after the fill. Lengths stay as text in editedTexts beside the shownTexts they started
 * from, which tells a typed length from an untouched one. OnOk settles the per-layer flag first,
 * then checks lengths, hole, name and board file limits in that order, and closes the window once
 * they pass.
 */
#include "ui/property/pad_properties_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/length_input.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/storable_text.h"
#include "elements/primitive/pad_record.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {

constexpr char kTabs[] = "选择夹1";
constexpr char kModeBox[] = "选择框分层";

// Text entries of the block (0-based here).
enum PadText : int {
  // Width and height serve two pairs of boxes: those of the whole pad, and the mid-layer ones in
  // per-layer mode.
  kWidthText = 0,
  kHeightText = 1,
  kHoleText = 2,
  kXText = 3,
  kYText = 4,
  // The four entries from here to kBottomHeightText have to stay together: CheckHoleInsideLands
  // tests them as a range to find the page of a box.
  kTopWidthText = 5,
  kTopHeightText = 6,
  kBottomWidthText = 7,
  kBottomHeightText = 8,
  kSlotText = 9,
  kPadTextCount = 10,
};

// The order fixes the stored codes: position 0 is code "1", position 1 is "2" and position 2 is
// "3".
constexpr std::array<const char*, 3> kShapes = {"圆形", "四边形", "八角形"};
constexpr std::array<const char*, 9> kPerLayerControls = {
    "编辑框顶层宽", "编辑框顶层高", "组合框顶层形状", "编辑框多层宽", "编辑框多层高",
    "组合框多层形状", "编辑框底层宽", "编辑框底层高", "组合框底层形状"};

PadRecord& Pad() { return gPadDialogParams.pad; }

// Both parts are needed: choosing another layer in the combo changes the layer alone, and the flag
// stays set until the mode box is clicked or OK is pressed.
bool PerLayerMode() { return Pad().multiLayer != 0 && Pad().layer == kMultiLayer; }

// The entry exists only once Fill has resized editedTexts, so no box text may change before that.
std::string& Edited(PadText entry) { return gPadDialogParams.editedTexts[static_cast<std::size_t>(entry)]; }

// A shape combo shows code n at position n - 1; a code without an item ("4")
// shows no selection.
void ShowShape(Form& form, const char* combo, const std::string& code) {
  SelectPosition(form, combo, ParseLeadingInteger(code) - 1);
}

// The reverse of ShowShape: position 2, "八角形", gives "3".
std::string ShapeCode(int position) { return std::to_string(position + 1); }

}  // namespace

// The client area comes to 261 by 537, the design's 269 by 571 less the frame. The pages are built
// before the handlers are bound, because the handlers refer to their boxes by name.
PadPropertiesDialog::PadPropertiesDialog()
    : form_("PadPropertiesDialog", FormKind::kModal, 269 - kDialogFrameWidth, 571 - kDialogFrameHeight) {
  form_.SetCaption("焊盘属性");
  form_.AddControl(ControlKind::kTabs, kTabs, {6, 16, 250, 456});
  form_.AddTab(kTabs, "属性");
  form_.AddTab(kTabs, "分层设置");
  form_.AddControl(ControlKind::kButton, "按钮确定", {24, 488, 72, 32}, "确定");
  form_.AddControl(ControlKind::kButton, "按钮取消", {152, 488, 72, 32}, "取消");
  form_.SetDefaultButton("按钮确定");
  BuildPropertiesPage();
  BuildLayersPage();
  SelectAllOnFocus(form_, {"编辑框编号", "编辑框孔径", "编辑框孔长", "编辑框角度", "编辑框X", "编辑框Y", "编辑框宽",
                           "编辑框高", "编辑框顶层宽", "编辑框顶层高", "编辑框底层宽", "编辑框底层高",
                           "编辑框多层宽", "编辑框多层高"});
  BindTextHandlers();
  form_.OnClick(kModeBox, [this] { OnLayerModeClicked(); });
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { form_.Close(); });
}

void PadPropertiesDialog::BuildPropertiesPage() {
  form_.AddControlOnPage(ControlKind::kGroupBox, "分组框1", {8, 32, 232, 112}, kTabs, 0);
  form_.AddControl(ControlKind::kCheckBox, kModeBox, {90, 10, 72, 20}, "分层设置", "分组框1");
  const LabelledRows::Columns columns{18, 56, 90, 120};
  // All groups draw on the one labels_, so label names do not repeat within the form: this group
  // takes 标签1 to 标签3, the next 标签4 to 标签12, and the layers page goes on from 标签13.
  LabelledRows shapeRows(form_, labels_, "分组框1", columns);
  shapeRows.Add(35, "宽度：", ControlKind::kEdit, "编辑框宽");
  shapeRows.Add(60, "高度：", ControlKind::kEdit, "编辑框高");
  shapeRows.Add(85, "形状：", ControlKind::kComboList, "组合框形状");

  form_.AddControlOnPage(ControlKind::kGroupBox, "分组框2", {8, 152, 232, 296}, kTabs, 0, "属性");
  LabelledRows propertyRows(form_, labels_, "分组框2", columns);
  propertyRows.Add(20, "脚位编号：", ControlKind::kEdit, "编辑框编号");
  propertyRows.Add(45, "孔径：", ControlKind::kEdit, "编辑框孔径");
  propertyRows.Add(71, "孔长：", ControlKind::kEdit, "编辑框孔长");
  propertyRows.Add(96, "孔外形：", ControlKind::kComboList, "组合框孔外形");
  propertyRows.Add(121, "图层：", ControlKind::kComboList, "组合框图层");
  propertyRows.Add(146, "网络：", ControlKind::kComboList, "组合框网络");
  propertyRows.Add(171, "旋转角度：", ControlKind::kEdit, "编辑框角度");
  propertyRows.Add(196, "坐标X：", ControlKind::kEdit, "编辑框X");
  propertyRows.Add(221, "坐标Y：", ControlKind::kEdit, "编辑框Y");
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {19, 245, 72, 20}, "选择", "分组框2");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {99, 245, 72, 20}, "锁定", "分组框2");
  for (const char* shape : kShapes) form_.AddItem("组合框形状", shape);
  // The position of the item is the number stored as holeShape, so the order matters.
  for (const char* hole : {"圆孔", "槽孔", "方孔"}) form_.AddItem("组合框孔外形", hole);
}

void PadPropertiesDialog::BuildLayersPage() {
  struct Group {
    const char* name;
    const char* caption;
    FormBox box;
    const char* width;
    const char* height;
    const char* shape;
  };
  const std::array<Group, 3> groups = {{
      {"分组框3", "顶层", {10, 54, 232, 96}, "编辑框顶层宽", "编辑框顶层高", "组合框顶层形状"},
      {"分组框4", "多层", {8, 166, 232, 96}, "编辑框多层宽", "编辑框多层高", "组合框多层形状"},
      {"分组框5", "底层", {8, 279, 232, 96}, "编辑框底层宽", "编辑框底层高", "组合框底层形状"},
  }};
  for (const Group& group : groups) {
    form_.AddControlOnPage(ControlKind::kGroupBox, group.name, group.box, kTabs, 1, group.caption);
    LabelledRows rows(form_, labels_, group.name, {15, 56, 85, 120});
    rows.Add(20, "宽度：", ControlKind::kEdit, group.width);
    rows.Add(45, "高度：", ControlKind::kEdit, group.height);
    rows.Add(70, "形状：", ControlKind::kComboList, group.shape);
    for (const char* shape : kShapes) form_.AddItem(group.shape, shape);
  }
}

void PadPropertiesDialog::BindTextHandlers() {
  // The mode is tested when the text changes, not when the handler is bound, so one binding serves
  // the pad in both modes. Capturing the box name as a pointer works because the names passed in
  // are string literals.
  auto store = [this](const char* box, PadText entry, bool perLayerOnly) {
    form_.OnTextChanged(box, [this, box, entry, perLayerOnly] {
      if (!perLayerOnly || PerLayerMode()) Edited(entry) = form_.Text(box);
    });
  };
  store("编辑框宽", kWidthText, false);
  store("编辑框高", kHeightText, false);
  store("编辑框孔径", kHoleText, false);
  store("编辑框X", kXText, false);
  store("编辑框Y", kYText, false);
  store("编辑框孔长", kSlotText, false);
  // These two share their entries with the whole-pad boxes. Outside per-layer mode they store
  // nothing, so they cannot overwrite a size typed on the first page.
  store("编辑框多层宽", kWidthText, true);
  store("编辑框多层高", kHeightText, true);
  store("编辑框顶层宽", kTopWidthText, true);
  store("编辑框顶层高", kTopHeightText, true);
  store("编辑框底层宽", kBottomWidthText, true);
  store("编辑框底层高", kBottomHeightText, true);
  // Name and angle have no text entry and go straight into the record. OnOk reads both boxes once
  // more.
  form_.OnTextChanged("编辑框编号", [this] { Pad().name = form_.Text("编辑框编号"); });
  form_.OnTextChanged("编辑框角度", [this] { Pad().rotation = PlainNumber(form_.Text("编辑框角度")); });
}

// Only the user's choices store: bound once the fill has set the combos.
void PadPropertiesDialog::BindSelectionHandlers() {
  form_.OnSelectionChanged("组合框图层", [this] { Pad().layer = SelectedItemData(form_, "组合框图层", Pad().layer); });
  form_.OnSelectionChanged("组合框孔外形", [this] {
    const int position = form_.SelectedItem("组合框孔外形");
    if (position != kNoItem) Pad().holeShape = position;
  });
  form_.OnSelectionChanged("组合框形状", [this] {
    const int position = form_.SelectedItem("组合框形状");
    // A pad with separate lands keeps its three shapes; otherwise one choice sets all three, so
    // that they stay alike.
    if (Pad().multiLayer != 0 || position == kNoItem) return;
    Pad().top.shape = Pad().bottom.shape = Pad().mid.shape = ShapeCode(position);
  });
  // The member pointer picks the land, so one handler body serves the three combos.
  auto layerShape = [this](const char* combo, PadLayerShape PadRecord::* entry) {
    form_.OnSelectionChanged(combo, [this, combo, entry] {
      const int position = form_.SelectedItem(combo);
      if (PerLayerMode() && position != kNoItem) (Pad().*entry).shape = ShapeCode(position);
    });
  };
  layerShape("组合框顶层形状", &PadRecord::top);
  layerShape("组合框底层形状", &PadRecord::bottom);
  layerShape("组合框多层形状", &PadRecord::mid);
}

void PadPropertiesDialog::Run() {
  Fill();
  BindSelectionHandlers();
  form_.ShowModal();
}

void PadPropertiesDialog::Fill() {
  PadDialogParams& params = gPadDialogParams;
  // Has to come before the first box is set: setting a text runs its handler, which writes into
  // editedTexts by index.
  params.shownTexts.resize(kPadTextCount);
  params.editedTexts.resize(kPadTextCount);
  // The handlers write the block's record while the boxes are set.
  const PadRecord pad = params.pad;
  // The boxes show the position as an offset from the drawing origin, not as the block holds it.
  const Point position = OffsetFromDrawingOrigin(params.position);
  std::vector<std::string>& shown = params.shownTexts;
  // Keeps the text as the box returns it, so that a later comparison with the box finds a
  // difference only where something was typed.
  auto show = [&](const char* box, double value, PadText entry) {
    shown[static_cast<std::size_t>(entry)] = SetAndReadBack(form_, box, FormatLengthText(value));
  };
  show("编辑框宽", pad.mid.xSize, kWidthText);
  show("编辑框高", pad.mid.ySize, kHeightText);
  ShowShape(form_, "组合框形状", pad.mid.shape);
  show("编辑框孔径", pad.holeSize, kHoleText);
  show("编辑框X", position.x, kXText);
  show("编辑框Y", position.y, kYText);
  show("编辑框顶层宽", pad.top.xSize, kTopWidthText);
  show("编辑框顶层高", pad.top.ySize, kTopHeightText);
  ShowShape(form_, "组合框顶层形状", pad.top.shape);
  show("编辑框底层宽", pad.bottom.xSize, kBottomWidthText);
  show("编辑框底层高", pad.bottom.ySize, kBottomHeightText);
  show("编辑框孔长", pad.slotLength, kSlotText);
  ShowShape(form_, "组合框底层形状", pad.bottom.shape);
  SelectPosition(form_, "组合框孔外形", pad.holeShape);
  // The mid-layer boxes repeat the whole-pad ones. In per-layer mode their handlers store the same
  // text again, so the entries still match shownTexts.
  form_.SetText("编辑框多层宽", form_.Text("编辑框宽"));
  form_.SetText("编辑框多层高", form_.Text("编辑框高"));
  ShowShape(form_, "组合框多层形状", pad.mid.shape);
  // Setting the angle box below makes its handler store the shown, rounded angle in the block. The
  // exact turn is therefore taken from the copy, and OnOk can put it back.
  openedRotation_ = pad.rotation;
  form_.SetText("编辑框角度", FormatAngleText(pad.rotation));
  shownRotation_ = form_.Text("编辑框角度");
  form_.SetText("编辑框编号", pad.name);
  form_.SetChecked(kModeBox, pad.multiLayer != 0);
  form_.SetChecked("选择框选择", params.selected != 0);
  // Reads the mode box, so it has to follow the line that sets it.
  UpdatePadLayerModeControls();
  FillLayerCombo(form_, "组合框图层", 34, pad.layer);
  FillNetComboBox(params.net, form_, "组合框网络");
}

void PadPropertiesDialog::UpdatePadLayerModeControls() {
  const bool perLayer = form_.IsChecked(kModeBox);
  for (const char* name : {"编辑框高", "编辑框宽", "组合框形状"}) form_.SetEnabled(name, !perLayer);
  for (const char* name : kPerLayerControls) form_.SetEnabled(name, perLayer);
}

void PadPropertiesDialog::OnLayerModeClicked() {
  UpdatePadLayerModeControls();
  // The tick alone is not enough: on a layer other than kMultiLayer the flag becomes 0 although
  // the box stays ticked.
  Pad().multiLayer = form_.IsChecked(kModeBox) && Pad().layer == kMultiLayer ? 1 : 0;
}

// Every entry the opener will take as changed must hold a length; the page
// of a refused box comes to the front.
bool PadPropertiesDialog::CheckLengths() {
  // Relies on OnOk having settled the flag just before; it decides which boxes the shared width
  // and height entries stand for.
  const bool perLayer = Pad().multiLayer != 0;
  struct Entry {
    PadText entry;
    const char* box;
    LengthKind kind;
    bool perLayerOnly;
  };
  const Entry entries[] = {
      {kWidthText, perLayer ? "编辑框多层宽" : "编辑框宽", LengthKind::kSize, false},
      {kHeightText, perLayer ? "编辑框多层高" : "编辑框高", LengthKind::kSize, false},
      {kHoleText, "编辑框孔径", LengthKind::kSizeOrNone, false},
      {kXText, "编辑框X", LengthKind::kCoordinate, false},
      {kYText, "编辑框Y", LengthKind::kCoordinate, false},
      {kSlotText, "编辑框孔长", LengthKind::kSizeOrNone, false},
      {kTopWidthText, "编辑框顶层宽", LengthKind::kSizeOrNone, true},
      {kTopHeightText, "编辑框顶层高", LengthKind::kSizeOrNone, true},
      {kBottomWidthText, "编辑框底层宽", LengthKind::kSizeOrNone, true},
      {kBottomHeightText, "编辑框底层高", LengthKind::kSizeOrNone, true},
  };
  for (const Entry& e : entries) {
    // Outside per-layer mode the top and bottom boxes are disabled, so their texts cannot hold up
    // OK.
    if (e.perLayerOnly && !perLayer) continue;
    std::string text = Edited(e.entry);
    // An untouched text is passed over, so a stored value that would be refused as input does not
    // block other edits.
    if (LengthTextChanged(gPadDialogParams.shownTexts[static_cast<std::size_t>(e.entry)], text) == 0) continue;
    double mil = 0.0;
    if (ReadLengthInput(Edited(e.entry), e.kind, mil)) continue;
    // The per-layer boxes, the mid-layer size boxes among them, stand on page 1.
    const bool onLayersPage = e.perLayerOnly || (perLayer && (e.entry == kWidthText || e.entry == kHeightText));
    const int page = onLayersPage ? 1 : 0;
    // The page has to be in front before the focus goes to a box on it.
    if (form_.CurrentTab(kTabs) != page) form_.SetCurrentTab(kTabs, page);
    // Reads the same text a second time, now for the message and the focus. The read has just
    // failed, so this returns false.
    return CheckLengthText(form_, e.box, Edited(e.entry), e.kind);
  }
  return true;
}

namespace {

// Smaller excesses count as rounding: a hole of 10.00000005 on a width of 10 is over by 5e-8 and
// passes. A hole no larger than this counts as no hole.
constexpr double kHoleTolerance = 1e-7;
constexpr char kHoleBeyondLandMessage[] =
    "孔超出焊盘：孔径不能大于焊盘的宽度，孔长（槽孔、方孔）不能大于焊盘的高度，请重新输入。";

// The value a length box leaves: the typed one where its text changed.
double ValueLeft(PadText entry, double held) {
  const std::size_t i = static_cast<std::size_t>(entry);
  PadDialogParams& params = gPadDialogParams;
  // An untouched entry keeps the number held in the record rather than its formatted text. Changed
  // texts have passed CheckLengths before this is called, so they can be parsed.
  if (LengthTextChanged(params.shownTexts[i], params.editedTexts[i]) == 0) return held;
  return ParseLengthText(params.editedTexts[i]);
}

}  // namespace

// Applies the pending lengths to a copy, so a refusal leaves the block's record as it was. The mid
// land is checked first, then top and bottom, and the first one the hole exceeds ends the check.
bool PadPropertiesDialog::CheckHoleInsideLands() {
  // The pad as OK would leave it: the block holds the shapes, the hole's
  // form, the layer and the flag; the boxes the lengths.
  PadRecord left = Pad();
  const bool perLayer = PerLayerMode();
  left.mid.xSize = ValueLeft(kWidthText, left.mid.xSize);
  left.mid.ySize = ValueLeft(kHeightText, left.mid.ySize);
  if (perLayer) {
    left.top.xSize = ValueLeft(kTopWidthText, left.top.xSize);
    left.top.ySize = ValueLeft(kTopHeightText, left.top.ySize);
    left.bottom.xSize = ValueLeft(kBottomWidthText, left.bottom.xSize);
    left.bottom.ySize = ValueLeft(kBottomHeightText, left.bottom.ySize);
  }
  left.holeSize = ValueLeft(kHoleText, left.holeSize);
  left.slotLength = ValueLeft(kSlotText, left.slotLength);
  if (left.holeSize <= kHoleTolerance) return true;
  // Has to follow the two lines that set the hole size and slot length, since the length is worked
  // out from the copy.
  const double holeLength = PadHoleLength(left);

  // The boxes of each land's width and height, as the dialog shows them.
  struct LandBoxes {
    const PadLayerShape* land;
    PadText width, height;
  };
  const std::vector<LandBoxes> lands = {{&left.mid, kWidthText, kHeightText},
                                        {&left.top, kTopWidthText, kTopHeightText},
                                        {&left.bottom, kBottomWidthText, kBottomHeightText}};
  for (const LandBoxes& boxes : lands) {
    const PadLayerShape& land = *boxes.land;
    // Without per-layer mode only the mid entry is checked, as its boxes are the ones the user can
    // edit.
    if (boxes.land != &left.mid && !perLayer) continue;
    // A land without copper has nothing a hole could cut.
    if (land.xSize <= kHoleTolerance && land.ySize <= kHoleTolerance) continue;
    // The hole size is held against the land's width and the hole length against its height. With
    // size 40 and length 80 on a land of 50 by 60, across is false (40 - 50 = -10) and along is
    // true (80 - 60 = 20).
    const bool across = left.holeSize - land.xSize > kHoleTolerance;
    const bool along = holeLength - land.ySize > kHoleTolerance;
    if (!across && !along) continue;
    // Where it was typed: the land's box, else the hole's.
    const auto changed = [](PadText entry) {
      const std::size_t i = static_cast<std::size_t>(entry);
      return LengthTextChanged(gPadDialogParams.shownTexts[i], gPadDialogParams.editedTexts[i]) != 0;
    };
    // When both directions are exceeded, the width is reported first.
    const PadText landEntry = across ? boxes.width : boxes.height;
    // The slot length is to blame only when the length alone is too great and the hole is not
    // round; otherwise it is the hole size. In the example of 40 by 80 on 50 by 60, the focus goes
    // to the land's height if that was typed, else to the slot length.
    const PadText holeEntry = !across && left.holeShape != kPadHoleRound ? kSlotText : kHoleText;
    const PadText entry = changed(landEntry) ? landEntry : holeEntry;
    std::string box;
    switch (entry) {
      case kWidthText: box = perLayer ? "编辑框多层宽" : "编辑框宽"; break;
      case kHeightText: box = perLayer ? "编辑框多层高" : "编辑框高"; break;
      case kTopWidthText: box = "编辑框顶层宽"; break;
      case kTopHeightText: box = "编辑框顶层高"; break;
      case kBottomWidthText: box = "编辑框底层宽"; break;
      case kBottomHeightText: box = "编辑框底层高"; break;
      case kSlotText: box = "编辑框孔长"; break;
      default: box = "编辑框孔径"; break;
    }
    // The top and bottom boxes are on the layers page in any case, the width and height entries
    // only in per-layer mode, and the hole boxes are on the first page.
    const bool onLayersPage = entry >= kTopWidthText && entry <= kBottomHeightText
                                  ? true
                                  : perLayer && (entry == kWidthText || entry == kHeightText);
    const int page = onLayersPage ? 1 : 0;
    if (form_.CurrentTab(kTabs) != page) form_.SetCurrentTab(kTabs, page);
    ShowMessage(kHoleBeyondLandMessage, "提示", kMbOk | kMbIconInformation);
    form_.FocusControl(box);
    form_.SelectAllText(box);
    return false;
  }
  return true;
}

void PadPropertiesDialog::OnOk() {
  PadDialogParams& params = gPadDialogParams;
  // Taken before the first change, so that the last check can put the whole block back.
  const PadDialogParams before = params;
  // Worked out again because the layer may have changed since the box was clicked: ticked on
  // kMultiLayer and then moved to another layer, the flag goes from 1 to 0 here.
  Pad().multiLayer = form_.IsChecked(kModeBox) && Pad().layer == kMultiLayer ? 1 : 0;
  if (Pad().multiLayer != 0) {
    // Per-layer mode switched on here leaves the top and bottom entries
    // unstored; an empty entry would read as a size of 0. The boxes hold what
    // the user left.
    const std::array<std::pair<PadText, const char*>, 4> perLayer = {{{kTopWidthText, "编辑框顶层宽"},
                                                                      {kTopHeightText, "编辑框顶层高"},
                                                                      {kBottomWidthText, "编辑框底层宽"},
                                                                      {kBottomHeightText, "编辑框底层高"}}};
    for (const auto& [entry, box] : perLayer) {
      // Fills empty entries only, so a stored text is kept. A box the user has cleared gives an
      // empty text again, which is left to CheckLengths.
      if (Edited(entry).empty()) Edited(entry) = form_.Text(box);
    }
  }
  if (!CheckLengths()) return;
  if (!CheckHoleInsideLands()) return;
  // Tested here first so that the right page is in front before CheckStorableText shows its
  // message and sets the focus.
  if (!IsStorableText(form_.Text("编辑框编号"))) {
    if (form_.CurrentTab(kTabs) != 0) form_.SetCurrentTab(kTabs, 0);
    CheckStorableText(form_, "编辑框编号", form_.Text("编辑框编号"), "脚位编号");
    return;
  }
  params.accepted = 1;
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  Pad().rotation = PlainNumber(form_.Text("编辑框角度"));
  // A turn at the file's last value shows rounded past it: left untouched,
  // the pad keeps the turn it had rather than be refused for the rounding.
  if (form_.Text("编辑框角度") == shownRotation_ && !AngleTextKept(shownRotation_)) Pad().rotation = openedRotation_;
  Pad().name = form_.Text("编辑框编号");
  // The net has no handler, so this is where a choice reaches the block; with nothing selected the
  // old net stays.
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  // Takes no arguments and judges the values in the block, so it has to come after they are
  // stored.
  if (!DialogValuesStayInBoardFile()) {
    // Nothing typed on a pad but its turn can take it beyond the file.
    if (form_.CurrentTab(kTabs) != 0) form_.SetCurrentTab(kTabs, 0);
    RefuseBeyondBoardFile(form_, "编辑框角度");
    // Also takes back accepted, which was set above. The boxes keep what the user typed, and the
    // window stays open for a correction.
    params = before;
    return;
  }
  form_.Close();
}

}  // namespace drelk
