/*
 * Takes a pour through its life: set-up, clearing, copying, hit and snap tests, the property
 * dialog, the binary record and the Protel 2.8 text export. Most tests build a pour on a 100 mil
 * square or triangle, change one thing and look at the outline, the hatch and the bounds
 * separately, because these three do not follow a change in the same way. Dialog tests script the
 * answers through gCopperPourDialogParams before calling EditProperties. Export tests write to a
 * numbered file, rewind it and compare the text.
 */
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/process_temp_dir.h"
#include "copper_pour_test_support.h"
#include "core/property_dialog_params.h"
#include "elements/element_records.h"
#include "platform/open_files.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk::pour_test {
namespace {

using testing_support::ScriptedDialogs;

// Turns grouped hex text into bytes. Anything that is not a hex digit is skipped, so spaces only
// serve the reader: "08 8B" gives two bytes. A digit left over at the end is dropped without
// notice.
std::string FromHex(const std::string& hex) {
  std::string out;
  std::string digits;
  for (const char c : hex) {
    // isxdigit is undefined for negative values, which a plain char may hold, hence the cast.
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return out;
}

class CopperPourTest : public PourFixture {};

TEST_F(CopperPourTest, SetUpRefusesAndAccepts) {
  CopperPour two;
  auto edges = Outline(Square());
  // Two edges cannot enclose an area. The refusal must also leave no edges behind in the pour.
  edges.resize(2);
  EXPECT_EQ(two.SetUp(edges, Props(), 1), 0);
  EXPECT_FALSE(two.IsLive());
  EXPECT_TRUE(two.outline.empty());

  CopperPour badLayer;
  EXPECT_EQ(badLayer.SetUp(Outline(Square()), Props(), 35), 0);

  // A layer in range that is not in use is switched on.
  gLayerTable[4].inUse = 0;
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline({{0, 0}, {100, 0}, {50, 100}}), Props(10, 1, 2), 5), 1);
  // The table counts from 0 and layers from 1, so layer 5 is entry 4.
  EXPECT_EQ(gLayerTable[4].inUse, 1);
  EXPECT_TRUE(pour.IsLive());
  EXPECT_EQ(pour.GetKind(), "PG");
  EXPECT_FALSE(pour.hatch.empty());
  EXPECT_EQ(pour.SetUp(Outline(Square()), Props(), 1), 0);  // live already
}

TEST_F(CopperPourTest, BoundsComeFromTheOutlineOnly) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square(), 10.0), Props(20, 30, 0), 1), 1);
  ASSERT_FALSE(pour.hatch.empty());
  // Edges 10 wide reach 5 past the square on each side, giving -5 to 105. The hatch is 30 wide and
  // would reach 15 past it, so a bound of -5 shows that it was left out.
  EXPECT_DOUBLE_EQ(pour.bounds.min.x, -5.0);
  EXPECT_DOUBLE_EQ(pour.bounds.max.y, 105.0);
  EXPECT_DOUBLE_EQ(pour.bounds.size.x, 110.0);

  // An open outline: the last edge's end is not in the scanned box.
  CopperPour open;
  std::vector<Track> edges = Outline(Square());
  edges.back().SetPoint(2, {-50, -60});
  ASSERT_EQ(open.SetUp(edges, Props(20, 10, 3), 1), 1);
  // Unlike bounds, this box runs along the centre lines: no half width is added, so it starts at 0
  // and not at -5.
  const Bounds box = open.GetOutlineBox();
  EXPECT_DOUBLE_EQ(box.min.x, 0.0);
  EXPECT_DOUBLE_EQ(box.min.y, 0.0);
  EXPECT_DOUBLE_EQ(box.max.x, 100.0);
}

