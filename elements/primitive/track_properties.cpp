/*
 * Runs the property dialog of a track and applies what the user confirmed. EditTrackProperties
 * passes the values through the shared gTrackDialogParams block, shows the dialog modally and
 * copies edits back into its in-out arguments. EditProperties works on local copies and writes to
 * the track only afterwards.
 */
#include "elements/primitive/track_properties.h"

#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"

namespace drelk {

namespace {
// The values index both text lists of the block, so their order is shared with whatever fills
// those texts; the last one is the list size.
enum TrackText { kWidthText = 0, kStartXText, kStartYText, kEndXText, kEndYText, kTrackTextCount };

// What the accepted block hands back to a track of these values: each length
// or coordinate whose text changed (typed relative to the drawing origin) and
// a different net; 1 when any was taken.
int TakeTrackBlock(TrackDialogParams& params, Point& start, Point& end, double& width, int& net) {
  // The block holds edited coordinates relative to this origin: with origin.x at 100, a typed 25
  // is stored as 125.
  const Point origin = GetDrawingOrigin();
  auto changed = [&params](int i) {
    return LengthTextChanged(params.shownTexts[static_cast<std::size_t>(i)],
                             params.editedTexts[static_cast<std::size_t>(i)]) != 0;
  };
  int result = 0;
  if (changed(kWidthText)) {
    width = params.width;
    result = 1;
  }
  if (changed(kStartXText)) {
    start.x = params.start.x + origin.x;
    result = 1;
  }
  if (changed(kStartYText)) {
    start.y = params.start.y + origin.y;
    result = 1;
  }
  if (changed(kEndXText)) {
    end.x = params.end.x + origin.x;
    result = 1;
  }
  if (changed(kEndYText)) {
    end.y = params.end.y + origin.y;
    result = 1;
  }
  TakeChanged(net, params.net, result);
  return result;
}

}  // namespace

int EditTrackProperties(Point& start, Point& end, int& layer, double& width, int& selected, int& net) {
  TrackDialogParams& params = gTrackDialogParams;
  params.start = start;
  params.end = end;
  params.layer = layer;
  params.width = width;
  params.net = net;
  params.selected = selected;
  // Fresh lists drop the texts of the previous showing and make every TrackText index valid.
  params.shownTexts = std::vector<std::string>(kTrackTextCount);
  params.editedTexts = std::vector<std::string>(kTrackTextCount);
  params.accepted = 0;

  // Tries the edited values on a throwaway track, using the same TakeTrackBlock as the final
  // take-over so that both agree. The copy of the block and the trial track keep the real values
  // untouched. It captures locals by reference and has to be in place before ShowModal.
  const DialogValuesCheck check([&] {
    Track trial;
    trial.start = start;
    trial.end = end;
    trial.width = width;
    int unusedNet = net;
    TrackDialogParams copy = params;
    TakeTrackBlock(copy, trial.start, trial.end, trial.width, unusedNet);
    trial.SetFlags(1);
    return BoardFileHolds(trial);
  });
  Dialogs().ShowModal(PropertyDialog::kTrack);
  if (!params.accepted) return 0;

  // The result covers lengths, coordinates and net only, so a caller must compare layer and
  // selection itself, as EditProperties does.
  const int result = TakeTrackBlock(params, start, end, width, net);
  layer = params.layer;
  selected = params.selected;
  params.accepted = 0;
  return result;
}

// Returns -1 when nothing changed, 0 for a change that keeps the layer, and the new layer number
// after a move: from layer 1 to 16 it returns 16.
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
