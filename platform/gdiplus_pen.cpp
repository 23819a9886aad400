/*
 * Keeps the state of pens and solid brushes behind a flat, status-returning API and turns a pen
 * into a QPen for drawing. Setters check their arguments before they change the object, so a
 * refused call leaves the pen or brush as it was, and getters write their out slot only on
 * success. Pens and brushes are heap objects that the caller owns from the create, clone or
 * brush-fill call until the matching delete. Dash presets are not stored on the pen:
 * DashPatternOfPen works them out from the style, and the dash getters and QtPenOf all go through
 * it, so they agree.
 */
#include "platform/gdiplus_pen.h"

#include <QVector>
#include <cmath>

#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/internal/gdiplus_pen_impl.h"

namespace drelk {

namespace {

// Covers the whole unit range 0 to 6; pen creation and the unit setter refuse 1 on top of this.
bool ValidUnit(std::int32_t unit) { return unit >= 0 && unit <= 6; }

// Negative or NaN widths are refused as the flat API refuses them.
bool ValidWidth(float width) { return width >= 0 && std::isfinite(width); }

// A count of zero fails too, so an array set on a pen cannot be emptied through the array setters.
bool ValidArray(const float* values, std::int32_t count) {
  return count > 0 && values != nullptr;
}

}  // namespace

// fromRgba keeps the top byte as alpha, whereas the QColor constructor taking a QRgb would make
// the colour opaque.
QColor ColorOfArgb(std::uint32_t argb) {
  return QColor::fromRgba(static_cast<QRgb>(argb));
}

// Lengths alternate dash and gap, starting with a dash, in multiples of the pen width. An empty
// result means a solid line; style 0 and unknown styles end there. Only style 5 reads the stored
// pattern, so a pattern left over from earlier has no effect under the presets.
std::vector<float> DashPatternOfPen(const GpPen& pen) {
  switch (pen.dashStyle) {
    case 1: return {3, 1};
    case 2: return {1, 1};
    case 3: return {3, 1, 1, 1};
    case 4: return {3, 1, 1, 1, 1, 1};
    case 5: return pen.dashPattern;
    default: return {};
  }
}

// Builds a fresh QPen on each call from colour, width, caps, join, miter limit and dashes.
// pen.unit is not read here, so pixelsPerUnit must already account for it.
QPen QtPenOf(const GpPen& pen, double pixelsPerUnit) {
  QPen result(ColorOfArgb(pen.argb));
  double width = pen.width * pixelsPerUnit;
  // A width below one pixel still draws one pixel.
  result.setWidthF(width < 1.0 ? 1.0 : width);
  // A cosmetic pen keeps its width whatever transform the painter has, so the one-pixel minimum is
  // not scaled down again. For example width 0.5 at 1 pixel per unit gives 0.5 and becomes a
  // cosmetic 1, while width 2 at 1.5 gives 3 and stays an ordinary pen that scales with the
  // painter.
  if (width < 1.0) result.setCosmetic(true);
  // QPainter has one cap style for both ends: the end cap decides when they differ.
  auto cap = [](std::int32_t c) {
    // The cap setters store any number, so values without a Qt counterpart have to land somewhere:
    // they draw flat.
    switch (c) {
      case 1: return Qt::SquareCap;
      case 2: return Qt::RoundCap;
      default: return Qt::FlatCap;
    }
  };
  // Start 2 with end 0 draws flat at both ends; start 0 with end 2 draws round at both.
  result.setCapStyle(pen.startCap == 2 && pen.endCap == 2 ? Qt::RoundCap : cap(pen.endCap));
  switch (pen.lineJoin) {
    case 1: result.setJoinStyle(Qt::BevelJoin); break;
    case 2: result.setJoinStyle(Qt::RoundJoin); break;
    default: result.setJoinStyle(Qt::MiterJoin); break;
  }
  result.setMiterLimit(pen.miterLimit);
  std::vector<float> dashes = DashPatternOfPen(pen);
  // With no dashes the QPen keeps its default solid style; setDashPattern would switch it to a
  // custom dash line.
  if (!dashes.empty()) {
    QList<qreal> pattern;
    for (float d : dashes) pattern.append(d);
    // Qt expects dash and gap in pairs, and GpSetPenDashArray accepts odd counts. Repeating the
    // last entry fills the pair: {3, 1, 2} becomes {3, 1, 2, 2}.
    if (pattern.size() % 2 != 0) pattern.append(pattern.back());
    result.setDashPattern(pattern);
    result.setDashOffset(pen.dashOffset);
  }
  return result;
}

GpStatus GpCreatePen(std::uint32_t argb, float width, std::int32_t unit, GpPen** pen) {
  if (pen == nullptr || !ValidWidth(width) || !ValidUnit(unit) || unit == 1) return kGpInvalidParameter;
  *pen = new GpPen;
  (*pen)->argb = argb;
  (*pen)->width = width;
  (*pen)->unit = unit;
  return kGpOk;
}

// Copies the brush's colour only, so the brush may be changed or deleted afterwards without
// touching the pen. The remaining arguments are checked by GpCreatePen.
GpStatus GpCreatePenFromBrush(const GpBrush* brush, float width, std::int32_t unit, GpPen** pen) {
  if (brush == nullptr) return kGpInvalidParameter;
  return GpCreatePen(brush->argb, width, unit, pen);
}

GpStatus GpDeletePen(GpPen* pen) {
  if (pen == nullptr) return kGpInvalidParameter;
  delete pen;
  return kGpOk;
}

// The clone has its own dash and compound arrays, and needs its own GpDeletePen.
GpStatus GpClonePen(const GpPen* pen, GpPen** clone) {
  if (pen == nullptr || clone == nullptr) return kGpInvalidParameter;
  *clone = new GpPen(*pen);
  return kGpOk;
}

GpStatus GpGetPenWidth(const GpPen* pen, float* width) {
  if (pen == nullptr || width == nullptr) return kGpInvalidParameter;
  *width = pen->width;
  return kGpOk;
}

GpStatus GpSetPenWidth(GpPen* pen, float width) {
  if (pen == nullptr || !ValidWidth(width)) return kGpInvalidParameter;
  pen->width = width;
  return kGpOk;
}

GpStatus GpGetPenUnit(const GpPen* pen, std::int32_t* unit) {
  if (pen == nullptr || unit == nullptr) return kGpInvalidParameter;
  *unit = pen->unit;
  return kGpOk;
}

GpStatus GpSetPenUnit(GpPen* pen, std::int32_t unit) {
  // The display unit has no size of its own for a pen.
  if (pen == nullptr || !ValidUnit(unit) || unit == 1) return kGpInvalidParameter;
  pen->unit = unit;
  return kGpOk;
}

// Cap numbers are stored unchecked and read back as given; QtPenOf decides what they draw as.
GpStatus GpSetPenLineCap(GpPen* pen, std::int32_t start_cap, std::int32_t end_cap, std::int32_t dash_cap) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->startCap = start_cap;
  pen->endCap = end_cap;
  pen->dashCap = dash_cap;
  return kGpOk;
}

