#pragma once
// Turns the records of one Gerber file into board elements on one layer:
// flashes into pads, draws into tracks (or, for a rectangle drawn along an
// axis, the pad that covers the stroke), arcs into arcs, region contours into
// solidly filled polygons. Whatever a record holds that no element can stand
// for is counted in the records' losses.

#include <cstddef>
#include <vector>

#include "core/point.h"
#include "exchange/gerber/gerber_flash_shape.h"
#include "exchange/gerber/gerber_records.h"

namespace drelk {

// The state of one file's elements being built (gerber_element_builder.cpp).
class GerberElementBuilder;

struct GerberBuiltCounts {
  std::size_t pads = 0;
  std::size_t tracks = 0;
  std::size_t arcs = 0;
  std::size_t polygons = 0;
  std::size_t polygonEdges = 0;
};

struct GerberBox {
  bool empty = true;
  Point min;
  Point max;
  void Take(const Point& p, double reachX, double reachY);
  void Take(const GerberBox& other);
};

// What a flash of each aperture of the records makes, by aperture index.
std::vector<GerberFlashShape> GerberFlashShapes(const GerberFileRecords& records);

// The box of the copper the records' dark objects will make.
GerberBox GerberRecordsBox(const GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes);

// The elements, each moved by `shift`, in two steps: first the polygons
// (regions and flashes no pad covers), then the pads, tracks and arcs. The
// polygons of a whole import go first: the import's copper carries no net and
// could not cut their fill anyway, and each fill then looks for obstacles
// only among what its layer held before. `counts` adds up over both steps;
// one file adds at most `maxElements` elements.
void BuildGerberPolygons(GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes, int layer,
                         const Point& shift, std::size_t maxElements, GerberBuiltCounts& counts);
void BuildGerberPadsAndStrokes(GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes, int layer,
                               const Point& shift, std::size_t maxElements, GerberBuiltCounts& counts);

}  // namespace drelk
