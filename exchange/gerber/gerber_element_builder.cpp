#include "exchange/gerber/gerber_element_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <vector>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/layer_table.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/pour_hatch_rebuild.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/gerber/gerber_arc.h"
#include "exchange/gerber/gerber_flash_shape.h"
#include "exchange/gerber/gerber_importer.h"
#include "platform/parallel_ranges.h"

namespace drelk {
namespace {

constexpr double kTol = 1e-7;
// Regions filled together: enough that starting the threads costs little,
// few enough that most batches are drawn while the next one fills.
constexpr std::size_t kRegionBatch = 256;

Point Moved(const Point& p, const Point& shift) { return {p.x + shift.x, p.y + shift.y}; }

}  // namespace

std::vector<GerberFlashShape> GerberFlashShapes(const GerberFileRecords& records) {
  std::vector<GerberFlashShape> shapes;
  shapes.reserve(records.apertures.size());
  for (const GerberAperture& aperture : records.apertures) shapes.push_back(ShapeOfGerberAperture(aperture));
  return shapes;
}

class GerberElementBuilder {
 public:
  GerberElementBuilder(GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes, int layer, const Point& shift,
          std::size_t maxElements, GerberBuiltCounts& counts)
      : records_(records), layer_(layer), shift_(shift), maxElements_(maxElements), shapes_(shapes), counts_(counts) {}

  void Polygons() {
    AddPolygons();
    // The board's pours of other nets make room for the new polygons.
    RebuildPoursKeepingClearOf(gBoard, added_);
  }

  void AddPolygons() {
    std::vector<const GerberRegion*> regions;
    for (const GerberRegion& region : records_.regions)
      if (!region.clear) regions.push_back(&region);  // clear ones are counted with the other objects
    AddRegions(regions);
    if (cutShort_) return;
    for (const GerberObject& object : records_.objects) {
      if (cutShort_) return;
      if (object.clear || object.kind != GerberObjectKind::kFlash) continue;
      line_ = object.line;
      const Point at = Moved(object.to, shift_);
      for (const GerberPadShape& part : shapes_[static_cast<std::size_t>(object.aperture)].parts) {
        if (!part.polygon) continue;
        std::vector<Point> outline;
        outline.reserve(part.outline.size());
        for (const Point& p : part.outline) outline.push_back(Moved(p, at));
        if (!AddPolygon(outline)) records_.Lose(GerberLoss::kFailedRegion, object.line);
      }
    }
  }

  void PadsAndStrokes() {
    for (const GerberRegion& region : records_.regions)
      if (region.clear) records_.Lose(GerberLoss::kClearPolarity, region.line);
    for (const GerberObject& object : records_.objects) {
      if (cutShort_) return;
      line_ = object.line;
      if (object.clear) {
        records_.Lose(GerberLoss::kClearPolarity, object.line);
        continue;
      }
      const GerberAperture& aperture = records_.apertures[static_cast<std::size_t>(object.aperture)];
      switch (aperture.kind) {
        case GerberApertureKind::kCircle: GerberImporter::ImportCircle(*this, object, aperture); break;
        case GerberApertureKind::kPolygon:
          // A stroke of a polygon has no element: it is drawn round, and said.
          if (object.kind != GerberObjectKind::kFlash) records_.Lose(GerberLoss::kRoundedPolygon, object.line);
          GerberImporter::ImportCircle(*this, object, aperture);
          break;
        case GerberApertureKind::kRectangle: GerberImporter::ImportRectangle(*this, object, aperture); break;
        case GerberApertureKind::kObround: GerberImporter::ImportObround(*this, object, aperture); break;
        case GerberApertureKind::kMacro: ImportMacro(object); break;
      }
    }
  }

 private:
  friend class GerberImporter;

  // A polygon weighs as much as its edges: one file may not add more
  // edges than elements.
  bool Add(Element& element) {
    if (!Fits(1) || !Holds(element)) return false;
    gBoard.AddElement(element);
    return true;
  }

