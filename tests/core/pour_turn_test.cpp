// A pour turned or mirrored with a selection goes where the copper laid out
// with it goes, and is hatched anew along its new outline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/edit_keys.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "platform/mouse_pointer.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/core/pour_hatch_checks.h"

namespace drelk {
namespace {

void PointerStays(std::int32_t, std::int32_t) {}

class PourTurnTest : public test::GndAndVccBoardTest {
 protected:
  // A GND pour on the top layer, first in its layer's list.
  static CopperPour& AddPour() { return test::AddHatchedPour(kCorners, gNetTable.FindIdByName("GND")); }


  // A VCC track laid out with the pour: one ending on each outline corner
  // from outside it, and one across it, which the hatch keeps clear of
  // wherever the turn takes it.
  static std::vector<Track*> AddTracks() {
    std::vector<Track*> tracks;
    const std::vector<Point> from = {{300, 300}, {800, 250}, {800, 600}, {250, 700}};
    for (std::size_t i = 0; i < kCorners.size(); ++i) tracks.push_back(&AddTrack(from[i], kCorners[i]));
    tracks.push_back(&AddTrack({450, 350}, {650, 480}));
    for (Track* track : tracks) track->SetNetById(gNetTable.FindIdByName("VCC"));
    return tracks;
  }

  static std::vector<std::string> Segments(const TrackList& tracks) {
    std::vector<std::string> segments;
    for (const auto& track : tracks)
      segments.push_back(std::to_string(track->start.x) + "," + std::to_string(track->start.y) + " " +
                         std::to_string(track->end.x) + "," + std::to_string(track->end.y) + " " +
                         std::to_string(track->GetNetId()));
    return segments;
  }

  // The hatch a pour drawn anew over this outline gets on the board as it is.
  static std::vector<std::string> FreshHatch(const CopperPour& turned) { return Segments(test::FreshPourOver(turned).hatch); }


  static inline const std::vector<Point> kCorners = {{400, 300}, {700, 300}, {700, 550}, {400, 550}};

