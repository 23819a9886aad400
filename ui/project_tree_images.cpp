/*
 * Paints the tree's pictures in code. Each starts as a clear 16 x 16 grid, and shapes made of
 * inclusive rectangles are laid over it from back to front, so a later shape hides what it
 * overlaps. The finished pixels are copied into the result, where the order of the push_back calls
 * decides the image number; a picture inserted in the middle would renumber those after it.
 */
#include "ui/project_tree_images.h"

#include <cstdint>

namespace drelk {
namespace {

constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kInk = 0xFF404040u;
constexpr std::uint32_t kPaper = 0xFFFFFFFFu;
constexpr std::uint32_t kSky = 0xFF7FB2E5u;
constexpr std::uint32_t kHill = 0xFF3C9A3Cu;
constexpr std::uint32_t kArrow = 0xFF2060C0u;

class Icon {
 public:
  Icon() { image_.width = image_.height = 16; image_.pixels.assign(256, kClear); }
  // Pixels are stored row by row, so (3, 2) is entry 2 * 16 + 3 = 35. Points off the grid are
  // dropped, which keeps shapes from writing past the 256 entries.
  void Set(int x, int y, std::uint32_t colour) {
    if (x >= 0 && x < 16 && y >= 0 && y < 16) image_.pixels[static_cast<std::size_t>(y * 16 + x)] = colour;
  }
  // Both corners are painted: (7, 5) to (8, 7) covers 2 x 3 pixels. Reversed corners paint
  // nothing.
  void Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) Set(x, y, colour);
  }
  // The ink covers the whole rectangle first; the fill, one pixel smaller on each side, leaves a
  // one-pixel border.
  void Frame(int left, int top, int right, int bottom, std::uint32_t fill) {
    Fill(left, top, right, bottom, kInk);
    Fill(left + 1, top + 1, right - 1, bottom - 1, fill);
  }
  // A framed picture: sky above a hill.
  void Picture(int left, int top, int right, int bottom) {
    Frame(left, top, right, bottom, kSky);
    // For top 3 and bottom 12 the hill takes rows 8 to 11, leaving sky in rows 4 to 7.
    Fill(left + 1, (top + bottom) / 2 + 1, right - 1, bottom - 1, kHill);
  }
  // A page with a few lines of text.
  void Document(int left, int top, int right, int bottom) {
    Frame(left, top, right, bottom, kPaper);
    // With top 1 and bottom 14 the lines fall on rows 4, 6, 8, 10 and 12, clear of the border.
    for (int y = top + 3; y < bottom - 1; y += 2) Fill(left + 2, y, right - 2, y, kInk);
  }
  void Arrow(int x, int y) {
    Fill(x, y + 2, x + 4, y + 2, kArrow);
    // The head narrows to the right in columns of 5, 3 and 1 pixels, centred on the shaft's row y
    // + 2.
    for (int i = 0; i < 3; ++i) Fill(x + 2 + i, y + i, x + 2 + i, y + 4 - i, kArrow);
  }
  FormImage image() const { return image_; }

 private:
  FormImage image_;
};

}  // namespace

std::vector<FormImage> ProjectTreeImages() {
  std::vector<FormImage> images;
  Icon picturesWithArrow;
  picturesWithArrow.Picture(3, 1, 14, 9);
  picturesWithArrow.Picture(1, 4, 12, 12);
  picturesWithArrow.Arrow(9, 11);
  images.push_back(picturesWithArrow.image());

  Icon hierarchy;
  hierarchy.Frame(5, 1, 10, 4, kSky);
  hierarchy.Fill(7, 5, 8, 7, kInk);
  hierarchy.Fill(2, 7, 13, 7, kInk);
  hierarchy.Fill(2, 8, 2, 10, kInk);
  hierarchy.Fill(13, 8, 13, 10, kInk);
  hierarchy.Frame(0, 11, 5, 14, kPaper);
  hierarchy.Frame(10, 11, 15, 14, kPaper);
  images.push_back(hierarchy.image());

  Icon pictureStack;
  pictureStack.Picture(4, 1, 15, 9);
  pictureStack.Picture(2, 3, 13, 11);
  pictureStack.Picture(0, 5, 11, 13);
  images.push_back(pictureStack.image());

  Icon picture;
  picture.Picture(1, 3, 14, 12);
  images.push_back(picture.image());

  Icon documentWithArrow;
  documentWithArrow.Document(2, 1, 11, 14);
  documentWithArrow.Arrow(9, 10);
  images.push_back(documentWithArrow.image());

  Icon documentStack;
  documentStack.Document(5, 0, 14, 11);
  documentStack.Document(3, 2, 12, 13);
  documentStack.Document(1, 4, 10, 15);
  images.push_back(documentStack.image());
  return images;
}

}  // namespace drelk
