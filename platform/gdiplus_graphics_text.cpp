/*
 * Draws text onto a graphics object through Qt and measures it for callers of a flat
 * status-returning API. Shared helpers turn the caller's UTF-16 text, font and layout rectangle
 * into Qt's string, font, rectangle and flags, so plain drawing and plain measuring agree on
 * alignment, wrapping and clipping. Drawing goes through a GraphicsPainter and fails when that is
 * not active; measuring needs no painter and works without a surface. Arguments are checked before
 * anything is drawn or any result is written.
 */
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

#include "platform/gdiplus_graphics.h"
#include "platform/internal/gdiplus_font_impl.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/internal/gdiplus_pen_impl.h"
#include "platform/internal/gdiplus_region_impl.h"

namespace drelk {

namespace {

// Bits of GpStringFormat::flags. Neither matters for a layout of no size, which is not wrapped or
// clipped anyway.
constexpr std::int32_t kNoWrap = 0x1000;
constexpr std::int32_t kNoClip = 0x4000;

// A negative length means the text ends at its null character. Otherwise exactly that many UTF-16
// units are read, and no terminator is needed.
QString TextOf(const char16_t* text, std::int32_t length) {
  if (length < 0) return QString::fromUtf16(text);
  return QString::fromUtf16(text, length);
}

// The font at its size in world units, for a painter whose device has `dpi`.
QFont WorldFont(const GpGraphics& g, const GpFont& font, double device_dpi, bool antialias) {
  // Unit 0 is taken as world units already. Other sizes go to pixels and then to page units: 32
  // pixels at 2 pixels per page unit give a size of 16.
  double size = font.unit == 0 ? font.emSize : FontEmPixels(font, g.dpiY) / PixelsPerPageUnit(g);
  QFont result = QtFontOf(font, size, device_dpi);
  result.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  return result;
}

// A null format means left, top, wrapped and clipped. Alignment values other than 1 and 2 fall
// back to left or top.
int TextFlags(const GpStringFormat* format, const GpRectF& layout) {
  int flags = 0;
  std::int32_t align = format ? format->alignment : 0;
  std::int32_t line = format ? format->lineAlignment : 0;
  flags |= align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
  flags |= line == 1 ? Qt::AlignVCenter : line == 2 ? Qt::AlignBottom : Qt::AlignTop;
  // Both sides must be zero: a layout with only its width at zero still wraps and clips.
  bool unbounded = layout.width == 0 && layout.height == 0;
  if (!unbounded && !(format && (format->flags & kNoWrap))) flags |= Qt::TextWordWrap;
  if (unbounded || (format && (format->flags & kNoClip))) flags |= Qt::TextDontClip;
  return flags;
}

// A layout rectangle of no size anchors the text at its corner.
QRectF LayoutOf(const GpRectF& layout) {
  if (layout.width == 0 && layout.height == 0) return QRectF(layout.x, layout.y, 0, 0);
  // A side that is zero or negative becomes practically endless, so a layout of 0 by 50 turns into
  // one 1e7 wide and 50 high.
  return QRectF(layout.x, layout.y, layout.width > 0 ? layout.width : 1e7, layout.height > 0 ? layout.height : 1e7);
}

double DeviceDpi(const GpGraphics& g) {
  QImage* surface = SurfaceOf(g);
  return surface ? surface->logicalDpiY() : 96.0;
}

}  // namespace

GpStatus GpDrawString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                      const GpRectF* layout, const GpStringFormat* format, const GpBrush* brush) {
  // The format is left out of this check because TextFlags has defaults for a null one.
  if (g == nullptr || text == nullptr || font == nullptr || layout == nullptr || brush == nullptr) {
    return kGpInvalidParameter;
  }
  GraphicsPainter painter(*g);
  if (!painter.active()) return kGpGenericError;
  QString string = TextOf(text, length);
  QRectF rect = LayoutOf(*layout);
  int flags = TextFlags(format, *layout);
  // Intersecting narrows the clip the painter already has; replacing it would let text show
  // outside the graphics' own clip.
  if (!(flags & Qt::TextDontClip)) painter->setClipRect(rect, Qt::IntersectClip);
  painter->setFont(WorldFont(*g, *font, DeviceDpi(*g), g->state.textRenderingHint >= 3));
  // Qt draws glyphs with the pen, so the brush colour has to go there.
  painter->setPen(ColorOfArgb(brush->argb));
  painter->drawText(rect, flags, string);
  return kGpOk;
}

