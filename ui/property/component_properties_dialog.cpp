/*
 * Edits a component together with its designator and comment texts on three tab pages, all backed
 * by the one block gComponentDialogParams. Fill puts the block into the boxes and records the
 * number texts as shown; OnOk checks the boxes, takes over the numbers that differ and tests the
 * result as a whole. The designator and comment strings are an exception: they go into the block
 * while they are typed, because two boxes on different pages stand for each. The two text pages
 * share their code, steered by a table of control names for each page.
 */
#include "ui/property/component_properties_dialog.h"

#include <cmath>
#include <string>

#include "core/layer_table.h"
#include "core/length_input.h"
#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/storable_text.h"
#include "core/view_transform.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr char kTabs[] = "选择夹1";
constexpr double kTol = 1e-7;

// Shown entries (0-based): X, Y, rotation; designator from 3, comment from 8.
constexpr std::size_t kOriginXEntry = 0;
constexpr std::size_t kOriginYEntry = 1;
constexpr std::size_t kRotationEntry = 2;
// Each text owns five entries in a row, in the order stroke width, height, angle, X, Y: the
// designator 3 to 7, the comment 8 to 12. FillTextPage, TakeTextNumbers and CheckLengths all count
// on this order.
constexpr std::size_t kDesignatorEntries = 3;
constexpr std::size_t kCommentEntries = 8;
constexpr std::size_t kEntryCount = 13;

// The angle and position boxes count from 1 on the designator page; the
// others carry no number there and 1 on the comment page.
constexpr TextPageControls kDesignatorPage{
    .page = 1,
    .group = "分组框1",
    .characters = "编辑框字符",
    .height = "编辑框高",
    .width = "编辑框宽",
    .font = "组合框字体",
    .layer = "组合框图层1",
    .net = "组合框网络",
    .angle = "编辑框角度1",
    .x = "编辑框X1",
    .y = "编辑框Y1",
    .shown = "选择框显示",
    .mirror = "选择框镜像",
};
// Controls are found by these strings, so a name must be unique in the form and the same wherever
// it is spelled out. The page number is the zero-based tab index.
constexpr TextPageControls kCommentPage{
    .page = 2,
    .group = "分组框3",
    .characters = "编辑框字符1",
    .height = "编辑框高1",
    .width = "编辑框宽1",
    .font = "组合框字体1",
    .layer = "组合框图层2",
    .net = "组合框网络1",
    .angle = "编辑框角度2",
    .x = "编辑框X2",
    .y = "编辑框Y2",
    .shown = "选择框显示1",
    .mirror = "选择框镜像1",
};

// Returns the global itself, not a copy: whatever is written through it is in the caller's block
// at once.
ComponentDialogParams& Block() { return gComponentDialogParams; }

// Valid after Fill has sized the list; the index is not checked.
std::string& Shown(std::size_t entry) { return Block().shownTexts[entry]; }

}  // namespace

