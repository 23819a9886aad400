/*
 * Gives menus, dialogs and status displays one set of calls and passes each on to the settings
 * record, the command controller, the board, the net table or the layer functions. The setters
 * check or adjust a value and store it in gSettings, with lengths given in mm converted to mil.
 * The Begin methods mostly just open a controller command by its text, after which the canvas
 * input drives it. A few calls also repaint the view, because the board change behind them alters
 * what is shown.
 */
#include "interaction/command_facade.h"

#include "core/board_document.h"
#include "core/board_fresh_start.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "interaction/command_controller.h"

namespace drelk {

CommandFacade gCommandFacade;

namespace {

constexpr double kTolerance = 1e-7;

// The unit text counts only when unitGiven is nonzero; otherwise the value is taken as mil
// already.
bool IsMm(const std::string& unit, int unitGiven) { return unitGiven != 0 && unit == "mm"; }

// A length of the menus in single precision: values below 0.001 become 0.001
// before the unit is converted.
double MenuLength(float value, const std::string& unit, int unitGiven) {
  // The lower limit applies to the number as typed, before conversion: 0.0005 mm becomes 0.001 mm
  // and then about 0.039 mil. Zero and negative values are raised the same way. An ordinary 0.254
  // mm gives 10 mil.
  if (0.001 - value > kTolerance) value = 0.001f;
  if (IsMm(unit, unitGiven)) value = static_cast<float>(value / 0.0254);
  return value;
}

// The result of OpenCommand is dropped. While another command is open the call is refused, so a
// caller that must get through ends that one first with FinishOpenCommand.
void Open(const char* name) { gCommandController.OpenCommand(name); }

PadLayerShape DefaultPadShape() { return PadLayerShape{40.0, 40.0, "1"}; }

}  // namespace

// Writes only the fields named here and repaints nothing; other settings keep their values.
// Lengths are in mil, as the setters below store them.
void CommandFacade::ResetSettingsToDefaults() {
  SettingsRecord& s = gSettings;
  s.cursor.style = 2;
  s.cursor.step = 1.0;
  s.grid.size = 100.0f;
  s.grid.type = 1;
  s.snap.distance = 3.0;
  s.snap.enabled = 1;
  s.unit = "mil";
  s.grid.shown = 1;
  s.display.viaHolesShown = 1;
  s.display.padHolesShown = 1;
  ElementDefaults& d = s.elementDefaults;
  d.lineWidth = 10.0;
  d.pad.holeSize = 30.0;
  d.pad.top = DefaultPadShape();
  d.pad.bottom = DefaultPadShape();
  d.pad.mid = DefaultPadShape();
  d.pad.layer = 34;
  d.pad.name = "1";
  d.via.holeSize = 20.0;
  d.via.diameter = 40.0;
  d.via.startLayer = 1;
  d.via.endLayer = 16;
  d.text.strokeWidth = 10.0;
  d.text.height = 60.0;
  d.text.fontKind = 1;
  d.text.text = "String";
  d.cornerMode = 2;
  d.adjustStep = 1.0;
  d.componentStep = 1.0;
  d.rotationAngle = 90.0;
  // The two component texts start as copies of the default text, so that must be filled in first.
  // They take over its height of 60 and stroke width of 10, and then get their own text and layer.
  // Later changes to d.text do not reach them.
  d.component.designatorText = d.text;
  d.component.designatorText.text = "R1";
  d.component.designatorText.layer = 17;
  d.component.commentText = d.text;
  d.component.commentText.text = "";
  d.component.commentText.layer = 17;
  d.component.designatorShown = 1;
  d.component.commentShown = 1;
  d.component.side = 1;
  s.originMarkerShown = 1;
  s.underlayDefaultOrigin = Point{50000.0, 50000.0};
  s.display.underlayVisible = 1;
}

// A style outside 0 to 2 is refused and the old one stays; SetGridType and SetUnit refuse in the
// same way.
int CommandFacade::SetCursorType(int style) {
  if (style < 0 || style > 2) return 0;
  gSettings.cursor.style = style;
  return 1;
}

void CommandFacade::SetCursorStep(float value, const std::string& unit, int unitGiven) {
  gSettings.cursor.step = MenuLength(value, unit, unitGiven);
}

int CommandFacade::SetGridSize(double value, const std::string& unit, int unitGiven) {
  // Unlike the track width, a grid size that is zero or negative is refused, not raised to a
  // minimum. Written as a negated comparison, the test also turns away NaN. A valid 2.54 mm is
  // stored as 100 mil.
  if (!(value > kTolerance)) return 0;
  if (IsMm(unit, unitGiven)) value /= 0.0254;
  gSettings.grid.size = static_cast<float>(value);
  return 1;
}

// Stored as given, without a range check or a repaint; Refresh is a separate call.
void CommandFacade::SetGridShown(int shown) { gSettings.grid.shown = shown; }

int CommandFacade::SetGridType(int type) {
  if (type != 0 && type != 1) return 0;
  gSettings.grid.type = type;
  return 1;
}

void CommandFacade::SetTrackWidth(float value, const std::string& unit, int unitGiven) {
  gSettings.elementDefaults.lineWidth = MenuLength(value, unit, unitGiven);
}

void CommandFacade::SetSnapDistance(float value, const std::string& unit, int unitGiven) {
  // Only values up to the tolerance are replaced, so this differs from MenuLength: 0.0005 mil
  // stays 0.0005 here but becomes 0.001 there.
  if (!(value > kTolerance)) value = 0.001f;
  if (IsMm(unit, unitGiven)) value = static_cast<float>(value / 0.0254);
  gSettings.snap.distance = value;
}

void CommandFacade::SetSnapEnabled(int enabled) { gSettings.snap.enabled = enabled; }

std::int32_t CommandFacade::NetIdByName(const std::string& name) { return gNetTable.FindIdByName(name); }

// The comparison is exact, so "MM" is refused. Lengths already stored are not converted, since
// they are kept in mil whatever unit is chosen.
int CommandFacade::SetUnit(const std::string& unit) {
  if (unit != "mm" && unit != "mil") return 0;
  gSettings.unit = unit;
  return 1;
}

void CommandFacade::MakeFootprintFromSelection() { gBoard.MakeFootprintFromSelection(); }
bool CommandFacade::ExportFootprintLibrary(const std::string& path, std::vector<FootprintNameChange>& renamed) {
  return gBoard.ExportFootprintLibrary(path, &renamed);
}
// The texts passed to Open must match the controller's command names character for character. A
// differing spelling would still compile, but no handler would recognise it.
void CommandFacade::BeginCreateFootprint() { Open("创建封装"); }
void CommandFacade::BeginFilledRectangle() { Open("绘方形填充"); }
void CommandFacade::BeginCopperPour() { Open("绘大铜皮"); }
void CommandFacade::BeginTrack() { Open("绘线段"); }
void CommandFacade::BeginString() { Open("绘字符"); }
void CommandFacade::BeginSetNet() { Open("置网络"); }
void CommandFacade::BeginComponent() { Open("绘元件"); }
void CommandFacade::BeginPad() { Open("绘焊盘"); }
void CommandFacade::BeginPadArray() { Open("列阵焊盘"); }
void CommandFacade::BeginVia() { Open("绘过孔"); }
void CommandFacade::BeginPlaceOrigin() { Open("放置原点坐标"); }
void CommandFacade::BeginCircle() { Open("绘正圆"); }
void CommandFacade::BeginThreePointArc() { Open("三点定圆弧"); }
void CommandFacade::BeginTwoPointArc() { Open("两点定圆弧"); }
void CommandFacade::BeginInsertElements() { Open("插入元素"); }
void CommandFacade::BeginOffsetElement() { Open("元素偏移"); }
void CommandFacade::BeginFillet() { Open("倒圆角"); }
void CommandFacade::BeginChamfer() { Open("倒斜角"); }
void CommandFacade::BeginMoveSelection() { Open("平移图群"); }

// The two flags choose one of four command names, and AreaFlagsOf in the controller turns the name
// back into flags. For example, outside 1 with deselect 0 opens "选择区域外", which yields outside = 1
// and deselect = 0 again.
void CommandFacade::BeginAreaSelection(int outside, int deselect) {
  if (deselect == 0)
    Open(outside == 0 ? "选择区域" : "选择区域外");
  else
    Open(outside == 0 ? "取消区域选中" : "取消区域外选中");
}

void CommandFacade::SelectAll() { gBoard.SelectAllAndRepaint(); }
void CommandFacade::ZoomToBoard() { gBoard.ZoomToBoard(); }
void CommandFacade::BeginZoomToArea() { Open("选择区域缩放"); }
void CommandFacade::BeginAlignUnderlay() { Open("平移底图"); }
void CommandFacade::ExplodeSelectedStrings() {
  gBoard.ExplodeSelectedStrings();
  // The strings' strokes took their place: the board shows them in the order of the layers.
  RepaintView(0, PixelRect{});
}
void CommandFacade::AssignCurrentNetToSelection() { gBoard.AssignCurrentNetToSelection(); }
void CommandFacade::ExplodeSelectedComponents() {
  gBoard.ExplodeSelectedComponents();
  // Their parts stay where they were, now as free elements without the texts.
  RepaintView(0, PixelRect{});
}
void CommandFacade::BeginMeasure() { Open("命令_测量"); }
void CommandFacade::Refresh() { RepaintView(0, PixelRect{}); }
int CommandFacade::NetCount() const { return gNetTable.Count(); }
std::string CommandFacade::GetUnit() const { return gSettings.unit; }
void CommandFacade::SwitchLayer(int layer) { SetCurrentLayer(layer, false); }
void CommandFacade::BeginCopy() { Open("复制"); }
void CommandFacade::BeginPaste() { Open("粘贴"); }
void CommandFacade::BeginCut() { Open("剪切"); }
std::int32_t CommandFacade::GetReservedFlag1() const { return gBoard.GetReservedFlag1(); }
std::int32_t CommandFacade::GetReservedFlag2() const { return gBoard.GetReservedFlag2(); }
// The drelk:: prefix is needed here and in the next two methods: without it the name would find
// the member itself, and the call would recurse without end.
int CommandFacade::IsLayerDrawable(int layer) const { return drelk::IsLayerDrawable(layer); }
int CommandFacade::CurrentLayer() const { return drelk::CurrentLayer(); }
std::string CommandFacade::LayerName(int layer) const { return drelk::LayerName(layer); }

void CommandFacade::SelectNetMembers(std::int32_t netId, std::vector<std::string>& labels, int componentsOnly,
                                     int select) {
  gBoard.SelectNetMembers(netId, labels, componentsOnly, select);
  // Members selected or deselected show so at once.
  if (select != 0) RepaintView(0, PixelRect{});
}

void CommandFacade::CopyNetList(std::vector<NetEntry>& out) const { gNetTable.CopyEntries(out); }
std::int32_t CommandFacade::IsBoardModified() const { return gBoard.IsModified(); }
std::string CommandFacade::GetCommandPrompt() const { return gCommandController.GetPrompt(); }
void CommandFacade::DeleteSelection() { gBoard.DeleteSelectionAndRepaint(); }
std::string CommandFacade::UnderlayStatusText() const { return gBoard.GetUnderlayStatusText(); }
void CommandFacade::RemoveUnderlayPicture(const std::string& path) { gBoard.RemoveUnderlayPicture(path); }
void CommandFacade::ClearSelection() { gBoard.ClearSelection(); }
void CommandFacade::ZoomToComponent(std::int32_t id) { gBoard.ZoomToComponent(id); }
void CommandFacade::EditComponentById(std::int32_t id) { gBoard.EditComponentById(id); }
void CommandFacade::ListComponentIds(std::vector<std::int32_t>& ids) const { gBoard.ListComponentIds(ids); }
std::string CommandFacade::GetComponentLabelById(std::int32_t id) const { return gBoard.GetComponentLabelById(id); }

void CommandFacade::FinishOpenCommand() {
  // A tool steps down one level per close; none has more than a few.
  for (int step = 0; step < 16 && gCommandController.IsIdle() == 0; ++step) {
    gCommandController.CloseCommand(1, 0, "", 0);
  }
}

std::string CommandFacade::RunningToolCommand() const { return gCommandController.RunningToolCommand(); }

// The controller's result is dropped here, so a caller that needs to know whether the tool runs
// again can ask RunningToolCommand.
void CommandFacade::ResumeTool(const std::string& name) { gCommandController.ResumeToolCommand(name); }

bool CommandFacade::HandOverOpenToolWork() { return gCommandController.HandOverFinishedWork(); }

// The list is returned by value, so it shows the moment of the call and must be fetched again
// after the preview changes.
std::vector<ElementRef> CommandFacade::ElementsHiddenForPreview() const {
  return gCommandController.ElementsHiddenForPreview();
}

void CommandFacade::CloseDocument() {
  StartBoardAfresh();
  ClearUnderlayPictureList();
}

}  // namespace drelk