  // An element a save could not keep where it is is left out, and said by
  // the line of the object that made it.
  bool Holds(const Element& element) {
    if (BoardFileHolds(element)) return true;
    records_.Lose(GerberLoss::kBeyondBoardFile, line_);
    return false;
  }

  // Whether the file may still add elements of this weight; once it may not,
  // it is cut short.
  bool Fits(std::size_t weight) {
    const std::size_t added = counts_.pads + counts_.tracks + counts_.arcs + counts_.polygonEdges;
    if (added + weight > maxElements_) {
      if (!cutShort_ && records_.Loss(GerberLoss::kCutShort).count == 0) records_.Lose(GerberLoss::kCutShort, 0);
      cutShort_ = true;
      return false;
    }
    return true;
  }

  void AddPad(const Point& at, double hole, double x, double y, const std::string& shape, double rotation) {
    if (pad_.SetUp(at, hole, layer_, x, y, shape, "0") == 1) {
      if (std::fabs(rotation) > kTol) pad_.Rotate(rotation, at, 0);
      if (Add(pad_)) ++counts_.pads;
    }
    pad_.Clear();
  }

  // The regions' polygons are filled on several cores, a batch at a time,
  // and added in file order; each batch is drawn while the next one fills.
  // The import's copper carries no net, so no fill can meet another polygon
  // of the import: each fill sees only what the board held before, and comes
  // out as if filled alone. The board's lists change only between fills.
  void AddRegions(const std::vector<const GerberRegion*>& regions) {
    if (regions.empty()) return;
    // The layer is switched on here, so no fill writes to the layer table.
    IsLayerEnabled(layer_, 1);
    std::vector<std::unique_ptr<CopperPour>> ready;
    std::vector<std::unique_ptr<CopperPour>> next;
    Fill(regions, 0, ready);
    for (std::size_t from = 0; from < regions.size() && !cutShort_; from += kRegionBatch) {
      const std::size_t nextFrom = from + kRegionBatch;
      std::future<void> filling;
      if (nextFrom < regions.size())
        filling = std::async(std::launch::async, [&] { Fill(regions, nextFrom, next); });
      // Only what will fit in the file's share is drawn.
      std::size_t added = counts_.pads + counts_.tracks + counts_.arcs + counts_.polygonEdges;
      for (const auto& pour : ready) {
        if (!pour || !BoardFileHolds(*pour)) continue;
        added += pour->outline.size();
        if (added > maxElements_) break;
        pour->Draw(kDrawTargetElement, {});
      }
      if (filling.valid()) filling.get();
      for (std::size_t k = 0; k < ready.size() && !cutShort_; ++k) {
        line_ = regions[from + k]->line;
        if (!AddPolygon(std::move(ready[k]), true)) records_.Lose(GerberLoss::kFailedRegion, line_);
      }
      ready.swap(next);
    }
  }

  // The polygons of the batch of regions from `from` on.
  void Fill(const std::vector<const GerberRegion*>& regions, std::size_t from,
            std::vector<std::unique_ptr<CopperPour>>& pours) const {
    const std::size_t count = std::min(kRegionBatch, regions.size() - from);
    pours.clear();
    pours.resize(count);
    // Each part takes the next region still to fill: a part whose thread
    // waits for a core leaves its share to the others.
    std::atomic<std::size_t> taken{0};
    ParallelRanges(0, std::min(ParallelParts(), static_cast<int>(count)), 1, [&](int, int) {
      std::vector<Point> contour;
      for (std::size_t k = taken++; k < count; k = taken++) {
        contour.clear();
        for (const Point& p : regions[from + k]->contour) contour.push_back(Moved(p, shift_));
        pours[k] = MakePour(contour);
      }
    });
  }

  bool AddPolygon(const std::vector<Point>& contour) { return AddPolygon(MakePour(contour)); }

