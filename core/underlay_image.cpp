#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"

namespace drelk {

std::int32_t gUnderlayImageLayer = 0;

namespace {
constexpr const char* kBmpFormat = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
}  // namespace

void LoadUnderlayImageOfCurrentLayer(bool force) {
  if (CurrentLayer() == gUnderlayImageLayer && !force) return;
  gUnderlayImage.Dispose();
  const std::string file = gBoard.GetCurrentUnderlayFile();
  gUnderlayImageLayer = CurrentLayer();
  if (file.empty() || !HasPictureResolution(file)) return;
  // Decoded once here and held in memory, so the file is not kept open and no
  // repaint decodes it again.
  GdiplusImage picture;
  if (!picture.LoadFromFile(file)) return;
  const std::vector<std::uint8_t> bytes = picture.SaveToBytes(std::string(kBmpFormat));
  picture.Dispose();
  if (!bytes.empty()) gUnderlayImage.LoadFromBytes(bytes);
}

void RedrawGridCanvas(int force) {
  if (gSettings.grid.shown == 0 && force == 0) return;
  ClearCanvasById(103);
  DrawBackground(gSettings.grid.size, gSettings.grid.type);
  PresentCanvases();
}

}  // namespace drelk
