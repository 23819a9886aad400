#pragma once
// What the parser reads out of one Gerber file, before anything reaches the
// board: apertures, plot objects and region contours in mil, each with the
// line it came from, and what the file held that no element can stand for.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/point.h"

namespace drelk {

enum class GerberApertureKind : std::uint8_t { kCircle, kRectangle, kObround, kPolygon, kMacro };

// One primitive of a macro with its modifiers evaluated: lengths in mil,
// angles in degrees, the exposure taken out of the list.
struct GerberPrimitive {
  int code = 0;
  bool exposed = true;
  std::vector<double> values;
};

struct GerberAperture {
  GerberApertureKind kind = GerberApertureKind::kCircle;
  double xSize = 0.0;  // circle and polygon: the (outer) diameter
  double ySize = 0.0;
  double hole = 0.0;   // round hole in a standard aperture
  int vertices = 0;    // polygon
  double rotation = 0.0;
  std::vector<GerberPrimitive> primitives;  // macro
  std::string macroName;
  int line = 0;
};

enum class GerberObjectKind : std::uint8_t { kFlash, kLine, kArc };

struct GerberObject {
  GerberObjectKind kind = GerberObjectKind::kFlash;
  bool clear = false;      // drawn under clear polarity
  bool clockwise = false;  // arcs
  std::int32_t aperture = -1;  // index into GerberFileRecords::apertures
  std::int32_t line = 0;
  Point from;  // lines and arcs
  Point to;    // the flash point, the end of a line or an arc
  Point centre;
};

// One closed contour of a region, arcs flattened.
struct GerberRegion {
  bool clear = false;
  std::int32_t line = 0;
  std::vector<Point> contour;
};

// What a file held that does not become an element, by kind.
enum class GerberLoss : std::uint8_t {
  kClearPolarity,       // objects drawn under %LPC
  kUndefinedAperture,   // plotted with an aperture never defined
  kUnknownPrimitive,    // macro primitives of no standard code
  kClearPrimitive,      // macro parts of exposure off
  kMacroStroke,         // a line or arc drawn with a macro aperture
  kFailedRegion,        // contours with fewer than three corners
  kBlockAperture,       // objects inside an aperture block
  kOutOfRange,          // coordinates beyond any board
  kBeyondBoardFile,     // an element the board file could not keep where the import put it
  kUnsupportedStatement,  // image statements that would move, turn or mirror the plot, knock it out
                          // or include another file
  kCutShort,            // more objects than one file may add
  kApproximated,        // thermals and moirés flashed as their nearest pad
  kOneSizeAperture,     // flashes of a rectangle or obround given one size only
  kRoundedPolygon,      // regular polygons but squares and octagons, plotted round
  kSweptStroke,         // lines at a slant and arcs of a rectangle or obround, drawn round-ended
  kEndsEarly,           // the file stops before its end statement (M02): cut short
  kCount
};

struct GerberLossCount {
  std::size_t count = 0;
  std::int32_t firstLine = 0;
};

// Where the unit a file was read in came from.
enum class GerberUnitSource : std::uint8_t {
  kStatement,        // %MO, G70 or G71
  kNoneMillimetre,   // no statement, and nothing in the file says inch
  kNoneInchApertures,  // no statement; every aperture would be under 0.1 mm
  kNoneInchExtent,   // no statement; the whole plot would be under 10 mm
};

struct GerberFileRecords {
  std::vector<GerberAperture> apertures;
  std::vector<GerberObject> objects;
  std::vector<GerberRegion> regions;
  GerberLossCount losses[static_cast<std::size_t>(GerberLoss::kCount)];
  bool inch = false;
  GerberUnitSource unitSource = GerberUnitSource::kStatement;
  bool sawFormat = false;

  // Losses are found in the order things are built, not read: the first
  // line is the lowest, and 0 (no line) only while none with a line is known.
  void Lose(GerberLoss kind, std::int32_t line, std::size_t count = 1) {
    GerberLossCount& loss = losses[static_cast<std::size_t>(kind)];
    if (loss.count == 0 || (line > 0 && (loss.firstLine == 0 || line < loss.firstLine))) loss.firstLine = line;
    loss.count += count;
  }
  const GerberLossCount& Loss(GerberLoss kind) const { return losses[static_cast<std::size_t>(kind)]; }
};

}  // namespace drelk
