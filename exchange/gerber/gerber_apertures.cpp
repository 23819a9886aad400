// What each aperture kind makes of the plot commands of its runs.
#include <algorithm>
#include <cmath>

#include "core/geometry.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/gerber/gerber_importer.h"
#include "exchange/gerber/gerber_run_scanner.h"

namespace drelk {
namespace {

// Width of the tracks that trace an outline's edges; ImportOutline draws only those edges and
// fills nothing.
constexpr double kOutlineTrackWidth = 0.1;

}  // namespace

void GerberImporter::ImportCircle(const std::string& number, double diameter, int layer) {
  GerberRunState state;
  Pad pad;
  Track track;
  Arc arc;
  // The scan and the lambda share `state` by reference: the lambda reads the command and position
  // from it and moves `start` along itself.
  ScanSelectRuns(*this, number, state, {.circle = true}, [&](const GerberRunLine&) {
    if (state.dCode == "D03*") {
      // A pad that SetUp turns down is passed over and the callback still returns true; only a
      // refusal by Add returns false.
      if (pad.SetUp(state.current, 0.0, layer, diameter, diameter, "1", "0") == 1 && !Add(pad)) return false;
      pad.Clear();
    } else if (state.dCode == "D02*") {
      state.start = state.current;
    } else if (state.dCode == "D01*") {
      bool added = true;
      if (state.arcFlag == 1) {
        // The offsets are signed and count from the stroke's start, not its end: start (10,0) with
        // i = -10, j = 0 puts the centre at (0,0).
        const Point centre{state.start.x + state.i, state.start.y + state.j};
        if (arc.SetUpFromPoints(centre, diameter, layer, state.start, state.current) == 1) added = Add(arc);
        arc.Clear();
        // The flag is used up by one stroke, so it has to be set again before another D01 makes an
        // arc.
        state.arcFlag = 0;
      } else {
        if (track.SetUp(state.start, state.current, diameter, layer) == 1) added = Add(track);
        track.Clear();
      }
      // Strokes chain: the next D01 without a D02 between begins where this one ended.
      state.start = state.current;
      if (!added) return false;
    }
    return true;
  });
}

void GerberImporter::ImportRectangle(const std::string& number, double xSize, double ySize, int layer) {
  GerberRunState state;
  Pad pad;
  ScanSelectRuns(*this, number, state, {}, [&](const GerberRunLine& line) {
    // A stroke line giving just one coordinate sets the axis, 1 for Y and 0 for X. A line giving
    // both or neither keeps the axis of the stroke before.
    if (state.dCode == "D01*" && line.givesX != line.givesY) state.direction = line.givesY ? 1 : 0;
    bool added = true;
    if (state.dCode == "D03*") {
      if (pad.SetUp(state.current, 0.0, layer, xSize, ySize, "2", "0") == 1) added = Add(pad);
      pad.Clear();
    } else if (state.dCode == "D02*") {
      state.start = state.current;
    } else if (state.dCode == "D01*") {
      // The stroke becomes one rectangle covering it along the flagged axis.
      Point centre;
      double x = xSize;
      double y = ySize;
      if (state.direction == 1) {
        centre = {state.current.x, (state.current.y + state.start.y) / 2.0};
        y += std::fabs(state.current.y - state.start.y);
      } else {
        // A 10 by 20 aperture drawn from (0,0) to (100,0) becomes a 110 by 20 pad centred on
        // (50,0): half the aperture sticks out past each end.
        centre = {(state.current.x + state.start.x) / 2.0, state.current.y};
        x += std::fabs(state.current.x - state.start.x);
      }
      if (pad.SetUp(centre, 0.0, layer, x, y, "2", "0") == 1) added = Add(pad);
      pad.Clear();
      state.start = state.current;
    }
    return added;
  });
}

void GerberImporter::ImportObround(const std::string& number, double xSize, double ySize, int layer) {
  GerberRunState state;
  Pad pad;
  ScanSelectRuns(*this, number, state, {.g75EndsRun = true}, [&](const GerberRunLine&) {
    bool added = true;
    if (state.dCode == "D03*") {
      // Shape "1" is also what ImportCircle passes; here the two sizes may differ, while
      // rectangles pass "2".
      if (pad.SetUp(state.current, 0.0, layer, xSize, ySize, "1", "0") == 1) added = Add(pad);
      pad.Clear();
    }
    return added;
  });
}

void GerberImporter::ImportVectorLine(const std::string& number, const std::vector<double>& values, int layer,
                                      const std::string& shapeCode) {
  // Index 6 is the last one read: the width is at 2, the line's start at 3 and 4, its end at 5 and
  // 6.
  if (values.size() < 7) return;
  const Geometry geometry;
  // Length and angle depend on the aperture alone, so they are worked out once and reused for each
  // flash.
  const double length = geometry.PointDistance({values[3], values[4]}, {values[5], values[6]});
  const double angle = geometry.RadToDeg(geometry.VectorAngle(values[3], values[4], values[5], values[6]));
  GerberRunState state;
  Pad pad;
  ScanSelectRuns(*this, number, state, {}, [&](const GerberRunLine&) {
    bool added = true;
    if (state.dCode == "D03*") {
      if (pad.SetUp(state.current, 0.0, layer, length, values[2], shapeCode, "0") == 1) {
        // The pad is set up unrotated with the line's length along X, then turned about the flash
        // point, so SetUp has to come first.
        pad.Rotate(angle, state.current, 0);
        added = Add(pad);
      }
      pad.Clear();
    }
    return added;
  });
}

void GerberImporter::ImportOutline(const std::string& number, const std::vector<double>& values, int layer) {
  if (values.size() < 3) return;
  // Only the vertices the body holds, the last value being the rotation.
  const double declared = values[2];
  // An outline of n edges holds n + 1 points: three leading values, 2n + 2 coordinates and the
  // rotation, or 2n + 6 in all. A four-edge outline has 14 values, and (14 - 6) / 2 gives back 4.
  const int present = values.size() >= 6 ? static_cast<int>(std::min<std::size_t>((values.size() - 6) / 2, 1u << 30)) : 0;
  // The declared count is capped before the cast because a double too large for int has no defined
  // conversion. Taking the smallest of the three keeps the loop within `values` however large the
  // declared count is; a count below 1 draws nothing.
  const int count = declared >= 1.0 ? std::min({static_cast<int>(std::min(declared, 1e9)), present,
                                                kMaxOutlineVertices})
                                    : 0;
  GerberRunState state;
  Track track;
  ScanSelectRuns(*this, number, state, {}, [&](const GerberRunLine&) {
    if (state.dCode != "D03*") return true;
    const Point at = state.current;
    for (int k = 1; k <= count; ++k) {
      // Edge k joins two neighbouring points, the first at index 2k + 1. With 14 values the fourth
      // edge reads indices 9 to 12 and leaves the rotation at 13 alone.
      const std::size_t from = static_cast<std::size_t>(1 + 2 * k);
      const Point a{values[from] + at.x, values[from + 1] + at.y};
      const Point b{values[from + 2] + at.x, values[from + 3] + at.y};
      bool added = true;
      if (track.SetUp(a, b, kOutlineTrackWidth, layer) == 1) added = Add(track);
      track.Clear();
      if (!added) return false;
    }
    return true;
  });
}

}  // namespace drelk
