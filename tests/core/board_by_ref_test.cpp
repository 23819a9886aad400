/*
 * Exercises the operations of the global board that take an ElementRef, a value naming an element
 * by layer and id or a component's part by component and part, in place of a pointer. The tests
 * put tracks and components on gBoard, take a reference with GetIdentity or PartRef, make the
 * call, and compare its result, the marks on the elements and gBoard.modified. That flag is shared
 * by the whole board, so it is set to 0 just before the calls whose effect on it is checked.
 * Selection by rectangle and moving by key are tested on the same board without references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using BoardByRefTest = test::BoardReferenceTest;

TEST_F(BoardByRefTest, ClearOrDeleteFreeElementHidesDeletesOrRefuses) {
  struct Case {
    int mode;
    int result;
    bool stillListed;
    int cleared;
    int modified;
  };
  // Mode 1 marks the track cleared but keeps it listed, mode 2 takes it off the list, so layer 1
  // goes from three ids to two, and mode 3 is refused with 0 and leaves the modified flag at 0.
  for (const Case& c : {Case{1, 1, true, 1, 1}, Case{2, 1, false, 0, 1}, Case{3, 0, true, 0, 0}}) {
    SCOPED_TRACE(c.mode);
    gBoard.ClearBoard();
    Track& before = AddTrack({100, 100}, {300, 100});
    Track& target = AddTrack({100, 200}, {300, 200});
    AddTrack({100, 300}, {300, 300});
    // Copied before the call, because in mode 2 the track leaves the board and `target` must not
    // be used after that; the later lookup needs only this value.
    const ElementRef ref = target.GetIdentity();
    gBoard.modified = 0;
    EXPECT_EQ(gBoard.ClearOrDeleteByRef(ref, c.mode), c.result);
    EXPECT_EQ(gBoard.modified, c.modified);
    Element* found = gBoard.FindElementByRef(ref);
    ASSERT_EQ(found != nullptr, c.stillListed);
    if (found != nullptr) {
      EXPECT_EQ(found->IsCleared(), c.cleared);
    }
    EXPECT_EQ(Ids(1).size(), c.stillListed ? 3u : 2u);
    EXPECT_EQ(Ids(1).front(), before.GetId());
  }
}

TEST_F(BoardByRefTest, ReferencesThatNameNothingGiveZeroAndChangeNothing) {
  Track& track = AddTrack({100, 100}, {300, 100});
  Component& component = AddComponentAt("R1", {500, 500});
  gBoard.modified = 0;
  // A reference outside the 34 layers is refused before any list is touched.
  for (int layer : {0, 35, -1, 1000}) {
    SCOPED_TRACE(layer);
    ElementRef ref = track.GetIdentity();
    ref.layer = layer;
    EXPECT_EQ(gBoard.ClearOrDeleteByRef(ref, 1), 0);
    EXPECT_EQ(gBoard.ClearOrDeleteByRef(ref, 2), 0);
    EXPECT_EQ(gBoard.UnclearByRef(ref), 0);
    EXPECT_EQ(gBoard.DeselectByRef(ref), 0);
    EXPECT_EQ(gBoard.DrawXorPreviewByRef(ref), 0);
    EXPECT_EQ(gBoard.MoveElementToLayer(1, ref), 0);
    // The other way round: the reference is good and the target layer is the bad one.
    EXPECT_EQ(gBoard.MoveElementToLayer(layer, track.GetIdentity()), 0);
    EXPECT_FALSE(gBoard.ToggleClearedByRef(ref));
    EXPECT_FALSE(gBoard.SelectByRef(ref, 1, 1));
    // A copy that finds nothing still returns an element, one that is not live, so the result is
    // tested with IsLive and not against null.
    EXPECT_FALSE(gBoard.CopyElementByRef(ref)->IsLive());
  }
  ElementRef idZero = track.GetIdentity();
  idZero.id = 0;
  EXPECT_EQ(gBoard.ClearOrDeleteByRef(idZero, 1), 0);
  EXPECT_EQ(gBoard.UnclearByRef(idZero), 0);
  // The rest of the reference stays valid here, so the refusal comes from the component id 999
  // alone.
  ElementRef noComponent = PartRef(component, kPartWholeComponent);
  noComponent.componentId = 999;
  EXPECT_EQ(gBoard.ClearOrDeleteByRef(noComponent, 1), 0);
  EXPECT_EQ(gBoard.UnclearByRef(noComponent), 0);
  EXPECT_EQ(gBoard.DeselectByRef(noComponent), 0);
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(track.IsCleared(), 0);
  EXPECT_EQ(Ids(1), std::vector<int>{track.GetId()});
}

TEST_F(BoardByRefTest, ComponentPartsAreOnlyHiddenAndShownAgain) {
  Component& component = AddComponentAt("R1", {500, 500});
  gBoard.modified = 0;
  // Delete mode on a child hides only that child.
  EXPECT_EQ(gBoard.ClearOrDeleteByRef(PartRef(component, 1), 2), 1);
  // Part numbers of children count from one: part 1 is children[0].
  EXPECT_EQ(component.children[0]->IsCleared(), 1);
  EXPECT_TRUE(component.IsLive());
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(gBoard.UnclearByRef(PartRef(component, 1)), 1);
  EXPECT_EQ(component.children[0]->IsCleared(), 0);

  // The whole component: designator, comment and the component hidden, still listed.
  EXPECT_EQ(gBoard.ClearOrDeleteByRef(PartRef(component, kPartWholeComponent), 2), 1);
  // Mode 2 would take a free track off its list, but a component stays in gBoard.components and is
  // only marked, which is why UnclearByRef can bring it back below.
  ASSERT_EQ(gBoard.components.size(), 1u);
  EXPECT_EQ(component.IsCleared(), 1);
  EXPECT_EQ(component.designator.IsCleared(), 1);
  EXPECT_EQ(component.comment.IsCleared(), 1);
  EXPECT_EQ(gBoard.UnclearByRef(PartRef(component, kPartWholeComponent)), 1);
  EXPECT_TRUE(component.IsLive());
  EXPECT_EQ(component.designator.IsCleared(), 0);
  EXPECT_EQ(component.comment.IsCleared(), 0);
}

TEST_F(BoardByRefTest, UnclearOfAShownElementFindsItAndChangesNothing) {
  Track& track = AddTrack({100, 100}, {300, 100});
  gBoard.modified = 0;
  // The 1 says that the reference was found, not that anything was changed; modified tells the two
  // apart.
  EXPECT_EQ(gBoard.UnclearByRef(track.GetIdentity()), 1);
  EXPECT_TRUE(track.IsLive());
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardByRefTest, ShowingAHiddenElementOrPartAgainIsAChangeToSave) {
  // Hidden, then saved (the flag cleared), then shown: the file lacks it.
  Track& track = AddTrack({100, 100}, {300, 100});
  Component& component = AddComponentAt("R1", {500, 500});
  // Each round ends with its element shown again, so the whole component, which comes last, starts
  // with its designator visible.
  for (const ElementRef& ref : {track.GetIdentity(), PartRef(component, kPartDesignator),
                                PartRef(component, kPartWholeComponent)}) {
    SCOPED_TRACE(ref.id);
    ASSERT_EQ(gBoard.ClearOrDeleteByRef(ref, 1), 1);
    gBoard.modified = 0;
    EXPECT_EQ(gBoard.UnclearByRef(ref), 1);
    EXPECT_EQ(gBoard.modified, 1);
  }
  EXPECT_TRUE(track.IsLive());
  EXPECT_TRUE(component.IsLive());
}

TEST_F(BoardByRefTest, DeselectByReference) {
  Track& track = AddTrack({100, 100}, {300, 100});
  Component& component = AddComponentAt("R1", {500, 500});
  gBoard.SelectAll();
  ElementRef layerZero = PartRef(component, kPartDesignator);
  // Only the layer is spoilt; the component it names exists, yet the call is refused and the
  // selection stays.
  layerZero.layer = 0;
  EXPECT_EQ(gBoard.DeselectByRef(layerZero), 0);
  EXPECT_EQ(component.IsSelected(), 1);

  // A reference to one part deselects the whole component: the designator is named, but the
  // comment and the pad lose their selection too.
  EXPECT_EQ(gBoard.DeselectByRef(PartRef(component, kPartDesignator)), 1);
  EXPECT_EQ(component.IsSelected(), 0);
  EXPECT_EQ(component.designator.IsSelected(), 0);
  EXPECT_EQ(component.comment.IsSelected(), 0);
  EXPECT_EQ(component.children[0]->IsSelected(), 0);
  EXPECT_EQ(gBoard.DeselectByRef(track.GetIdentity()), 1);
  EXPECT_EQ(track.IsSelected(), 0);
}

TEST_F(BoardByRefTest, XorPreviewOfAListedElement) {
  Track& track = AddTrack({100, 100}, {300, 100});
  EXPECT_EQ(gBoard.DrawXorPreviewByRef(track.GetIdentity()), 1);
  ElementRef other = track.GetIdentity();
  other.id += 50;
  EXPECT_EQ(gBoard.DrawXorPreviewByRef(other), 0);
}

TEST_F(BoardByRefTest, EditOfAComponentPartOpensItsDialogAndAlwaysAnswersZero) {
  Track& track = AddTrack({100, 100}, {300, 100});
  Component& component = AddComponentAt("R1", {500, 500});
  std::vector<int> pages;
  std::vector<int> hidden;
  // Runs when the board opens a property dialog, so it records the tab asked for and whether the
  // comment is hidden at that moment, a state that is gone once EditComponentPartByRef returns.
  testing_support::ScriptedDialogs dialogs([&](PropertyDialog) {
    pages.push_back(gComponentDialogParams.lastTab);
    hidden.push_back(component.comment.IsCleared());
  });
  EXPECT_EQ(gBoard.EditComponentPartByRef(PartRef(component, kPartComment)), 0);
  EXPECT_EQ(pages, std::vector<int>{2});
  EXPECT_EQ(hidden, std::vector<int>{1});  // hidden while its dialog is open
  EXPECT_EQ(component.comment.IsCleared(), 0);
  // A free track is no component part, so no second dialog opens and the count below stays at one.
  EXPECT_EQ(gBoard.EditComponentPartByRef(track.GetIdentity()), 0);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(track.IsLive());
}

TEST_F(BoardByRefTest, MoveElementToLayerRefilesOnlyAnElementWhoseLayerChanged) {
  Track& first = AddTrack({100, 100}, {300, 100});
  Track& moved = AddTrack({100, 200}, {300, 200});
  Track& last = AddTrack({100, 300}, {300, 300});
  // Taken while the track is on layer 1. It keeps naming that layer after SetLayer, and the move
  // needs it to find the list the track is still filed in.
  const ElementRef oldRef = moved.GetIdentity();
  gBoard.modified = 0;
  EXPECT_EQ(gBoard.MoveElementToLayer(16, oldRef), 0);  // its own layer is still 1
  EXPECT_EQ(gBoard.MoveElementToLayer(1, oldRef), 0);   // same layer

  // SetLayer changes the layer the track reports, not the list that holds it. MoveElementToLayer
  // then moves it from the list of layer 1 to that of layer 16, and refuses unless the track
  // already reports the target layer.
  moved.SetLayer(16);
  EXPECT_EQ(gBoard.MoveElementToLayer(16, oldRef), 1);
  ElementRef newRef = oldRef;
  newRef.layer = 16;
  // Lookup goes by layer as well as id, so once the track is refiled the old reference finds
  // nothing although the id is unchanged.
  EXPECT_EQ(gBoard.FindElementByRef(oldRef), nullptr);
  ASSERT_NE(gBoard.FindElementByRef(newRef), nullptr);
  EXPECT_EQ(gBoard.FindElementByRef(newRef)->GetLayer(), 16);
  EXPECT_EQ(Ids(1), (std::vector<int>{first.GetId(), last.GetId()}));
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardByRefTest, SelectByReferenceModes) {
  struct Case {
    int startSelected;
    int mode;
    int selected;
  };
  Track& track = AddTrack({100, 100}, {300, 100});
  // Mode 0 deselects, 1 selects and 2 flips whatever was set. The last case pins down an unlisted
  // mode: 7 on a selected track leaves it unselected.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 1}, Case{1, 1, 1}, Case{1, 2, 0},
                        Case{0, 2, 1}, Case{1, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << c.startSelected << " mode " << c.mode);
    track.SetSelected(c.startSelected, 1);
    EXPECT_TRUE(gBoard.SelectByRef(track.GetIdentity(), c.mode, 1));
    EXPECT_EQ(track.IsSelected(), c.selected);
  }
  // A hidden element is found but takes no selection.
  track.SetSelected(1, 1);
  track.MarkCleared();
  // Mode 2 would flip the 1 to 0 on a shown track, so the 1 that remains proves the selection was
  // not touched.
  EXPECT_TRUE(gBoard.SelectByRef(track.GetIdentity(), 2, 0));
  EXPECT_EQ(track.IsSelected(), 1);
}

TEST_F(BoardByRefTest, SelectByReferenceOfAComponentTogglesAllItsParts) {
  Component& component = AddComponentAt("R1", {500, 500});
  EXPECT_TRUE(gBoard.SelectByRef(PartRef(component, 1), 2, 1));
  EXPECT_EQ(component.IsSelected(), 1);
  EXPECT_EQ(component.designator.IsSelected(), 1);
  EXPECT_EQ(component.children[0]->IsSelected(), 1);
  // Flips the component back through a different part than the one that selected it, so both
  // references must lead to the same component.
  EXPECT_TRUE(gBoard.SelectByRef(PartRef(component, kPartComment), 2, 0));
  EXPECT_EQ(component.IsSelected(), 0);
  EXPECT_EQ(component.comment.IsSelected(), 0);

  gBoard.SelectByRef(PartRef(component, kPartWholeComponent), 1, 0);
  gBoard.DeleteSelection();
  EXPECT_FALSE(gBoard.SelectByRef(PartRef(component, kPartWholeComponent), 0, 1));
}

TEST_F(BoardByRefTest, ToggleClearedFlipsTheMark) {
  Track& track = AddTrack({100, 100}, {300, 100});
  gBoard.modified = 0;
  EXPECT_TRUE(gBoard.ToggleClearedByRef(track.GetIdentity()));
  EXPECT_EQ(track.IsCleared(), 1);
  EXPECT_TRUE(gBoard.ToggleClearedByRef(track.GetIdentity()));
  EXPECT_EQ(track.IsCleared(), 0);
  // Unlike ClearOrDeleteByRef and UnclearByRef, the toggle leaves the modified flag alone in both
  // directions.
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardByRefTest, SelectInRectTakesComponentsWholeOnPickableLayers) {
  Component& inside = AddComponentAt("R1", {300, 300});
  // A component's box is its children's: the pad of R2 reaches over x 700.
  Component& across = AddComponentAt("R2", {700, 300});
  Component& outside = AddComponentAt("R3", {1200, 300});
  const Point min{200, 200};
  const Point max{700, 380};

  gBoard.SelectInRect(min, max, 0, 0);
  EXPECT_EQ(inside.IsSelected(), 1);
  EXPECT_EQ(across.IsSelected(), 0);
  EXPECT_EQ(outside.IsSelected(), 0);

  // This rectangle reaches to x 1400 and holds all three components whole, so R2, refused above,
  // is now taken.
  gBoard.SelectInRect(min, {1400, 900}, 0, 0);
  EXPECT_EQ(inside.IsSelected(), 1);
  EXPECT_EQ(across.IsSelected(), 1);
  EXPECT_EQ(inside.children[0]->IsSelected(), 1);
  EXPECT_EQ(outside.IsSelected(), 1);

  // With outside set: everything not wholly inside, partly covered ones too.
  gBoard.SelectInRect(min, {1400, 900}, 0, 1);
  gBoard.SelectInRect({250, 250}, {650, 900}, 1, 0);
  EXPECT_EQ(inside.IsSelected(), 0);
  EXPECT_EQ(across.IsSelected(), 1);
  EXPECT_EQ(outside.IsSelected(), 1);

  // A component on a hidden layer is left alone.
  gBoard.SelectInRect(min, {1400, 900}, 0, 1);
  ASSERT_EQ(SetLayerVisible(1, 0), 1);
  // The same rectangle selected R1 earlier, so its staying unselected comes from the hidden layer
  // alone.
  gBoard.SelectInRect(min, {1400, 900}, 0, 0);
  EXPECT_EQ(inside.IsSelected(), 0);
  SetLayerVisible(1, 1);
}

TEST_F(BoardByRefTest, CopyByReferenceAndComponentBytes) {
  Track& track = AddTrack({100, 100}, {300, 100});
  Component& component = AddComponentAt("R1", {500, 500});

  // Naming only the designator still copies the component as a whole, children included.
  std::unique_ptr<Element> copy = gBoard.CopyElementByRef(PartRef(component, kPartDesignator));
  ASSERT_EQ(copy->GetKind(), ElementKind::kComponent);
  const auto& whole = static_cast<const Component&>(*copy);
  EXPECT_EQ(whole.GetDesignator(), "R1");
  EXPECT_EQ(whole.GetChildCount(), 1);
  EXPECT_NE(whole.children[0].get(), component.children[0].get());  // deep

  std::unique_ptr<Element> trackCopy = gBoard.CopyElementByRef(track.GetIdentity());
  // The copy keeps the id of its source, so an id alone does not tell the two apart.
  EXPECT_EQ(trackCopy->GetId(), track.GetId());
  EXPECT_EQ(static_cast<Track&>(*trackCopy).end.x, 300.0);
  EXPECT_NE(trackCopy.get(), &track);

  // A part reference yields the bytes of its whole component; a free track or an unknown component
  // id yields an empty string.
  EXPECT_EQ(gBoard.ComponentBytesByRef(PartRef(component, 1)), component.ToBytes());
  EXPECT_TRUE(gBoard.ComponentBytesByRef(track.GetIdentity()).empty());
  ElementRef missing = PartRef(component, 1);
  missing.componentId = 999;
  EXPECT_TRUE(gBoard.ComponentBytesByRef(missing).empty());
}

TEST_F(BoardByRefTest, ArrowKeysMoveTheSelectionByTheCursorStep) {
  gSettings.cursor.step = 0.5;
  struct Case {
    int direction;
    Point offset;
  };
  // Directions 0 to 3 are up, down, left and right, with y growing upwards: direction 0 takes y
  // from 100 to 100.5. Direction 4 moves nothing, yet the board still counts as modified.
  for (const Case& c : {Case{0, {0, 0.5}}, Case{1, {0, -0.5}}, Case{2, {-0.5, 0}}, Case{3, {0.5, 0}},
                        Case{4, {0, 0}}}) {
    SCOPED_TRACE(c.direction);
    // Empties the board so that each direction starts from the same coordinates and not from those
    // the last one left.
    gBoard.ClearBoard();
    Track& selected = AddTrack({100, 100}, {300, 100});
    Track& idle = AddTrack({100, 200}, {300, 200});
    Component& component = AddComponentAt("R1", {500, 500});
    selected.SetSelected(1, 1);
    component.SetPartsSelected(1);
    gBoard.modified = 0;
    gBoard.MoveSelectionByKey(c.direction);
    EXPECT_EQ(gBoard.modified, 1);
    EXPECT_DOUBLE_EQ(selected.start.x, 100 + c.offset.x);
    EXPECT_DOUBLE_EQ(selected.end.y, 100 + c.offset.y);
    EXPECT_DOUBLE_EQ(idle.start.x, 100.0);
    EXPECT_DOUBLE_EQ(idle.start.y, 200.0);
    EXPECT_DOUBLE_EQ(component.properties.origin.x, 500 + c.offset.x);
    EXPECT_DOUBLE_EQ(component.properties.origin.y, 500 + c.offset.y);
  }
  // Nothing selected: the flag is still set.
  gBoard.ClearSelection();
  gBoard.modified = 0;
  gBoard.MoveSelectionByKey(3);
  EXPECT_EQ(gBoard.modified, 1);
}

}  // namespace
}  // namespace drelk