  // The pour dragged alone: pressed on its first edge, as a click picks it,
  // moved to `to`, the keys pressed on the way, and let go.
  static void DragAlone(CopperPour& pour, const Point& to, const std::vector<int>& keys) {
    gSettings.cursor.position = Point{450, 300};
    gBoard.pickedElement = pour.Copy();
    gBoard.pickedValid = 1;
    gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
    ASSERT_EQ(gBoard.moveActive, 1);
    gSettings.cursor.position = to;
    EXPECT_EQ(gBoard.UpdateMove(0, 1), 1);
    for (const int key : keys) EXPECT_EQ(gBoard.UpdateMove(key, 1), 1);
    gBoard.FinishMove(1, 1, 0);
  }
};

TEST_F(PourTurnTest, APourTurnsAndMirrorsWithTheTracksOfItsSelectionAndIsHatchedAnew) {
  struct Case {
    const char* name;
    double angle;
    int mirror;
    int copy;
  };
  const Case cases[] = {
      {"a quarter turn", 90.0, 0, 0},  {"an eighth turn", 45.0, 0, 0},   {"mirrored", 0.0, 1, 0},
      {"turned and mirrored", 90.0, 1, 0}, {"a copy turned by 45", 45.0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gBoard.ClearBoard();
    CopperPour* pour = &AddPour();
    const std::vector<Track*> tracks = AddTracks();
    pour->SetSelected(1, 1);
    for (Track* track : tracks) track->SetSelected(1, 1);
    const std::vector<std::string> hatchBefore = Segments(pour->hatch);
    gSettings.cursor.position = Point{500, 400};

    gBoard.TransformSelection({30, -20}, c.angle, c.mirror, 0, c.copy);

    // A copy lands at the end of the layer's list, its tracks after it.
    std::vector<Track*> movedTracks = tracks;
    if (c.copy != 0) {
      ElementList& list = gBoard.layers[0].elements;
      ASSERT_EQ(list.size(), 2 * (tracks.size() + 1));
      pour = dynamic_cast<CopperPour*>(list[tracks.size() + 1].get());
      ASSERT_NE(pour, nullptr);
      for (std::size_t i = 0; i < tracks.size(); ++i)
        movedTracks[i] = dynamic_cast<Track*>(list[tracks.size() + 2 + i].get());
      // The source stays as it was.
      EXPECT_EQ(Segments(static_cast<CopperPour&>(*list[0]).hatch), hatchBefore);
    }
    ASSERT_EQ(pour->outline.size(), kCorners.size());
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
      SCOPED_TRACE("corner " + std::to_string(i));
      EXPECT_NEAR(pour->outline[i]->start.x, movedTracks[i]->end.x, 1e-6);
      EXPECT_NEAR(pour->outline[i]->start.y, movedTracks[i]->end.y, 1e-6);
      const Track& previous = *pour->outline[(i + kCorners.size() - 1) % kCorners.size()];
      EXPECT_NEAR(previous.end.x, movedTracks[i]->end.x, 1e-6);
      EXPECT_NEAR(previous.end.y, movedTracks[i]->end.y, 1e-6);
    }
    // The hatch runs square to the board again, clear of the track across
    // it where that track now lies, as a pour drawn there anew would.
    ASSERT_FALSE(pour->hatch.empty());
    for (const auto& track : pour->hatch) {
      const bool square = std::fabs(track->start.x - track->end.x) <= 1e-9 ||
                          std::fabs(track->start.y - track->end.y) <= 1e-9;
      EXPECT_TRUE(square) << track->start.x << "," << track->start.y << " " << track->end.x << "," << track->end.y;
    }
    EXPECT_EQ(Segments(pour->hatch), FreshHatch(*pour));
    const Bounds box = pour->ComputeBounds();
    EXPECT_NEAR(pour->bounds.min.x, box.min.x, 1e-9);
    EXPECT_NEAR(pour->bounds.max.y, box.max.y, 1e-9);
    EXPECT_EQ(pour->IsLive(), true);
  }
}

// A paste turned by 45 degrees turns its pour the same way; the clipboard
// then holds the pour with its new square hatch, not one turned askew.
TEST_F(PourTurnTest, APastedPourTurnsWithTheBlockAndTheClipboardKeepsASquareHatch) {
  CopperPour& pour = AddPour();
  const std::vector<Track*> tracks = AddTracks();
  pour.SetSelected(1, 1);
  for (Track* track : tracks) track->SetSelected(1, 1);
  gBoard.CopySelectionToClipboard({0, 0}, 0);
  gBoard.ClearSelection();
  gSettings.cursor.position = Point{1000, 400};
  gBoard.PasteClipboard({600, 0}, 45.0, 0, 0);

  ElementList& list = gBoard.layers[0].elements;
  ASSERT_EQ(list.size(), 2 * (tracks.size() + 1));
  auto* pasted = dynamic_cast<CopperPour*>(list[tracks.size() + 1].get());
  ASSERT_NE(pasted, nullptr);
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    const auto* lead = dynamic_cast<const Track*>(list[tracks.size() + 2 + i].get());
    ASSERT_NE(lead, nullptr);
    EXPECT_NEAR(pasted->outline[i]->start.x, lead->end.x, 1e-6);
    EXPECT_NEAR(pasted->outline[i]->start.y, lead->end.y, 1e-6);
  }
  EXPECT_EQ(Segments(pasted->hatch), FreshHatch(*pasted));
  // Pasted again unturned, the pour comes with a hatch square to the board.
  gBoard.PasteClipboard({0, 600}, 0.0, 0, 0);
  const auto* again = dynamic_cast<const CopperPour*>(list[2 * (tracks.size() + 1)].get());
  ASSERT_NE(again, nullptr);
  ASSERT_FALSE(again->hatch.empty());
  for (const auto& track : again->hatch)
    EXPECT_TRUE(std::fabs(track->start.x - track->end.x) <= 1e-9 || std::fabs(track->start.y - track->end.y) <= 1e-9);
}

// A pour dragged alone and turned with Space on the way lands hatched anew
// along its new outline, clear of the track across it, as a pour drawn there
// would be; the pick and the window show that hatch.
TEST_F(PourTurnTest, APourDraggedAloneAndTurnedWithSpaceIsHatchedAnewWhereItLands) {
  struct Case {
    const char* name;
    double step;
    int presses;
  };
  const Case cases[] = {{"a quarter turn", 90.0, 1}, {"an eighth turn", 45.0, 1}, {"two eighth turns", 45.0, 2}};
  const PointerShiftFunction previousShift = InstallPointerShift(PointerStays);
  const double previousStep = gSettings.elementDefaults.rotationAngle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gBoard.ClearBoard();
    CopperPour& pour = AddPour();
    AddTracks();
    RepaintView(0, PixelRect{});
    gSettings.elementDefaults.rotationAngle = c.step;
    ASSERT_NO_FATAL_FAILURE(DragAlone(pour, Point{480, 320}, std::vector<int>(static_cast<std::size_t>(c.presses), 32)));

    CopperPour* placed = nullptr;
    for (const auto& element : gBoard.layers[0].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kCopperPour) {
        EXPECT_EQ(placed, nullptr);
        placed = static_cast<CopperPour*>(element.get());
      }
    ASSERT_NE(placed, nullptr);
    const Track& edge = *placed->outline[0];
    EXPECT_GT(std::fabs(edge.end.x - edge.start.x - 300.0), 1.0) << "the pour turned";
    ASSERT_FALSE(placed->hatch.empty());
    EXPECT_EQ(Segments(placed->hatch), FreshHatch(*placed));
    const auto* picked = dynamic_cast<const CopperPour*>(gBoard.pickedElement.get());
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(Segments(picked->hatch), Segments(placed->hatch));

    std::vector<ColorRef> shown;
    std::vector<ColorRef> refreshed;
    const auto read = [](std::vector<ColorRef>& pixels) {
      pixels.clear();
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(gOutputCanvas.ReadPixel(x, y));
    };
    read(shown);
    RepaintView(0, PixelRect{});
    read(refreshed);
    EXPECT_TRUE(shown == refreshed) << "the window differs from a refresh";
  }
  gSettings.elementDefaults.rotationAngle = previousStep;
  InstallPointerShift(previousShift);
}

