/*
 * Paints the tool bar pictures in code, without image files. ToolbarImages calls Draw for each
 * number in turn, and Draw picks the strokes for that number and paints them on a fresh Glyph. The
 * strokes end in Dot, which simply overwrites the pixel, so within a picture the later call covers
 * the earlier one and the order of calls matters. Numbers without strokes still yield a blank
 * picture, which keeps a picture's position in the vector equal to its number.
 */
#include "ui/toolbar_images.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace drelk {

namespace {

constexpr int kSize = 16;
constexpr std::uint32_t kInk = 0xFF202020;
constexpr std::uint32_t kBlue = 0xFF1F5FBF;
constexpr std::uint32_t kRed = 0xFFC03020;
constexpr std::uint32_t kGreen = 0xFF208040;
constexpr std::uint32_t kGold = 0xFFD0A020;
constexpr std::uint32_t kPaper = 0xFFFFFFFF;

// A 16 x 16 picture with the few strokes the glyphs need.
class Glyph {
 public:
  Glyph() { image_.width = kSize, image_.height = kSize, image_.pixels.assign(kSize * kSize, 0); }
  // Moves the pixels out, so this has to be the last call on a glyph: a later Dot would index a
  // vector that no longer holds its 256 pixels.
  FormImage Take() { return std::move(image_); }

  void Dot(int x, int y, std::uint32_t colour) {
    // Both axes need the test, not just the final index: x = 16 in row 2 would give index 48, the
    // first pixel of row 3.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
    image_.pixels[static_cast<std::size_t>(y * kSize + x)] = colour;
  }
  void Line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    // Counting steps along the longer axis leaves no gaps. From (1, 12) to (14, 3) there are 13
    // steps, and the first lands on (2, 11). Equal end points give zero steps, which paints one
    // dot and must not divide.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
      Dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
          colour);
    }
  }
  void Frame(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    Line(x0, y0, x1, y0, colour);
    Line(x1, y0, x1, y1, colour);
    Line(x1, y1, x0, y1, colour);
    Line(x0, y1, x0, y0, colour);
  }
  // Both corners are included, so 3, 1, 12, 14 covers 10 by 14 pixels. Frame with the same corners
  // lies on the outermost of these pixels and must therefore follow Fill.
  void Fill(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int y = y0; y <= y1; ++y) Line(x0, y, x1, y, colour);
  }
  // Points of the circle from angle a0 to a1 (degrees, counter-clockwise).
  void Arc(double cx, double cy, double r, double a0, double a1, std::uint32_t colour) {
    // Three degrees at radius 10, the largest used here, is about half a pixel, so the ring has no
    // gaps. The angle only counts up: a start above the end paints nothing.
    for (double a = a0; a <= a1; a += 3.0) {
      const double rad = a * 3.14159265358979 / 180.0;
      // Rows count downward, hence the minus for y: centre row 10 and radius 6 put angle 90 at row
      // 4.
      Dot(static_cast<int>(std::lround(cx + r * std::cos(rad))), static_cast<int>(std::lround(cy - r * std::sin(rad))),
          colour);
    }
  }
  // The centre may lie between pixels; 7.5 is the exact middle of columns 0 to 15. A radius of 1
  // around a whole pixel paints that pixel and its four direct neighbours.
  void Disc(double cx, double cy, double r, std::uint32_t colour) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Dot(x, y, colour);
  }
  void Page() {
    Fill(3, 1, 12, 14, kPaper);
    Frame(3, 1, 12, 14, kInk);
  }
  void Magnifier() {
    Arc(6, 6, 4, 0, 360, kInk);
    // The handle starts on the ring: at 45 degrees, radius 4 reaches 6 + 2.83, rounded to 9.
    Line(9, 9, 14, 14, kInk);
  }
  void Arrow() {
    Line(2, 2, 2, 11, kInk);
    Line(2, 2, 9, 9, kInk);
    Line(2, 11, 5, 8, kInk);
    Line(5, 8, 9, 9, kInk);
  }
  void DashedBox(std::uint32_t colour) {
    // i takes 3, 5 and so on to 13, as the column for the two rows and as the row for the two
    // columns; the skipped values make the dashes.
    for (int i = 3; i <= 14; i += 2) {
      Dot(i, 5, colour), Dot(i, 14, colour), Dot(3, i, colour), Dot(14, i, colour);
    }
  }

 private:
  FormImage image_;
};