ComponentPropertiesDialog::ComponentPropertiesDialog()
    : form_("ComponentPropertiesDialog", FormKind::kModal, 269 - kDialogFrameWidth, 476 - kDialogFrameHeight) {
  form_.SetCaption("元件属性");
  // The tabs are added before the pages are built, because the group boxes are placed on them by
  // index 0, 1 and 2.
  form_.AddControl(ControlKind::kTabs, kTabs, {6, 16, 250, 376});
  form_.AddTab(kTabs, "属性");
  form_.AddTab(kTabs, "编号设置");
  form_.AddTab(kTabs, "型号设置");
  form_.AddControl(ControlKind::kButton, "按钮确定", {24, 402, 72, 32}, "确定");
  form_.AddControl(ControlKind::kButton, "按钮取消", {152, 402, 72, 32}, "取消");
  form_.SetDefaultButton("按钮确定");
  BuildPropertiesPage();
  BuildTextPage(kDesignatorPage);
  BuildTextPage(kCommentPage);
  SelectAllOnFocus(form_, {"编辑框编号", "编辑框型号", "编辑框封装", "编辑框角度", "编辑框X", "编辑框Y", "编辑框字符",
                           "编辑框高", "编辑框宽", "编辑框角度1", "编辑框X1", "编辑框Y1", "编辑框字符1", "编辑框高1",
                           "编辑框宽1", "编辑框角度2", "编辑框X2", "编辑框Y2"});
  // Two boxes show each text; typing in either writes the record at once.
  for (const char* box : {"编辑框编号", "编辑框字符"}) {
    // The box name is captured by value, as the loop variable is gone when the handler runs. Since
    // the write does not wait for OK, OnOk's copy of the block already contains the typed text.
    form_.OnTextChanged(box, [this, box] { Block().designator.text = form_.Text(box); });
  }
  for (const char* box : {"编辑框型号", "编辑框字符1"}) {
    form_.OnTextChanged(box, [this, box] { Block().comment.text = form_.Text(box); });
  }
  // The show flag of each text has a box on two pages; they always agree.
  auto twins = [this](const char* one, const char* other) {
    // Both names are captured by value because the parameters of twins end with the call. OnOk
    // reads just the boxes on the text pages and relies on this link for clicks made on the first
    // page.
    form_.OnClick(one, [this, one, other] { form_.SetChecked(other, form_.IsChecked(one)); });
    form_.OnClick(other, [this, one, other] { form_.SetChecked(one, form_.IsChecked(other)); });
  };
  twins("选择框显示2", "选择框显示");
  twins("选择框显示3", "选择框显示1");
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { form_.Close(); });
}

void ComponentPropertiesDialog::BuildPropertiesPage() {
  constexpr char kGroup[] = "分组框2";
  form_.AddControlOnPage(ControlKind::kGroupBox, kGroup, {8, 32, 232, 336}, kTabs, 0, "属性");
  LabelledRows rows(form_, labels_, kGroup, {18, 56, 80, 120});
  rows.Add(40, "编号：", ControlKind::kEdit, "编辑框编号", 75);
  form_.AddControl(ControlKind::kCheckBox, "选择框显示2", {155, 40, 58, 20}, "显示：", kGroup);
  rows.Add(70, "型号：", ControlKind::kEdit, "编辑框型号", 75);
  form_.AddControl(ControlKind::kCheckBox, "选择框显示3", {155, 70, 58, 20}, "显示：", kGroup);
  rows.Add(100, "封装：", ControlKind::kEdit, "编辑框封装");
  rows.Add(130, "图层：", ControlKind::kComboList, "组合框图层");
  rows.Add(160, "角度：", ControlKind::kEdit, "编辑框角度");
  rows.Add(190, "坐标X：", ControlKind::kEdit, "编辑框X");
  rows.Add(220, "坐标Y：", ControlKind::kEdit, "编辑框Y");
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {18, 260, 72, 20}, "选择", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框分开", {18, 290, 72, 20}, "整体", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {130, 290, 72, 20}, "锁定", kGroup);
}

void ComponentPropertiesDialog::BuildTextPage(const TextPageControls& controls) {
  const char* group = controls.group;
  form_.AddControlOnPage(ControlKind::kGroupBox, group, {8, 32, 232, 336}, kTabs, controls.page);
  LabelledRows rows(form_, labels_, group, {13, 56, 70, 128});
  rows.Add(25, "字符：", ControlKind::kEdit, controls.characters);
  rows.Add(52, "高度：", ControlKind::kEdit, controls.height);
  rows.Add(79, "宽度：", ControlKind::kEdit, controls.width);
  rows.Add(104, "字体：", ControlKind::kComboList, controls.font);
  rows.Add(130, "图层：", ControlKind::kComboList, controls.layer);
  rows.Add(155, "网络：", ControlKind::kComboList, controls.net);
  rows.Add(184, "旋转角度：", ControlKind::kEdit, controls.angle);
  rows.Add(212, "坐标X：", ControlKind::kEdit, controls.x);
  rows.Add(241, "坐标Y：", ControlKind::kEdit, controls.y);
  form_.AddControl(ControlKind::kCheckBox, controls.shown, {14, 270, 60, 20}, "显示：", group);
  form_.AddControl(ControlKind::kCheckBox, controls.mirror, {120, 270, 60, 20}, "镜像：", group);
  // The numbers 1 to 3 are the fontKind values that OnOk reads back. FillTextPage selects by
  // position, kind minus one, so the items must stay in this order without gaps.
  form_.AddItem(controls.font, "Default", 1);
  form_.AddItem(controls.font, "Sans Serif", 2);
  form_.AddItem(controls.font, "Serif", 3);
}

