#include "core/board_fresh_start.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

namespace {

struct LoadedNumbering {
  std::string padName;
  std::string designator;
};

std::optional<LoadedNumbering> gLoadedNumbering;

}  // namespace

void ForgetPick(BoardDocument& board) {
  board.pickedElement = std::make_unique<Element>();
  board.pickedValid = 1;
  board.pickedMarksRect = PixelRect{};
}

void ResetLayerUseKeepingColours() {
  std::vector<std::uint32_t> colours;
  for (const LayerRecord& layer : gLayerTable) colours.push_back(layer.colour);
  const std::uint32_t selection = gSettings.elementDefaults.colours.selection;
  const bool loaded = !gLayerTable.empty();
  InitLayerTable();
  // A table never set up has no colours of the person's to keep.
  if (!loaded) return;
  for (std::size_t n = 0; n < colours.size() && n < gLayerTable.size(); ++n) gLayerTable[n].colour = colours[n];
  gSettings.elementDefaults.colours.selection = selection;
}

void NoteLoadedNumbering() {
  gLoadedNumbering = LoadedNumbering{gSettings.elementDefaults.pad.name,
                                     gSettings.elementDefaults.component.designatorText.text};
}

void RestoreLoadedNumbering() {
  if (!gLoadedNumbering) return;
  gSettings.elementDefaults.pad.name = gLoadedNumbering->padName;
  gSettings.elementDefaults.component.designatorText.text = gLoadedNumbering->designator;
}

void StartBoardAfresh() {
  gBoard.ClearBoard();
  gNetTable.Clear();
  // The table keeps its current net through a clear; a net of that id on
  // the next board was never chosen there.
  gNetTable.currentId = 0;
  gDrawingOrigin = Point{50000.0, 50000.0};
  // A picture of the board before set the scale; the next board's own
  // picture sets it again when it is drawn.
  gViewPixelsPerInch = 1200.0;
  // Its picture goes with it: drawn on, it would show over the next board
  // and set the scale from its file.
  gUnderlayImage.Dispose();
  gUnderlayImageLayer = 0;
  if (!gLayerTable.empty()) ResetLayerUseKeepingColours();
  RestoreLoadedNumbering();
}

}  // namespace drelk