TEST_F(CopperPourTest, ClearCopyAndPrimitives) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 0), 1), 1);
  std::vector<std::unique_ptr<Element>> parts;
  ASSERT_EQ(pour.CopyPrimitives(parts), 1);
  // Four edges, then four vertical and four horizontal hatch tracks.
  ASSERT_EQ(parts.size(), 12u);
  EXPECT_EQ(parts[0]->GetPoint(1).x, 0.0);  // edges first
  EXPECT_EQ(parts[4]->GetPoint(1).x, 20.0);

  {
    // The copy must own its tracks. Its first edge is moved and the copy is then destroyed at the
    // end of the block, and neither may show in the original.
    auto copy = pour.Copy();
    auto* copied = dynamic_cast<CopperPour*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->outline[0].get(), pour.outline[0].get());
    copied->outline[0]->SetPoint(1, {5, 5});
  }
  EXPECT_EQ(pour.outline[0]->GetPoint(1).x, 0.0);
  EXPECT_EQ(pour.hatch.size(), 8u);

  pour.Clear();
  EXPECT_FALSE(pour.IsLive());
  // Clear ends the pour's life but keeps its settings, whereas Destroy puts them back to their
  // defaults.
  EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, 20.0);
  EXPECT_EQ(pour.HitTest({0, 0}, 3), 0);
  // The list still holds the 12 parts from above; a dead pour must empty it and not just return 0.
  EXPECT_EQ(pour.CopyPrimitives(parts), 0);
  EXPECT_TRUE(parts.empty());
}

TEST_F(CopperPourTest, DestroyReleasesEdgesHatchAndSettings) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 0), 1), 1);
  ASSERT_FALSE(pour.hatch.empty());
  pour.Destroy();
  EXPECT_FALSE(pour.IsLive());
  EXPECT_TRUE(pour.outline.empty());
  EXPECT_TRUE(pour.hatch.empty());
  EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, PourProperties{}.hatchSpacing);
  // Destroying a pour that is already empty must do no harm.
  pour.Destroy();
  // What is left is a pour that can be set up again.
  EXPECT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 0), 1), 1);
  EXPECT_EQ(pour.hatch.size(), 8u);
}

TEST_F(CopperPourTest, ZeroWidthEdgesAndRebuiltHatch) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 2), 1), 1);
  const Bounds before = pour.bounds;
  pour.properties.trackWidth = 0.0;
  pour.ApplyLayerAndWidth();
  // An edge never gets width 0: it is raised to 0.001. The hatch takes the 0 as it is, so the two
  // differ after the same call.
  for (const auto& edge : pour.outline) EXPECT_DOUBLE_EQ(edge->GetWidth(), 0.001);
  ASSERT_EQ(pour.hatch.size(), 4u);
  EXPECT_DOUBLE_EQ(pour.hatch[0]->GetWidth(), 0.0);
  // The bounds stay as set-up left them, although the edges are now thinner.
  EXPECT_DOUBLE_EQ(pour.bounds.min.x, before.min.x);
  EXPECT_TRUE(pour.IsLive());
}

TEST_F(CopperPourTest, HitToleranceDiffersForOutlineAndHatch) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square(), 10.0), Props(40, 10, 2), 1), 1);
  // Edge y = 0 and hatch x = 40; 6 mil beside each.
  EXPECT_EQ(pour.HitTest({70, 6}, 3), 1);
  // An edge is hit at 6 mil, within its half width of 5 plus the tolerance of 3. A hatch track of
  // the same width is missed at 6 and hit at 4, so the full tolerance does not come on top of its
  // half width.
  EXPECT_EQ(pour.HitTest({46, 50}, 3), 0);
  EXPECT_EQ(pour.HitTest({44, 50}, 3), 1);
  gSettings.display.pourHidden = 1;
  // The point lies right on the edge, so only the hidden setting can turn the hit away.
  EXPECT_EQ(pour.HitTest({70, 0}, 3), 0);
}

TEST_F(CopperPourTest, SnapLabelsCornerAndLine) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square(), 10.0), Props(20, 10, 2), 1), 1);
  SnapHit hit;
  int preferred = 7;
  // The corner found is the lower end of the hatch line x = 20, not a corner of the square. It is
  // about 1.41 away while the edge y = 0 is only 1 away, so an end within tolerance goes before a
  // nearer line.
  ASSERT_EQ(pour.SnapPoint({21, 1}, 3.0, hit, &preferred), 1);
  EXPECT_EQ(hit.label, "顶点");
  EXPECT_DOUBLE_EQ(hit.position.x, 20.0);
  EXPECT_DOUBLE_EQ(hit.position.y, 0.0);
  // The ends at x = 0 and x = 20 are both about 10 away, beyond the tolerance of 3. The point
  // therefore drops onto the edge y = 0.
  ASSERT_EQ(pour.SnapPoint({10, 2}, 3.0, hit, &preferred), 1);
  EXPECT_EQ(hit.label, "线");
  EXPECT_DOUBLE_EQ(hit.position.x, 10.0);
  EXPECT_DOUBLE_EQ(hit.position.y, 0.0);
  // The pour leaves the caller's value alone, even when it finds a point.
  EXPECT_EQ(preferred, 7);
  EXPECT_EQ(pour.SnapPoint({50, 50}, 3.0, hit, &preferred), 0);
  pour.SetSelected(1, 1);
  // The first spot again, which gave a corner before; with the pour selected and the last argument
  // 1 it gives nothing.
  EXPECT_EQ(pour.SnapPoint({21, 1}, 3.0, hit, &preferred, 1), 0);
}

