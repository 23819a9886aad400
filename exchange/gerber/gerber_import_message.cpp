/*
 * Puts an import report into the text shown to the user. Up to four sections follow one another,
 * each present only if it has content: files not imported completely, files whose unit was
 * inferred, folder entries not listed, and the common shift. An import with none of these gives an
 * empty string, by which the caller knows to show nothing.
 */
#include "exchange/gerber/gerber_import_message.h"

#include <cstddef>
#include <string>

#include "core/board_file_holds.h"

#include "platform/number_text.h"

namespace drelk {
namespace {

// The text is a std::string, not a literal pointer, because one entry is put together from a
// shared constant.
struct LossText {
  GerberLoss kind;
  std::string text;
  const char* unit;
};

// In the order the user reads them: what is missing first, then what stands
// in for something else.
const LossText kLossTexts[] = {
    {GerberLoss::kClearPolarity, "清除极性（%LPC）对象", "个"},
    {GerberLoss::kUndefinedAperture, "使用未定义光圈的对象", "个"},
    {GerberLoss::kOneSizeAperture, "只给了一个尺寸的矩形或长圆光圈的闪光", "个"},
    {GerberLoss::kUnknownPrimitive, "未知的宏图元", "个"},
    {GerberLoss::kClearPrimitive, "宏光圈中的挖空部分", "处"},
    {GerberLoss::kMacroStroke, "用宏光圈画的线和圆弧", "条"},
    {GerberLoss::kFailedRegion, "无法构成多边形的区域（G36/G37）", "个"},
    {GerberLoss::kBlockAperture, "块光圈（%AB）中的对象", "个"},
    {GerberLoss::kOutOfRange, "坐标超出范围的对象", "个"},
    {GerberLoss::kBeyondBoardFile, std::string(kBeyondBoardFileText) + "的对象", "个"},
    {GerberLoss::kUnsupportedStatement, "未执行的图像语句（镜像、偏移、对齐、缩放、旋转、挖空、负片或包含文件）", "条"},
};

std::string Count(std::size_t n) { return std::to_string(n); }

std::string FirstLine(const GerberLossCount& loss) {
  return loss.firstLine > 0 ? "（第" + std::to_string(loss.firstLine) + "行起）" : "";
}

std::string Mil(double value) { return FormatDouble13(value) + "mil"; }

// A file that could not be read, or is no Gerber file, gets only that reason. Others begin with
// what was built, followed by one clause for each kind of loss that occurred.
std::string FileLine(const GerberFileReport& file) {
  switch (file.result) {
    case GerberFileResult::kUnreadable: return file.path + "（无法读取）";
    case GerberFileResult::kNotGerber: return file.path + "（不是Gerber文件）";
    default: break;
  }
  std::string line = file.path + "：导入焊盘" + Count(file.built.pads) + "个、导线" + Count(file.built.tracks) +
                     "条、圆弧" + Count(file.built.arcs) + "条、多边形" + Count(file.built.polygons) + "个";
  const GerberLossCount& endsEarly = file.Loss(GerberLoss::kEndsEarly);
  if (endsEarly.count != 0)
    line += "；文件在第" + std::to_string(endsEarly.firstLine) + "行提前结束（没有结束语句M02），只导入了此前的内容";
  std::string lost;
  // Only kinds in the table are joined into this list. The early end, cut-short, approximated,
  // rounded and swept kinds have clauses of their own, so a new kind needs either an entry or a
  // clause to be mentioned.
  for (const LossText& text : kLossTexts) {
    const GerberLossCount& loss = file.Loss(text.kind);
    if (loss.count == 0) continue;
    lost += (lost.empty() ? "" : "、") + text.text + Count(loss.count) + text.unit + FirstLine(loss);
  }
  if (!lost.empty()) line += "；未能导入：" + lost;
  const GerberLossCount& cut = file.Loss(GerberLoss::kCutShort);
  if (cut.count != 0) line += "；元素过多，只导入了一部分" + FirstLine(cut);
  const GerberLossCount& approximated = file.Loss(GerberLoss::kApproximated);
  if (approximated.count != 0)
    line += "；热焊盘和莫尔图形" + Count(approximated.count) + "个以最接近的圆焊盘代替" + FirstLine(approximated);
  const GerberLossCount& rounded = file.Loss(GerberLoss::kRoundedPolygon);
  if (rounded.count != 0)
    line += "；正多边形" + Count(rounded.count) + "个以最接近的圆焊盘或圆头导线代替" + FirstLine(rounded);
  const GerberLossCount& swept = file.Loss(GerberLoss::kSweptStroke);
  if (swept.count != 0)
    line += "；用矩形或长圆光圈画的斜线和圆弧" + Count(swept.count) + "条以圆头导线和圆弧代替" + FirstLine(swept);
  return line + "。";
}

// Which unit a file without a unit statement was read in, and why.
std::string UnitLine(const GerberFileReport& file) {
  switch (file.unitSource) {
    case GerberUnitSource::kNoneMillimetre: return file.path + "：按毫米读入（光圈和图形的大小都不像英寸文件）。";
    case GerberUnitSource::kNoneInchApertures: return file.path + "：按英寸读入（按毫米读时光圈都小于0.1mm）。";
    case GerberUnitSource::kNoneInchExtent: return file.path + "：按英寸读入（按毫米读时整个图形不足10mm）。";
    case GerberUnitSource::kStatement: break;
  }
  // Reached when the file states its unit; the empty string tells the caller to leave the file
  // out.
  return {};
}

}  // namespace

std::string GerberImportMessage(const GerberImportReport& report) {
  std::string message;
  for (const GerberFileReport& file : report.files) {
    if (file.Complete()) continue;
    if (message.empty()) message = "以下Gerber文件未能完整导入：";
    message += "\r\n" + FileLine(file);
  }
  std::string units;
  // A separate pass, since a completely imported file is skipped above but its inferred unit must
  // still be told.
  for (const GerberFileReport& file : report.files) {
    if (file.result == GerberFileResult::kUnreadable || file.result == GerberFileResult::kNotGerber) continue;
    const std::string line = UnitLine(file);
    if (line.empty()) continue;
    if (units.empty()) units = "以下Gerber文件没有单位语句，单位由文件内容判断：";
    units += "\r\n" + line;
  }
  // The blank line goes in only after earlier text, so the message never starts with one.
  if (!units.empty()) message += (message.empty() ? "" : "\r\n\r\n") + units;
  if (!report.unlisted.empty()) {
    if (!message.empty()) message += "\r\n\r\n";
    message += "文件夹中以下项目没有列出：";
    for (const std::string& entry : report.unlisted) message += "\r\n" + entry;
  }
  if (report.shifted) {
    if (!message.empty()) message += "\r\n\r\n";
    message += "为使图形落在板面范围（0～99999mil）内，本次导入的全部文件一起平移了X " + Mil(report.shift.x) +
               "、Y " + Mil(report.shift.y) + "。";
  }
  return message;
}

}  // namespace drelk
