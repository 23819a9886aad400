#include "interaction/component_tool.h"

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/component_table_seam.h"
#include "core/element_kind.h"
#include "core/element_ref.h"
#include "core/key_codes.h"
#include "core/length_text.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component_seams.h"

namespace drelk {

namespace {

constexpr int kModifierShift = 2;
constexpr const char* kPrompt = "放置元件";
constexpr int kTopOverlayLayer = 17;  // TOPOVERLAY

bool Inside(const Bounds& box, const Point& point) {
  return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y;
}

}  // namespace

ComponentTool::ComponentTool() : grabPart_(kPartWholeComponent) { InitComponent(preview_); }

int ComponentTool::Start(const std::string&) {
  if (active_ != 0) return 0;
  refusal_.clear();
  FootprintLibrarySource& library = OpenFootprintLibrary();
  const std::string name = library.GetCurrentName();
  if (name.empty()) return 0;
  const std::string header = library.GetHeaderText();
  const std::string body = library.GetCurrentFootprintBytes();
  // A listed footprint whose body the file lost has nothing to place.
  if (body.empty() && (header == kFootprintLibraryHeader || header == kOldFootprintLibraryHeader)) {
    refusal_ = FootprintDataLostMessage(name);
    return 0;
  }

  ComponentProperties& defaults = gSettings.elementDefaults.component;
  grabAnchor_ = Point{};
  defaults.origin = Point{};
  preview_.Clear();
  for (TextRecord* text : {&defaults.designatorText, &defaults.commentText}) {
    text->mirror = 0;
    text->layer = kTopOverlayLayer;
    text->rotation = 0.0;
  }
  if (header == kOldFootprintLibraryHeader) {
    preview_.FromOldLibraryBytes(defaults, name, body);
  } else if (header == kFootprintLibraryHeader) {
    preview_.FromLibraryBytes(defaults, name, body);
  }

  grabPart_ = kPartWholeComponent;
  gSettings.cursor.position = preview_.GetPartPoint(grabPart_);
  currentPoint_ = grabAnchor_ = gSettings.cursor.position;
  active_ = 1;
  prompt_ = kPrompt;
  return 1;
}

void ComponentTool::MoveGrabbedPart(int key) {
  currentPoint_ = gSettings.cursor.position;
  if (active_ == 0) return;
  ComposeOutputCanvas();
  preview_.MovePart({currentPoint_.x - grabAnchor_.x, currentPoint_.y - grabAnchor_.y}, key, grabPart_);
  preview_.DrawParts(0, 0, kDrawTargetOutput, 1, 1);
  // An empty preview (no footprint could be read) has no part to follow:
  // the cursor stays where the pointer is.
  if (preview_.IsLive()) TakeGrabPoint();
  DrawCursor(ViewPointToScreen(currentPoint_));
  // Said while a click there would be refused: a footprint whose parts reach
  // far from its origin can be carried beyond what the board file keeps.
  prompt_ = PlaceableHere() || !preview_.IsLive() ? std::string(kPrompt)
                                                  : std::string("元件") + kBeyondBoardFileText + "，不能放置";
}

bool ComponentTool::PlaceableHere() const { return preview_.IsLive() && BoardFileHolds(preview_); }

void ComponentTool::TakeGrabPoint() {
  gSettings.cursor.position = preview_.GetPartPoint(grabPart_);
  currentPoint_ = grabAnchor_ = gSettings.cursor.position;
}

void ComponentTool::OnClick() {
  if (active_ == 0) return;
  if (grabPart_ != kPartWholeComponent) {
    // The grabbed text stays where it was put; the next part is grabbed.
    CycleGrabPoint();
  } else if (PlaceableHere()) {
    std::string designator;
    if (gBoard.AddComponent(preview_.ToBytes(), 0, designator)) {
      grabAnchor_ = currentPoint_;
      // Added, it drew itself over everything: its parts go into the order
      // of their layers, within the bounds of the component added: a
      // renumbered designator may reach past the preview's.
      ForgetPanSteps();
      RedrawElementsInScreenRects({gBoard.components.back()->RepaintRectWithTexts()});
      PresentCanvases();
      RefreshComponentTable();
      std::string& next = gSettings.elementDefaults.component.designatorText.text;
      next = NextSequentialName(designator, 0, 1);
      preview_.SetDesignator(next);
      const Point grabPoint = preview_.GetPartPoint(grabPart_);
      MovePointerToBoardPoint(grabPoint);
      gSettings.cursor.position = currentPoint_ = grabAnchor_ = grabPoint;
    }
  }
  MoveGrabbedPart(0);
}

void ComponentTool::CycleGrabPoint() {
  grabPart_ -= 1;
  if (grabPart_ < kPartWholeComponent) grabPart_ = kPartDesignator;
  if (grabPart_ == kPartDesignator && !preview_.IsDesignatorShown()) {
    const bool commentShown = preview_.IsCommentShown() && !preview_.GetComment().empty();
    grabPart_ = commentShown ? kPartComment : kPartWholeComponent;
  }
  if (grabPart_ == kPartComment && (!preview_.IsCommentShown() || preview_.GetComment().empty())) {
    grabPart_ = kPartWholeComponent;
  }
  const Point grabPoint = preview_.GetPartPoint(grabPart_);
  if (Inside(GetVisibleBoardRect(), grabPoint)) MovePointerToBoardPoint(grabPoint);
  gSettings.cursor.position = currentPoint_ = grabAnchor_ = grabPoint;
}

void ComponentTool::OnKey(int key, int modifiers) {
  switch (key) {
    case 0:
      MoveGrabbedPart(0);
      return;
    case kKeySpace:
      if (modifiers == kModifierShift) {
        CycleGrabPoint();
        DrawCursor(ViewPointToScreen(currentPoint_));
      } else {
        MoveGrabbedPart(kKeySpace);
      }
      return;
    case kKeyTab: {
      preview_.MovePart({}, kKeyTab, kPartWholeComponent);
      const bool designatorGone = grabPart_ == kPartDesignator && !preview_.IsDesignatorShown();
      const bool commentGone =
          grabPart_ == kPartComment && (!preview_.IsCommentShown() || preview_.GetComment().empty());
      if (designatorGone || commentGone) CycleGrabPoint();
      MoveGrabbedPart(0);
      return;
    }
    case kKeyEnter:
      OnClick();
      return;
    default:
      MoveGrabbedPart(key);
      return;
  }
}

int ComponentTool::Close() {
  prompt_.clear();
  active_ = 0;
  ComponentProperties& defaults = gSettings.elementDefaults.component;
  // A preview that was never read holds cleared properties (no side, texts
  // hidden); the defaults keep theirs.
  if (preview_.IsLive()) defaults = preview_.GetProperties();
  grabPart_ = kPartWholeComponent;
  gSettings.cursor.position = preview_.GetPartPoint(kPartWholeComponent);
  PresentCanvases();
  return 1;
}

}  // namespace drelk
