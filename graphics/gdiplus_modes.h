#pragma once

#include <cstdint>

// The mode values the GDI+ wrappers hand to the flat drawing API unchanged.
namespace drelk {

// How a region is combined with another shape.
enum CombineMode : std::int32_t {
  kCombineModeReplace = 0,
  kCombineModeIntersect = 1,  // what an omitted mode stands for
  kCombineModeUnion = 2,
  kCombineModeXor = 3,
  kCombineModeExclude = 4,
  kCombineModeComplement = 5,
};

// On which side of a matrix a transformation is composed.
enum MatrixOrder : std::int32_t {
  kMatrixOrderPrepend = 0,  // what an omitted order stands for
  kMatrixOrderAppend = 1,
};

// How a path is filled where its figures overlap.
enum FillMode : std::int32_t {
  kFillModeAlternate = 0,  // what an omitted fill mode stands for
  kFillModeWinding = 1,
};

// How a path is warped onto four points.
enum WarpMode : std::int32_t {
  kWarpModePerspective = 0,  // what an omitted warp mode stands for
  kWarpModeBilinear = 1,
};

// Font styles; bold, italic, underline and strikeout are bits that combine.
enum FontStyle : std::int32_t {
  kFontStyleRegular = 0,
  kFontStyleBold = 1,
  kFontStyleItalic = 2,
  kFontStyleBoldItalic = 3,
  kFontStyleUnderline = 4,
  kFontStyleStrikeout = 8,
};

}  // namespace drelk
