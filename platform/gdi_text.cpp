/*
 * Creates fonts and draws or measures UTF-8 text on DC surfaces through Qt. A requested face is
 * mapped to a family, fitted to the wanted size and kept in a small per-thread cache before it
 * becomes a font object. Formatted and shadowed text share one drawing routine, which first tries
 * to paint a kept run of pixels and otherwise draws with QPainter. Both routes must agree on
 * clipping, background and returned height. When the installed fonts change, the font cache and
 * the kept runs have to be dropped together.
 */
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <limits>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/gdi_text_runs.h"
#include "platform/internal/per_thread.h"

namespace drelk {

namespace {

bool HasNonAscii(const std::string& text) {
  // The bytes are read as unsigned because plain char may be signed, and then no byte would
  // compare as 0x80 or more.
  for (unsigned char c : text) {
    if (c >= 0x80) return true;
  }
  return false;
}

QString ToQString(const std::string& text) {
  // The size is passed along so that a zero byte inside the text does not end it.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string InstalledFontFamily(const std::string& faceName) {
  std::string lower;
  // Lowers ASCII letters and leaves the bytes of multi-byte characters untouched.
  for (char c : faceName) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "arial" || lower == "helvetica" || lower == "ms sans serif" || lower == "tahoma" ||
      lower == "verdana" || lower == "segoe ui") {
    return "Liberation Sans";
  }
  if (lower == "times new roman" || lower == "times") return "Liberation Serif";
  if (lower == "courier new" || lower == "courier" || lower == "consolas") return "Liberation Mono";
  // Chinese faces (宋体, 黑体, 楷体, SimSun, SimHei, ...) and the empty face.
  if (lower.empty() || HasNonAscii(faceName) || lower.rfind("sim", 0) == 0 || lower == "nsimsun" ||
      lower.find("yahei") != std::string::npos) {
    return "WenQuanYi Zen Hei";
  }
  // An unknown face goes to Qt as the caller spelled it, not in the lowered form.
  return faceName;
}

namespace {

QFont ResolveFont(const LogFont& log) {
  QFont font(ToQString(InstalledFontFamily(log.faceName)));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  // A height of 0 asks for the default, a pixel size of 16.
  const int height = log.height == 0 ? -16 : log.height;
  if (height < 0) {
    // A negative height is the character size without the extra leading, which is what
    // setPixelSize expects once the sign is removed.
    font.setPixelSize(std::max(1, std::min(-height, 4096)));
  } else {
    // A positive height is the cell height: ascent plus descent.
    font.setPixelSize(std::max(1, std::min(height, 4096)));
    const QFontMetrics metrics(font);
    if (metrics.height() > 0) {
      // Scales the first try by wanted over measured height. If size 20 measures 25 high, the
      // result is 400 / 25 = 16. The division rounds down, so the cell tends to stay within the
      // requested height.
      font.setPixelSize(std::max(1, height * height / metrics.height()));
    }
  }
  // A weight of 0 leaves Qt's default in place.
  if (log.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(log.weight, 1, 1000)));
  font.setItalic(log.italic);
  font.setUnderline(log.underline);
  font.setStrikeOut(log.strikeOut);
  if (log.width > 0) {
    const QFontMetrics metrics(font);
    const int natural = metrics.averageCharWidth();
    // Stretch is a percentage: a wanted average width of 6 against a natural 8 gives 75. The width
    // is measured after size, weight and italics are set, since these can change it.
    if (natural > 0) font.setStretch(std::clamp(100 * log.width / natural, 1, 4000));
  }
  return font;
}

// Fitting a font to its height and width measures it twice; labels make the
// same few fonts thousands of times per repaint. Only the drawing thread
// makes fonts.
struct ResolvedFonts {
  // Goes up when the installed fonts change. Font objects carry the value they were made under,
  // and it is part of the key of a kept text run.
  std::uint64_t generation = 0;
  std::vector<std::pair<LogFont, QFont>> fonts;
  std::size_t next = 0;  // the slot replaced next once full
};

constexpr std::size_t kResolvedFontSlots = 64;

ResolvedFonts& Resolved() { return PerThread<ResolvedFonts>(); }  // one per thread, like the GDI table

// The returned reference lasts until the next call that adds or replaces an entry, or until the
// cache is cleared, so it should be used at once.
const QFont& ResolveFontOnce(const LogFont& log) {
  ResolvedFonts& resolved = Resolved();
  for (const auto& [key, font] : resolved.fonts) {
    if (key == log) return font;
  }
  if (resolved.fonts.size() < kResolvedFontSlots) {
    resolved.fonts.emplace_back(log, ResolveFont(log));
    return resolved.fonts.back().second;
  }
  // Once full, slots are replaced in turn: the 65th font goes into slot 0, the next into slot 1. A
  // hit does not protect an entry from being replaced.
  auto& slot = resolved.fonts[resolved.next];
  resolved.next = (resolved.next + 1) % kResolvedFontSlots;
  slot = {log, ResolveFont(log)};
  return slot.second;
}

}  // namespace