  bool AddPolygon(std::unique_ptr<CopperPour> pour, bool drawn = false) {
    if (!pour) return cutShort_;
    // Said as beyond the file, not as a failed region.
    if (!Holds(*pour)) return true;
    const std::size_t edges = pour->outline.size();
    if (!Fits(edges)) return cutShort_;
    added_.push_back(pour.get());
    gBoard.AddElement(std::move(pour), drawn);
    ++counts_.polygons;
    counts_.polygonEdges += edges;
    return true;
  }

  // The solidly filled polygon of a contour, built for the board alone; none
  // when the contour makes no polygon.
  std::unique_ptr<CopperPour> MakePour(const std::vector<Point>& contour) const {
    const double width = GerberPolygonEdgeWidth(contour);
    TrackList edges;
    edges.reserve(contour.size());
    for (std::size_t k = 0; k < contour.size(); ++k) {
      auto edge = std::make_unique<Track>();
      if (edge->SetUp(contour[k], contour[(k + 1) % contour.size()], width, layer_) == 1) edges.push_back(std::move(edge));
    }
    PourProperties properties;
    properties.hatchSpacing = width;
    properties.trackWidth = width;
    properties.fillMode = kPourFillHorizontal;
    auto pour = std::make_unique<CopperPour>();
    if (pour->SetUp(std::move(edges), properties, layer_) != 1) return nullptr;
    // Kept as long as the board: no room to spare.
    pour->hatch.shrink_to_fit();
    return pour;
  }

  // The pads of a flash; its polygons were laid before.
  void Flash(const GerberObject& object, const GerberFlashShape& shape) {
    const Point at = Moved(object.to, shift_);
    for (const GerberPadShape& part : shape.parts)
      if (!part.polygon) AddPad(Moved(part.offset, at), part.hole, part.xSize, part.ySize, part.shape, part.rotation);
    if (shape.approximated) records_.Lose(GerberLoss::kApproximated, object.line, shape.approximated);
    if (shape.roundedPolygons) records_.Lose(GerberLoss::kRoundedPolygon, object.line, shape.roundedPolygons);
    if (shape.unknown) records_.Lose(GerberLoss::kUnknownPrimitive, object.line, shape.unknown);
    if (shape.cleared) records_.Lose(GerberLoss::kClearPrimitive, object.line, shape.cleared);
  }

  // A macro flashes its pads (vector lines and outlines among them); a line
  // or arc drawn with one has no element.
  void ImportMacro(const GerberObject& object) {
    if (object.kind == GerberObjectKind::kFlash)
      Flash(object, ShapeOf(object));
    else
      records_.Lose(GerberLoss::kMacroStroke, object.line);
  }

  const GerberFlashShape& ShapeOf(const GerberObject& object) const {
    return shapes_[static_cast<std::size_t>(object.aperture)];
  }

  void SweptAperture(const GerberObject& object, const GerberAperture& aperture, const char* shape) {
    // A rectangle needs both sides: given one, its flashes have no shape.
    const bool oneSize = (aperture.xSize > 0.0) != (aperture.ySize > 0.0);
    if (object.kind == GerberObjectKind::kFlash || (oneSize && object.kind == GerberObjectKind::kLine && Length(object) == 0.0)) {
      if (oneSize)
        records_.Lose(GerberLoss::kOneSizeAperture, object.line);
      else
        Flash(object, ShapeOf(object));
    } else if (object.kind == GerberObjectKind::kArc) {
      // The board's arcs are round-ended: only an obround as long as it is
      // wide, a circle, sweeps one.
      const bool round = aperture.kind == GerberApertureKind::kObround && aperture.xSize == aperture.ySize;
      if (ArcStroke(object, aperture, std::min(aperture.xSize, aperture.ySize), shape) && !round)
        records_.Lose(GerberLoss::kSweptStroke, object.line);
    } else if (!Dotted(object, aperture, shape) && SweptStroke(object, aperture, shape)) {
      records_.Lose(GerberLoss::kSweptStroke, object.line);
    }
  }

