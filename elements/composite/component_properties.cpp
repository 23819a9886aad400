#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/composite/footprint_body.h"
#include "elements/composite/swapped_footprint_nets.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

TextRecord RecordAtPoint(const Text& text) {
  TextRecord record = text.GetTextRecord();
  record.position = text.GetPoint();
  return record;
}

// Fills the block from the component and shows its dialog; true when the
// user pressed OK.
bool ShowComponentPropertiesDialog(const ComponentProperties& properties, const Text& designator,
                                   const Text& comment, const std::string& patternName, std::int32_t selected,
                                   int page) {
  ComponentDialogParams& block = gComponentDialogParams;
  block.component = properties;
  block.designator = RecordAtPoint(designator);
  block.comment = RecordAtPoint(comment);
  block.footprintName = patternName;
  block.selected = selected;
  block.accepted = 0;
  if (page == 1 || page == 2) block.lastTab = page;
  block.shownTexts = std::vector<std::string>(13);
  block.extra = std::vector<std::string>(13);
  Dialogs().ShowModal(PropertyDialog::kComponent);
  return block.accepted != 0;
}

}  // namespace

void Component::TakeDialogBlock(const ComponentDialogParams& block, bool tell) {
  designator.ApplyTextRecord(block.designator);
  comment.ApplyTextRecord(block.comment);
  ComponentProperties props = block.component;
  const std::string& name = block.footprintName;
  if (name != patternName) {
    FootprintLibrarySource& library = OpenFootprintLibrary();
    const std::string body = library.GetFootprintBytes(name);
    const bool currentForm = library.GetHeaderText() == kFootprintLibraryHeader;
    if (body.empty() && library.ListsFootprint(name)) {
      if (tell) ShowMessage(FootprintDataLostMessage(name), "错误", kMbOk | kMbIconStop);
    } else if (body.empty()) {
      if (tell)
        ShowMessage("封装库中没有找到【" + name + "】封装，或该封装库没有开打。", "错误", kMbOk | kMbIconStop);
    } else if (!FootprintBodyReadsWhole(body, currentForm)) {
      // The component is cleared before it is rebuilt: an entry that would
      // not rebuild it whole leaves the old footprint in place.
      if (tell) ShowMessage(currentForm ? kFootprintBodyDamaged : kOldFootprintBodyDamaged, "错误", kMbOk | kMbIconStop);
    } else {
      props.designatorText = designator.GetTextRecord();
      props.commentText = comment.GetTextRecord();
      const std::int32_t id = GetId();
      // The new footprint comes without nets: its pads and the copper lying
      // where the old one's lay, or on its pads, keep the nets they had.
      const SwappedFootprintNets nets(children);
      Clear();
      if (currentForm) {
        FromLibraryBytes(props, name, body);
      } else {
        FromOldLibraryBytes(props, name, body);
      }
      nets.GiveTo(children);
      SetId(id);
    }
  }
  // A component hidden for its dialog would refuse the move below; it is
  // shown again at the end in any case.
  UnmarkCleared();
  const Point offset{props.origin.x - properties.origin.x, props.origin.y - properties.origin.y};
  properties.designatorText = designator.GetTextRecord();
  properties.commentText = comment.GetTextRecord();
  MovePart(offset, 0, kPartWholeComponent);
  properties.designatorShown = props.designatorShown;
  properties.commentShown = props.commentShown;
  if (std::abs(properties.rotation - props.rotation) > 1e-7) {
    RotateComponent(props.rotation - properties.rotation, properties.origin);
  }
  if (props.side != properties.side) {
    FlipSide();
    SetBounds(ComputeBounds());
  }
  SetPartsSelected(block.selected);
}

int Component::EditComponentProperties(int page) {
  if (flags == 0) return 0;
  // The values are tried on a copy before the dialog may close.
  const DialogValuesCheck check([this] {
    const std::unique_ptr<Element> copy = Copy();
    auto& trial = static_cast<Component&>(*copy);
    trial.TakeDialogBlock(gComponentDialogParams, false);
    trial.UnmarkCleared();
    return BoardFileHolds(trial);
  });
  if (ShowComponentPropertiesDialog(GetProperties(), designator, comment, patternName, IsSelected(), page))
    TakeDialogBlock(gComponentDialogParams, true);
  UnmarkCleared();
  designator.UnmarkCleared();
  comment.UnmarkCleared();
  return 0;
}

}  // namespace drelk
