#include "core/drawing_board_attachment.h"

#include <cstddef>

#include "core/board_document.h"
#include "core/board_fresh_start.h"
#include "core/clipboard_record.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

std::int32_t gDrawingWindowAttached = 0;
WindowHandle gMainWindowHandle = 0;

namespace {
DrawingWindowHook gDrawingWindowHook = nullptr;

// Where the order of the layers changes when the current layer passes from
// one layer to another: wherever elements of the two lie, and components,
// whose parts lie on several layers.
PixelRect ExtentOfLayersAndComponents(int a, int b) {
  PixelRect extent{};
  for (const int layer : {a, b}) {
    if (layer < 1 || layer > kLayerCount) continue;
    for (const auto& element : gBoard.layers[static_cast<std::size_t>(layer - 1)].elements)
      if (element->IsLive()) extent = UnionOfRects(extent, element->GetRepaintRect());
  }
  for (const auto& component : gBoard.components) {
    if (!component->IsLive()) continue;
    extent = UnionOfRects(extent, component->RepaintRectWithTexts());
  }
  return extent;
}
}  // namespace

DrawingWindowHook InstallDrawingWindowHook(DrawingWindowHook hook) {
  const DrawingWindowHook previous = gDrawingWindowHook;
  gDrawingWindowHook = hook;
  return previous;
}

bool AttachDrawingWindow(WindowHandle mainWindow, WindowHandle drawingWindow) {
  if (gDrawingWindowAttached != 0) return false;
  gMainWindowHandle = mainWindow;
  gDrawingWindowAttached = 1;
  if (gDrawingWindowHook != nullptr) gDrawingWindowHook(drawingWindow);
  gDrawingWindowHandle = drawingWindow;
  CreateDrawingSurfaces(drawingWindow);
  LoadAllSettings();
  return true;
}

void LoadAllSettings() {
  if (gDrawingWindowAttached == 0) return;
  MendSettingsFile();
  if (IsSettingsFileCurrent())
    ReadSettingsIni();
  else
    WriteDefaultSettings();
  InitLayerTable();
  ResetUnderlayPictureList();
  InitViewDefaults();
  gClipboard.Empty();
  NoteLoadedNumbering();
}

bool SetCurrentLayer(int layer, bool force) {
  if (layer < 1 || layer > gLayerCount) return false;
  if (layer == gCurrentLayer && !force) return false;
  if (static_cast<std::size_t>(layer) > gLayerTable.size() || gLayerTable[layer - 1].inUse == 0) return false;
  const int previous = gCurrentLayer;
  gCurrentLayer = layer;
  if (!IsLayerVisible(layer)) SetLayerVisible(layer, 1);
  RebuildLayerTabs();
  if (gSettings.underlayLocked == 0) LoadUnderlayImageOfCurrentLayer(false);
  // The new layer's scan may set another scale: every element is drawn
  // again at it, not only those of the two layers.
  if (gSettings.display.singleLayer != 0 || UnderlayPictureSetsTheScale()) {
    RepaintView(0, PixelRect{});
  } else {
    // Only the background and the order of the layers change: the new
    // current layer goes on top and the previous one under the others where
    // their elements lie; the element canvas stays as it is elsewhere.
    ClearCanvasById(103);
    DrawBackground(gSettings.grid.size, gSettings.grid.type);
    const PixelRect changed = ExtentOfLayersAndComponents(previous, layer);
    if (changed.right > changed.left && changed.bottom > changed.top) RedrawElementsInScreenRects({changed});
    PresentCanvases();
  }
  return true;
}

}  // namespace drelk