  double Length(const GerberObject& object) const {
    const Point a = Moved(object.from, shift_);
    const Point b = Moved(object.to, shift_);
    return std::fabs(b.x - a.x) > kTol || std::fabs(b.y - a.y) > kTol ? std::hypot(b.x - a.x, b.y - a.y) : 0.0;
  }

  // A stroke of no length leaves the aperture's own shape behind.
  bool Dotted(const GerberObject& object, const GerberAperture& aperture, const char* shape) {
    const Point a = Moved(object.from, shift_);
    const Point b = Moved(object.to, shift_);
    if (std::fabs(b.x - a.x) > kTol || std::fabs(b.y - a.y) > kTol) return false;
    AddPad(b, 0.0, aperture.xSize, aperture.ySize, shape, 0.0);
    return true;
  }

  // Whether the stroke became a track of another outline than the
  // aperture sweeps: round-ended where the aperture's ends are square or
  // longer than wide.
  bool SweptStroke(const GerberObject& object, const GerberAperture& aperture, const char* shape) {
    const Point a = Moved(object.from, shift_);
    const Point b = Moved(object.to, shift_);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::fabs(dx) <= kTol || std::fabs(dy) <= kTol) {
      // Moved along an axis the aperture sweeps its own shape, longer by the
      // stroke.
      const Point centre{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
      AddPad(centre, 0.0, aperture.xSize + std::fabs(dx), aperture.ySize + std::fabs(dy), shape, 0.0);
      return false;
    }
    // Any other direction: a track as wide as the aperture reaches across it.
    // An obround reaches across with its round ends, its straight part only
    // as far as that part runs across the stroke.
    const double length = std::hypot(dx, dy);
    const double across[2] = {std::fabs(dy) / length, std::fabs(dx) / length};
    double width = aperture.xSize * across[0] + aperture.ySize * across[1];
    const bool obround = aperture.kind == GerberApertureKind::kObround;
    if (obround) {
      const double round = std::min(aperture.xSize, aperture.ySize);
      width = round + (aperture.xSize - round) * across[0] + (aperture.ySize - round) * across[1];
    }
    const bool exact = obround && aperture.xSize == aperture.ySize;
    return AddTrack(a, b, width) && !exact;
  }

  bool AddTrack(const Point& a, const Point& b, double width) {
    const bool added = track_.SetUp(a, b, width, layer_) == 1 && Add(track_);
    if (added) ++counts_.tracks;
    track_.Clear();
    return added;
  }

  // Whether an arc element was made (a stroke about its own start leaves the
  // aperture's shape instead).
  bool ArcStroke(const GerberObject& object, const GerberAperture& aperture, double width, const char* shape) {
    const Point a = Moved(object.from, shift_);
    const Point b = Moved(object.to, shift_);
    const Point c = Moved(object.centre, shift_);
    if (std::hypot(a.x - c.x, a.y - c.y) <= kTol) {
      AddPad(b, 0.0, aperture.xSize, aperture.ySize, shape, 0.0);
      return false;
    }
    // The board's arcs run counter-clockwise: a clockwise one is the same arc
    // from its end.
    const int done = object.clockwise ? arc_.SetUpFromPoints(c, width, layer_, b, a)
                                      : arc_.SetUpFromPoints(c, width, layer_, a, b);
    const bool added = done == 1 && Add(arc_);
    if (added) ++counts_.arcs;
    arc_.Clear();
    return added;
  }

