#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <QStringList>
#include <QTransform>

#include "platform/gdiplus_path.h"
#include "platform/internal/gdiplus_font_family_impl.h"
#include "platform/internal/gdiplus_font_impl.h"
#include "platform/internal/gdiplus_path_impl.h"

namespace drelk {
namespace {

// Outlines are made at a large size and scaled down, so that small em sizes
// keep their shapes (pixel sizes are whole numbers).
constexpr int kOutlinePixels = 1024;

// Offset of a line or block within the room the layout gives (0 near,
// 1 centre, 2 far); no room means no shift.
double Align(int alignment, double room, double used) {
  if (room <= 0) return 0;
  if (alignment == 1) return (room - used) / 2;
  if (alignment == 2) return room - used;
  return 0;
}

}  // namespace

GpStatus GpAddPathString(GpPath* path, const char16_t* text, int length, const GpFontFamily* family, int style,
                         float em_size, const GpRectF* layout, const GpStringFormat* format) {
  if (!path || !text || !family || !layout || !(em_size > 0) || length < -1) return kGpInvalidParameter;
  if (length == -1) {
    length = 0;
    while (text[length] != 0) ++length;
  }
  QFont font(family->qtFamily);
  font.setPixelSize(kOutlinePixels);
  font.setBold((style & 1) != 0);
  font.setItalic((style & 2) != 0);
  font.setUnderline((style & 4) != 0);
  font.setStrikeOut((style & 8) != 0);
  font.setKerning(true);
  const QFontMetricsF metrics(font);
  const double scale = em_size / kOutlinePixels;

  // Paragraphs break at line feeds; a layout rectangle with a width wraps
  // them at word boundaries (anywhere when a word alone is too wide).
  const double room = layout->width / scale;
  QStringList lines;
  for (const QString& paragraph :
       QString::fromUtf16(text, length).remove(QChar('\r')).split(QChar('\n'), Qt::KeepEmptyParts)) {
    if (!(room > 0) || paragraph.isEmpty()) {
      lines.push_back(paragraph);
      continue;
    }
    QTextLayout wrapper(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapper.setTextOption(option);
    wrapper.beginLayout();
    for (QTextLine line = wrapper.createLine(); line.isValid(); line = wrapper.createLine()) {
      line.setLineWidth(room);
      lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
    }
    wrapper.endLayout();
  }
  const int alignment = format ? format->alignment : 0;
  const int line_alignment = format ? format->lineAlignment : 0;
  const double block_height = metrics.lineSpacing() * lines.size() * scale;
  const double top = Align(line_alignment, layout->height, block_height);

  QPainterPath outlines;
  double baseline = metrics.ascent();
  for (const QString& line : lines) {
    // Spaces where a line was wrapped take no room.
    const QString shown = room > 0 ? QString(line).remove(QRegularExpression(QStringLiteral("\\s+$"))) : line;
    const double used = metrics.horizontalAdvance(shown) * scale;
    const double left = Align(alignment, layout->width, used) / scale;
    outlines.addText(QPointF(left, baseline), font, shown);
    baseline += metrics.lineSpacing();
  }
  const QTransform place = QTransform::fromScale(scale, scale) * QTransform::fromTranslate(layout->x, layout->y + top);

  GpPath glyphs;
  AssignFromPainterPath(glyphs, place.map(outlines));
  // Each outline is a figure of its own, after whatever the path held.
  path->points.insert(path->points.end(), glyphs.points.begin(), glyphs.points.end());
  path->types.insert(path->types.end(), glyphs.types.begin(), glyphs.types.end());
  if (!glyphs.points.empty()) path->startNewFigure = true;
  return kGpOk;
}

}  // namespace drelk
