#include "core/drawing_board_attachment.h"

#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

std::int32_t gDrawingWindowAttached = 0;
WindowHandle gMainWindowHandle = 0;

bool AttachDrawingWindow(WindowHandle mainWindow, WindowHandle drawingWindow) {
  if (gDrawingWindowAttached != 0) return false;
  gMainWindowHandle = mainWindow;
  // The canvas window hook takes the drawing window here once it exists.
  gDrawingWindowAttached = 1;
  gDrawingWindowHandle = drawingWindow;
  // The six drawing surfaces are created here once the canvases exist.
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
  // The underlay picture list is reset here once the project files exist.
  InitViewDefaults();
  // The internal clipboard is emptied here once the board document exists.
}

}  // namespace drelk
