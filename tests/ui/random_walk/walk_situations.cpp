// Situations the checks need, made now and then on purpose before a command:
// scans under two or more layers (for 图片位置对齐 and 另存为), one element of
// each kind copied alone (for the paste), vias on the nets a track run is
// about to join (for the merge), a text selected alone (for 打散选中字符), one
// element of a kind turned in place with Space (for the paste and the turns),
// a text, a component or two tracks placed first where the view shows none,
// 区域缩放 frames about something not selected, a pour to drag, layer keys in
// a track run with more kinds of layers shown.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_played_drags.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {

// The person steps through the layers (numpad +) and double-clicks a scan
// under each of a few; each double-click is checked as its own step is.
void RandomWalkTest::PutScansUnderLayers(WalkRng& rng) {
  if (!BoardShown() || ProjectItem() == 0) return;
  said_ += " (scans under layers:";
  // A project with no scan gets one first.
  if (PictureNames().empty()) ImportPictureAction(rng);
  const int layers = rng.Between(2, 3);
  for (int i = 0; i < layers && !model_.stepFault && !PictureNames().empty(); ++i) {
    const int steps = rng.Between(1, 3);
    for (int k = 0; k < steps; ++k) Key(107);
    ShowPictureAction(rng);
  }
  // Now and then on to a layer that may have none.
  if (rng.Chance(25)) Key(107);
  said_ += ")";
  // What the command then does starts from here: the checks after a step
  // run now, as between two steps.
  Flush();
  const std::string action = model_.action;
  model_.action = "double-click a picture";
  if (!model_.stepFault) model_.stepFault = CheckAfterStep();
  model_.action = action;
}

namespace {

std::vector<const Element*> FreeTextsOnPickableLayers() {
  std::vector<const Element*> texts;
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    if (!IsLayerPickable(layer)) continue;
    for (const auto& e : gBoard.layers[static_cast<std::size_t>(layer - 1)].elements)
      if (e && e->IsLive() && e->GetKind() == std::string("FS")) texts.push_back(e.get());
  }
  return texts;
}

}  // namespace

// Grown by half a cursor step and two pixels, the frame's corners, on their
// cursor steps, still hold the box.
std::optional<std::pair<PixelPoint, PixelPoint>> RandomWalkTest::FrameAround(const Bounds& box) {
  const double grow = gSettings.cursor.step / 2 + 2 * 1000.0 / gViewPixelsPerInch / gViewZoom;
  const PixelPoint a = ViewPointToScreen(Point{box.min.x - grow, box.min.y - grow});
  const PixelPoint b = ViewPointToScreen(Point{box.max.x + grow, box.max.y + grow});
  if (!InView(a) || !InView(b)) return std::nullopt;
  return std::make_pair(a, b);
}

// The person clears the selection and frames one element of the kind (see
// FrameAround); what else lies inside is taken too, as the frame's check
// works out.
bool RandomWalkTest::FrameOneOfAKind(WalkRng& rng, const std::vector<std::string>& wanted) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return false;
  // Per kind, the frames that hold one element of it in view: the person
  // picks a kind the view shows, then one of its elements.
  std::vector<std::pair<std::string, std::vector<std::pair<PixelPoint, PixelPoint>>>> kinds;
  const auto frame = [&](const std::string& kind, const Bounds& box) {
    const auto around = FrameAround(box);
    if (!around) return;
    if (kinds.empty() || kinds.back().first != kind) kinds.push_back({kind, {}});
    kinds.back().second.push_back(*around);
  };
  for (const std::string& kind : wanted) {
    if (kind == "COMP") {
      for (const auto& c : gBoard.components)
        if (c && c->IsLive() && IsLayerPickable(c->GetLayer())) frame(kind, c->GetBoundsGrown());
      continue;
    }
    for (int layer = 1; layer <= kLayerCount; ++layer) {
      if (!IsLayerPickable(layer)) continue;
      for (const auto& e : gBoard.layers[static_cast<std::size_t>(layer - 1)].elements)
        if (e && e->IsLive() && e->GetKind() == kind) frame(kind, e->GetBoundsGrown());
    }
  }
  if (kinds.empty()) {
    said_ += " (nothing in view to frame alone)";
    return false;
  }
  const auto& [kind, framed] = kinds[static_cast<std::size_t>(rng.Below(static_cast<int>(kinds.size())))];
  const std::pair<PixelPoint, PixelPoint> corners = framed[static_cast<std::size_t>(rng.Below(static_cast<int>(framed.size())))];
  said_ += " framing one " + kind + " alone";
  Menu({"&E.编辑", "&E.取消选择", "&A.全部"});
  SetSelectionModel(std::vector<std::string>{}, false);
  ExpectSelection({}, {}, "取消选择");
  const AreaTake take = AreaTaken(SnappedCursors(corners.first), SnappedCursors(corners.second), false);
  Menu({"&E.编辑", "&S.选择", "&I.框选"});
  ClickPixel(corners.first.x, corners.first.y);
  ClickPixel(corners.second.x, corners.second.y);
  CloseCommand();
  ExpectArea(take, false, "框选");
  selectionSetByStep_ = false;
  return selectionModel_.has_value() && !selectionModel_->empty();
}