TEST_F(CopperPourTest, OtherSideKeyTakesThePourAlong) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 0), 1), 1);
  // One call both shifts the pour by (10, 0) and takes it from layer 1 to 16. Outline, hatch and
  // bounds must all follow, the left bound going from -5 to 5.
  pour.MoveAndApplyKey({10, 0}, 76);
  EXPECT_EQ(pour.GetLayer(), 16);
  for (const auto& t : pour.outline) EXPECT_EQ(t->GetLayer(), 16);
  for (const auto& t : pour.hatch) EXPECT_EQ(t->GetLayer(), 16);
  EXPECT_DOUBLE_EQ(pour.bounds.min.x, 5.0);
  EXPECT_EQ(pour.hatch.size(), 8u);  // moved, not rebuilt
}

TEST_F(CopperPourTest, PropertyDialogExchange) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 2), 1), 1);
  {
    // Only the selection box changed: nothing is taken over.
    ScriptedDialogs dialogs([](PropertyDialog) {
      // The first text is the track width and the second the hatch spacing. A change is judged by
      // comparing the shown texts with the edited ones, so a script has to fill in both.
      auto& p = gCopperPourDialogParams;
      p.shownTexts = {"10mil", "20mil"};
      p.editedTexts = {"10mil", "20mil"};
      p.selected = 1;
      p.accepted = 1;
    });
    EXPECT_EQ(pour.EditProperties(), -1);
    EXPECT_EQ(pour.IsSelected(), 0);
  }
  {
    ScriptedDialogs dialogs([](PropertyDialog which) {
      EXPECT_EQ(which, PropertyDialog::kCopperPour);
      auto& p = gCopperPourDialogParams;
      p.shownTexts = {"10mil", "20mil"};
      p.editedTexts = {"12mil", "20mil"};
      p.net = 2;
      p.accepted = 1;
    });
    EXPECT_EQ(pour.EditProperties(), 0);
  }
  EXPECT_DOUBLE_EQ(pour.properties.trackWidth, 12.0);
  EXPECT_EQ(pour.GetNetId(), 2);
  // A new width and net must reach the settings, the edges and the rebuilt hatch alike.
  for (const auto& t : pour.outline) {
    EXPECT_DOUBLE_EQ(t->GetWidth(), 12.0);
    EXPECT_EQ(t->GetNetId(), 2);
  }
  ASSERT_EQ(pour.hatch.size(), 4u);
  for (const auto& t : pour.hatch) {
    EXPECT_DOUBLE_EQ(t->GetWidth(), 12.0);
    EXPECT_EQ(t->GetNetId(), 2);
  }
  {
    ScriptedDialogs dialogs([](PropertyDialog) { gCopperPourDialogParams.accepted = 0; });
    // Cancelling gives -1, the same answer as accepting without a change, so the caller cannot
    // tell the two apart.
    EXPECT_EQ(pour.EditProperties(), -1);
  }
}

// 确定 hands the pour's net to an outline and a hatch left on another one
// (pasted from a board that numbers its nets the other way, or read so),
// whether or not anything else changed, and says there is something to save.
TEST_F(CopperPourTest, OkPutsTheOutlineAndHatchOnThePoursNet) {
  struct Case {
    const char* what;
    const char* editedWidth;
  };
  for (const Case& c : {Case{"nothing changed", "10mil"}, Case{"the width changed", "12mil"}}) {
    SCOPED_TRACE(c.what);
    CopperPour pour;
    ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 2), 1), 1);
    ASSERT_TRUE(pour.SetNetById(2));
    pour.RebuildFill();
    ASSERT_FALSE(pour.hatch.empty());
    // Sets up the mismatch: the pour is on net 2, its edges on net 1 and one hatch track on net 3.
    for (auto& edge : pour.outline) edge->SetNetById(1);
    pour.hatch.front()->SetNetById(3);
    ScriptedDialogs dialogs([&](PropertyDialog) {
      auto& p = gCopperPourDialogParams;
      p.shownTexts = {"10mil", "20mil"};
      p.editedTexts = {c.editedWidth, "20mil"};
      p.accepted = 1;
    });
    EXPECT_EQ(pour.EditProperties(), 0);
    EXPECT_EQ(pour.GetNetId(), 2);
    for (const auto& edge : pour.outline) EXPECT_EQ(edge->GetNetName(), "N2");
    for (const auto& track : pour.hatch) EXPECT_EQ(track->GetNetName(), "N2");
  }
}

