#pragma once

// Only the GDI text code includes this header: drawn texts kept as runs of
// pixels. Fonts are unsmoothed, so a text in a box sets whole pixels to the
// text colour and leaves the others alone, and the same text, font, format
// and box size set the same pixels relative to the box wherever it lies. A
// repaint with thousands of pad labels then lays out and rasterises each
// distinct label once and copies its runs after that.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace drelk {

struct TextRunKey {
  LogFont font;
  std::uint64_t fontGeneration = 0;
  std::string text;
  unsigned format = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TextRunKey&) const = default;
};

struct TextRun {
  struct Span {
    std::int32_t y;
    std::int32_t left;
    std::int32_t right;  // one past the last pixel
  };
  // False where the drawing had partly set pixels; such a text is drawn anew each time.
  bool exact = false;
  std::int32_t height = 0;  // what the drawing call returns
  // The opaque background, relative to the box.
  QRect background;
  // The glyphs lie at whole pixels only while the box is at least this far
  // from the surface's top-left corner (it was drawn that far from it).
  QPoint minimumOrigin;
  std::vector<Span> spans;  // relative to the box, within it
};

// Fonts were added to or removed from the installed ones: fonts made from now
// on are fitted anew and no run drawn before is used again.
void InstalledFontsChanged();

// Enough for tens of thousands of distinct labels; a screen never shows more
// at once.
constexpr std::size_t kTextRunMemoryBound = 8u << 20;

// The cache is on unless a test turns it off to compare against drawing anew
// (the kept runs stay).
bool TextRunsEnabled();
void SetTextRunsEnabled(bool enabled);
// The memory the kept runs take, as counted against the bound.
std::size_t KeptTextRunBytes();
// The kept run of a key, nullptr when there is none.
const TextRun* FindTextRun(const TextRunKey& key);
// Keeps a run (dropping the least recently used ones past the memory bound)
// and returns the kept copy.
const TextRun* KeepTextRun(TextRunKey key, TextRun run);
// Drops every kept run (the fonts installed changed).
void ForgetTextRuns();
// The runs of a text drawn in white on black within the box of the drawing;
// exact is false when a pixel is neither.
TextRun TextRunOfDrawing(const QImage& drawing, const QRect& box);
// Draws a run with its box at origin: the background first when given, then
// the text colour, both inside bounds and the clip (when given).
void PaintTextRun(QImage& surface, const TextRun& run, const QPoint& origin, const QRect& bounds,
                  const std::optional<QRegion>& clip, QRgb colour, std::optional<QRgb> background);

}  // namespace drelk