// Clears the font cache of the calling thread. Font objects made earlier keep their old
// generation, so their runs are not mixed up with those of fonts made afterwards.
void InstalledFontsChanged() {
  ResolvedFonts& resolved = Resolved();
  ++resolved.generation;
  resolved.fonts.clear();
  resolved.next = 0;
  ForgetTextRuns();
}

FontHandle CreateFontIndirect(const LogFont& log) {
  auto object = std::make_unique<GdiFontObject>(log, ResolveFontOnce(log));
  object->generation = Resolved().generation;
  return AddGdiObject(std::move(object));
}

namespace {

// A painter for text on a DC's surface: the clip applied, no raster mix.
bool TextPainter(GdiDc& dc, QImage*& surface) {
  // Fetches the surface and nothing more; the clip is set in PreparePainter.
  surface = SurfaceOf(dc);
  return surface != nullptr;
}

// Must run before the painter is moved or rotated, because the clip is given in surface
// coordinates and QPainter would transform it too.
void PreparePainter(QPainter& painter, GdiDc& dc, const QFont& font) {
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (dc.clip) painter.setClipRegion(*dc.clip);
  painter.setFont(font);
}

}  // namespace

bool TextOut(DcHandle handle, std::int32_t x, std::int32_t y, const std::string& text) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  QImage* surface = nullptr;
  if (!TextPainter(*dc, surface)) return false;
  const GdiFontObject& font = FontOfDc(*dc);
  const QString string = ToQString(text);
  const QFontMetrics metrics(font.font);
  QRect changed;
  {
    QPainter painter(surface);
    PreparePainter(painter, *dc, font.font);
    painter.translate(x, y);
    // The escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise. A
    // value of 900 becomes -90 and the text runs upwards.
    painter.rotate(-font.log.escapement / 10.0);
    // With baseline alignment y is the baseline itself and the box starts above it. Otherwise y is
    // the top of the cell and the baseline lies one ascent below.
    const int baseline = (dc->textAlign & kTaBaseline) == kTaBaseline ? 0 : metrics.ascent();
    const QRect box(0, baseline - metrics.ascent(), metrics.horizontalAdvance(string), metrics.height());
    if (dc->bkMode == kOpaque) painter.fillRect(box, QColor::fromRgb(RgbOfColorRef(dc->bkColour)));
    painter.setPen(QColor::fromRgb(RgbOfColorRef(dc->textColour)));
    painter.drawText(QPoint(0, baseline), string);
    // Read while the painter still holds its transform, which gives the upright rectangle around
    // the rotated box. The two extra pixels leave room for glyphs that reach past their cell.
    changed = painter.transform().mapRect(box.adjusted(-2, -2, 2, 2));
  }
  MarkChanged(*dc, changed);
  return true;
}