GpStatus GpSetPenStartCap(GpPen* pen, std::int32_t cap) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->startCap = cap;
  return kGpOk;
}

GpStatus GpSetPenEndCap(GpPen* pen, std::int32_t cap) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->endCap = cap;
  return kGpOk;
}

GpStatus GpSetPenDashCap(GpPen* pen, std::int32_t cap) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->dashCap = cap;
  return kGpOk;
}

GpStatus GpGetPenStartCap(const GpPen* pen, std::int32_t* cap) {
  if (pen == nullptr || cap == nullptr) return kGpInvalidParameter;
  *cap = pen->startCap;
  return kGpOk;
}

GpStatus GpGetPenEndCap(const GpPen* pen, std::int32_t* cap) {
  if (pen == nullptr || cap == nullptr) return kGpInvalidParameter;
  *cap = pen->endCap;
  return kGpOk;
}

GpStatus GpGetPenDashCap(const GpPen* pen, std::int32_t* cap) {
  if (pen == nullptr || cap == nullptr) return kGpInvalidParameter;
  *cap = pen->dashCap;
  return kGpOk;
}

GpStatus GpSetPenLineJoin(GpPen* pen, std::int32_t join) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->lineJoin = join;
  return kGpOk;
}

GpStatus GpGetPenLineJoin(const GpPen* pen, std::int32_t* join) {
  if (pen == nullptr || join == nullptr) return kGpInvalidParameter;
  *join = pen->lineJoin;
  return kGpOk;
}