// Opens on the page that was in front at the last accepted OK. The page handler is attached after
// the tab is set and the boxes are filled, so neither step can set it off.
void ComponentPropertiesDialog::Run() {
  form_.SetCurrentTab(kTabs, Block().lastTab);
  Fill();
  form_.OnSelectionChanged(kTabs, [this] { OnPageSwitched(); });
  form_.ShowModal();
}

void ComponentPropertiesDialog::Fill() {
  ComponentDialogParams& block = Block();
  // Must come before the first use of Shown, which indexes this list directly.
  block.shownTexts.resize(kEntryCount);
  ComponentProperties& component = block.component;
  const Point origin = OffsetFromDrawingOrigin(component.origin);
  form_.SetText("编辑框编号", block.designator.text);
  // The second box copies the first box rather than the block, so the two start out the same.
  form_.SetText("编辑框字符", form_.Text("编辑框编号"));
  form_.SetText("编辑框型号", block.comment.text);
  form_.SetText("编辑框字符1", form_.Text("编辑框型号"));
  form_.SetText("编辑框封装", block.footprintName);
  Shown(kRotationEntry) = SetAndReadBack(form_, "编辑框角度", FormatAngleText(component.rotation));
  Shown(kOriginXEntry) = SetAndReadBack(form_, "编辑框X", FormatLengthText(origin.x));
  Shown(kOriginYEntry) = SetAndReadBack(form_, "编辑框Y", FormatLengthText(origin.y));
  // Emptied before being filled, so that filling again does not add the items twice.
  for (const char* combo : {"组合框图层", "组合框图层1", "组合框图层2"}) form_.ClearItems(combo);
  form_.AddItem("组合框图层", LayerName(1), 1);
  form_.AddItem("组合框图层", LayerName(16), 16);
  // Selection goes by position while the item data holds the layer number: side 1 is position 0,
  // side 16 is position 1. OnOk reads the data, so it gets 1 or 16 back.
  form_.SelectItem("组合框图层", component.side == 1 ? 0 : 1);
  form_.SetChecked("选择框选择", block.selected != 0);
  FillLayerCombo(form_, "组合框图层1", 34, block.designator.layer);
  FillLayerCombo(form_, "组合框图层2", 34, block.comment.layer);

  FillTextPage(block.designator, kDesignatorPage, kDesignatorEntries);
  form_.SetChecked("选择框显示", component.designatorShown != 0);
  // The twin boxes are linked through clicks; here the second one is set explicitly, so the pair
  // agrees from the start.
  form_.SetChecked("选择框显示2", form_.IsChecked("选择框显示"));
  // A comment without text is not shown, whatever its flag says.
  if (form_.Text("编辑框型号").empty()) component.commentShown = 0;
  FillTextPage(block.comment, kCommentPage, kCommentEntries);
  form_.SetChecked("选择框显示1", component.commentShown != 0);
  form_.SetChecked("选择框显示3", form_.IsChecked("选择框显示1"));
}