GpStatus GpMeasureString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                         const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                         std::int32_t* codepoints_fitted, std::int32_t* lines_filled) {
  // The two counters at the end are optional and are skipped when null.
  if (g == nullptr || text == nullptr || font == nullptr || layout == nullptr || bounds == nullptr) {
    return kGpInvalidParameter;
  }
  QString string = TextOf(text, length);
  QFont qfont = WorldFont(*g, *font, DeviceDpi(*g), false);
  QImage* surface = SurfaceOf(*g);
  QFontMetricsF metrics = surface ? QFontMetricsF(qfont, surface) : QFontMetricsF(qfont);
  QRectF rect = LayoutOf(*layout);
  int flags = TextFlags(format, *layout);
  // The box comes back placed inside the rectangle by the alignment flags, so its x and y are
  // where the text would stand, not just the layout's corner.
  QRectF box = metrics.boundingRect(rect, flags, string);
  if (!(flags & Qt::TextDontClip)) box = box.intersected(rect);
  *bounds = GpRectF{static_cast<float>(box.x()), static_cast<float>(box.y()), static_cast<float>(box.width()),
                    static_cast<float>(box.height())};
  if (codepoints_fitted != nullptr) *codepoints_fitted = static_cast<std::int32_t>(string.size());
  // Lines are derived from the height: a box 45 high with a line spacing of 15 gives 3. Text that
  // is not empty counts as at least one line, even if clipping left almost no height.
  if (lines_filled != nullptr) {
    *lines_filled = string.isEmpty() ? 0 : std::max(1, static_cast<int>(std::lround(box.height() / metrics.lineSpacing())));
  }
  return kGpOk;
}

GpStatus GpMeasureCharacterRanges(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                                  const GpRectF* layout, const GpStringFormat* format, std::int32_t count,
                                  GpRegion** regions) {
  // The format is required here because it holds the ranges, and the caller must pass exactly one
  // region for each of them.
  if (g == nullptr || text == nullptr || font == nullptr || layout == nullptr || format == nullptr ||
      regions == nullptr || count != static_cast<std::int32_t>(format->ranges.size())) {
    return kGpInvalidParameter;
  }
  // All regions are checked before the first is written, so a null entry leaves the others
  // unchanged.
  for (std::int32_t i = 0; i < count; ++i) {
    if (regions[i] == nullptr) return kGpInvalidParameter;
  }
  QString string = TextOf(text, length);
  QFont qfont = WorldFont(*g, *font, DeviceDpi(*g), false);
  QRectF rect = LayoutOf(*layout);
  // Lay the text out as drawing would, then take each range's glyph boxes.
  QTextLayout text_layout(string, qfont, SurfaceOf(*g));
  QTextOption option;
  bool wrap = (TextFlags(format, *layout) & Qt::TextWordWrap) != 0;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  text_layout.setTextOption(option);
  text_layout.beginLayout();
  double y = 0;
  for (;;) {
    QTextLine line = text_layout.createLine();
    if (!line.isValid()) break;
    // The width must be set before the height is read below, since it decides which text falls on
    // this line.
    if (wrap && rect.width() > 0) line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  text_layout.endLayout();
  for (std::int32_t i = 0; i < count; ++i) {
    auto [first, size] = format->ranges[static_cast<std::size_t>(i)];
    QPainterPath area;
    for (int l = 0; l < text_layout.lineCount(); ++l) {
      QTextLine line = text_layout.lineAt(l);
      // Cuts the range to this line: a range from 5 to 15 on a line covering 8 to 20 keeps 8 to
      // 15. A range over several lines gets one rectangle on each.
      int from = std::max(first, line.textStart());
      int to = std::min(first + size, line.textStart() + line.textLength());
      if (from >= to) continue;
      double x1 = line.cursorToX(from);
      double x2 = line.cursorToX(to);
      // In right-to-left text x falls as the position grows, hence the minimum and the absolute
      // value. Lines were laid out from 0,0, so the layout's corner is added here.
      area.addRect(QRectF(rect.x() + std::min(x1, x2), rect.y() + line.y(), std::abs(x2 - x1), line.height()));
    }
    // Replaces whatever the region held. A range that touches no line leaves it empty but finite.
    regions[i]->area = area;
    regions[i]->infinite = false;
  }
  return kGpOk;
}

GpStatus GpDrawDriverString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                            const GpBrush* brush, const GpPointF* positions, std::int32_t flags,
                            const GpMatrix* matrix) {
  if (g == nullptr || text == nullptr || font == nullptr || brush == nullptr || positions == nullptr) {
    return kGpInvalidParameter;
  }
  // Glyph indices name glyphs of one font file; only character texts are drawn here.
  if ((flags & 1) == 0) return kGpNotImplemented;
  GraphicsPainter painter(*g);
  if (!painter.active()) return kGpGenericError;
  QString string = TextOf(text, length);
  // With Qt's order of multiplication the caller's matrix acts first and the painter's present
  // transform after it.
  if (matrix != nullptr) painter->setTransform(matrix->transform * painter->transform());
  painter->setFont(WorldFont(*g, *font, DeviceDpi(*g), g->state.textRenderingHint >= 3));
  painter->setPen(ColorOfArgb(brush->argb));
  // Positions are baseline origins.
  if (flags & 4) {
    // One origin serves the whole string; Qt's own advances place the other characters.
    painter->drawText(QPointF(positions[0].x, positions[0].y), string);
  } else {
    // Here the caller must supply one position for each UTF-16 unit: a text of 3 units reads
    // positions 0 to 2.
    for (qsizetype i = 0; i < string.size(); ++i) {
      painter->drawText(QPointF(positions[i].x, positions[i].y), QString(string[i]));
    }
  }
  return kGpOk;
}

}  // namespace drelk