// 确定 with nothing changed works the hatch out again, but the outline keeps
// the widths it was drawn with (a file may hold edges wider than the hatch).
TEST_F(CopperPourTest, OkWithNothingChangedLeavesTheOutlineAsItWas) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 2), 1), 1);
  for (auto& edge : pour.outline) edge->SetWidth(20.0);
  // Comparing the edges as bytes catches a change to anything their records hold, such as layer or
  // end points, and not only to the width.
  std::string edgesBefore;
  for (const auto& edge : pour.outline) edgesBefore += edge->ToBytes();
  ScriptedDialogs dialogs([](PropertyDialog) {
    auto& p = gCopperPourDialogParams;
    p.shownTexts = {"10mil", "20mil"};
    p.editedTexts = {"10mil", "20mil"};
    p.accepted = 1;
  });
  EXPECT_EQ(pour.EditProperties(), -1);
  std::string edgesAfter;
  for (const auto& edge : pour.outline) edgesAfter += edge->ToBytes();
  EXPECT_EQ(edgesAfter, edgesBefore);
  EXPECT_DOUBLE_EQ(pour.properties.trackWidth, 10.0);
}

TEST_F(CopperPourTest, ShortTestNeverReportsContact) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 3), 1), 1);
  Track other;
  // The track crosses the edge y = 0 at x = 50 on the same layer and on another net, so the two do
  // overlap. A pour still answers 0 when asked itself.
  ASSERT_EQ(other.SetUp({50, -20}, {50, 20}, 10, 1), 1);
  other.SetNetById(3);
  EXPECT_EQ(pour.CheckShortWith(other, 10.0), 0);
}

// Triangle (0,0) (100,0) (50,100), width 10, spacing 20, mode 3, layer 1, net 2.
const char* const kTriangleRecord =
    "08 8B000000 01000000 A0860100 400D0300 00000000 00000000 03000000 01000000 63000000 63000000"
    " 05 1C000000 01000000 00000000 00000000 40420F00 00000000 A0860100 00000000"
    " 05 1C000000 01000000 40420F00 00000000 20A10700 40420F00 A0860100 00000000"
    " 05 1C000000 01000000 20A10700 40420F00 00000000 00000000 A0860100 00000000"
    " 02000000";

TEST_F(CopperPourTest, BinaryRecordOfATriangle) {
  PourProperties props = Props(20, 10, 3);
  props.removeDeadCopper = 1;
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline({{0, 0}, {100, 0}, {50, 100}}), props, 1), 1);
  pour.SetNetById(2);
  int length = 0;
  const std::string bytes = pour.ToBytes({}, &length);
  // The reported length leaves out the 5 byte head: 144 - 5 = 139.
  EXPECT_EQ(bytes.size(), 144u);
  EXPECT_EQ(length, 139);
  EXPECT_EQ(bytes, FromHex(kTriangleRecord));

  // Read back from the body alone and from the whole record.
  for (const std::string& input : {bytes.substr(5), bytes}) {
    CopperPour read;
    const ElementRef ref = read.FromBytes(input);
    EXPECT_EQ(ref.kind, "PG");
    EXPECT_TRUE(read.IsLive());
    EXPECT_EQ(read.GetNetId(), 2);
    EXPECT_EQ(read.properties.removeDeadCopper, 1);
    // The edges' width counts again after reading: half of 10 outside x = 0.
    EXPECT_DOUBLE_EQ(read.bounds.min.x, -5.0);
    EXPECT_EQ(read.ToBytes(), bytes);
  }
  auto made = ElementFromRecord(bytes);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ToBytes(), bytes);
  CopperPour dead;
  dead.Clear();
  EXPECT_TRUE(dead.ToBytes().empty());
}

