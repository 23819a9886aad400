#include <algorithm>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "graphics/gdiplus_object.h"
#include "platform/gdiplus_types.h"
#include "platform/kept_pictures.h"
#include "platform/modal_questions.h"

namespace drelk {

std::int32_t gUnderlayImageLayer = 0;

bool LoadUnderlayImageOfCurrentLayer(bool force) {
  if (CurrentLayer() == gUnderlayImageLayer && !force) return true;
  // The old picture is let go first: kept, it costs nothing more; dropped to
  // make room, it never shares memory with the one that replaces it.
  gUnderlayImage.Dispose();
  const std::string file = gBoard.GetCurrentUnderlayFile();
  gUnderlayImageLayer = CurrentLayer();
  if (file.empty() || !HasPictureResolution(file)) return true;
  // Decoded once, straight into the pixels it is held in, and kept: the file
  // is read whole and closed, and neither a repaint nor a later switch back
  // to this layer decodes it again unless the file changed.
  if (gUnderlayImage.LoadFromFileKept(file)) return true;
  if (gGdiplusLastStatus == kGpOutOfMemory) {
    ShowMessage("图片太大，内存中放不下，无法作为底图载入：\r\n" + file, "载入底图失败", kMbIconStop);
    return false;
  }
  // A file gone since it was accepted shows as missing where it is listed.
  if (gGdiplusLastStatus == kGpFileNotFound) return true;
  // Its header read whole, its pixels do not decode: it is said once, marked
  // as damaged, and no longer counts as accepted, so that no layer shows it.
  ForgetPictureResolution(file);
  NotePictureUndecodable(file);
  ShowMessage(kUndecodablePictureMessage + file, "载入底图失败", kMbIconStop);
  return false;
}

void KeepUnderlayPicturesInBackground() {
  const int current = CurrentLayer();
  const std::string shown = gBoard.GetCurrentUnderlayFile();
  std::vector<std::string> paths;
  auto add = [&](int layer) {
    if (layer < 1 || layer > kLayerCount) return;
    const std::string& file = gBoard.layers[layer - 1].underlayFile;
    if (file.empty() || file == shown || !HasPictureResolution(file)) return;
    if (std::find(paths.begin(), paths.end(), file) == paths.end()) paths.push_back(file);
  };
  // Tracing flips between the two copper sides most of all.
  add(current == kLastCopperLayer ? 1 : kLastCopperLayer);
  for (int layer = 1; layer <= kLayerCount; ++layer) add(layer);
  KeepPicturesInBackground(paths);
}

void RedrawGridCanvas(int force) {
  if (gSettings.grid.shown == 0 && force == 0) return;
  // A picture of another resolution sets the view's scale as it is drawn:
  // the elements, drawn at the old one, may land a pixel off, so they are
  // drawn again with it.
  if (UnderlayPictureSetsTheScale()) {
    RepaintView(0, PixelRect{});
    return;
  }
  ClearCanvasById(103);
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  PresentCanvases();
}

}  // namespace drelk