std::vector<std::pair<PixelPoint, PixelPoint>> RandomWalkTest::UnselectedFramesInView() {
  std::vector<std::pair<PixelPoint, PixelPoint>> boxes;
  if (!BoardShown()) return boxes;
  const auto consider = [&](const Element& e) {
    if (!e.IsLive() || e.IsSelected() != 0 || !IsLayerPickable(e.GetLayer())) return;
    if (const auto around = FrameAround(e.GetBoundsGrown())) boxes.push_back(*around);
  };
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e) consider(*e);
  for (const auto& c : gBoard.components)
    if (c) consider(*c);
  return boxes;
}

void RandomWalkTest::FrameAboutSomethingInView(WalkRng& rng, PixelPoint& start, PixelPoint& span) {
  const std::vector<std::pair<PixelPoint, PixelPoint>> boxes = UnselectedFramesInView();
  if (boxes.empty()) return;
  const auto& [a, b] = boxes[static_cast<std::size_t>(rng.Below(static_cast<int>(boxes.size())))];
  // The frame as drawn, grown where the box is larger, then put where it
  // holds the box and stays in view.
  const auto place = [&rng](int lo, int hi, int& at, int& by, int extent) {
    const int size = std::max(std::abs(by), hi - lo);
    if (size > extent - 8) return false;
    const int least = std::max(4, hi - size);
    const int edge = rng.Between(least, std::max(least, std::min(lo, extent - 4 - size)));
    by = by < 0 ? -size : size;
    at = by > 0 ? edge : edge + size;
    return true;
  };
  PixelPoint at = start;
  PixelPoint by = span;
  if (!place(std::min(a.x, b.x), std::max(a.x, b.x), at.x, by.x, gViewClientWidth) ||
      !place(std::min(a.y, b.y), std::max(a.y, b.y), at.y, by.y, gViewClientHeight))
    return;
  start = at;
  span = by;
  said_ += " about something in view";
}

void RandomWalkTest::FrameATextToTakeApart(WalkRng& rng) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  BringATextIntoView(rng);
  FrameOneOfAKind(rng, {"FS"});
}

void RandomWalkTest::BringATextIntoView(WalkRng& rng) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  // A text whose anchor (the start of its baseline) is in view.
  const auto seen = [] {
    std::vector<const Element*> texts;
    for (const Element* text : FreeTextsOnPickableLayers())
      if (InView(ViewPointToScreen(text->GetPoint(1)))) texts.push_back(text);
    return texts;
  };
  if (seen().empty()) {
    // None in view: the person places one first, with the tool's text, low
    // on the left, where the text, running right and up, stays in view.
    const PixelPoint at{rng.Between(8, std::max(8, gViewClientWidth / 4)),
                        rng.Between(gViewClientHeight / 2, std::max(8, gViewClientHeight - 8))};
    said_ += " after placing a text at " + std::to_string(at.x) + "," + std::to_string(at.y);
    Menu({"&P.放置", "&S.字符"});
    ClickPixel(at.x, at.y);
    CloseCommand();
    ForgetUnusedAnswers();
    model_.mayHavePicked = true;
    CheckAsAStepOfItsOwn("tool");
  }
  // One larger than the view: the person zooms out over its anchor until it
  // fits.
  for (int turn = 0; turn < 6; ++turn) {
    const std::vector<const Element*> texts = seen();
    if (texts.empty() || std::any_of(texts.begin(), texts.end(), [](const Element* text) {
          return FrameAround(text->GetBoundsGrown()).has_value();
        }))
      break;
    const PixelPoint at = ViewPointToScreen(texts.front()->GetPoint(1));
    said_ += " out a notch at " + std::to_string(at.x) + "," + std::to_string(at.y);
    MoveToPixel(at.x, at.y);
    SendMouseWheel(BoardHandle(), -120, 0);
    Flush();
  }
}