namespace {

// Centring wins when both centre and right are set. Vertical placement counts for single-line text
// alone, so a multi-line text asking for vertical centring starts at the top. Word wrap in turn is
// ignored for a single line.
int QtFlags(unsigned format) {
  int flags = 0;
  flags |= (format & kDtCenter) ? Qt::AlignHCenter : ((format & kDtRight) ? Qt::AlignRight : Qt::AlignLeft);
  if (format & kDtSingleLine) {
    flags |= (format & kDtVCenter) ? Qt::AlignVCenter : ((format & kDtBottom) ? Qt::AlignBottom : Qt::AlignTop);
  } else {
    flags |= Qt::AlignTop;
    if (format & kDtWordBreak) flags |= Qt::TextWordWrap;
  }
  return flags;
}

QString FormattedString(const std::string& text, unsigned format) {
  QString string = ToQString(text);
  // Qt would break the line at a newline, so single-line text gets a space there instead.
  if (format & kDtSingleLine) string.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return string;
}

// Larger boxes are drawn anew each time: few texts are that large, and a
// kept run should stay small.
constexpr qint64 kMaxRunBoxArea = 1 << 16;
// Bounds the scratch image, margins included, to 1048576 pixels, or 4 MiB at four bytes each.
constexpr qint64 kMaxRunDrawingArea = 1 << 20;

// Draws the text in white on black as DrawFormatted would, its box far enough
// from the corner that even glyphs overflowing the box lie at positive
// coordinates, and keeps the pixels set within the box.
TextRun DrawTextRun(const GdiFontObject& font, const std::string& text, unsigned format, const QSize& size) {
  const QString string = FormattedString(text, format);
  const QFontMetrics metrics(font.font);
  const int flags = QtFlags(format);
  const QRect overflow = metrics.boundingRect(QRect(QPoint(0, 0), size), flags, string);
  // If the glyphs start 3 pixels left of the box, the margin is 4. Without overhang it is 1.
  const QPoint margin(std::max(0, -overflow.left()) + 1, std::max(0, -overflow.top()) + 1);
  TextRun run;
  const QRect box(margin, size);
  // Measured the same way as in DrawFormatted, so that both routes return the same height.
  const QRect needed =
      metrics.boundingRect(QRect(box.left(), box.top(), std::max(box.width(), 1), 100000), flags, string);
  if (box.isEmpty()) {
    // Clipped to an empty box the text sets no pixel, wherever the box lies.
    run.exact = true;
    run.height = std::max(needed.height(), metrics.height());
    // The lowest possible origin lets the position test in RunOfText pass for any box.
    run.minimumOrigin = QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    return run;
  }
  // The box limit alone does not bound the drawing. A box 1 wide and 60000 high passes it, but
  // margins of 19 and 1 make the drawing 20 by 60001, which is 1200020 pixels and too many.
  if (static_cast<qint64>(margin.x() + size.width()) * (margin.y() + size.height()) > kMaxRunDrawingArea) return run;
  QImage drawing(margin.x() + size.width(), margin.y() + size.height(), QImage::Format_RGB32);
  drawing.fill(0);
  {
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font.font);
    painter.setClipRect(box);
    painter.setPen(QColor::fromRgb(0xFFFFFFFFu));
    painter.drawText(box, flags, string);
  }
  // Replaces the whole run, so the fields below must be set after it. The painter has ended by
  // then and the drawing is complete.
  run = TextRunOfDrawing(drawing, box);
  run.height = std::max(needed.height(), metrics.height());
  // Stored relative to the box's corner, so it holds wherever the run is painted later.
  run.background = metrics.boundingRect(box, flags, string).translated(-box.topLeft());
  run.minimumOrigin = margin;
  return run;
}

// The kept run of a text in a box like this one, drawing it first when there
// is none; nullptr when the text is drawn anew each time.
const TextRun* RunOfText(const GdiFontObject& font, const QImage& surface, const std::string& text, unsigned format,
                         const QRect& box) {
  // A kept run holds no pixels outside its box, so unclipped text cannot use one, and a pure
  // measurement has nothing to paint.
  if (!TextRunsEnabled() || (format & (kDtCalcRect | kDtNoClip)) || surface.format() != QImage::Format_RGB32 ||
      static_cast<qint64>(box.width()) * box.height() > kMaxRunBoxArea) {
    return nullptr;
  }
  // The key has the size of the box but not its position, so the same label elsewhere on the
  // surface finds the same run.
  TextRunKey key{font.log, font.generation, text, format, box.width(), box.height()};
  const TextRun* run = FindTextRun(key);
  if (run == nullptr) run = KeepTextRun(key, DrawTextRun(font, text, format, box.size()));
  // A box nearer to the surface's edge than the run's margin is drawn anew, as its overhanging
  // glyphs would reach negative coordinates, which the kept drawing did not cover.
  if (!run->exact || box.left() < run->minimumOrigin.x() || box.top() < run->minimumOrigin.y()) return nullptr;
  return run;
}

