#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "graphics/gdiplus_object.h"
#include "platform/gdiplus_types.h"
#include "platform/modal_questions.h"

namespace drelk {

std::int32_t gUnderlayImageLayer = 0;

bool LoadUnderlayImageOfCurrentLayer(bool force) {
  if (CurrentLayer() == gUnderlayImageLayer && !force) return true;
  // The old picture goes first, so a large scan never shares memory with the
  // one it replaces.
  gUnderlayImage.Dispose();
  const std::string file = gBoard.GetCurrentUnderlayFile();
  gUnderlayImageLayer = CurrentLayer();
  if (file.empty() || !HasPictureResolution(file)) return true;
  // Decoded once, straight into the pixels it is held in; the file is read
  // whole and closed, and no repaint decodes it again.
  if (gUnderlayImage.LoadFromFile(file) || gGdiplusLastStatus != kGpOutOfMemory) return true;
  ShowMessage("图片太大，内存中放不下，无法作为底图载入：\r\n" + file, "载入底图失败", kMbIconStop);
  return false;
}

void RedrawGridCanvas(int force) {
  if (gSettings.grid.shown == 0 && force == 0) return;
  ClearCanvasById(103);
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  PresentCanvases();
}

}  // namespace drelk