// The four custom cap calls check the pen alone and then report NotImplemented. The cap argument
// is ignored, and the getters leave their out slot unwritten.
GpStatus GpSetPenCustomStartCap(GpPen* pen, const GpCustomLineCap*) {
  return pen == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpGetPenCustomStartCap(const GpPen* pen, GpCustomLineCap**) {
  return pen == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpSetPenCustomEndCap(GpPen* pen, const GpCustomLineCap*) {
  return pen == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpGetPenCustomEndCap(const GpPen* pen, GpCustomLineCap**) {
  return pen == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

GpStatus GpSetPenMiterLimit(GpPen* pen, float limit) {
  if (pen == nullptr) return kGpInvalidParameter;
  // Limits below 1 are raised rather than refused: setting 0.5 succeeds and reads back as 1.
  pen->miterLimit = limit < 1.0f ? 1.0f : limit;
  return kGpOk;
}

GpStatus GpGetPenMiterLimit(const GpPen* pen, float* limit) {
  if (pen == nullptr || limit == nullptr) return kGpInvalidParameter;
  *limit = pen->miterLimit;
  return kGpOk;
}

GpStatus GpSetPenMode(GpPen* pen, std::int32_t alignment) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->alignment = alignment;
  return kGpOk;
}

GpStatus GpGetPenMode(const GpPen* pen, std::int32_t* alignment) {
  if (pen == nullptr || alignment == nullptr) return kGpInvalidParameter;
  *alignment = pen->alignment;
  return kGpOk;
}

GpStatus GpResetPenTransform(GpPen* pen) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->transform.reset();
  return kGpOk;
}

namespace {

// Order 0 prepends the new operation (it applies first), 1 appends it.
GpStatus Combine(GpPen* pen, const QTransform& op, std::int32_t order) {
  if (pen == nullptr || (order != 0 && order != 1)) return kGpInvalidParameter;
  // QTransform products apply the left factor first. With a pen transform that scales by 2 and an
  // operation that moves by 10, x = 1 goes to (1 + 10) * 2 = 22 for order 0 and to 1 * 2 + 10 = 12
  // for order 1.
  pen->transform = order == 0 ? op * pen->transform : pen->transform * op;
  return kGpOk;
}

}  // namespace

GpStatus GpSetPenTransform(GpPen* pen, const GpMatrix* matrix) {
  if (pen == nullptr || matrix == nullptr) return kGpInvalidParameter;
  pen->transform = matrix->transform;
  return kGpOk;
}

GpStatus GpGetPenTransform(const GpPen* pen, GpMatrix* matrix) {
  if (pen == nullptr || matrix == nullptr) return kGpInvalidParameter;
  matrix->transform = pen->transform;
  return kGpOk;
}

GpStatus GpMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, std::int32_t order) {
  // The matrix is dereferenced in the call below, so it must be checked here; Combine checks the
  // pen and the order.
  if (matrix == nullptr) return kGpInvalidParameter;
  return Combine(pen, matrix->transform, order);
}

GpStatus GpRotatePenTransform(GpPen* pen, float angle, std::int32_t order) {
  // The angle is in degrees, as QTransform::rotate takes it.
  return Combine(pen, QTransform().rotate(angle), order);
}

GpStatus GpScalePenTransform(GpPen* pen, float sx, float sy, std::int32_t order) {
  return Combine(pen, QTransform::fromScale(sx, sy), order);
}

GpStatus GpTranslatePenTransform(GpPen* pen, float dx, float dy, std::int32_t order) {
  return Combine(pen, QTransform::fromTranslate(dx, dy), order);
}

GpStatus GpGetPenColor(const GpPen* pen, std::uint32_t* argb) {
  if (pen == nullptr || argb == nullptr) return kGpInvalidParameter;
  *argb = pen->argb;
  return kGpOk;
}

GpStatus GpSetPenColor(GpPen* pen, std::uint32_t argb) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->argb = argb;
  return kGpOk;
}

// Takes over the colour as it is now; later changes to the brush do not reach the pen.
GpStatus GpSetPenBrushFill(GpPen* pen, const GpBrush* brush) {
  if (pen == nullptr || brush == nullptr) return kGpInvalidParameter;
  pen->argb = brush->argb;
  pen->fillType = 0;
  return kGpOk;
}

// Makes a new brush on each call, which the caller must free with GpDeleteBrush. Changing it
// leaves the pen alone.
GpStatus GpGetPenBrushFill(const GpPen* pen, GpBrush** brush) {
  if (pen == nullptr || brush == nullptr) return kGpInvalidParameter;
  *brush = new GpBrush{pen->argb};
  return kGpOk;
}

GpStatus GpGetPenFillType(const GpPen* pen, std::int32_t* type) {
  if (pen == nullptr || type == nullptr) return kGpInvalidParameter;
  *type = pen->fillType;
  return kGpOk;
}

// Choosing a preset leaves the stored pattern in place. After an array {2, 2}, setting style 1 and
// then style 5 brings {2, 2} back.
GpStatus GpSetPenDashStyle(GpPen* pen, std::int32_t style) {
  if (pen == nullptr || style < 0 || style > 5) return kGpInvalidParameter;
  pen->dashStyle = style;
  // A custom style without a pattern of its own dashes as the plain dash.
  if (style == 5 && pen->dashPattern.empty()) pen->dashPattern = {3, 1};
  return kGpOk;
}

GpStatus GpGetPenDashStyle(const GpPen* pen, std::int32_t* style) {
  if (pen == nullptr || style == nullptr) return kGpInvalidParameter;
  *style = pen->dashStyle;
  return kGpOk;
}

