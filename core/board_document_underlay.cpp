#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "core/zoom_to_box.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

}  // namespace

int BoardDocument::LoadLayerUnderlay(const std::string& path, int layer) {
  if (layer < 1 || layer > kLayerCount) return 0;
  if (!HasPictureResolution(path)) {
    ShowMessage(
        "提示：\r\n1、请确认图片格式是否为BMP或JPG标准格式；\r\n2、请确认图片文件是否存在；\r\n3、请确认图片分辨率是否与其他图片一致。",
        "加入图片失败", kMbIconStop);
    return 0;
  }
  BoardLayer& target = layers[layer - 1];
  const std::string oldFile = target.underlayFile;
  const Point oldPosition = target.underlayPosition;
  // The layer naming this very picture (one whose resolution was given only
  // now) replaces nothing: it is shown where it was aligned, unasked.
  const bool same = oldFile == path;
  if (!same && !target.underlayFile.empty()) {
    const int answer = ShowMessage("本图层以有底图，如果你按下【确定】后，将会把原有的底图覆盖。", "重要提示!!!",
                                   kMbOkCancel | kMbIconQuestion);
    if (answer != kIdOk) return 0;
    // The new picture takes the old one's place.
    target.underlayFile = path;
  } else if (!same) {
    target.underlayFile = path;
    target.underlayPosition = gSettings.underlayDefaultOrigin;
  }
  if (!LoadUnderlayImageOfCurrentLayer(true)) {
    // Too large to hold or damaged (the user was told): the layer keeps what
    // it had. The same picture is not tried twice.
    target.underlayFile = oldFile;
    target.underlayPosition = oldPosition;
    if (!same) LoadUnderlayImageOfCurrentLayer(true);
    return 0;
  }
  RedrawGridCanvas(1);
  if (layer == CurrentLayer()) ShowWholeUnderlayPicture();
  if (!same) modified = 1;
  return layer;
}

bool ShowWholeUnderlayPicture() {
  const Point size = GetUnderlayPictureSizeMils();
  if (size.x - 1.0 <= kTolerance) return false;
  const Point corner = gBoard.GetUnderlayPosition(CurrentLayer());
  Bounds box;
  box.min = Point{corner.x, corner.y - size.y};
  box.max = Point{corner.x + size.x, corner.y};
  box.size = size;
  const Bounds visible = GetVisibleBoardRect();
  if (box.min.x - visible.min.x > -kTolerance && box.min.y - visible.min.y > -kTolerance &&
      box.max.x - visible.max.x < kTolerance && box.max.y - visible.max.y < kTolerance) {
    return false;
  }
  ZoomToBox(box);
  RepaintView(0, {});
  return true;
}

std::string BoardDocument::GetCurrentUnderlayFile() const {
  const int current = CurrentLayer();
  if (current < 1 || current > kLayerCount) return {};
  return layers[current - 1].underlayFile;
}

Point BoardDocument::GetUnderlayPosition(int layer) const {
  if (layer < 1 || layer > kLayerCount) return {};
  return layers[layer - 1].underlayPosition;
}

bool BoardDocument::MoveCurrentUnderlay(const Point& offset) {
  const int current = CurrentLayer();
  if (current < 1 || current > kLayerCount) return false;
  BoardLayer& layer = layers[current - 1];
  if (layer.underlayFile.empty()) return false;
  const Point moved{layer.underlayPosition.x + offset.x, layer.underlayPosition.y + offset.y};
  if (!BoardFileHoldsScanAt(moved)) {
    ShowMessage(std::string("平移后的底图将") + kBeyondBoardFileText + "，没有平移。", "提示",
                kMbOk | kMbIconInformation);
    return false;
  }
  layer.underlayPosition = moved;
  // The aligned position belongs to the board: closing must offer to save it.
  modified = 1;
  return true;
}

}  // namespace drelk