FormImage Draw(int number) {
  Glyph g;
  switch (number) {
    case 1:  // refresh
      // The 60 degrees around angle 0, on the right, stay open.
      g.Arc(8, 8, 5, 30, 330, kGreen);
      g.Line(12, 4, 14, 6, kGreen);
      g.Line(12, 4, 10, 6, kGreen);
      break;
    case 3:  // circle
      g.Arc(8, 8, 6, 0, 360, kRed);
      break;
    case 4:  // two-point arc
      g.Arc(8, 10, 6, 0, 180, kRed);
      g.Disc(2, 10, 1, kInk), g.Disc(14, 10, 1, kInk);
      break;
    case 5:  // three-point arc
      g.Arc(8, 12, 7, 20, 160, kRed);
      // The middle disc sits on the top of the arc, row 12 - 7 = 5.
      g.Disc(2, 9, 1, kInk), g.Disc(8, 5, 1, kInk), g.Disc(14, 9, 1, kInk);
      break;
    case 6:  // arc by radius
      g.Arc(3, 13, 10, 0, 90, kRed);
      // The radius itself, from the centre to the point where the quarter circle starts.
      g.Line(3, 13, 13, 13, kInk);
      break;
    case 9:  // copy
      g.Fill(2, 2, 9, 10, kPaper), g.Frame(2, 2, 9, 10, kInk);
      // Painted second so that its paper hides the part of the first sheet's frame that it
      // overlaps.
      g.Fill(6, 5, 13, 13, kPaper), g.Frame(6, 5, 13, 13, kInk);
      break;
    case 10:  // component
      g.Fill(4, 3, 11, 12, kInk);
      // y takes 4, 7 and 10, giving three pairs of legs beside the body in columns 4 to 11.
      for (int y = 4; y <= 11; y += 3) g.Line(1, y, 3, y, kGold), g.Line(12, y, 14, y, kGold);
      break;
    case 13:  // coordinate mark
      g.Line(2, 13, 13, 13, kInk), g.Line(2, 13, 2, 2, kInk), g.Disc(9, 6, 1.5, kBlue);
      break;
    case 14:  // zoom to area
      g.DashedBox(kBlue);
      g.Magnifier();
      break;
    case 15:  // new
      g.Page();
      g.Line(8, 5, 8, 11, kGreen), g.Line(5, 8, 11, 8, kGreen);
      break;
    case 16:  // cut
      g.Arc(4, 12, 2, 0, 360, kInk), g.Arc(11, 12, 2, 0, 360, kInk);
      g.Line(5, 10, 11, 1, kInk), g.Line(10, 10, 4, 1, kInk);
      break;
    case 17:  // measure
      g.Line(1, 12, 14, 3, kInk);
      // The ticks start at (3, 11), (6, 9), (9, 7) and (12, 5), following the slope of the long
      // line.
      for (int i = 0; i < 4; ++i) g.Line(3 + 3 * i, 11 - 2 * i, 4 + 3 * i, 13 - 2 * i, kInk);
      break;
    case 20:  // open
      g.Fill(1, 5, 13, 13, kGold), g.Frame(1, 5, 13, 13, kInk), g.Line(1, 5, 5, 3, kInk), g.Line(5, 3, 8, 5, kInk);
      break;
    case 21:  // save
      g.Fill(2, 2, 13, 13, kBlue), g.Fill(4, 2, 11, 6, kPaper), g.Fill(5, 9, 10, 13, 0xFFC0C0C0);
      break;
    case 24:  // origin
      g.Arc(8, 8, 4, 0, 360, kRed), g.Line(8, 1, 8, 14, kInk), g.Line(1, 8, 14, 8, kInk);
      break;
    case 25:  // pad
      g.Fill(3, 3, 12, 12, kGold), g.Disc(7.5, 7.5, 2, kPaper);
      break;
    case 26:  // polygon
      g.Line(2, 12, 6, 2, kGreen), g.Line(6, 2, 14, 5, kGreen), g.Line(14, 5, 11, 14, kGreen), g.Line(11, 14, 2, 12, kGreen);
      break;
    case 27:  // select all
      g.Fill(2, 2, 13, 13, 0xFFBFD7F7), g.Frame(2, 2, 13, 13, kBlue);
      break;
    case 28:  // list: the side panel
      g.Frame(1, 2, 14, 13, kInk), g.Fill(2, 3, 5, 12, kBlue);
      for (int y = 5; y <= 11; y += 3) g.Line(7, y, 12, y, kInk);
      break;
    case 29:  // filled rectangle
      g.Fill(2, 4, 13, 11, kRed);
      break;
    case 30:  // redo
      // The same half circle as undo; only the arrowhead differs, here at the right end (13, 9),
      // there at the left end (3, 9).
      g.Arc(8, 9, 5, 0, 180, kBlue), g.Line(13, 9, 11, 7, kBlue), g.Line(13, 9, 15, 7, kBlue);
      break;
    case 32:  // move selection
      g.Line(8, 1, 8, 14, kInk), g.Line(1, 8, 14, 8, kInk);
      g.Line(8, 1, 6, 3, kInk), g.Line(8, 1, 10, 3, kInk), g.Line(8, 14, 6, 12, kInk), g.Line(8, 14, 10, 12, kInk);
      g.Line(1, 8, 3, 6, kInk), g.Line(1, 8, 3, 10, kInk), g.Line(14, 8, 12, 6, kInk), g.Line(14, 8, 12, 10, kInk);
      break;
    case 33:  // area selection
      g.DashedBox(kBlue);
      g.Arrow();
      break;
    case 34:  // string
      g.Line(3, 13, 8, 2, kInk), g.Line(8, 2, 13, 13, kInk), g.Line(5, 9, 11, 9, kInk);
      break;
    case 36:  // track
      // The second pair of lines repeats the first one row higher, making the track two pixels
      // thick.
      g.Line(1, 13, 7, 7, kRed), g.Line(7, 7, 14, 7, kRed), g.Line(1, 12, 7, 6, kRed), g.Line(7, 6, 14, 6, kRed);
      break;
    case 37:  // undo
      g.Arc(8, 9, 5, 0, 180, kBlue), g.Line(3, 9, 1, 7, kBlue), g.Line(3, 9, 5, 7, kBlue);
      break;
    case 39:  // via
      g.Disc(7.5, 7.5, 6, kGold), g.Disc(7.5, 7.5, 2.5, kPaper), g.Arc(7.5, 7.5, 6, 0, 360, kInk);
      break;
    case 40:  // whole board
      g.Frame(1, 1, 14, 14, kInk), g.Fill(4, 4, 11, 11, kGreen);
      break;
    case 41:  // zoom in
      g.Magnifier(), g.Line(4, 6, 8, 6, kInk), g.Line(6, 4, 6, 8, kInk);
      break;
    case 42:  // zoom out
      g.Magnifier(), g.Line(4, 6, 8, 6, kInk);
      break;
    case 43:  // help
      g.Disc(7.5, 7.5, 7, kBlue);
      // The start is negative because Arc only counts up. The sweep leaves the lower left quarter
      // open and begins at (8, 8), where the short stem continues.
      g.Arc(7.5, 5.5, 2.5, -90, 180, kPaper), g.Line(8, 8, 8, 9, kPaper), g.Dot(8, 12, kPaper);
      break;
    case 44:  // paste
      g.Fill(2, 2, 11, 14, kGold), g.Frame(2, 2, 11, 14, kInk), g.Fill(6, 6, 14, 14, kPaper), g.Frame(6, 6, 14, 14, kInk);
      break;
    case 45:  // deselect
      g.DashedBox(kBlue), g.Line(1, 1, 9, 9, kRed), g.Line(9, 1, 1, 9, kRed);
      break;
    default: break;
  }
  return g.Take();
}

}  // namespace

std::vector<FormImage> ToolbarImages() {
  std::vector<FormImage> images;
  // Blank pictures are pushed too; skipping them would shift every later number.
  for (int number = 0; number <= 45; ++number) images.push_back(Draw(number));
  return images;
}

}  // namespace drelk
