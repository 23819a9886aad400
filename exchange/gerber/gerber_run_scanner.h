#pragma once
// The line scanner every aperture handler uses: it finds each place where the
// aperture is selected and walks the plot commands that follow, one per line,
// until a line that gives no coordinate.

#include <functional>
#include <string>

#include "core/point.h"

namespace drelk {

class GerberImporter;

// Lives for one handler call, across all runs of its aperture.
struct GerberRunState {
  Point current;
  Point start;
  std::string dCode;
  int arcFlag = 0;
  double i = 0.0;
  double j = 0.0;
  int direction = 0;  // rectangles: 0 horizontal, 1 vertical
};

struct GerberRunOptions {
  bool circle = false;         // reads G03 and the I and J offsets
  bool g75EndsRun = false;     // obrounds: a G75 line ends the run
};

// One plot command after its coordinates were applied to the state.
struct GerberRunLine {
  bool givesX = false;
  bool givesY = false;
};

// Calls `act` for each plot command of every run of the select code
// "D" + number + "*" behind the importer's current aperture definition; `act`
// returns false to stop.
void ScanSelectRuns(GerberImporter& importer, const std::string& number, GerberRunState& state,
                    const GerberRunOptions& options, const std::function<bool(const GerberRunLine&)>& act);

}  // namespace drelk