void RandomWalkTest::CheckAsAStepOfItsOwn(const std::string& action) {
  Flush();
  const std::string was = model_.action;
  model_.action = action;
  if (!model_.stepFault) model_.stepFault = CheckAfterStep();
  model_.action = was;
}

void RandomWalkTest::BringTracksIntoView(WalkRng& rng) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  const auto tracks = [](bool seen) {
    int count = 0;
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& e : layer.elements)
        count += e && e->IsLive() && e->GetKind() == std::string("FT") &&
                         (!seen || InView(ViewPointToScreen(e->GetPoint(1))))
                     ? 1
                     : 0;
    return count;
  };
  if (tracks(true) >= 2) return;
  if (tracks(false) >= 2) {
    said_ += " after 全屏显示";
    Menu({"&V.视图", "&F.全屏显示"});
    if (tracks(true) >= 2) return;
  }
  // Too few on the board: the person draws two short ones first, in the
  // middle of the view.
  for (int i = 0; i < 2; ++i) {
    const PixelPoint a{rng.Between(gViewClientWidth / 4, gViewClientWidth * 3 / 4),
                       rng.Between(gViewClientHeight / 4, gViewClientHeight * 3 / 4)};
    const PixelPoint b{a.x + rng.Between(20, 60), a.y};
    said_ += " after drawing a track from " + Pixel(a) + " to " + Pixel(b);
    AnswerWindowsAsPerson(rng);
    Menu({"&P.放置", "&T线"});
    ClickPixel(a.x, a.y);
    ClickPixel(b.x, b.y);
    ClickPixel(b.x, b.y);
    CloseCommand();
    ForgetUnusedAnswers();
  }
  model_.mayHavePicked = true;
  CheckAsAStepOfItsOwn("tool");
}

void RandomWalkTest::BringAComponentIntoView(WalkRng& rng) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  for (const auto& c : gBoard.components)
    if (c && c->IsLive() && IsLayerPickable(c->GetLayer()) && FrameAround(c->GetBoundsGrown())) return;
  // None in view: the person chooses a footprint of the walk's library on
  // the side tab and places one with the component tool, in the middle of
  // the view, where it mostly fits.
  driver().ClickTab("选择夹1", 3);
  const int libraries = static_cast<int>(driver().ItemTexts("列表框封装库").size());
  if (libraries > 0) driver().ChooseItem("列表框封装库", rng.Below(libraries));
  const std::vector<std::string> footprints = driver().ItemTexts("列表框封装");
  if (!footprints.empty()) driver().ChooseItem("列表框封装", rng.Below(static_cast<int>(footprints.size())));
  driver().ClickTab("选择夹1", 0);
  const PixelPoint at{rng.Between(gViewClientWidth / 3, gViewClientWidth * 2 / 3),
                      rng.Between(gViewClientHeight / 3, gViewClientHeight * 2 / 3)};
  said_ += " after placing a component at " + Pixel(at);
  Menu({"&P.放置", "&C.元件", "&C.元件"});
  ClickPixel(at.x, at.y);
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  CheckAsAStepOfItsOwn("place more");
}

