// A pour hatched again, by a turn, a mirror or its dialog's OK, is cut
// around the copper inside it with its clearance: it keeps every span but
// the gaps that copper takes, and meets no other net.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/via.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/core/pour_hatch_checks.h"

namespace drelk {
namespace {

// Lays a pour on an emptied board, puts copper over it, has the pour hatched again and compares
// the result with a hatch made on a bare board. The base fixture fills the net table before each
// test, and the ids below depend on that order.
class PourKeepsCopperTest : public test::GndAndVccBoardTest {
 protected:
  // These match the ids the base fixture's net table hands out: GND is added first, VCC second.
  static constexpr int kGnd = 1;
  static constexpr int kVcc = 2;

  // A GND pour over (100, 100)-(500, 500) on the top layer, hatched both ways.
  static CopperPour& AddPour() { return test::AddHatchedPour({{100, 100}, {500, 100}, {500, 500}, {100, 500}}, kGnd); }


  // Returns nothing because ASSERT_EQ needs a void function; a failed assertion leaves only this
  // helper, not the test that called it.
  static void AddTrackOf(Point a, Point b, int net, double width = 10.0) {
    drelk::Track track;
    ASSERT_EQ(track.SetUp(a, b, width, 1), 1);
    track.SetNetById(net);
    gBoard.AddElement(track);
  }
  // Only a pad on layer 34, the multi-layer, gets a hole, of 20 mil; on other layers the hole size
  // is 0. As shape, "1" is round, or oblong when x and y differ.
  static void AddPadOf(Point at, double x, double y, const char* shape, int net, double turn = 0.0, int layer = 1) {
    drelk::Pad pad;
    PadSetUpOptions options;
    options.rotation = turn;
    ASSERT_EQ(pad.SetUp(at, layer == 34 ? 20.0 : 0.0, layer, x, y, shape, "1", options), 1);
    pad.SetNetById(net);
    gBoard.AddElement(pad);
  }
};

TEST_F(PourKeepsCopperTest, AHatchMadeAgainIsCutAroundOtherCopperAndKeepsTheRest) {
  const struct {
    const char* what;
    // Runs after the pour is on the board, so the pour's first hatch knows nothing of this copper
    // and only the second can be cut around it.
    std::function<void()> lay;
  } copper[] = {
      {"a horizontal track", [] { AddTrackOf({50, 303}, {550, 303}, kVcc); }},
      {"a vertical track", [] { AddTrackOf({297, 50}, {297, 550}, kVcc); }},
      {"a diagonal track", [] { AddTrackOf({80, 130}, {520, 470}, kVcc, 12); }},
      {"two crossing tracks",
       [] {
         AddTrackOf({120, 480}, {480, 120}, kVcc);
         // Net 0 is no net, which still differs from the pour's, so the hatch must keep clear of
         // this track as well.
         AddTrackOf({120, 120}, {480, 480}, 0, 8);
       }},
      {"an arc",
       [] {
         Arc arc;
         ASSERT_EQ(arc.SetUp({300, 300}, 8.0, 1, 120.0, 30.0, 300.0), 1);
         arc.SetNetById(kVcc);
         gBoard.AddElement(arc);
       }},
      {"a turned fill",
       [] {
         Fill fill;
         ASSERT_EQ(fill.SetUp({230, 260}, {370, 330}, 30.0, 1), 1);
         fill.SetNetById(kVcc);
         gBoard.AddElement(fill);
       }},
      {"square, turned and octagonal pads",
       [] {
         AddPadOf({200, 200}, 60, 60, "2", kVcc);
         AddPadOf({400, 220}, 80, 40, "2", kVcc, 30.0);
         AddPadOf({300, 400}, 62, 62, "3", kVcc);
       }},
      {"round and oblong pads, one through every layer",
       [] {
         AddPadOf({200, 380}, 60, 60, "1", kVcc);
         // Lies on layer 34, not the pour's layer 1, yet the check counts it as copper to keep
         // clear of.
         AddPadOf({390, 390}, 90, 40, "1", kVcc, 45.0, 34);
       }},
      {"vias",
       [] {
         ViaRecord record;
         record.diameter = 40.0;
         record.holeSize = 20.0;
         record.startLayer = 1;
         record.endLayer = 16;
         for (const Point at : {Point{210, 305}, Point{330, 251}}) {
           Via via;
           ASSERT_EQ(via.SetUp(at, record, 1), 1);
           via.SetNetById(kVcc);
           gBoard.AddElement(via);
         }
       }},
      {"a text",
       [] {
         TextRecord record = test::StrokeText("ABC", 60, 8, 1);
         Text text;
         ASSERT_EQ(text.SetUp({220, 280}, record), 1);
         text.SetNetById(kVcc);
         gBoard.AddElement(text);
       }},
      {"a track and a pad of the pour's own net, and a track of another",
       [] {
         // Copper of net 1 is left out of the clearance check, so the hatch may run over this
         // track and pad; only the VCC track must cut it.
         AddTrackOf({50, 303}, {550, 303}, kGnd);
         AddPadOf({250, 250}, 60, 60, "2", kGnd);
         AddTrackOf({297, 50}, {297, 550}, kVcc);
       }},
  };
  const struct {
    const char* how;
    double angle;
    int mirror;
  } ways[] = {{"turned", 90.0, 0}, {"mirrored", 0.0, 1}, {"by OK", 0.0, 0}};
  for (const auto& c : copper) {
    for (const auto& way : ways) {
      // Each pairing of copper and way starts from an empty board, since the pass before has
      // changed the pour.
      gBoard.ClearBoard();
      CopperPour* pour = &AddPour();
      c.lay();
      if (way.angle != 0.0 || way.mirror != 0) {
        // The pour alone, turned or mirrored about its centre onto itself.
        pour->SetSelected(1, 1);
        // The middle of the square from 100 to 500. Turned by 90 degrees about it, each corner
        // lands on the next one, so the outline stays where it was while the unselected copper
        // keeps its place.
        gSettings.cursor.position = Point{300, 300};
        gBoard.TransformSelection({0, 0}, way.angle, way.mirror, 0, 0);
      } else {
        // The dialog's OK hatches the pour it accepts so.
        pour->ApplyLayerAndWidth();
      }
      // Checks both sides: no hatch within 9.9 mil of other copper, and hatch at the sampled
      // points more than 12 mil from it. The first alone would also pass for a pour that lost its
      // whole hatch.
      test::ExpectHatchKeepsClearAndKeepsItsCopper(*pour, std::string(c.what) + ", " + way.how);
    }
  }
}

}  // namespace
}  // namespace drelk
