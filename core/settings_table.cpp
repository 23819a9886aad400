/*
 * Binds each stored setting to its place in tools.ini and to one member of SettingsRecord, so that
 * reading, default-setting, writing and mending can all loop over the same rows. A read takes the
 * text under a row's section and key, or the row's fallback when the key is absent, and converts
 * it by the row's type into the member its accessor points at; a write goes the other way. The
 * table holds no settings and is constant. Its order matters, since the reader and writers take
 * extra steps at row numbers fixed in the header.
 */
#include "core/settings_table.h"

namespace drelk {

namespace {

using T = SettingsEntryType;

// Section names exactly as they stand in tools.ini. Changing one makes every key under it read as
// missing in files already written, so those settings drop to their fallbacks. The version section
// is not among them, because its key is checked and written apart from the rows.
constexpr const char* kCursor = "光标设置";
constexpr const char* kGrid = "网格设置";
constexpr const char* kSnap = "捕捉设置";
constexpr const char* kUnit = "单位设置";
constexpr const char* kDisplay = "元素显示";
constexpr const char* kElement = "元素参数";
constexpr const char* kComponent = "元件参数";
constexpr const char* kSystem = "系统参数";
constexpr const char* kEdit = "修改及列阵";

}  // namespace

// Makes a captureless lambda, which converts to the plain function pointer a row stores. The
// member's own type picks the variant alternative: a double member yields double*, a std::string
// member std::string*. A row's type must agree with it, since the reader's std::get throws
// std::bad_variant_access on another alternative; the compiler does not check this. Nested members
// work because the dots bind before the address-of.
#define FIELD(expr) [](SettingsRecord& s) -> SettingsField { return &s.expr; }

// Rows count from 1, so inserting or moving one shifts the kRow constants: the text string must
// stay row 31 and the transparency row 63. Too few rows would still compile, leaving null keys and
// accessors at the end. The fallback and the default may differ: a missing pad name reads "40",
// while writing defaults gives "1". A nullptr default keeps the member's current value, as for the
// last two rows. Length keys are matched by key alone against kLengthRows, so a renamed one loses
// its range check, and each needs a non-null default to fall back on.
const SettingsEntry kSettingsEntries[kSettingsEntryCount] = {
    {kCursor, "光标类型", T::kInt, "2", "2", FIELD(cursor.style)},
    {kCursor, "移动距离", T::kDouble, "1", "1", FIELD(cursor.step)},
    {kGrid, "网格大小", T::kFloat, "100", "100", FIELD(grid.size)},
    {kGrid, "网格类型", T::kInt, "1", "1", FIELD(grid.type)},
    {kGrid, "显示", T::kFlag, "1", "1", FIELD(grid.shown)},
    {kSnap, "捕捉距离", T::kDouble, "3", "3", FIELD(snap.distance)},
    {kSnap, "允许捕捉", T::kFlag, "1", "1", FIELD(snap.enabled)},
    {kUnit, "单位", T::kText, "mil", "mil", FIELD(unit)},
    {kDisplay, "显示过孔孔", T::kFlag, "1", "1", FIELD(display.viaHolesShown)},
    {kDisplay, "显示焊盘孔", T::kFlag, "1", "1", FIELD(display.padHolesShown)},
    {kElement, "线宽", T::kDouble, "10", "10", FIELD(elementDefaults.lineWidth)},
    {kElement, "焊盘孔径", T::kDouble, "30", "30", FIELD(elementDefaults.pad.holeSize)},
    {kElement, "焊盘顶层宽度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.top.xSize)},
    {kElement, "焊盘顶层高度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.top.ySize)},
    {kElement, "焊盘顶层形状", T::kText, "1", "1", FIELD(elementDefaults.pad.top.shape)},
    {kElement, "焊盘底层宽度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.bottom.xSize)},
    {kElement, "焊盘底层高度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.bottom.ySize)},
    {kElement, "焊盘底层形状", T::kText, "1", "1", FIELD(elementDefaults.pad.bottom.shape)},
    {kElement, "焊盘多层宽度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.mid.xSize)},
    {kElement, "焊盘多层高度", T::kDouble, "40", "40", FIELD(elementDefaults.pad.mid.ySize)},
    {kElement, "焊盘多层形状", T::kText, "1", "1", FIELD(elementDefaults.pad.mid.shape)},
    {kElement, "焊盘图层", T::kInt, "34", "34", FIELD(elementDefaults.pad.layer)},
    {kElement, "焊盘脚位编号", T::kText, "40", "1", FIELD(elementDefaults.pad.name)},
    {kElement, "过孔孔径", T::kDouble, "20", "20", FIELD(elementDefaults.via.holeSize)},
    {kElement, "过孔尺寸", T::kDouble, "40", "40", FIELD(elementDefaults.via.diameter)},
    {kElement, "过孔开始层", T::kInt, "1", "1", FIELD(elementDefaults.via.startLayer)},
    {kElement, "过孔结束层", T::kInt, "16", "16", FIELD(elementDefaults.via.endLayer)},
    {kElement, "字符宽", T::kDouble, "10", "10", FIELD(elementDefaults.text.strokeWidth)},
    {kElement, "字符高", T::kDouble, "60", "60", FIELD(elementDefaults.text.height)},
    {kElement, "字符字体", T::kInt, "1", "1", FIELD(elementDefaults.text.fontKind)},
    {kElement, "字符字符串", T::kText, "0", "String", FIELD(elementDefaults.text.text)},
    {kElement, "旋转角度", T::kDouble, "90", "90", FIELD(elementDefaults.rotationAngle)},
    {kComponent, "编号宽", T::kDouble, "10", "10", FIELD(elementDefaults.component.designatorText.strokeWidth)},
    {kComponent, "编号高", T::kDouble, "60", "60", FIELD(elementDefaults.component.designatorText.height)},
    {kComponent, "编号字体", T::kInt, "1", "1", FIELD(elementDefaults.component.designatorText.fontKind)},
    {kComponent, "编号字符串", T::kText, "0", "R1", FIELD(elementDefaults.component.designatorText.text)},
    {kComponent, "编号图层", T::kInt, "17", "17", FIELD(elementDefaults.component.designatorText.layer)},
    {kComponent, "编号显示", T::kFlag, "1", "1", FIELD(elementDefaults.component.designatorShown)},
    {kComponent, "型号宽", T::kDouble, "10", "10", FIELD(elementDefaults.component.commentText.strokeWidth)},
    {kComponent, "型号高", T::kDouble, "60", "60", FIELD(elementDefaults.component.commentText.height)},
    {kComponent, "型号字体", T::kInt, "1", "1", FIELD(elementDefaults.component.commentText.fontKind)},
    {kComponent, "型号字符串", T::kText, "0", "", FIELD(elementDefaults.component.commentText.text)},
    {kComponent, "型号图层", T::kInt, "17", "17", FIELD(elementDefaults.component.commentText.layer)},
    {kComponent, "型号显示", T::kFlag, "1", "1", FIELD(elementDefaults.component.commentShown)},
    {kComponent, "图层", T::kInt, "1", "1", FIELD(elementDefaults.component.side)},
    {kSystem, "原点显示", T::kFlag, "1", "1", FIELD(originMarkerShown)},
    {kEdit, "偏移距离", T::kDouble, "10", "10", FIELD(editOperations.offsetDistance)},
    {kEdit, "偏移数量", T::kLeadingInteger, "1", "1", FIELD(editOperations.offsetCount)},
    {kEdit, "插入数量", T::kLeadingInteger, "1", "1", FIELD(editOperations.insertCount)},
    {kEdit, "列阵类型", T::kInt, "1", "1", FIELD(editOperations.arrayType)},
    {kEdit, "倒斜角长1", T::kDouble, "10", "10", FIELD(editOperations.chamferLength1)},
    {kEdit, "倒斜角长2", T::kDouble, "10", "10", FIELD(editOperations.chamferLength2)},
    {kEdit, "列阵间距x", T::kDouble, "100", "100", FIELD(editOperations.arraySpacingX)},
    {kEdit, "列阵间距y", T::kDouble, "100", "100", FIELD(editOperations.arraySpacingY)},
    {kEdit, "列阵数量x", T::kInt, "1", "1", FIELD(editOperations.arrayCountX)},
    {kEdit, "列阵数量y", T::kInt, "1", "1", FIELD(editOperations.arrayCountY)},
    {kEdit, "倒圆角半径", T::kDouble, "20", "20", FIELD(editOperations.filletRadius)},
    {kEdit, "插入递增值", T::kInt, "1", "1", FIELD(editOperations.insertIncrement)},
    {kElement, "孔径是否清零", T::kFlag, "1", "1", FIELD(elementDefaults.zeroSmallHoles)},
    {kElement, "孔径清零值", T::kDouble, "4", "4", FIELD(elementDefaults.zeroHoleThreshold)},
    {kElement, "过孔孔径提示", T::kDouble, "3", "3", FIELD(elementDefaults.viaHoleWarnThreshold)},
    {kElement, "透明显示", T::kFlag, "0", nullptr, FIELD(transparentDisplay)},
    {kElement, "透明度", T::kInt, "255", "255", FIELD(transparency)},
    {kElement, "大铜皮间距", T::kDouble, "20", "20", FIELD(elementDefaults.pour.hatchSpacing)},
    {kElement, "大铜皮线宽", T::kDouble, "10", "10", FIELD(elementDefaults.pour.trackWidth)},
    {kElement, "大铜皮填充类型", T::kLeadingInteger, "0", "0", FIELD(elementDefaults.pour.fillMode)},
    {kElement, "大铜皮分散", T::kAssignedFlag, "0", "0", FIELD(elementDefaults.pour.scatter)},
    {kElement, "大铜皮绕开线", T::kAssignedFlag, "1", "0", FIELD(elementDefaults.pour.avoidTracks)},
    {kElement, "大铜皮删除死铜", T::kAssignedFlag, "1", "1", FIELD(elementDefaults.pour.removeDeadCopper)},
    {kElement, "屏中缩放", T::kAssignedFlag, "0", nullptr, FIELD(zoomAtScreenCentre)},
    {kElement, "自动添加网络", T::kAssignedFlag, "0", nullptr, FIELD(autoAddNet)},
};

#undef FIELD

}  // namespace drelk