std::int32_t DrawFormatted(DcHandle handle, const std::string& text, PixelRect& rect, unsigned format,
                           std::optional<ColorRef> colour, int dx, int dy, std::optional<ColorRef> shadow) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return 0;
  const GdiFontObject& font = FontOfDc(*dc);
  if (!shadow && !(format & kDtCalcRect)) {
    // PixelRect excludes its right and bottom edges, whereas this QRect constructor includes its
    // second corner. Edges 0 and 20 become 0 to 19, still 20 pixels wide.
    const QRect box(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QImage* surface = SurfaceOf(*dc);
    if (surface == nullptr) return 0;
    if (const TextRun* run = RunOfText(font, *surface, text, format, box)) {
      std::optional<QRgb> background;
      if (dc->bkMode == kOpaque) background = RgbOfColorRef(dc->bkColour);
      PaintTextRun(*surface, *run, box.topLeft(), box, dc->clip, RgbOfColorRef(colour ? *colour : dc->textColour),
                   background);
      MarkChanged(*dc, box);
      return run->height;
    }
  }
  const QString string = FormattedString(text, format);
  const QRect box(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
  const QFontMetrics metrics(font.font);
  const int flags = QtFlags(format);
  // The great height keeps the box from limiting the measurement, and a width of at least 1 keeps
  // the rectangle valid for an empty box.
  const QRect needed = metrics.boundingRect(QRect(box.left(), box.top(), std::max(box.width(), 1), 100000), flags,
                                            string);
  // Even an empty text counts as one line high.
  const std::int32_t height = std::max(needed.height(), metrics.height());
  // Measuring returns before a surface is asked for. The top left corner stays and the other two
  // edges are moved to fit the text.
  if (format & kDtCalcRect) {
    rect.right = rect.left + needed.width();
    rect.bottom = rect.top + height;
    return height;
  }
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return 0;
  {
    QPainter painter(surface);
    PreparePainter(painter, *dc, font.font);
    // The box may narrow the DC's clip but must not replace it, or text would appear outside that
    // clip.
    if (!(format & kDtNoClip)) painter.setClipRect(box, dc->clip ? Qt::IntersectClip : Qt::ReplaceClip);
    QRect drawn = metrics.boundingRect(box, flags, string);
    if (dc->bkMode == kOpaque) painter.fillRect(drawn, QColor::fromRgb(RgbOfColorRef(dc->bkColour)));
    // The shadow goes first so that the text covers it where they overlap.
    if (shadow) {
      painter.setPen(QColor::fromRgb(RgbOfColorRef(*shadow)));
      painter.drawText(box.translated(dx, dy), flags, string);
    }
    painter.setPen(QColor::fromRgb(RgbOfColorRef(colour ? *colour : dc->textColour)));
    painter.drawText(box, flags, string);
  }
  // Widens the changed area towards the shadow: an offset of (2, -1) adds two columns on the right
  // and one row on top.
  MarkChanged(*dc, box.adjusted(std::min(dx, 0), std::min(dy, 0), std::max(dx, 0), std::max(dy, 0)));
  return height;
}

}  // namespace

std::int32_t DrawTextEx(DcHandle dc, const std::string& text, PixelRect& rect, unsigned format) {
  return DrawFormatted(dc, text, rect, format, std::nullopt, 0, 0, std::nullopt);
}

std::int32_t DrawShadowText(DcHandle dc, const std::string& text, const PixelRect& rect, unsigned format,
                            ColorRef textColour, ColorRef shadowColour, std::int32_t dx, std::int32_t dy) {
  // DrawFormatted takes a rectangle it may modify, so it gets a copy of the caller's.
  PixelRect box = rect;
  // The measuring flag is removed because it would make DrawFormatted return before drawing.
  return DrawFormatted(dc, text, box, format & ~kDtCalcRect, textColour, dx, dy, shadowColour);
}

bool GetTextExtentPoint(DcHandle handle, const std::string& text, std::int32_t& cx, std::int32_t& cy) {
  auto* dc = LookupGdi<GdiDc>(handle);
  // Set before the DC is checked, so a failed call leaves zeros.
  cx = 0;
  cy = 0;
  if (dc == nullptr) return false;
  const QFontMetrics metrics(FontOfDc(*dc).font);
  cx = metrics.horizontalAdvance(ToQString(text));
  // The height comes from the font alone: an empty text reports width 0 and a full line's height.
  cy = metrics.height();
  return true;
}

}  // namespace drelk
