#include "elements/primitive/track_properties.h"

#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"

namespace drelk {

namespace {
enum TrackText { kWidthText = 0, kStartXText, kStartYText, kEndXText, kEndYText, kTrackTextCount };
}  // namespace

int EditTrackProperties(Point& start, Point& end, int& layer, double& width, int& selected, int& net) {
  TrackDialogParams& params = gTrackDialogParams;
  params.start = start;
  params.end = end;
  params.layer = layer;
  params.width = width;
  params.net = net;
  params.selected = selected;
  params.shownTexts = std::vector<std::string>(kTrackTextCount);
  params.editedTexts = std::vector<std::string>(kTrackTextCount);
  params.accepted = 0;

  Dialogs().ShowModal(PropertyDialog::kTrack);
  if (!params.accepted) return 0;

  // The dialog works relative to the drawing origin.
  const Point origin = GetDrawingOrigin();
  const Point s{params.start.x + origin.x, params.start.y + origin.y};
  const Point e{params.end.x + origin.x, params.end.y + origin.y};
  auto changed = [](int i) {
    return LengthTextChanged(params.shownTexts[static_cast<std::size_t>(i)],
                             params.editedTexts[static_cast<std::size_t>(i)]) != 0;
  };
  int result = 0;
  if (changed(kWidthText)) {
    width = params.width;
    result = 1;
  }
  if (changed(kStartXText)) {
    start.x = s.x;
    result = 1;
  }
  if (changed(kStartYText)) {
    start.y = s.y;
    result = 1;
  }
  if (changed(kEndXText)) {
    end.x = e.x;
    result = 1;
  }
  if (changed(kEndYText)) {
    end.y = e.y;
    result = 1;
  }
  TakeChanged(net, params.net, result);
  layer = params.layer;
  selected = params.selected;
  params.accepted = 0;
  return result;
}

int Track::EditProperties() {
  int layer = GetLayer();
  int selectedFlag = IsSelected();
  Point newStart = start;
  Point newEnd = end;
  double newWidth = width;
  int net = GetNetId();
  const int changed = EditTrackProperties(newStart, newEnd, layer, newWidth, selectedFlag, net);
  if (changed) {
    start = newStart;
    end = newEnd;
    width = newWidth;  // as typed: the dialog has no width floor
    RefreshBounds();
    SetNetById(net);
  }
  // A layer the element cannot take leaves it where it is.
  const bool sameLayer = layer == GetLayer() || layer < 1 || layer > kLayerCount;
  if (sameLayer && selectedFlag == IsSelected() && !changed) return -1;
  if (!sameLayer) SetLayer(layer);
  SetSelected(selectedFlag, 1);
  return sameLayer ? 0 : layer;
}

}  // namespace drelk