GpStatus GpGetPenDashOffset(const GpPen* pen, float* offset) {
  if (pen == nullptr || offset == nullptr) return kGpInvalidParameter;
  *offset = pen->dashOffset;
  return kGpOk;
}

GpStatus GpSetPenDashOffset(GpPen* pen, float offset) {
  if (pen == nullptr) return kGpInvalidParameter;
  pen->dashOffset = offset;
  return kGpOk;
}

// Counts the presets as well: style 3 answers 4, a solid pen 0. This is the room GpGetPenDashArray
// needs.
GpStatus GpGetPenDashCount(const GpPen* pen, std::int32_t* count) {
  if (pen == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::int32_t>(DashPatternOfPen(*pen).size());
  return kGpOk;
}

GpStatus GpGetPenDashArray(const GpPen* pen, float* dashes, std::int32_t count) {
  if (pen == nullptr || dashes == nullptr) return kGpInvalidParameter;
  std::vector<float> pattern = DashPatternOfPen(*pen);
  // count is the room in the caller's block, not a number of entries to fetch. A short block gets
  // nothing written; in a longer one the surplus entries stay untouched.
  if (count < static_cast<std::int32_t>(pattern.size())) return kGpInsufficientBuffer;
  for (std::size_t i = 0; i < pattern.size(); ++i) dashes[i] = pattern[i];
  return kGpOk;
}

GpStatus GpSetPenDashArray(GpPen* pen, const float* dashes, std::int32_t count) {
  if (pen == nullptr || !ValidArray(dashes, count)) return kGpInvalidParameter;
  for (std::int32_t i = 0; i < count; ++i) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    // The whole array is checked before the pen changes.
    if (!(dashes[i] > 0)) return kGpInvalidParameter;
  }
  pen->dashPattern.assign(dashes, dashes + count);
  // Storing a pattern also selects the custom style, since DashPatternOfPen would not read it
  // under another one.
  pen->dashStyle = 5;
  return kGpOk;
}

GpStatus GpGetPenCompoundCount(const GpPen* pen, std::int32_t* count) {
  if (pen == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::int32_t>(pen->compound.size());
  return kGpOk;
}

GpStatus GpGetPenCompoundArray(const GpPen* pen, float* values, std::int32_t count) {
  if (pen == nullptr || values == nullptr) return kGpInvalidParameter;
  // Same contract as the dash array: GpGetPenCompoundCount tells the room needed, and too little
  // room writes nothing.
  if (count < static_cast<std::int32_t>(pen->compound.size())) return kGpInsufficientBuffer;
  for (std::size_t i = 0; i < pen->compound.size(); ++i) values[i] = pen->compound[i];
  return kGpOk;
}

GpStatus GpSetPenCompoundArray(GpPen* pen, const float* values, std::int32_t count) {
  // An even number of rising positions between 0 and 1.
  if (pen == nullptr || !ValidArray(values, count) || count % 2 != 0) return kGpInvalidParameter;
  for (std::int32_t i = 0; i < count; ++i) {
    // Equal neighbours pass, only a step down fails: {0, 0.3, 0.7, 1} is accepted, {0.5, 0.2} is
    // refused at the second value.
    if (values[i] < 0 || values[i] > 1 || (i > 0 && values[i] < values[i - 1])) return kGpInvalidParameter;
  }
  pen->compound.assign(values, values + count);
  return kGpOk;
}

GpStatus GpCreateSolidFill(std::uint32_t argb, GpBrush** brush) {
  if (brush == nullptr) return kGpInvalidParameter;
  *brush = new GpBrush{argb};
  return kGpOk;
}

GpStatus GpDeleteBrush(GpBrush* brush) {
  if (brush == nullptr) return kGpInvalidParameter;
  delete brush;
  return kGpOk;
}

GpStatus GpCloneBrush(const GpBrush* brush, GpBrush** clone) {
  if (brush == nullptr || clone == nullptr) return kGpInvalidParameter;
  *clone = new GpBrush(*brush);
  return kGpOk;
}

// Answers 0 for every brush, as brushes are built here from a single colour.
GpStatus GpGetBrushType(const GpBrush* brush, std::int32_t* type) {
  if (brush == nullptr || type == nullptr) return kGpInvalidParameter;
  *type = 0;
  return kGpOk;
}

GpStatus GpSetSolidFillColor(GpBrush* brush, std::uint32_t argb) {
  if (brush == nullptr) return kGpInvalidParameter;
  brush->argb = argb;
  return kGpOk;
}

GpStatus GpGetSolidFillColor(const GpBrush* brush, std::uint32_t* argb) {
  if (brush == nullptr || argb == nullptr) return kGpInvalidParameter;
  *argb = brush->argb;
  return kGpOk;
}

}  // namespace drelk
