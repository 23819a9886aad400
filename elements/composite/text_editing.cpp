/*
 * Changes a placed text through moves, keys, turns, mirroring and the properties dialog. The
 * position, the record and the laid-out strokes describe the same text, so each operation has to
 * keep them in step. Moving, turning and mirroring transform the existing strokes, while a new
 * size, font or dialog result lays them out again; the box and bounds are then recomputed. The
 * dialog edits copies through a shared parameter block, and only accepted values come back to the
 * text.
 */
#include <cmath>

#include "core/board_file_holds.h"
#include "core/geometry.h"
#include "core/key_sizes.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/text.h"
#include "elements/primitive/other_side_layer.h"

namespace drelk {

// The offset is applied first, so a key acts on the text where it has just been moved to. A key
// without a case leaves a plain move, and the box and bounds are still refreshed at the end.
void Text::MoveAndApplyKey(const Point& offset, int key) {
  for (StrokeSegment& s : strokes) {
    s.start = {s.start.x + offset.x, s.start.y + offset.y};
    s.end = {s.end.x + offset.x, s.end.y + offset.y};
  }
  position = {position.x + offset.x, position.y + offset.y};
  const ElementDefaults& defaults = gSettings.elementDefaults;
  const Point cursor = gSettings.cursor.position;
  const double step = defaults.adjustStep;
  // Set by the keys that change stroke width, height or font, whose strokes must be laid out anew.
  // Turns and mirrorings have already transformed the strokes, and a layer change leaves their
  // shape alone.
  bool layOut = false;
  switch (key) {
    case 32:
      Rotate(defaults.rotationAngle, cursor);
      break;
    case 89:
      // Mirroring comes first and the half turn then adds to the mirrored angle: a rotation of 30
      // becomes 330, then 510, which Rotate brings back to 150.
      Mirror(cursor, 1);
      Rotate(180.0, cursor);
      break;
    case 88:
      Mirror(cursor, 1);
      break;
    case 68:
      // The comma keeps both assignments under the condition, so a selected text neither changes
      // size nor is laid out again.
      if (!IsSelected()) record.strokeWidth += step, layOut = true;
      break;
    case 65:
      if (!IsSelected()) record.strokeWidth = ThinnedSize(record.strokeWidth, step), layOut = true;
      break;
    case 87:
      if (!IsSelected()) record.height += step, layOut = true;
      break;
    case 83:
      if (!IsSelected()) record.height = ThinnedSize(record.height, step), layOut = true;
      break;
    case 76:
      // The layer is held both in the element and in the record. Drawing reads the element's, the
      // dialog is filled from the record's, so both must change together.
      record.layer = OtherSideLayer(GetLayer());
      SetLayer(record.layer);
      break;
    case 49:
    case 50:
    case 51:
      // Codes 49 to 51 give font kinds 1 to 3.
      record.fontKind = key - 48;
      layOut = true;
      break;
    default:
      break;
  }
  if (layOut) LayOutStrokes();
  SyncBoxToPosition();
  SetBounds(ComputeBox());
}

// A turn of 0 or 360 degrees returns before touching anything. One correction by 360 follows the
// addition, enough for steps within a full turn: 300 plus 90 gives 390 and is stored as 30, while
// 30 minus 90 gives -60 and is stored as 300.
void Text::Rotate(double angle, const Point& centre, int) {
  if (std::abs(angle) <= kGeometryTolerance || std::abs(angle - 360.0) <= kGeometryTolerance) return;
  for (StrokeSegment& s : strokes) {
    s.start = geometry.RotatePoints(s.start, angle, centre);
    s.end = geometry.RotatePoints(s.end, angle, centre);
  }
  position = geometry.RotatePoints(position, angle, centre);
  record.rotation += angle;
  if (record.rotation - 360.0 > kGeometryTolerance) record.rotation -= 360.0;
  if (record.rotation < -kGeometryTolerance) record.rotation += 360.0;
  SetBounds(ComputeBox());
  SyncBoxToPosition();
}

// With update 0 only the points are reflected; the mirror flag and angle stay. Otherwise the flag
// toggles on its lowest bit and the angle is reversed: 30 becomes 330, and 0 becomes 360, which is
// stored as it is.
void Text::Mirror(const Point& axis, int update) {
  for (StrokeSegment& s : strokes) {
    s.start = geometry.MirrorPointX(s.start, axis);
    s.end = geometry.MirrorPointX(s.end, axis);
  }
  position = geometry.MirrorPointX(position, axis);
  if (update) {
    record.mirror = (record.mirror & 1) ^ 1;
    record.rotation = 360.0 - record.rotation;
  }
  SetBounds(ComputeBox());
  SyncBoxToPosition();
}

// Returns the new layer when the layer changed, 0 when only other values or the selection changed,
// and -1 when nothing did.
int Text::EditProperties() {
  const std::int32_t oldLayer = GetLayer();
  std::int32_t selectedFlag = IsSelected();
  Point at = position;
  TextRecord edited = record;
  std::int32_t net = GetNetId();
  const int changed = ShowTextPropertiesDialog(at, edited, selectedFlag, net);
  if (changed) {
    position = at;
    record = edited;
    // The strokes still belong to the old values here and must be rebuilt from the new record.
    LayOutStrokes();
    SetBounds(ComputeBox());
    SetNetById(net);
  }
  if (edited.layer != oldLayer) {
    SetLayer(edited.layer);
    record.layer = edited.layer;
    SetSelected(selectedFlag, 1);
    return edited.layer;
  }
  if (IsSelected() != selectedFlag) {
    SetSelected(selectedFlag, 1);
    return 0;
  }
  return changed ? 0 : -1;
}

namespace {

// What the accepted block hands back to a text of these values: its characters,
// each length or coordinate box the user touched (coordinates typed relative
// to the drawing origin), and every other field that differs; 1 when any was taken.
int TakeTextBlock(const TextDialogParams& block, Point& position, TextRecord& record, std::int32_t& net) {
  int result = 0;
  const TextRecord& shown = block.text;
  if (shown.text != record.text) record.text = shown.text, result = 1;
  // A counter of 0 or 1 leaves the length or coordinate as it was; only 2 or more takes the box's
  // value.
  if (block.changeCounters[0] > 1) record.strokeWidth = shown.strokeWidth, result = 1;
  if (block.changeCounters[1] > 1) record.height = shown.height, result = 1;
  const Point origin = GetDrawingOrigin();
  // With the origin at x 1000, a typed 50 is stored as 1050.
  if (block.changeCounters[2] > 1) position.x = block.position.x + origin.x, result = 1;
  if (block.changeCounters[3] > 1) position.y = block.position.y + origin.y, result = 1;
  if (shown.fontKind != record.fontKind) record.fontKind = shown.fontKind, result = 1;
  if (std::abs(shown.rotation - record.rotation) > kGeometryTolerance) {
    record.rotation = shown.rotation;
    result = 1;
  }
  if (shown.mirror != record.mirror) record.mirror = shown.mirror, result = 1;
  if (shown.layer != record.layer) record.layer = shown.layer, result = 1;
  if (block.net != net) net = block.net, result = 1;
  return result;
}

}  // namespace

int ShowTextPropertiesDialog(Point& position, TextRecord& record, std::int32_t& selected,
                             std::int32_t& net) {
  TextDialogParams& block = gTextDialogParams;
  block.text = record;
  block.position = position;
  block.selected = selected;
  block.net = net;
  // Tries the block's current values on a temporary text, using the same taking function as
  // acceptance does. The caller's position, record and net stay untouched.
  const DialogValuesCheck check([&] {
    Text trial;
    trial.position = position;
    trial.record = record;
    std::int32_t unusedNet = net;
    TakeTextBlock(block, trial.position, trial.record, unusedNet);
    trial.SetFlags(1);
    // Laid out, the text settles its turn as a taken one does.
    trial.LayOutStrokes();
    return BoardFileHolds(trial);
  });
  Dialogs().ShowModal(PropertyDialog::kText);
  int result = 0;
  if (block.accepted) {
    result = TakeTextBlock(block, position, record, net);
    // Taken apart from the result, so a change of selection alone still returns 0; EditProperties
    // compares the flag itself.
    selected = block.selected;
  }
  // The block outlives this call, so acceptance and counters are cleared to keep them out of the
  // next showing.
  block.accepted = 0;
  for (std::int32_t& counter : block.changeCounters) counter = 0;
  return result;
}

}  // namespace drelk
