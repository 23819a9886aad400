/*
 * Carries one arc's values from gArcDialogParams into a modal form and back. Fill remembers each
 * text as the box shows it, and OnOk measures every edit against those remembered texts, so
 * untouched boxes are neither checked nor rewritten. shownTexts and editedTexts share one index
 * order: width, radius, centre X, centre Y, start angle, end angle. A refused OK leaves the window
 * open; an accepted one sets the accepted flag and closes it.
 */
#include "ui/property/arc_properties_dialog.h"

#include <string>
#include <vector>

#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {

constexpr char kGroup[] = "分组框1";
constexpr char kStartBox[] = "编辑框起点角";
constexpr char kEndBox[] = "编辑框终点角";
constexpr double kTol = 1e-7;
constexpr int kArcTextCount = 6;

}  // namespace

ArcPropertiesDialog::ArcPropertiesDialog()
    : form_("ArcPropertiesDialog", FormKind::kModal, 235 - kDialogFrameWidth, 410 - kDialogFrameHeight) {
  form_.SetCaption("圆弧设置");
  AddSmallDialogFrame(form_);
  LabelNames labels;
  LabelledRows rows(form_, labels, kGroup, {14, 56, 71, 128});
  rows.Add(18, "线宽：", ControlKind::kEdit, "编辑框线宽");
  rows.Add(48, "图层：", ControlKind::kComboList, "组合框图层");
  rows.Add(78, "网络：", ControlKind::kComboList, "组合框网络");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {14, 108, 60, 20}, "锁定：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {14, 138, 60, 20}, "选择：", kGroup);
  rows.Add(168, "半径：", ControlKind::kEdit, "编辑框半径");
  rows.Add(199, "圆心X：", ControlKind::kEdit, "编辑框圆心X");
  rows.Add(229, "圆心Y：", ControlKind::kEdit, "编辑框圆心Y");
  rows.Add(259, "起点角度：", ControlKind::kEdit, kStartBox);
  rows.Add(289, "终点角度：", ControlKind::kEdit, kEndBox);
  SelectAllOnFocus(form_, {"编辑框线宽", "编辑框半径", "编辑框圆心X", "编辑框圆心Y", kStartBox, kEndBox});
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

// The caller's values must be in gArcDialogParams by now, since Fill reads them once, before the
// window is shown.
void ArcPropertiesDialog::Run() {
  Fill();
  form_.ShowModal();
}

void ArcPropertiesDialog::Fill() {
  ArcDialogParams& params = gArcDialogParams;
  params.shownTexts.resize(kArcTextCount);
  params.editedTexts.resize(kArcTextCount);
  // The boxes show the centre relative to the drawing origin, not the stored coordinates.
  const Point centre = OffsetFromDrawingOrigin(params.centre);
  std::vector<std::string>& shown = params.shownTexts;
  // What is kept is the text read back from the box, not the one formatted, so that an untouched
  // box later compares equal even if the control altered the text.
  shown[0] = SetAndReadBack(form_, "编辑框线宽", FormatLengthText(params.width));
  shown[1] = SetAndReadBack(form_, "编辑框半径", FormatLengthText(params.radius));
  shown[2] = SetAndReadBack(form_, "编辑框圆心X", FormatLengthText(centre.x));
  shown[3] = SetAndReadBack(form_, "编辑框圆心Y", FormatLengthText(centre.y));
  shown[4] = SetAndReadBack(form_, kStartBox, FormatAngleText(params.startAngle));
  shown[5] = SetAndReadBack(form_, kEndBox, FormatAngleText(params.endAngle));
  form_.SetChecked("选择框选择", params.selected != 0);
  FillLayerCombo(form_, "组合框图层", 34, params.layer);
  FillNetComboBox(params.net, form_, "组合框网络");
}

// Each rule moves an angle by one turn at most: the start into [0, 360), the
// end into [0, 360]; equal texts mean the full circle. Only a typed angle is
// brought into range: an arc may hold a start of 360 (a turn ends there), and
// an OK that typed nothing there must not rewrite it.
void ArcPropertiesDialog::NormaliseAngles() {
  const std::vector<std::string>& shown = gArcDialogParams.shownTexts;
  const bool startTyped = form_.Text(kStartBox) != shown[4];
  const bool endTyped = form_.Text(kEndBox) != shown[5];
  if (startTyped) {
    double a = PlainNumber(form_.Text(kStartBox));
    // A typed 360 becomes 0 and 400 becomes 40. The box is then read again, so the test for
    // negative angles sees the moved value; -30 becomes 330.
    if (a - 360.0 >= -kTol) form_.SetText(kStartBox, PlainNumberText(a - 360.0));
    a = PlainNumber(form_.Text(kStartBox));
    if (a < -kTol) form_.SetText(kStartBox, PlainNumberText(a + 360.0));
  }
  if (endTyped) {
    double e = PlainNumber(form_.Text(kEndBox));
    // Unlike the start, an end of exactly 360 stays, because it closes a full turn; 400 becomes
    // 40.
    if (e - 360.0 > kTol) form_.SetText(kEndBox, PlainNumberText(e - 360.0));
    e = PlainNumber(form_.Text(kEndBox));
    if (e < -kTol) form_.SetText(kEndBox, PlainNumberText(e + 360.0));
  }
  // Runs after both moves, so it compares the texts as brought into range. Typing 45 in both boxes
  // gives 0 and 360. Without the typed test, an OK that touched neither angle could rewrite them.
  if ((startTyped || endTyped) && form_.Text(kStartBox) == form_.Text(kEndBox)) {
    form_.SetText(kStartBox, "0");
    form_.SetText(kEndBox, "360");
  }
}

void ArcPropertiesDialog::OnOk() {
  ArcDialogParams& params = gArcDialogParams;
  // The range check further down takes no arguments, so the new values are stored first and this
  // copy undoes them all, the accepted flag included, if they are refused.
  const ArcDialogParams before = params;
  // Comes before any write to the parameters, so a refusal here has nothing to undo. The angles
  // are not in this list.
  if (!CheckChangedLengths(form_,
                           {{"编辑框线宽", LengthKind::kSize},
                            {"编辑框半径", LengthKind::kSize},
                            {"编辑框圆心X", LengthKind::kCoordinate},
                            {"编辑框圆心Y", LengthKind::kCoordinate}},
                           params.shownTexts))
    return;
  params.accepted = 1;
  std::vector<std::string>& edited = params.editedTexts;
  edited[0] = form_.Text("编辑框线宽");
  edited[1] = form_.Text("编辑框半径");
  edited[2] = form_.Text("编辑框圆心X");
  edited[3] = form_.Text("编辑框圆心Y");
  // Must run before the two angle texts are read, because it puts its results into the boxes.
  NormaliseAngles();
  edited[4] = form_.Text(kStartBox);
  edited[5] = form_.Text(kEndBox);
  // A layer combo without a selection (the arc's layer is not in use) keeps the arc's layer.
  params.layer = SelectedItemData(form_, "组合框图层", params.layer);
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  if (!DialogValuesStayInBoardFile()) {
    const std::vector<std::string> boxes = {"编辑框线宽", "编辑框半径", "编辑框圆心X", "编辑框圆心Y", kStartBox, kEndBox};
    // The box list has to keep the order of shownTexts, since the two are matched by position.
    RefuseBeyondBoardFile(form_, FirstEditedBox(form_, boxes, params.shownTexts));
    params = before;
    return;
  }
  form_.Close();
}

// Leaves six empty strings in both lists, so none of this window's texts stay behind. The accepted
// flag is not written here; OnOk is what sets it to 1.
void ArcPropertiesDialog::OnCancel() {
  gArcDialogParams.shownTexts.assign(kArcTextCount, std::string());
  gArcDialogParams.editedTexts.assign(kArcTextCount, std::string());
  form_.Close();
}

}  // namespace drelk