bool RandomWalkTest::TurnOneOfAKindInPlace(WalkRng& rng, const std::vector<std::string>& kinds) {
  if (!FrameOneOfAKind(rng, kinds)) return false;
  const std::vector<std::string> before = ElementLines(false);
  const std::vector<std::string> moving = ElementLines(true);
  // Both clicks of 移动选中图 on one pixel over the element, Space between
  // them: it turns by the rotation step about that click's cursor point.
  Bounds box;
  bool first = true;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e && e->IsLive() && e->IsSelected() != 0) {
        const Bounds b = e->GetBoundsGrown();
        box = first ? b : Bounds{Point{std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)},
                                 Point{std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)}, {}};
        first = false;
      }
  for (const auto& c : gBoard.components)
    if (c && c->IsLive() && c->IsSelected() != 0) {
      const Bounds b = c->GetBoundsGrown();
      box = first ? b : Bounds{Point{std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)},
                               Point{std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)}, {}};
      first = false;
    }
  if (first) return false;
  const PixelPoint at = ViewPointToScreen(Point{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2});
  if (!InView(at)) return false;
  const double degrees = gSettings.elementDefaults.rotationAngle;
  // Now and then mirrored as well (X).
  const bool mirrored = rng.Chance(40);
  said_ += " turned" + std::string(mirrored ? " and mirrored" : "") + " in place at " + Pixel(at);
  const std::size_t toldBefore = walkQuestions_.told.size();
  Menu({"&E.编辑", "&M.移动", "&S.移动选中图"});
  int snaps = 0;
  // The view the clicks were made in.
  const std::pair<Point, double> view{gViewOrigin, gViewZoom};
  bool viewKept = true;
  const std::vector<PixelPoint> clicked = PlayClicks(
      BoardHandle(), at, {{0, 0}, {0, 0}}, [this](std::function<void()> release) { batches_.Push(std::move(release)); },
      [this] { Flush(); },
      [&](std::size_t i) {
        if (i == 1) Key(32);
        if (i == 1 && mirrored) Key('X');
        snaps += gSettings.snap.snapped != 0 ? 1 : 0;
        viewKept = viewKept && SameView(view);
      });
  CloseCommand();
  model_.mayHavePicked = true;
  const auto toldNow = walkQuestions_.told.begin() + static_cast<std::ptrdiff_t>(toldBefore);
  const bool refused = std::any_of(toldNow, walkQuestions_.told.end(), [](const auto& told) {
    return told.second.find(kBeyondBoardFileText) != std::string::npos;
  });
  if (refused || !BoardShown()) {
    SetSelectionModel(std::nullopt, false);
    return false;
  }
  ExpectTurnedMove(before, moving, degrees, mirrored, clicked, snaps, viewKept && SameView(view));
  // What it turned stays selected: the walk knows it as the lines it checked.
  const std::vector<std::string> marked = ElementLines(true);
  SetSelectionModel(!model_.stepFault && marked.size() == moving.size() ? std::optional(marked) : std::nullopt, false);
  // The command that follows starts from here: the checks after a step run
  // now, as between two steps.
  Flush();
  const std::string action = model_.action;
  model_.action = "move";
  if (!model_.stepFault) model_.stepFault = CheckAfterStep();
  model_.action = action;
  return selectionModel_.has_value() && !selectionModel_->empty();
}

void RandomWalkTest::PutAViaOnNet(WalkRng& rng, std::int32_t net, std::int32_t spared) {
  const std::string name = gNetTable.GetNameById(net);
  // A double-click finds the via where the cursor, on its step, lies on it.
  const auto Hit = [](Element& via) {
    const std::vector<Point> cursors = SnappedCursors(CentrePixel(via));
    return std::all_of(cursors.begin(), cursors.end(), [&via](const Point& p) { return via.HitTest(p) != 0; });
  };
  const auto viasInView = [&] {
    std::vector<Element*> vias;
    for (BoardLayer& layer : gBoard.layers)
      for (auto& e : layer.elements)
        if (e && e->IsLive() && e->GetKind() == std::string("FV") && e->netId != net &&
            (spared == 0 || e->netId != spared) && InView(CentrePixel(*e)) &&
            IsLayerPickable(e->GetLayer()) && Hit(*e))
          vias.push_back(e.get());
    return vias;
  };
  std::vector<Element*> vias = viasInView();
  if (vias.empty()) {
    // None in view: the person places one first.
    const PixelPoint at = RandomPixel(rng);
    said_ += " after placing a via at " + std::to_string(at.x) + "," + std::to_string(at.y);
    Menu({"&P.放置", "&V.过孔"});
    ClickPixel(at.x, at.y);
    CloseCommand();
    ForgetUnusedAnswers();
    vias = viasInView();
  }
  if (vias.empty()) return;
  Element* via = vias[static_cast<std::size_t>(rng.Below(static_cast<int>(vias.size())))];
  said_ += " after giving via " + std::to_string(via->GetId()) + " net " + name;
  const PixelPoint at = CentrePixel(*via);
  forms_.Queue([name](FormDriver& d) {
    const std::vector<std::string> items = d.ItemTexts("组合框网络");
    const auto it = std::find(items.begin(), items.end(), name);
    if (it != items.end()) d.ChooseItem("组合框网络", static_cast<int>(it - items.begin()));
    d.Click(it != items.end() ? "按钮确定" : "按钮取消");
  });
  // The dialog's OK puts an edited copy in the via's place.
  const Point centre = via->GetPoint(1);
  // From the pick list the person chooses the via.
  pickList_.wanted = WalkedPartRef(*via);
  DoubleClickPixel(at.x, at.y);
  pickList_.wanted.reset();
  ForgetUnusedAnswers();
  // A double-click where the list does not come may open another element.
  bool given = false;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      given = given || (e && e->IsLive() && e->GetKind() == std::string("FV") && e->netId == net &&
                        e->GetPoint(1).x == centre.x && e->GetPoint(1).y == centre.y);
  if (!given) said_ += " (the via did not take it)";
}

