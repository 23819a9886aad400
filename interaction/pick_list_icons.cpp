/*
 * Gives the rows of a pick list their picture and their kind label, and paints the picture pixel
 * by pixel. An element reference is first reduced to an icon value, which then selects a table of
 * character rows; each character becomes a colour only while it is being drawn. The icon and the
 * label are chosen separately but test the same component part ids, so a change to one choice
 * usually needs the same change in the other. The tables are constant and no state is kept between
 * calls.
 */
#include "interaction/pick_list_icons.h"

#include <array>
#include <cstdint>

#include "core/element_kind.h"
#include "core/element_kind_label.h"
#include "graphics/graphics_canvas.h"

namespace drelk {
namespace {

using IconRows = std::array<const char*, kPickIconSize>;

// Sixteen-colour pictures, one character a pixel: '.' transparent, k black,
// s grey, w white, r red, o dark red, g green, b blue, y yellow, c copper.
const IconRows kTrackIcon = {
    "..................", "..............ooo.", ".............orrro", "............orrrro", "...........orrrro.",
    "..........orrrro..", ".........orrrro...", "........orrrro....", ".......orrrro.....", "......orrrro......",
    ".....orrrro.......", "....orrrro........", "...orrrro.........", "..orrrro..........", ".orrrro...........",
    ".orrro............", "..ooo.............", "..................",
};
// The body has the same outline as the fill icon; only the black hole in rows 6 to 11 tells the
// two apart.
const IconRows kPadIcon = {
    "..................", "..................", "..oooooooooooooo..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..",
    "..orrrrrrrrrrrro..", "..orrrrrkkrrrrro..", "..orrrrkkkkrrrro..", "..orrrkkkkkkrrro..", "..orrrkkkkkkrrro..",
    "..orrrrkkkkrrrro..", "..orrrrrkkrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..",
    "..oooooooooooooo..", "..................", "..................",
};
const IconRows kViaIcon = {
    "..................", "..................", "......oooooo......", "....oyyyyyyyyo....", "...oyyyyyyyyyyo...",
    "..oyyyykkkkyyyyo..", "..oyyykkkkkkyyyo..", "..oyykkkkkkkkyyo..", "..oyykkkkkkkkyyo..", "..oyykkkkkkkkyyo..",
    "..oyykkkkkkkkyyo..", "..oyyykkkkkkyyyo..", "..oyyyykkkkyyyyo..", "...oyyyyyyyyyyo...", "....oyyyyyyyyo....",
    "......oooooo......", "..................", "..................",
};
// Shared by several kinds of row: free texts, component designators and comments, and kinds that
// have no picture of their own.
const IconRows kTextIcon = {
    "..................", "..................", "..kkkkkkkkkkkkkk..", "..kkkkkkkkkkkkkk..", "..kk....kk....kk..",
    "........kk........", "........kk........", "........kk........", "........kk........", "........kk........",
    "........kk........", "........kk........", "........kk........", "........kk........", "........kk........",
    "......kkkkkk......", "..................", "..................",
};
// The curve takes up rows 2 to 10 only, so the seven rows below it stay transparent.
const IconRows kArcIcon = {
    "..................", "..................", "......rrrrrr......", "....rrrrrrrrrr....", "...rrr......rrr...",
    "..rrr........rrr..", "..rr..........rr..", ".rr............rr.", ".rr............rr.", ".rr............rr.",
    ".rr............rr.", "..................", "..................", "..................", "..................",
    "..................", "..................", "..................",
};
// The single blue pixel at row 5, column 4 is the only mark that breaks the symmetry of the body.
const IconRows kComponentIcon = {
    "..................", "...s..s..s..s..s..", "...s..s..s..s..s..", "..kkkkkkkkkkkkkk..", "..kssssssssssssk..",
    "..ksbssssssssssk..", "..kssssssssssssk..", "..kssssssssssssk..", "..kssssssssssssk..", "..kssssssssssssk..",
    "..kssssssssssssk..", "..kssssssssssssk..", "..kssssssssssssk..", "..kkkkkkkkkkkkkk..", "...s..s..s..s..s..",
    "...s..s..s..s..s..", "..................", "..................",
};
const IconRows kFillIcon = {
    "..................", "..................", "..oooooooooooooo..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..",
    "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..",
    "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..", "..orrrrrrrrrrrro..",
    "..oooooooooooooo..", "..................", "..................",
};
// Inside the outline, copper and transparent pixels alternate, so the background of the list row
// shows through the hatch.
const IconRows kCopperPourIcon = {
    "..................", "..................", "..cccccccccccc....", "..c.c.c.c.c.c.c...", "..cc.c.c.c.c.c.c..",
    "..c.c.c.c.c.c.c.c.", "..cc.c.c.c.c.c.cc.", "..c.c.c.c.c.c.c.c.", "..cc.c.c.c.c.c.cc.", "..c.c.c.c.c.c.c.c.",
    "..cc.c.c.c.c.c.cc.", "..c.c.c.c.c.c.c.c.", "..cc.c.c.c.c.c.cc.", "...c.c.c.c.c.c.c..", "....cccccccccccc..",
    "..................", "..................", "..................",
};

// COLORREF 0x00BBGGRR of a picture character; 0xFFFFFFFF transparent.
std::uint32_t Colour(char pixel) {
  // Red sits in the lowest byte, so 'r' is 0x0000FF and 'b' is 0xFF0000; 'c' is red 0xC0, green
  // 0x80 and no blue.
  switch (pixel) {
    case 'k': return 0x000000;
    case 's': return 0x808080;
    case 'w': return 0xFFFFFF;
    case 'r': return 0x0000FF;
    case 'o': return 0x000080;
    case 'g': return 0x008000;
    case 'b': return 0xFF0000;
    case 'y': return 0x00FFFF;
    case 'c': return 0x0080C0;
    // The dot and any unlisted character end here. The set top byte keeps this marker distinct
    // from white, 0x00FFFFFF, so white can still be painted.
    default: return 0xFFFFFFFFu;
  }
}

// Returns a reference to a constant table that lives as long as the program, so callers may hold
// it without copying.
const IconRows& RowsOf(PickIcon icon) {
  switch (icon) {
    case PickIcon::kTrack: return kTrackIcon;
    case PickIcon::kPad: return kPadIcon;
    case PickIcon::kVia: return kViaIcon;
    case PickIcon::kText: return kTextIcon;
    case PickIcon::kArc: return kArcIcon;
    case PickIcon::kComponent: return kComponentIcon;
    case PickIcon::kFill: return kFillIcon;
    case PickIcon::kCopperPour: return kCopperPourIcon;
  }
  // Reached only by a value outside the enumerators. A new icon without a case above would be
  // drawn as a track.
  return kTrackIcon;
}

}  // namespace

// Compares the kind text case by case; the id matters only for components, where it separates the
// designator and comment from the part itself.
PickIcon PickRowIcon(const ElementRef& ref) {
  const std::string& kind = ref.kind;
  if (kind == ElementKind::kTrack) return PickIcon::kTrack;
  if (kind == ElementKind::kPad) return PickIcon::kPad;
  if (kind == ElementKind::kVia) return PickIcon::kVia;
  if (kind == ElementKind::kArc) return PickIcon::kArc;
  if (kind == ElementKind::kFill) return PickIcon::kFill;
  if (kind == ElementKind::kCopperPour) return PickIcon::kCopperPour;
  if (kind == ElementKind::kComponent)
    return ref.id == kPartDesignator || ref.id == kPartComment ? PickIcon::kText : PickIcon::kComponent;
  // Texts arrive here together with every kind not tested above, so an unknown kind still gets a
  // picture.
  return PickIcon::kText;
}

// Only the two text parts of a component have labels of their own; the component itself and all
// other kinds take the general kind label.
std::string PickRowLabel(const ElementRef& ref) {
  if (ref.kind == ElementKind::kComponent) {
    if (ref.id == kPartDesignator) return "元件编号";
    if (ref.id == kPartComment) return "元件型号";
  }
  return ElementKindLabel(ref.kind);
}

// Reads exactly 18 rows of 18 characters, so every table must have that size: a missing row would
// be a null pointer and a short one would be read past its end. No clipping is done here.
void DrawPickIcon(GraphicsCanvas& canvas, PickIcon icon, int x, int y) {
  const IconRows& rows = RowsOf(icon);
  for (int row = 0; row < kPickIconSize; ++row) {
    for (int column = 0; column < kPickIconSize; ++column) {
      const std::uint32_t colour = Colour(rows[static_cast<std::size_t>(row)][column]);
      // Opacity 255 is passed for each painted pixel, and transparent ones are skipped. In the
      // component icon, row 5, column 4 holds 'b', so blue goes to (x + 4, y + 5).
      if (colour != 0xFFFFFFFFu) canvas.BlendPixel(x + column, y + row, colour, 255);
    }
  }
}

}  // namespace drelk