TEST_F(CopperPourTest, BinaryRecordOfAFilledSquareAndItsOrigin) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline({{1000, 2000}, {1100, 2000}, {1100, 2100}, {1000, 2100}}), Props(20, 10, 0), 1), 1);
  ASSERT_EQ(pour.hatch.size(), 8u);
  const std::string bytes = pour.ToBytes({1000, 2000});
  // Head 5, fixed part 36, twelve tracks of 33 bytes each (396) and 4 at the end make 441. The
  // first length covers all twelve tracks, the second only the four edges, 4 * 33 = 132.
  ASSERT_EQ(bytes.size(), 441u);
  EXPECT_EQ(bytes.substr(33, 8), FromHex("8C010000 84000000"));  // K 396, M 132
  // The first edge: layer, x1 0, y1 0, x2 1000000, y2 0.
  EXPECT_EQ(bytes.substr(41, 25), FromHex("05 1C000000 01000000 00000000 00000000 40420F00 00000000"));
  CopperPour read;
  read.FromBytes(bytes);
  EXPECT_EQ(read.outline.size(), 4u);
  EXPECT_EQ(read.hatch.size(), 8u);
  // Writing used the origin (1000, 2000), but reading does not add it back. The pour read now
  // starts at (0, 0), so writing it without an origin gives the same bytes.
  EXPECT_EQ(read.ToBytes(), bytes);
  EXPECT_DOUBLE_EQ(read.hatch[0]->start.x, 20.0);  // stored relative, read as is
}

TEST_F(CopperPourTest, MalformedRecordsReadTheirOwnWay) {
  // Offsets below count from the body, after the 5 byte head.
  std::string body = FromHex(kTriangleRecord).substr(5);
  // Switches of 2 read as 0.
  std::string switches = body;
  switches[12] = 2;
  switches[16] = 2;
  // This switch was 1 in the intact record and read as 1 there. Only 1 means on; other non-zero
  // values do not.
  switches[24] = 2;
  CopperPour a;
  a.FromBytes(switches);
  EXPECT_EQ(a.properties.scatter, 0);
  EXPECT_EQ(a.properties.avoidTracks, 0);
  EXPECT_EQ(a.properties.removeDeadCopper, 0);

  // Only two track records in the outline part: not live.
  std::string two = body.substr(0, 28) + FromHex("42000000 42000000") + body.substr(36, 66) + FromHex("02000000");
  CopperPour b;
  b.FromBytes(two);
  // Two edges are too few for a live pour, yet they stay in the outline. SetUp, given two, keeps
  // none.
  EXPECT_FALSE(b.IsLive());
  EXPECT_EQ(b.outline.size(), 2u);

  // An arc among the outline records is dropped.
  const std::string arc = FromHex(
      "01 28000000 01000000 00000000 00000000 A0860100 40420F00 00000000 00000000 00000000 00000000 00000000");
  ASSERT_EQ(arc.size(), 45u);
  std::string withArc = body.substr(0, 28) + FromHex("90000000 90000000") + body.substr(36, 99) + arc +
                        FromHex("02000000");
  CopperPour c;
  c.FromBytes(withArc);
  EXPECT_TRUE(c.IsLive());
  EXPECT_EQ(c.outline.size(), 3u);
  // The net stands in the last four bytes, behind the arc. Reading it correctly shows that the arc
  // was stepped over by its whole 45 bytes and not just ignored.
  EXPECT_EQ(c.GetNetId(), 2);

  // A short record reads as zeros and does not crash.
  CopperPour d;
  // 50 bytes end inside the first edge record, which starts at 36 and is 33 long.
  d.FromBytes(body.substr(0, 50));
  EXPECT_FALSE(d.IsLive());
}