// A pour sent to the other side with L, unturned, lands among copper its
// hatch never kept clear of: it is hatched anew there, as a pour drawn there
// would be, and meets no other net. Moved with its selection, copied, pasted
// or dragged alone alike.
TEST_F(PourTurnTest, APourSentToTheOtherSideIsHatchedAnewAmongTheCopperThere) {
  const auto selectAll = [](CopperPour& pour, const std::vector<Track*>& tracks) {
    pour.SetSelected(1, 1);
    for (Track* track : tracks) track->SetSelected(1, 1);
  };
  const struct {
    const char* name;
    std::function<void(CopperPour&, const std::vector<Track*>&)> send;
  } cases[] = {
      {"moved with its selection",
       [&](CopperPour& pour, const std::vector<Track*>& tracks) {
         selectAll(pour, tracks);
         gBoard.TransformSelection({30, -20}, 0.0, 0, 1, 0);
       }},
      {"copied with its selection",
       [&](CopperPour& pour, const std::vector<Track*>& tracks) {
         selectAll(pour, tracks);
         gBoard.TransformSelection({30, -20}, 0.0, 0, 1, 1);
       }},
      {"pasted",
       [&](CopperPour& pour, const std::vector<Track*>& tracks) {
         selectAll(pour, tracks);
         gBoard.CopySelectionToClipboard({0, 0}, 0);
         gBoard.ClearSelection();
         gBoard.PasteClipboard({30, -20}, 0.0, 0, 1);
       }},
      {"dragged alone",
       [](CopperPour& pour, const std::vector<Track*>&) {
         RepaintView(0, PixelRect{});
         DragAlone(pour, Point{480, 280}, {kKeyOtherSide});
       }},
  };
  const PointerShiftFunction previousShift = InstallPointerShift(PointerStays);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gBoard.ClearBoard();
    CopperPour& pour = AddPour();
    const std::vector<Track*> tracks = AddTracks();
    // VCC copper on the bottom, across where the pour lands.
    AddTrack({350, 410}, {800, 430}, 16).SetNetById(gNetTable.FindIdByName("VCC"));
    c.send(pour, tracks);

    CopperPour* placed = nullptr;
    for (const auto& element : gBoard.layers[15].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kCopperPour) placed = static_cast<CopperPour*>(element.get());
    ASSERT_NE(placed, nullptr);
    ASSERT_FALSE(placed->hatch.empty());
    EXPECT_EQ(Segments(placed->hatch), FreshHatch(*placed));
    test::ExpectHatchKeepsClearAndKeepsItsCopper(*placed, c.name);
  }
  InstallPointerShift(previousShift);
}

}  // namespace
}  // namespace drelk