// Fills five consecutive entries from firstEntry with the texts as the boxes hold them.
// TakeTextNumbers later compares against the same entries.
void ComponentPropertiesDialog::FillTextPage(const TextRecord& record, const TextPageControls& controls,
                                             std::size_t firstEntry) {
  const Point position = OffsetFromDrawingOrigin(record.position);
  Shown(firstEntry) = SetAndReadBack(form_, controls.width, FormatLengthText(record.strokeWidth));
  Shown(firstEntry + 1) = SetAndReadBack(form_, controls.height, FormatLengthText(record.height));
  Shown(firstEntry + 2) = SetAndReadBack(form_, controls.angle, FormatAngleText(record.rotation));
  Shown(firstEntry + 3) = SetAndReadBack(form_, controls.x, FormatLengthText(position.x));
  Shown(firstEntry + 4) = SetAndReadBack(form_, controls.y, FormatLengthText(position.y));
  form_.SetChecked(controls.mirror, record.mirror != 0);
  // Kind 2 selects position 1, "Sans Serif".
  SelectPosition(form_, controls.font, record.fontKind - 1);
}

// The other box of each text shows what was typed on the page left.
void ComponentPropertiesDialog::OnPageSwitched() {
  // The text comes from the block, not from the other box, because the block has the latest typing
  // whichever page it was done on. Only the boxes of the page now in front need refreshing.
  switch (form_.CurrentTab(kTabs)) {
    case 0:
      form_.SetText("编辑框编号", Block().designator.text);
      form_.SetText("编辑框型号", Block().comment.text);
      break;
    case 1: form_.SetText("编辑框字符", Block().designator.text); break;
    case 2: form_.SetText("编辑框字符1", Block().comment.text); break;
    default: break;
  }
}

void ComponentPropertiesDialog::TakeTextNumbers(TextRecord& record, const TextPageControls& controls,
                                                std::size_t firstEntry) {
  // Writes a length only if it differs from the shown one by more than kTol. Both sides are parsed
  // from text, so digits that formatting cut off the stored value do not count as an edit, and the
  // stored value survives an OK that did not touch it.
  auto length = [this](std::size_t entry, const std::string& box, double& target, double offset) {
    const double value = ParseLengthText(form_.Text(box));
    if (std::fabs(ParseLengthText(Shown(entry)) - value) > kTol) target = value + offset;
  };
  // The position boxes count from the drawing origin, so it is added back: with the origin at x =
  // 1000, a typed 250 is stored as 1250. Sizes take an offset of 0.
  const Point origin = GetDrawingOrigin();
  length(firstEntry, controls.width, record.strokeWidth, 0.0);
  length(firstEntry + 1, controls.height, record.height, 0.0);
  const double rotation = PlainNumber(form_.Text(controls.angle));
  // The angle follows the same rule as the lengths but is read as a plain number and stored as
  // typed, without being brought into one turn.
  if (std::fabs(PlainNumber(Shown(firstEntry + 2)) - rotation) > kTol) record.rotation = rotation;
  length(firstEntry + 3, controls.x, record.position.x, origin.x);
  length(firstEntry + 4, controls.y, record.position.y, origin.y);
}