  GerberFileRecords& records_;
  std::int32_t line_ = 0;  // the line of the object being built
  int layer_;
  Point shift_;
  std::size_t maxElements_;
  const std::vector<GerberFlashShape>& shapes_;
  bool cutShort_ = false;
  GerberBuiltCounts& counts_;
  std::vector<const CopperPour*> added_;
  Pad pad_;
  Track track_;
  Arc arc_;
};

void GerberBox::Take(const Point& p, double reachX, double reachY) {
  const Point lo{p.x - reachX, p.y - reachY};
  const Point hi{p.x + reachX, p.y + reachY};
  if (empty) {
    min = lo;
    max = hi;
    empty = false;
    return;
  }
  min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
  max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
}

void GerberBox::Take(const GerberBox& other) {
  if (other.empty) return;
  Take(other.min, 0.0, 0.0);
  Take(other.max, 0.0, 0.0);
}

GerberBox GerberRecordsBox(const GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes) {
  GerberBox box;
  // Polygons reach half their edge width past their contour.
  for (const GerberRegion& region : records.regions) {
    if (region.clear) continue;
    const double reach = GerberPolygonEdgeWidth(region.contour) / 2.0;
    for (const Point& p : region.contour) box.Take(p, reach, reach);
  }
  std::vector<GerberExtent> flashes;
  flashes.reserve(shapes.size());
  for (const GerberFlashShape& shape : shapes) flashes.push_back(GerberFlashExtent(shape));
  std::vector<Point> axisPoints;
  for (const GerberObject& object : records.objects) {
    if (object.clear) continue;
    const GerberAperture& aperture = records.apertures[static_cast<std::size_t>(object.aperture)];
    if (object.kind == GerberObjectKind::kFlash) {
      const GerberExtent& extent = flashes[static_cast<std::size_t>(object.aperture)];
      box.Take({object.to.x + extent.lo.x, object.to.y + extent.lo.y}, 0.0, 0.0);
      box.Take({object.to.x + extent.hi.x, object.to.y + extent.hi.y}, 0.0, 0.0);
      continue;
    }
    if (aperture.kind == GerberApertureKind::kMacro) continue;  // not drawn
    const double half = std::max(aperture.xSize, aperture.ySize) / 2.0;
    box.Take(object.from, half, half);
    box.Take(object.to, half, half);
    if (object.kind == GerberObjectKind::kArc) {
      axisPoints.clear();
      GerberArcAxisPoints(object.from, object.to, object.centre, object.clockwise, axisPoints);
      for (const Point& p : axisPoints) box.Take(p, half, half);
    }
  }
  return box;
}

void GerberImporter::ImportCircle(GerberElementBuilder& builder, const GerberObject& object,
                                  const GerberAperture& aperture) {
  if (object.kind == GerberObjectKind::kFlash) {
    builder.Flash(object, builder.ShapeOf(object));
  } else if (object.kind == GerberObjectKind::kArc) {
    builder.ArcStroke(object, aperture, aperture.xSize, "1");
  } else if (!builder.Dotted(object, aperture, "1")) {
    builder.AddTrack(Moved(object.from, builder.shift_), Moved(object.to, builder.shift_), aperture.xSize);
  }
}

void GerberImporter::ImportRectangle(GerberElementBuilder& builder, const GerberObject& object,
                                     const GerberAperture& aperture) {
  builder.SweptAperture(object, aperture, "2");
}

void GerberImporter::ImportObround(GerberElementBuilder& builder, const GerberObject& object,
                                   const GerberAperture& aperture) {
  builder.SweptAperture(object, aperture, "1");
}

void BuildGerberPolygons(GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes, int layer,
                         const Point& shift, std::size_t maxElements, GerberBuiltCounts& counts) {
  GerberElementBuilder(records, shapes, layer, shift, maxElements, counts).Polygons();
}

void BuildGerberPadsAndStrokes(GerberFileRecords& records, const std::vector<GerberFlashShape>& shapes, int layer,
                               const Point& shift, std::size_t maxElements, GerberBuiltCounts& counts) {
  GerberElementBuilder(records, shapes, layer, shift, maxElements, counts).PadsAndStrokes();
}

}  // namespace drelk
