#include "interaction/command_controller.h"
#include "interaction/pan_view.h"

// The pan "平移坐标系": as the open command, or as an overlay on top of it.
namespace drelk {

int CommandController::StartPan(const PixelPoint& pointer, int allowOverlay) {
  if (idle == 1 && commandName != kPanCommand) {
    SetPanAnchor(pointer);
    idle = 0;
    notPanning = 0;
    commandName = kPanCommand;
    return 1;
  }
  if (allowOverlay != 0) {
    SetPanAnchor(pointer);
    notPanning = 0;
    overlayActive = 1;
    overlayName = kPanCommand;
    return 1;
  }
  return 0;
}

int CommandController::PanStep(const std::optional<PixelPoint>& pointer, int keyFlags) {
  if (!pointer) {
    lastError = "错误！！！平移坐标：整数坐标参数为空。";
    return 0;
  }
  PixelPoint shift;
  const int code = PanViewToPointer(*pointer, shift);
  ScrollCanvasAndRedrawExposed(code, shift);
  // The command under the pan redraws its preview at the moved view.
  if (overlayActive != 0) DispatchKey(0, keyFlags, 1);
  lastError = "无错误";
  return 1;
}

}  // namespace drelk