// Every length box whose text is not the one shown must hold a length; the
// page of a refused box comes to the front.
bool ComponentPropertiesDialog::CheckLengths() {
  // Ties a box to its entry in shownTexts, the kind of length it must hold and the tab it sits on.
  // A new length box needs a row here, or OnOk parses it unchecked.
  struct Box {
    const char* name;
    std::size_t entry;
    LengthKind kind;
    int page;
  };
  const Box boxes[] = {
      {"编辑框X", kOriginXEntry, LengthKind::kCoordinate, 0},
      {"编辑框Y", kOriginYEntry, LengthKind::kCoordinate, 0},
      {"编辑框宽", kDesignatorEntries, LengthKind::kSize, 1},
      {"编辑框高", kDesignatorEntries + 1, LengthKind::kSize, 1},
      {"编辑框X1", kDesignatorEntries + 3, LengthKind::kCoordinate, 1},
      {"编辑框Y1", kDesignatorEntries + 4, LengthKind::kCoordinate, 1},
      {"编辑框宽1", kCommentEntries, LengthKind::kSize, 2},
      {"编辑框高1", kCommentEntries + 1, LengthKind::kSize, 2},
      {"编辑框X2", kCommentEntries + 3, LengthKind::kCoordinate, 2},
      {"编辑框Y2", kCommentEntries + 4, LengthKind::kCoordinate, 2},
  };
  for (const Box& box : boxes) {
    const std::string text = form_.Text(box.name);
    // An untouched text is passed over, so a value that was already in the component cannot block
    // OK.
    if (text == Shown(box.entry)) continue;
    double mil = 0.0;
    // Just the success matters here; the parsed length is dropped, and OnOk parses the text again
    // later.
    if (ReadLengthInput(text, box.kind, mil)) continue;
    // The page changes before CheckLengthText is given the box, so that the box is in view by
    // then.
    if (form_.CurrentTab(kTabs) != box.page) form_.SetCurrentTab(kTabs, box.page);
    return CheckLengthText(form_, box.name, text, box.kind);
  }
  return true;
}

// The designator, comment and footprint name go into the board file as they
// are typed; a text with a character it cannot hold is refused on the page
// where it was typed, or on the first page.
bool ComponentPropertiesDialog::CheckStoredTexts() {
  // Holds a reference to the text, not a copy, so the strings must outlive the list. The two box
  // names allow for a refusal on the text's own page or on the first one.
  struct Stored {
    const std::string& text;
    const char* what;
    int page;
    const char* pageBox;
    const char* firstPageBox;
  };
  const ComponentDialogParams& block = Block();
  // The footprint has no change handler, so its text is still in the box alone and is read here.
  const std::string footprint = form_.Text("编辑框封装");
  const Stored texts[] = {
      {block.designator.text, "元件编号", kDesignatorPage.page, kDesignatorPage.characters, "编辑框编号"},
      {block.comment.text, "元件型号", kCommentPage.page, kCommentPage.characters, "编辑框型号"},
      {footprint, "封装名", 0, "编辑框封装", "编辑框封装"},
  };
  for (const Stored& stored : texts) {
    if (IsStorableText(stored.text)) continue;
    // A bad designator refused while page 1 is in front stays on page 1. Refused from page 2, it
    // moves to page 0 and uses the designator box there.
    const bool onItsPage = form_.CurrentTab(kTabs) == stored.page;
    if (!onItsPage && form_.CurrentTab(kTabs) != 0) form_.SetCurrentTab(kTabs, 0);
    return CheckStorableText(form_, onItsPage ? stored.pageBox : stored.firstPageBox, stored.text, stored.what);
  }
  return true;
}

// Where a refusal for the board file's range puts the focus: a text's turn
// the file cannot keep, else the first place or turn box edited on the first
// page, else (a side or footprint changed) its X box.
void ComponentPropertiesDialog::RefuseBeyondBoardFile(const std::string& box) {
  // Page 0 is the default: of the boxes BoxCarryingBeyond can return, just the two angle boxes of
  // the text pages lie elsewhere.
  int page = 0;
  for (const TextPageControls* controls : {&kDesignatorPage, &kCommentPage}) {
    if (box == controls->angle) page = controls->page;
  }
  if (form_.CurrentTab(kTabs) != page) form_.SetCurrentTab(kTabs, page);
  // The namespace is needed: inside the class the plain name finds this method, which hides the
  // free function.
  drelk::RefuseBeyondBoardFile(form_, box);
}

