#include "core/drawing_board_attachment.h"

#include <cstddef>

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
  if (IsSettingsFileCurrent())
    ReadSettingsIni();
  else
    WriteDefaultSettings();
  InitLayerTable();
  ResetUnderlayPictureList();
  InitViewDefaults();
  gClipboard.ClearElements();
}

bool SetCurrentLayer(int layer, bool force) {
  if (layer < 1 || layer > gLayerCount) return false;
  if (layer == gCurrentLayer && !force) return false;
  if (static_cast<std::size_t>(layer) > gLayerTable.size() || gLayerTable[layer - 1].inUse == 0) return false;
  gCurrentLayer = layer;
  if (!IsLayerVisible(layer)) SetLayerVisible(layer, 1);
  RebuildLayerTabs();
  if (gSettings.underlayLocked == 0) LoadUnderlayImageOfCurrentLayer(false);
  if (gSettings.display.singleLayer != 0) {
    RepaintView(0, PixelRect{});
  } else {
    // Only the background and the new current layer change: it is drawn over
    // the element canvas as it is, on top of the others.
    ClearCanvasById(103);
    DrawBackground(gSettings.grid.size, gSettings.grid.type);
    DrawLayerElements(layer);
    PresentCanvases();
  }
  return true;
}

}  // namespace drelk