Element* RandomWalkTest::PourOnItsEdgeInView(WalkRng& rng) {
  std::vector<Element*> pours;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e && e->IsLive() && dynamic_cast<CopperPour*>(e.get()) != nullptr && IsLayerPickable(e->GetLayer()) &&
          InView(PixelOnElement(*e)))
        pours.push_back(e.get());
  if (pours.empty()) return nullptr;
  return pours[static_cast<std::size_t>(rng.Below(static_cast<int>(pours.size())))];
}

void RandomWalkTest::ShowMoreKindsOfLayers(WalkRng& rng) {
  static const char* const kFixed[] = {"选择框顶层丝印", "选择框底层丝印", "选择框多层", "选择框机械层1"};
  const int mid = rng.Chance(60) ? rng.Between(2, 15) : 0;
  const int fixed = rng.Below(4);
  said_ += " (showing " + std::string(kFixed[fixed]).substr(std::string("选择框").size()) +
           (mid != 0 ? " and mid layer " + std::to_string(mid) : "") + ")";
  forms_.Queue([mid, fixed](FormDriver& d) {
    if (!d.form().IsChecked(kFixed[fixed])) d.Click(kFixed[fixed]);
    const std::string box = mid == 2 ? "选择框列表中间层" : "选择框列表中间层_" + std::to_string(mid - 2);
    if (mid != 0) {
      d.Click("按钮增加图层");
      if (d.form().IsEnabled(box)) {
        d.Click(box);
        d.Click("按钮增加图层");
      }
      d.Click("按钮取消1");
    }
    d.Click("按钮确定");
  });
  Menu({"&D.设置", "&O.设计设置"});
  ForgetUnusedAnswers();
}

void RandomWalkTest::PressALayerKeyInARun(WalkRng& rng) {
  static const int kKeys[] = {107, 109, 106, 111};
  const int key = kKeys[rng.Below(4)];
  const bool up = key == 107 || key == 106;
  // The next shown copper layer that way round; off copper, or with no other
  // shown, the layer stays.
  const int from = CurrentLayer();
  int expected = from;
  if (from >= 1 && from <= kLastCopperLayer)
    for (int n = 1; n < kLastCopperLayer; ++n) {
      const int layer = (from - 1 + (up ? n : kLastCopperLayer - n)) % kLastCopperLayer + 1;
      if (IsLayerVisible(layer) != 0) {
        expected = layer;
        break;
      }
    }
  said_ += " key " + std::to_string(key);
  Key(key);
  if (CurrentLayer() != expected && !model_.stepFault)
    model_.stepFault = Fault{"k", "tool",
                             "key " + std::to_string(key) + " in a track run on layer " + std::to_string(from) +
                                 " went to layer " + std::to_string(CurrentLayer()) + ", not to layer " +
                                 std::to_string(expected) + " (the next shown copper layer, or none)",
                             "FT layer key"};
}

}  // namespace drelk::testing_support