std::string ComponentPropertiesDialog::BoxCarryingBeyond() const {
  for (const TextPageControls* controls : {&kDesignatorPage, &kCommentPage}) {
    // Reads the boxes, not the records, because OnOk has already put the old rotations back when
    // this runs.
    if (!AngleTextKept(form_.Text(controls->angle))) return controls->angle;
  }
  // The two lists are matched by position, so the boxes and their shown texts must be listed in
  // the same order.
  return FirstEditedBox(form_, {"编辑框X", "编辑框Y", "编辑框角度"},
                        {Shown(kOriginXEntry), Shown(kOriginYEntry), Shown(kRotationEntry)});
}

// Works in three stages: refusals that leave the block alone, then the transfer into the block,
// then a check of the whole that can take the transfer back. The window closes only after the last
// one passes.
void ComponentPropertiesDialog::OnOk() {
  // The designator may have been cleared on either page: the block holds
  // what was typed last, in whichever box.
  if (Block().designator.text.empty()) {
    ShowMessage("元件编号不能为空字符！", "信息：", kMbOk);
    return;
  }
  // The texts are checked first, and a refusal there skips the lengths, so the user deals with one
  // box at a time.
  if (!CheckStoredTexts() || !CheckLengths()) return;
  ComponentDialogParams& block = Block();
  // Restores the block if the range check fails. It is taken after typing, so a restore undoes the
  // numbers, flags and choices but keeps the designator and comment as typed; a second OK then
  // starts from the same boxes.
  const ComponentDialogParams before = block;
  ComponentProperties& component = block.component;
  block.accepted = 1;
  // Safe to parse without further tests, as CheckLengths has accepted the edited lengths by now.
  TakeTextNumbers(block.designator, kDesignatorPage, kDesignatorEntries);
  // A combo left without a choice keeps the record's font and layer.
  block.designator.fontKind = SelectedItemData(form_, "组合框字体", block.designator.fontKind);
  block.comment.fontKind = SelectedItemData(form_, "组合框字体1", block.comment.fontKind);
  block.designator.layer = SelectedItemData(form_, "组合框图层1", block.designator.layer);
  block.comment.layer = SelectedItemData(form_, "组合框图层2", block.comment.layer);
  block.designator.mirror = form_.IsChecked("选择框镜像") ? 1 : 0;
  block.comment.mirror = form_.IsChecked("选择框镜像1") ? 1 : 0;
  TakeTextNumbers(block.comment, kCommentPage, kCommentEntries);
  component.designatorShown = form_.IsChecked("选择框显示") ? 1 : 0;
  component.commentShown = form_.IsChecked("选择框显示1") ? 1 : 0;
  block.footprintName = form_.Text("编辑框封装");
  // The item data is the layer number of the side, 1 or 16; without a selection the old side
  // stays.
  component.side = SelectedItemData(form_, "组合框图层", component.side);
  const Point origin = GetDrawingOrigin();
  const double x = ParseLengthText(form_.Text("编辑框X"));
  // Same rule as in TakeTextNumbers: an unedited X keeps the exact stored value, and an edited one
  // gets the drawing origin added back.
  if (std::fabs(ParseLengthText(Shown(kOriginXEntry)) - x) > kTol) component.origin.x = x + origin.x;
  const double y = ParseLengthText(form_.Text("编辑框Y"));
  if (std::fabs(ParseLengthText(Shown(kOriginYEntry)) - y) > kTol) component.origin.y = y + origin.y;
  const double rotation = PlainNumber(form_.Text("编辑框角度"));
  if (std::fabs(PlainNumber(Shown(kRotationEntry)) - rotation) > kTol) component.rotation = rotation;
  block.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  // Remembered in the block for the next Run. It is set before the range check, so a refusal puts
  // the former page back.
  block.lastTab = form_.CurrentTab(kTabs);
  if (!DialogValuesStayInBoardFile()) {
    // Assigns through the reference and so restores the global block. The shown texts are the same
    // in both copies, which lets BoxCarryingBeyond still find the edited box afterwards.
    block = before;
    RefuseBeyondBoardFile(BoxCarryingBeyond());
    return;
  }
  form_.Close();
}

}  // namespace drelk