TEST_F(CopperPourTest, Protel28HeadLines) {
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline({{0, 0}, {100, 0}, {50, 100}}), Props(20, 10, 0), 1), 1);
  const std::string path = test::ProcessTempDir() + "pour_pg.pcb";
  ASSERT_TRUE(CreateEmptyFile(path));
  const int file = OpenFileNumber(path);
  ASSERT_NE(file, 0);
  pour.ToProtel28Record(file, 0, "1", 1);
  // Writing leaves the position at the end, so the file is rewound before it is read.
  SeekFile(file, 0);
  const std::string text = ReadFileBytes(file, FileSizeOf(file));
  CloseFileNumber(file);
  std::remove(path.c_str());
  // Lengths are in thousandths of a mil: 100 mil is written as 100000. The count says 3 corners
  // but four points follow, because the first is repeated to close the outline.
  const std::string expected =
      "PG\r\n1\r\n 0\r\n0 1 1 0  0 1\r\n20000 10000 0 0\r\n\r\n3\r\n"
      "0 0\r\n100000 0\r\n50000 100000\r\n0 0\r\n 0 0 0 0 0\r\n";
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  // Then every edge and hatch track as a free track carrying the pour number.
  std::size_t tracks = 0;
  std::size_t numbered = 0;
  for (std::size_t at = text.find("FT\r\n"); at != std::string::npos; at = text.find("FT\r\n", at + 1)) ++tracks;
  for (std::size_t at = text.find("\r\n 1 0 1 0 0\r\n"); at != std::string::npos;
       at = text.find("\r\n 1 0 1 0 0\r\n", at + 1)) {
    ++numbered;
  }
  // Three edges plus the hatch. Equal counts mean that no track went out without the pour number.
  EXPECT_EQ(tracks, 3 + pour.hatch.size());
  EXPECT_EQ(numbered, tracks);

  // The switches and fill modes in the fourth line.
  PourProperties props = Props(20.4, 10.9999, 2);
  props.removeDeadCopper = 1;
  props.avoidTracks = 1;
  CopperPour other;
  ASSERT_EQ(other.SetUp(Outline({{0, 0}, {100, 0}, {50, 100}}), props, 1), 1);
  other.SetNetById(3);
  ASSERT_TRUE(CreateEmptyFile(path));
  const int file2 = OpenFileNumber(path);
  other.ToProtel28Record(file2, 0, "2", 1);
  SeekFile(file2, 0);
  const std::string text2 = ReadFileBytes(file2, FileSizeOf(file2));
  CloseFileNumber(file2);
  std::remove(path.c_str());
  // Values are cut off, not rounded: 10.9999 mil is 10999.9 thousandths and is written as 10999.
  // The 44 characters end with the blank line before the corner count.
  EXPECT_EQ(text2.substr(0, 44), "PG\r\n1\r\n 3\r\n1 1 0 0  0 0\r\n20400 10999 0 0\r\n\r\n");

  CopperPour dead;
  ASSERT_TRUE(CreateEmptyFile(path));
  const int file3 = OpenFileNumber(path);
  dead.ToProtel28Record(file3, 0, "3", 1);
  // A pour that was never set up writes nothing at all, not even the PG line.
  EXPECT_EQ(FileSizeOf(file3), 0);
  CloseFileNumber(file3);
  std::remove(path.c_str());
}

TEST_F(CopperPourTest, BoardExportNumbersThePours) {
  for (int i = 0; i < 2; ++i) {
    CopperPour pour;
    // Mode 3 makes no hatch, so the numbers looked for below come from the edges.
    ASSERT_EQ(pour.SetUp(Outline({{0, 0}, {100, 0}, {50, 100}}), Props(20, 10, 3), 1), 1);
    gBoard.AddElement(pour);
  }
  const std::string path = test::ProcessTempDir() + "pour_board.pcb";
  ASSERT_TRUE(CreateEmptyFile(path));
  const int file = OpenFileNumber(path);
  gBoard.ExportProtel28(file);
  SeekFile(file, 0);
  const std::string text = ReadFileBytes(file, FileSizeOf(file));
  CloseFileNumber(file);
  std::remove(path.c_str());
  const std::size_t first = text.find("PG\r\n");
  ASSERT_NE(first, std::string::npos);
  const std::size_t second = text.find("PG\r\n", first + 1);
  ASSERT_NE(second, std::string::npos);
  // The text is cut at the second PG line, so each part holds one pour with its own tracks. The
  // first part must carry number 1 and never 2.
  const std::string one = text.substr(first, second - first);
  const std::string two = text.substr(second);
  EXPECT_NE(one.find("\r\n 1 0 1 0 0\r\n"), std::string::npos);
  EXPECT_EQ(one.find("\r\n 2 0 1 0 0\r\n"), std::string::npos);
  EXPECT_NE(two.find("\r\n 2 0 1 0 0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace drelk::pour_test
