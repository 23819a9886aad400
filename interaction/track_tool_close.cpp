#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component.h"
#include "interaction/tool_dialogs.h"
#include "interaction/track_tool.h"

namespace drelk {

namespace {

// The net a component's part is on; 0 for none, or for a part not there.
std::int32_t NetOfPart(const ElementRef& part) {
  const Component* component = gBoard.FindComponentById(part.componentId);
  if (!component || part.id < 1 || part.id > component->GetChildCount()) return 0;
  return component->children[static_cast<std::size_t>(part.id - 1)]->GetNetId();
}

}  // namespace

int TrackTool::Close() {
  level -= 1;
  runActive = 0;
  layerNotice.clear();
  if (level == 0) {
    active = 0;
    runLayer = CurrentLayer();
    prompt.clear();
    return 1;
  }
  EndRun();
  PresentCanvases();
  MoveWith(0);
  previewTrack.Clear();
  return 0;
}

// The run's segments and vias go to the board and its nets are settled.
void TrackTool::EndRun() {
  // A run that created its net on an unconnected pad and met exactly one
  // other net joins that net instead.
  if (runNets.size() == 2 && netCreated == 1) {
    gNetTable.RemoveNet(runNets.front());
    runNets.erase(runNets.begin());
    for (Track& segment : segments) segment.SetNetById(runNets.front());
    for (Via& via : vias) via.SetNetById(runNets.front());
    runNet = runNets.front();
  }

  gBoard.UnlockInsert();
  for (Track& segment : segments) gBoard.InsertElement(segment);
  for (Via& via : vias) gBoard.InsertElement(via);

  bool merged = false;
  if (runNets.size() < 2) {
    finalNet = runNet;
  } else {
    const std::int32_t chosen = ShowMergeNetsDialog(runNets);
    if (chosen == 0) {
      finalNet = runNet;
    } else {
      for (const std::int32_t id : runNets) {
        if (id != chosen) gBoard.MergeNet(id, chosen);
      }
      finalNet = chosen;
      merged = true;
    }
  }
  if (finalNet != 0 && !touchedParts.empty()) {
    for (const ElementRef& part : touchedParts) {
      // Only a merge chosen joins nets: without one (given up, or none
      // offered) a part of another net keeps it, and only a part of none
      // takes the run's.
      if (!merged && NetOfPart(part) != 0) continue;
      gBoard.SetNetByRef(part, finalNet);
    }
    // Also a run given up before a leg was kept: its pad took the net.
    gBoard.modified = 1;
  }
  gBoard.LockInsert();
  // The members of a net merged away show their new net's name (pads, vias)
  // anywhere on the board, and so do the component pads the run gave its
  // net: it is drawn again whole.
  if (merged || (finalNet != 0 && !touchedParts.empty())) RepaintView(0, PixelRect{});

  segments.clear();
  keptSteps.clear();
  vias.clear();
}

}  // namespace drelk
