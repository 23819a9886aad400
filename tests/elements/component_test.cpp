#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/element_records.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/elements/text_test_support.h"
#include "tests/exchange/library_bytes.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/written_file.h"

namespace drelk {
namespace {

using test::ExpectNear;

const Point kOrigin{1000.0, 2000.0};
const Point kPadAt{1100.0, 2050.0};

// A top-side footprint at (1000, 2000): pad "1" on layer 1, a silkscreen
// track on 17 and a via, designator U1 and comment 10k on layer 17.
class ComponentTest : public test::TextTest {
 protected:
  void SetUp() override {
    test::TextTest::SetUp();
    gSettings.elementDefaults.rotationAngle = 90.0;
    gSettings.snap.enabled = 1;
  }

  static Component Make(int side = 1, bool withComment = true) {
    Component c;
    InitComponent(c);
    c.properties.origin = kOrigin;
    c.properties.side = side;
    c.properties.designatorShown = 1;
    c.properties.commentShown = 1;
    c.patternName = "DIP8";
    Pad pad;
    EXPECT_EQ(pad.SetUp(kPadAt, 0, 1, 60, 60, "1", "1"), 1);
    Track track;
    EXPECT_EQ(track.SetUp({1000.0, 2000.0}, {1200.0, 2000.0}, 10.0, 17), 1);
    Via via;
    ViaRecord record;
    record.diameter = 40;
    record.holeSize = 20;
    record.startLayer = 1;
    record.endLayer = 16;
    EXPECT_EQ(via.SetUp({1150.0, 2100.0}, record, 1), 1);
    c.children.push_back(pad.Copy());
    c.children.push_back(track.Copy());
    c.children.push_back(via.Copy());
    EXPECT_EQ(c.designator.SetUp({1000.0, 2200.0}, Record("U1", 60, 1, 0, 0, 17)), 1);
    if (withComment) {
      EXPECT_EQ(c.comment.SetUp({1000.0, 2300.0}, Record("10k", 60, 1, 0, 0, 17)), 1);
    }
    EXPECT_TRUE(c.FinishLoad());
    return c;
  }
};

TEST_F(ComponentTest, ATwoByteTextRecordReadsAsADamagedTextBody) {
  // Found by the fuzzer: a designator record of two bytes that read as more
  // than 255 was taken for a whole text record and cut past its end. No text
  // record is that short: the component is reported as damaged.
  std::ifstream in(FixturesDir() + "/fuzz/component_two_byte_designator.bin", std::ios::binary);
  const std::string record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(record.size(), 43u);
  ScriptedQuestions questions;
  Component c;
  InitComponent(c);
  EXPECT_FALSE(c.FromBytes(record));
  EXPECT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(c.GetPatternName(), "DIP8");
  EXPECT_EQ(c.designator.GetText(), "");
  EXPECT_EQ(c.comment.GetText(), "");
}

TEST_F(ComponentTest, DestroyEmptiesTheComponentAndACopyKeepsItsOwnParts) {
  Component c = Make();
  const std::unique_ptr<Element> copy = c.Copy();
  c.Destroy();
  EXPECT_FALSE(c.IsLive());
  EXPECT_TRUE(c.children.empty());
  EXPECT_EQ(c.designator.GetText(), "");
  EXPECT_EQ(c.comment.GetText(), "");
  EXPECT_FALSE(c.designator.IsLive());
  EXPECT_EQ(c.GetPatternName(), "");
  EXPECT_EQ(c.GetKind(), "");
  c.Destroy();  // a second Destroy finds nothing left to release
  EXPECT_TRUE(c.children.empty());

  auto* kept = dynamic_cast<Component*>(copy.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->IsLive());
  ASSERT_EQ(kept->children.size(), 3u);
  EXPECT_TRUE(kept->children[0]->IsLive());
  EXPECT_EQ(kept->GetDesignator(), "U1");
}

TEST_F(ComponentTest, FinishLoadCompletesAComponentAndMakesTheDefaultComment) {
  Component bottom = Make(16, false);
  EXPECT_TRUE(bottom.IsLive());
  EXPECT_EQ(bottom.GetIdentity(), (ElementRef{0, 16, 0, ElementKind::kComponent}));
  EXPECT_EQ(bottom.designator.GetId(), -1);
  EXPECT_EQ(bottom.comment.GetId(), -2);
  const TextRecord comment = bottom.GetCommentTextRecord();
  EXPECT_EQ(comment.layer, 18);
  EXPECT_EQ(comment.mirror, 1);
  EXPECT_EQ(comment.height, 60.0);
  EXPECT_EQ(comment.strokeWidth, 10.0);
  EXPECT_EQ(comment.fontKind, 1);
  EXPECT_EQ(comment.text, "");
  ExpectNear(bottom.comment.GetPoint(), kOrigin, 1e-9, "comment at the origin");

  Component childless;
  childless.designator.SetUp({0, 0}, Record("U2"));
  EXPECT_FALSE(childless.FinishLoad());
  EXPECT_FALSE(childless.IsLive());
}

TEST_F(ComponentTest, BoundsStartAtTheTraditionalValuesAndTextsWidenThem) {
  Component c = Make();
  for (auto& child : c.children) child->MarkCleared();
  const Bounds empty = c.ComputeBounds();
  ExpectNear(empty.min, {999999.0, 999999.0}, 0, "min");
  ExpectNear(empty.max, {0.0, 0.0}, 0, "max");
  ExpectNear(empty.size, {999999.0, 999999.0}, 0, "size");

  Component live = Make();
  const Bounds withTexts = live.ComputeBoundsWithTexts();
  EXPECT_GT(withTexts.max.y, live.bounds.max.y);  // the comment sits above the children
  live.comment.SetText("");
  EXPECT_NEAR(live.ComputeBoundsWithTexts().max.y, live.designator.bounds.max.y, 1e-9);
}

TEST_F(ComponentTest, FlipMovesEveryPartToTheOtherSideAndBack) {
  Component c = Make();
  const int viaLayer = c.children[2]->GetLayer();
  c.FlipSide();
  EXPECT_EQ(c.properties.side, 16);
  EXPECT_EQ(c.GetLayer(), 16);
  EXPECT_EQ(c.children[0]->GetLayer(), 16);
  EXPECT_EQ(c.children[1]->GetLayer(), 18);
  EXPECT_EQ(c.children[2]->GetLayer(), viaLayer);
  EXPECT_EQ(c.designator.GetLayer(), 18);
  EXPECT_NEAR(c.properties.rotation, 360.0, 1e-9);
  // Mirrored about the vertical line through the pad-box centre (a single pad: its own x).
  ExpectNear(c.children[0]->GetPoint(), kPadAt, 1e-6, "pad stays on the mirror line");
  EXPECT_NEAR(c.properties.origin.x, 2 * kPadAt.x - kOrigin.x, 1e-6);

  c.FlipSide();
  EXPECT_EQ(c.properties.side, 1);
  EXPECT_EQ(c.children[0]->GetLayer(), 1);
  EXPECT_EQ(c.children[1]->GetLayer(), 17);
  ExpectNear(c.properties.origin, kOrigin, 1e-6, "origin back");
  ExpectNear(c.designator.GetPoint(), {1000.0, 2200.0}, 1e-6, "designator back");
}

TEST_F(ComponentTest, SpaceTurnsByTheRotationStepAndFoldsFullTurns) {
  for (auto [from, to] : {std::pair{270.0, 0.0}, {300.0, 30.0}, {0.0, 90.0}}) {
    Component c = Make();
    c.properties.rotation = from;
    c.MovePart({}, 32, kPartWholeComponent);
    EXPECT_NEAR(c.properties.rotation, to, 1e-9) << from;
  }
  Component c = Make();
  c.RotateComponent(-90.0, kOrigin);
  EXPECT_NEAR(c.properties.rotation, 270.0, 1e-9);
  c.MirrorComponent(kOrigin);
  EXPECT_NEAR(c.properties.rotation, 90.0, 1e-9);
  EXPECT_EQ(c.designator.GetTextRecord().mirror, 1);
  EXPECT_EQ(c.properties.designatorText.mirror, 1);
}

TEST_F(ComponentTest, OtherSideKeyMovesThePartsWithTheOrigin) {
  Component c = Make();
  const Point padBefore = c.children[0]->GetPoint();
  c.MovePart({100.0, 0.0}, 76, kPartWholeComponent);
  // Moved by 100, then mirrored about the pad (alone in the pad box), which
  // therefore only moves by the offset.
  ExpectNear(c.properties.origin, {1300.0, 2000.0}, 1e-6, "origin moved and mirrored");
  ExpectNear(c.children[0]->GetPoint(), {padBefore.x + 100.0, padBefore.y}, 1e-6, "pad moved");
  EXPECT_EQ(c.properties.side, 16);
}

TEST_F(ComponentTest, LockedPartsAndOutOfRangeIndexesChangeNothing) {
  Component c = Make();
  const std::string before = c.ToBytes();
  c.MovePart({50.0, 50.0}, 0, 2);
  c.SetChildNet(0, 5);
  c.SetChildNet(4, 5);
  EXPECT_EQ(c.ToBytes(), before);
  ExpectNear(c.GetPartPoint(-1), {1000.0, 2200.0}, 1e-9, "designator point");
  ExpectNear(c.GetPartPoint(3), kOrigin, 1e-9, "child index gives the origin");
  EXPECT_FALSE(c.CopyPart(-3)->IsLive());
  EXPECT_EQ(c.CopyPart(1)->GetKind(), ElementKind::kPad);
}

TEST_F(ComponentTest, HitTestingByPart) {
  Component c = Make();
  c.SetId(7);
  gPickCandidates.clear();
  std::int32_t net = -1;
  std::string label;
  ElementRef ref;
  // Inside the children's box: the whole component.
  EXPECT_EQ(c.HitTestParts({1120.0, 2040.0}, 0, 0.0, net, label, ref), 1);
  ASSERT_EQ(gPickCandidates.size(), 1u);
  EXPECT_EQ(gPickCandidates[0], (ElementRef{-3, 1, 7, ElementKind::kComponent}));
  // Net query on the unconnected pad.
  EXPECT_EQ(c.HitTestParts(kPadAt, 1, 1.0, net, label, ref), 1);
  EXPECT_EQ(net, 0);
  EXPECT_EQ(label, "U1_1");
  EXPECT_EQ(ref, (ElementRef{1, 1, 7, ElementKind::kComponent}));
  // Hidden as a whole: nothing is hit.
  gPickCandidates.clear();
  c.MarkPartCleared(-3);
  EXPECT_EQ(c.HitTestParts({1120.0, 2040.0}, 0, 0.0, net, label, ref), 0);
  EXPECT_TRUE(gPickCandidates.empty());
  c.UnmarkPartCleared(-3);
  EXPECT_TRUE(c.IsLive());
}

// A pad's name may stand out past the pad (a label up to twice its sides is
// shown): where the pad is the component's outermost part, what repaints the
// component takes in the whole name, and so do the repaints of part of the
// board that look for the component by where it draws.
TEST_F(ComponentTest, RepaintsTakeInAPadNameStandingOutPastTheComponent) {
  Component c;
  InitComponent(c);
  c.properties.origin = kOrigin;
  c.properties.side = 1;
  c.properties.designatorShown = 1;
  Pad pad;
  ASSERT_EQ(pad.SetUp(kPadAt, 0, 1, 60, 60, "1", "WWWWWWWWWW"), 1);
  c.children.push_back(pad.Copy());
  ASSERT_EQ(c.designator.SetUp({1080.0, 2060.0}, Record("U1", 10, 1, 0, 0, 17)), 1);
  ASSERT_TRUE(c.FinishLoad());
  // At 1 pixel a mil the 60 mil pad's ten characters lie 80 pixels across.
  const std::optional<PixelRect> name = c.children[0]->DrawnPastBounds();
  ASSERT_TRUE(name.has_value());
  const PixelRect rect = c.GetRepaintRect();
  EXPECT_LE(rect.left, name->left);
  EXPECT_GE(rect.right, name->right);
  EXPECT_LE(rect.top, name->top);
  EXPECT_GE(rect.bottom, name->bottom);
  const Bounds drawn = c.DrawnBounds();
  EXPECT_LE(drawn.min.x, kPadAt.x - 60.0);
  EXPECT_GE(drawn.max.x, kPadAt.x + 60.0);
}

TEST_F(ComponentTest, SnapLabelNamesTheComponent) {
  Component c = Make();
  SnapHit out;
  int preferred = 0;
  ASSERT_EQ(c.SnapToPart({1101.0, 2051.0}, 10.0, 1, 1, out, preferred, 0), 1);
  ExpectNear(out.position, kPadAt, 1e-9, "pad centre");
  EXPECT_EQ(out.label, "元件[U1](焊盘)");
  EXPECT_EQ(c.SnapToPart({1101.0, 2051.0}, 10.0, 16, 1, out, preferred, 0), 0);
}

TEST_F(ComponentTest, PadBoundsOfATurnedComponentLeaveItUnchanged) {
  Component c = Make();
  const Point straight = c.GetPadBounds();
  ExpectNear(straight, kPadAt, 1e-9, "one pad: its centre");
  c.RotateComponent(30.0, kOrigin);
  const std::string before = c.ToBytes();
  const Bounds boundsBefore = c.bounds;
  const Point centre = c.GetPadBounds();
  ExpectNear(centre, Geometry().RotatePoints(kPadAt, 30.0, kOrigin), 1e-6, "centre turned back");
  ExpectNear(c.padBox.min, {1070.0, 2020.0}, 1e-6, "box in the footprint's frame");
  EXPECT_EQ(c.ToBytes(), before);
  ExpectNear(c.bounds.min, boundsBefore.min, 0, "bounds");
  EXPECT_EQ(c.properties.rotation, 30.0);
}

TEST_F(ComponentTest, RestorePartFromBytesReloadsTextsAndTheWholeButNoChild) {
  Component c = Make();
  c.SetId(12);
  Component moved = c;
  moved.MovePart({100.0, 0.0}, 0, kPartWholeComponent);
  ASSERT_EQ(c.RestorePartFromBytes({-3, 1, 12, "COMP"}, moved.ToBytes()), 1);
  EXPECT_EQ(c.GetId(), 12);
  EXPECT_EQ(c.GetChildCount(), 3);
  ExpectNear(c.properties.origin, {1100.0, 2000.0}, 1e-9, "origin");
  ExpectNear(c.children[0]->GetPoint(), {1200.0, 2050.0}, 1e-9, "pad");

  Text designator = c.designator;
  designator.MoveAndApplyKey({0.0, 40.0}, 0);
  ASSERT_EQ(c.RestorePartFromBytes({-1, 17, 12, "COMP"}, designator.ToBytes()), 1);
  EXPECT_EQ(c.designator.GetId(), -1);
  ExpectNear(c.designator.GetPoint(), {1100.0, 2240.0}, 1e-9, "designator");

  const std::string before = c.ToBytes();
  EXPECT_EQ(c.RestorePartFromBytes({2, 17, 12, "COMP"}, c.children[1]->ToBytes()), 0);
  EXPECT_EQ(c.ToBytes(), before);
}

// Hand-written head of the record of Make(): side 1, origin (1000, 2000),
// rotation 0, both shown, pattern "DIP8".
std::string ExpectedHead() {
  return std::string("\x01\x00\x00\x00"  // side
                     "\x80\x96\x98\x00"  // 1000 mil
                     "\x00\x2d\x31\x01"  // 2000 mil
                     "\x00\x00\x00\x00"  // rotation
                     "\x01\x01"          // shown flags
                     "\x04\x00\x00\x00"
                     "DIP8",
                     26);
}

TEST_F(ComponentTest, RecordWrittenAndReadBackIsIdentical) {
  Component c = Make();
  c.children[0]->SetNetById(0);
  const std::string record = c.ToBytes();
  ASSERT_GT(record.size(), 35u);
  EXPECT_EQ(record[0], '\x07');
  EXPECT_EQ(record.substr(5, 26), ExpectedHead());
  const std::int32_t length = static_cast<std::uint8_t>(record[1]) |
                              static_cast<std::uint8_t>(record[2]) << 8 |
                              static_cast<std::uint8_t>(record[3]) << 16;
  EXPECT_EQ(static_cast<std::size_t>(length), record.size() - 5);

  for (std::string_view input : {std::string_view(record), std::string_view(record).substr(5)}) {
    Component back;
    InitComponent(back);
    ASSERT_TRUE(back.FromBytes(input));
    EXPECT_EQ(back.ToBytes(), record);
    EXPECT_EQ(back.GetChildCount(), 3);
    EXPECT_EQ(back.designator.GetId(), -1);
    EXPECT_EQ(back.comment.GetId(), -2);
    EXPECT_EQ(back.properties.designatorText.text, "U1");
    EXPECT_EQ(back.GetPatternName(), "DIP8");
    // Children are absolute, not relative to the origin.
    ExpectNear(back.children[0]->GetPoint(), kPadAt, 1e-9, "pad absolute");
  }
  // The dispatcher reads component records too.
  auto viaDispatcher = ElementFromRecord(record);
  ASSERT_NE(viaDispatcher, nullptr);
  EXPECT_EQ(viaDispatcher->ToBytes(), record);
}

TEST_F(ComponentTest, HiddenTextsAreWrittenAndHiddenChildrenLeftOut) {
  Component c = Make();
  c.designator.MarkCleared();
  c.children[1]->MarkCleared();
  const std::string record = c.ToBytes();
  EXPECT_FALSE(c.designator.IsCleared());
  Component back;
  ASSERT_TRUE(back.FromBytes(record));
  EXPECT_EQ(back.GetChildCount(), 2);
  EXPECT_EQ(back.GetDesignator(), "U1");

  // Without a live child the record ends after the comment and still reads back.
  for (auto& child : c.children) child->MarkCleared();
  const std::string bare = c.ToBytes();
  ScriptedQuestions questions;
  Component childless;
  ASSERT_TRUE(childless.FromBytes(bare));
  EXPECT_TRUE(childless.IsLive());
  EXPECT_EQ(childless.GetChildCount(), 0);
  EXPECT_EQ(childless.ToBytes(), bare);
  EXPECT_TRUE(questions.asked().empty());

  Component notLive;
  EXPECT_EQ(notLive.ToBytes(), "");
}

TEST_F(ComponentTest, BrokenRecordsAreReportedWithoutACrash) {
  const std::string record = Make().ToBytes();
  // Every cut of the whole record is refused with the message.
  for (std::size_t cut = 1; cut < record.size(); ++cut) {
    ScriptedQuestions questions;
    Component c;
    EXPECT_FALSE(c.FromBytes(record.substr(0, cut))) << cut;
    EXPECT_FALSE(c.IsLive()) << cut;
    ASSERT_EQ(questions.asked().size(), 1u) << cut;
    EXPECT_EQ(questions.asked()[0].text, "文件格试不正确，或文件被损坏！");
    EXPECT_EQ(questions.asked()[0].caption, "错误");
  }
  // A nested component after the three children: the children before it stay.
  const std::string body = record.substr(5) + record;
  ScriptedQuestions questions;
  Component c;
  EXPECT_FALSE(c.FromBytes(body));
  EXPECT_EQ(c.GetChildCount(), 3);
  EXPECT_FALSE(c.IsLive());
  EXPECT_EQ(c.GetPatternName(), "DIP8");
  EXPECT_EQ(questions.asked().size(), 1u);
  Component empty;
  EXPECT_FALSE(empty.FromBytes(""));
}

TEST_F(ComponentTest, FootprintBodiesAreRelativeToTheOrigin) {
  Component c = Make();
  std::string body;
  ASSERT_GT(c.BodyToBytes(body), 0);
  auto pad = ElementFromRecord(body.substr(0, body.size()));
  ASSERT_NE(pad, nullptr);
  ExpectNear(pad->GetPoint(), {100.0, 50.0}, 1e-9, "pad relative");

  ComponentProperties given;
  given.origin = {500.0, 500.0};
  given.side = 1;
  given.designatorShown = 1;
  given.commentShown = 1;
  given.designatorText = Record("R7", 60, 1, 0, 0, 17);
  given.commentText = Record("1k", 40, 1, 0, 0, 17);
  Component top;
  InitComponent(top);
  top.FromLibraryBytes(given, "DIP8", body);
  ASSERT_TRUE(top.IsLive());
  ASSERT_EQ(top.GetChildCount(), 3);
  ExpectNear(top.children[0]->GetPoint(), {600.0, 550.0}, 1e-9, "pad placed");
  EXPECT_EQ(top.children[0]->GetLayer(), 1);
  const Bounds b = top.bounds;
  ExpectNear(top.designator.GetPoint(), {b.min.x + 5.0, b.max.y + 5.0}, 1e-9, "designator");
  ExpectNear(top.comment.GetPoint(), {b.min.x + 5.0, b.max.y + 5.0 + 5.0 + 60.0 + 5.0}, 1e-9,
             "comment");
  EXPECT_EQ(top.designator.GetId(), -1);
  EXPECT_EQ(top.comment.GetId(), -2);

  // A live component refuses a second build.
  top.FromLibraryBytes(given, "OTHER", body);
  EXPECT_EQ(top.GetPatternName(), "DIP8");

  for (int side : {16, 5}) {
    given.side = side;
    Component bottom;
    bottom.FromLibraryBytes(given, "DIP8", body);
    EXPECT_EQ(bottom.GetLayer(), 16) << side;
    EXPECT_EQ(bottom.properties.side, 16) << side;
    EXPECT_EQ(bottom.children[0]->GetLayer(), 16) << side;
    EXPECT_EQ(bottom.children[1]->GetLayer(), 18) << side;
  }

  given.side = 1;
  given.rotation = 90.0;
  Component turned;
  turned.FromLibraryBytes(given, "DIP8", body);
  EXPECT_NEAR(turned.properties.rotation, 90.0, 1e-9);
  ExpectNear(turned.children[0]->GetPoint(), {450.0, 600.0}, 1e-6, "pad turned about the origin");
}

TEST_F(ComponentTest, BrokenFootprintBodiesKeepWhatWasRead) {
  Component c = Make();
  std::string body;
  c.BodyToBytes(body);
  ComponentProperties given;
  given.side = 1;
  given.designatorText = Record("R7", 60, 1, 0, 0, 17);
  given.commentText = Record("1k", 40, 1, 0, 0, 17);
  ScriptedQuestions questions;
  Component broken;
  broken.FromLibraryBytes(given, "DIP8", body + std::string("\x08\x00\x00\x00\x00", 5));
  EXPECT_FALSE(broken.IsLive());
  EXPECT_EQ(broken.GetChildCount(), 3);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "文件格试不正确，或文件被损坏！0A");

  // An old body: an int16 type and a fixed-size body; an unknown type stops it.
  Component old;
  old.FromOldLibraryBytes(given, "OLD", std::string("\x07\x00", 2) + std::string(30, '\0'));
  EXPECT_FALSE(old.IsLive());
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_EQ(questions.asked()[1].text, "文件格试不正确，或文件被损坏！");
}

// An older footprint body written by hand: int16 type 5 and a 30-byte track
// (int16 layer, then x1 y1 x2 y2 width as int32 x 10000), or int16 type 2 and
// a 30-byte via (2 bytes, x y diameter hole, int32 start and end layer).
std::string OldTrackEntry(int layer, double y) {
  std::string entry(32, '\0');
  entry[0] = 5;
  entry[2] = static_cast<char>(layer);
  test::PutLe32(entry, 8, static_cast<std::int32_t>(y * 10000));
  test::PutLe32(entry, 12, 1000000);
  test::PutLe32(entry, 16, static_cast<std::int32_t>(y * 10000));
  test::PutLe32(entry, 20, 100000);
  return entry;
}

std::string OldViaEntry(int startLayer, int endLayer) {
  std::string entry(32, '\0');
  entry[0] = 2;
  test::PutLe32(entry, 12, 400000);
  test::PutLe32(entry, 16, 200000);
  test::PutLe32(entry, 20, startLayer);
  test::PutLe32(entry, 24, endLayer);
  return entry;
}

// Where the n-th record of a current footprint body starts.
std::size_t RecordStart(const std::string& body, int n) {
  std::size_t at = 0;
  for (int k = 0; k < n; ++k) at += 5 + static_cast<std::size_t>(test::GetLe32(body, at + 1));
  return at;
}

// The body with its n-th record's int32 at offset `at` of its body set.
std::string WithRecordInt32(std::string body, int n, std::size_t at, std::int32_t value) {
  test::PutLe32(body, RecordStart(body, n) + 5 + at, value);
  return body;
}

// An entry cut short, naming a layer the board does not have, or holding a
// count that does not fit its record would give a footprint with parts moved,
// changed or lost: it is refused as a record of an unknown type is, keeping
// what was read before the record at fault.
TEST_F(ComponentTest, AFootprintEntryCutShortOrOffTheLayersIsRefused) {
  std::string body;  // pad "1", track on 17, via 1..16
  Make().BodyToBytes(body);
  const std::string trackOn99 = WithRecordInt32(body, 1, 0, 99);
  const std::string viaTo99 = WithRecordInt32(body, 2, 20, 99);
  Text gnd;
  ASSERT_EQ(gnd.SetUp({1000.0, 2300.0}, Record("GND", 60, 1, 0, 0, 17)), 1);
  const std::string withText = body + gnd.ToBytes(kOrigin);
  constexpr std::size_t kPadNameCount = 20;
  constexpr std::size_t kTextStringCount = 26;
  const std::string old = OldTrackEntry(1, 0.0) + OldTrackEntry(17, 105.0) + OldViaEntry(1, 16);
  struct Case {
    const char* name;
    bool current;
    std::string body;
    int childrenRead;
  } cases[] = {
      {"cut to 1 byte", true, body.substr(0, 1), 0},
      {"cut to 3 bytes", true, body.substr(0, 3), 0},
      {"10 bytes short", true, body.substr(0, body.size() - 10), 2},
      {"a track on layer 99", true, trackOn99, 1},
      {"a via ending on layer 99", true, viaTo99, 2},
      {"a pad's name count one too small", true, WithRecordInt32(body, 0, kPadNameCount, 0), 0},
      {"a pad's name count four too large", true, WithRecordInt32(body, 0, kPadNameCount, 5), 0},
      {"a text's string count one too small", true, WithRecordInt32(withText, 3, kTextStringCount, 2), 3},
      {"a text's string count four too large", true, WithRecordInt32(withText, 3, kTextStringCount, 7), 3},
      {"older, cut to 1 byte", false, old.substr(0, 1), 0},
      {"older, cut to 3 bytes", false, old.substr(0, 3), 0},
      {"older, 10 bytes short", false, old.substr(0, old.size() - 10), 2},
      {"older, a track on layer 99", false, OldTrackEntry(1, 0.0) + OldTrackEntry(99, 105.0), 1},
      {"older, a via starting on layer 0", false, OldTrackEntry(1, 0.0) + OldViaEntry(0, 16), 1},
  };
  ComponentProperties given;
  given.side = 1;
  given.designatorText = Record("R7", 60, 1, 0, 0, 17);
  given.commentText = Record("1k", 40, 1, 0, 0, 17);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScriptedQuestions questions;
    Component c;
    InitComponent(c);
    if (k.current) {
      c.FromLibraryBytes(given, "FP", k.body);
    } else {
      c.FromOldLibraryBytes(given, "FP", k.body);
    }
    EXPECT_FALSE(c.IsLive());
    EXPECT_EQ(c.GetChildCount(), k.childrenRead);
    ASSERT_EQ(questions.asked().size(), 1u);
    EXPECT_EQ(questions.asked()[0].text, k.current ? "文件格试不正确，或文件被损坏！0A" : "文件格试不正确，或文件被损坏！");
  }
  // Whole, both forms read as before, the text child with its own string.
  for (const bool current : {true, false}) {
    ScriptedQuestions questions;
    Component c;
    InitComponent(c);
    if (current) {
      c.FromLibraryBytes(given, "FP", withText);
    } else {
      c.FromOldLibraryBytes(given, "FP", old);
    }
    EXPECT_TRUE(c.IsLive()) << current;
    EXPECT_EQ(c.GetChildCount(), current ? 4 : 3) << current;
    if (current) {
      EXPECT_EQ(static_cast<const Text&>(*c.children[3]).GetText(), "GND");
    }
    EXPECT_TRUE(questions.asked().empty()) << current;
  }
}

class FakeLibrary : public FootprintLibrarySource {
 public:
  std::string GetFootprintBytes(const std::string& name) override {
    return name == "SO8" ? body : std::string();
  }
  std::string GetHeaderText() override { return header; }
  bool ListsFootprint(const std::string& name) override { return listed && name == "SO8"; }
  std::string body;
  std::string header = "PROTEL PCBLIB 23";
  bool listed = false;  // an entry of that name whose body was lost
};

// Swaps the component's footprint for "SO8" through its properties dialog,
// with the library installed for that one edit; `alsoMoveBy` is added to the
// origin in the same dialog.
void SwapToSo8Through(FakeLibrary& library, Component& c, double alsoMoveBy = 0.0) {
  FootprintLibrarySource* previous = InstallFootprintLibrary(&library);
  testing_support::ScriptedDialogs swap([alsoMoveBy](PropertyDialog) {
    gComponentDialogParams.component.origin.x += alsoMoveBy;
    gComponentDialogParams.footprintName = "SO8";
    gComponentDialogParams.accepted = 1;
  });
  c.EditComponentProperties(0);
  InstallFootprintLibrary(previous);
}

TEST_F(ComponentTest, PropertiesDialogAppliesPositionRotationSideAndFootprint) {
  Component c = Make();
  c.SetId(4);
  testing_support::ScriptedDialogs dialogs([](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kComponent);
    gComponentDialogParams.component.origin.x += 100.0;
    gComponentDialogParams.component.rotation = 90.0;
    gComponentDialogParams.footprintName = "MISSING";
    gComponentDialogParams.accepted = 1;
  });
  ScriptedQuestions questions;
  EXPECT_EQ(c.EditComponentProperties(1), 0);
  EXPECT_EQ(gComponentDialogParams.lastTab, 1);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "封装库中没有找到【MISSING】封装，或该封装库没有开打。");
  EXPECT_EQ(c.GetPatternName(), "DIP8");
  ExpectNear(c.properties.origin, {1100.0, 2000.0}, 1e-9, "moved");
  EXPECT_NEAR(c.properties.rotation, 90.0, 1e-9);
  // The pad moved by 100 and turned by 90 about the new origin.
  ExpectNear(c.children[0]->GetPoint(), {1050.0, 2100.0}, 1e-6, "pad");

  // A footprint the library has replaces the children and keeps the id.
  FakeLibrary library;
  Component source = Make();
  source.children.erase(source.children.begin() + 1, source.children.end());
  source.BodyToBytes(library.body);
  SwapToSo8Through(library, c);
  EXPECT_EQ(c.GetPatternName(), "SO8");
  EXPECT_EQ(c.GetChildCount(), 1);
  EXPECT_EQ(c.GetId(), 4);
  EXPECT_EQ(c.GetDesignator(), "U1");
  EXPECT_TRUE(c.IsLive());

  // Cancel changes nothing and shows a hidden component again.
  const std::string before = c.ToBytes();
  testing_support::ScriptedDialogs cancel;
  c.MarkPartCleared(-3);
  c.EditComponentProperties(0);
  EXPECT_TRUE(c.IsLive());
  EXPECT_EQ(c.ToBytes(), before);
}

// A footprint swapped for one without nets: its pads keep their nets by
// name, and so does the copper that lies where copper of the old footprint
// lay on a net (thermal vias) or that touches a pad keeping its net; copper
// touching no such pad, or lying where copper of no net lay, has none.
TEST_F(ComponentTest, ASwapKeepsTheNetsOfCopperWhereItLayAndOnPadsThatKeepTheirs) {
  gNetTable.Clear();
  gNetTable.AddNet("GND");
  gNetTable.AddNet("VCC");
  const auto pad = [](Point at, const char* name) {
    Pad made;
    EXPECT_EQ(made.SetUp(at, 30, 34, 60, 60, "2", name), 1);
    return made.Copy();
  };
  const auto track = [](Point a, Point b, int layer) {
    Track made;
    EXPECT_EQ(made.SetUp(a, b, 10.0, layer), 1);
    return made.Copy();
  };
  const auto via = [](Point at) {
    Via made;
    EXPECT_EQ(made.SetUp(at, ViaRecord{24, 12, 1, 16, {}}, 1), 1);
    return made.Copy();
  };
  // Both footprints: pads 1 and 2, a thermal via off the pads, a via inside
  // pad 2, a track from pad 1; the new one adds a track from pad 2, a free
  // via, and a track where the old one's lay without a net.
  const auto parts = [&](bool added) {
    ElementList list;
    list.push_back(pad({1100, 2000}, "1"));
    list.push_back(pad({1300, 2000}, "2"));
    list.push_back(via({1200, 2150}));
    list.push_back(via({1310, 2000}));
    list.push_back(track({1100, 2000}, {1100, 2300}, 1));
    list.push_back(track({1000, 2400}, {1400, 2400}, 16));
    if (added) {
      list.push_back(track({1300, 2000}, {1300, 1700}, 16));
      list.push_back(via({1500, 2500}));
    }
    return list;
  };
  Component board = Make();
  board.children = parts(false);
  const std::int32_t netOf[] = {1, 2, 1, 2, 1, 0};
  for (std::size_t i = 0; i < board.children.size(); ++i) board.children[i]->SetNetById(netOf[i]);
  board.SetId(4);

  Component source = Make();
  source.children = parts(true);
  FakeLibrary library;
  ASSERT_GT(source.BodyToBytes(library.body), 0);
  SwapToSo8Through(library, board);

  ASSERT_EQ(board.GetPatternName(), "SO8");
  std::vector<std::string> nets;
  for (const auto& child : board.children) nets.push_back(child->GetNetName());
  EXPECT_EQ(nets, (std::vector<std::string>{"GND", "VCC", "GND", "VCC", "GND", "", "VCC", ""}));
  gNetTable.Clear();
}

// A turned component swapped for its own footprint, taken from the board
// as it lies (as the footprint library made from the board holds it), keeps
// its copper where it was.
TEST_F(ComponentTest, ATurnedComponentSwappedForItsOwnFootprintKeepsItsCopperWhereItWas) {
  for (const double turn : {90.0, 180.0, 270.0, 30.0}) {
    SCOPED_TRACE(turn);
    Component c = Make();
    c.RotateComponent(turn, kOrigin);
    std::vector<Point> before;
    for (const auto& child : c.children) before.push_back(child->GetPoint());
    FakeLibrary library;
    ASSERT_GT(c.BodyToBytes(library.body), 0);
    SwapToSo8Through(library, c);
    ASSERT_EQ(c.GetPatternName(), "SO8");
    EXPECT_NEAR(c.properties.rotation, turn, 1e-9);
    ASSERT_EQ(c.children.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      ExpectNear(c.children[i]->GetPoint(), before[i], 1e-6, ("child " + std::to_string(i)).c_str());
  }
}

// A footprint placed at any angle on either side gives back, as the body a
// library made from the board stores, the footprint it was placed from:
// upright, on the top side, its copper on the layers it had.
TEST_F(ComponentTest, APlacedFootprintWritesBackTheBodyItWasPlacedFrom) {
  std::string body;
  ASSERT_GT(Make().BodyToBytes(body), 0);
  ComponentProperties given;
  given.origin = {500.0, 700.0};
  given.designatorText = Record("R7", 60, 1, 0, 0, 17);
  given.commentText = Record("1k", 40, 1, 0, 0, 17);
  given.side = 1;
  given.rotation = 0.0;
  Component upright;
  upright.FromLibraryBytes(given, "DIP8", body);
  ASSERT_TRUE(upright.IsLive());
  for (const int side : {1, 16})
    for (const double angle : {0.0, 90.0, 180.0, 30.0}) {
      SCOPED_TRACE(std::to_string(side) + " at " + std::to_string(angle));
      ComponentProperties placedAs = given;
      placedAs.side = side;
      placedAs.rotation = angle;
      Component placed;
      placed.FromLibraryBytes(placedAs, "DIP8", body);
      std::string written;
      ASSERT_GT(placed.BodyToBytes(written), 0);
      Component back;
      back.FromLibraryBytes(given, "DIP8", written);
      ASSERT_EQ(back.children.size(), upright.children.size());
      for (std::size_t i = 0; i < back.children.size(); ++i) {
        ExpectNear(back.children[i]->GetPoint(), upright.children[i]->GetPoint(), 1e-6,
                   ("child " + std::to_string(i)).c_str());
        EXPECT_EQ(back.children[i]->GetLayer(), upright.children[i]->GetLayer()) << i;
      }
    }
}

TEST_F(ComponentTest, AFootprintEntryThatDoesNotReadWholeKeepsTheOldFootprint) {
  std::string goodBody;
  Make().BodyToBytes(goodBody);
  struct Case {
    const char* header;
    std::string body;
    std::string message;
  } cases[] = {
      // Listed, but the library file lost its body: the library is said to
      // be damaged, not the footprint missing.
      {"PROTEL PCBLIB 23", "", FootprintDataLostMessage("SO8")},
      // A pour record, which no footprint holds, after readable records.
      {"PROTEL PCBLIB 23", goodBody + std::string("\x08\x04\x00\x00\x00\x01\x00\x00\x00", 9),
       "文件格试不正确，或文件被损坏！0A"},
      {"PROTEL PCBLIB 22", std::string("\x07\x00", 2) + std::string(30, '\0'), "文件格试不正确，或文件被损坏！"},
      // Cut short, and a track on a layer the board does not have.
      {"PROTEL PCBLIB 23", goodBody.substr(0, goodBody.size() - 10), "文件格试不正确，或文件被损坏！0A"},
      {"PROTEL PCBLIB 22", OldTrackEntry(1, 0.0) + OldTrackEntry(99, 105.0), "文件格试不正确，或文件被损坏！"},
  };
  for (const Case& k : cases) {
    Component c = Make();
    c.SetId(4);
    FakeLibrary library;
    library.header = k.header;
    library.body = k.body;
    library.listed = k.body.empty();
    ScriptedQuestions questions;
    SwapToSo8Through(library, c, 100.0);
    ASSERT_EQ(questions.asked().size(), 1u) << k.header;
    EXPECT_EQ(questions.asked()[0].text, k.message);
    EXPECT_TRUE(c.IsLive()) << k.header;
    EXPECT_EQ(c.GetPatternName(), "DIP8");
    ASSERT_EQ(c.GetChildCount(), 3);
    EXPECT_EQ(c.GetDesignator(), "U1");
    EXPECT_EQ(c.GetId(), 4);
    // The other edits of the same dialog still apply.
    ExpectNear(c.children[0]->GetPoint(), {kPadAt.x + 100.0, kPadAt.y}, 1e-6, "pad moved");
  }
}

TEST_F(ComponentTest, PartEditsOpenTheDialogOnTheRightPage) {
  Component c = Make();
  std::vector<int> pages;
  std::vector<int> designatorHidden;
  testing_support::ScriptedDialogs dialogs([&](PropertyDialog) {
    pages.push_back(gComponentDialogParams.lastTab);
    designatorHidden.push_back(c.designator.IsCleared());
  });
  gComponentDialogParams.lastTab = 0;
  c.EditPartProperties({-1, 17, 0, "COMP"});
  c.EditPartProperties({-2, 17, 0, "COMP"});
  // Tab reaches the dialog even for a locked child, with the page last used.
  c.MovePart({}, 9, 2);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(designatorHidden, (std::vector<int>{1, 0, 0}));
  EXPECT_FALSE(c.designator.IsCleared());
  EXPECT_FALSE(c.comment.IsCleared());
  // A hidden text's index opens nothing.
  c.properties.designatorShown = 0;
  c.EditPartProperties({-1, 17, 0, "COMP"});
  EXPECT_EQ(dialogs.shown.size(), 3u);
}

TEST_F(ComponentTest, Protel28BlockHoldsTheNumbersTextsAndChildren) {
  Component c = Make();
  c.designator.MarkCleared();
  const std::string block = test::WrittenText([&](int file) { c.ToProtel28Record(file, 0, "", 1); });
  const std::string head =
      "COMP\r\nDIP8\r\n0 0 1000000 2000000 1 1 0 0 0 0 0 0.000 1 1 1\r\n"
      "CS\r\n0 0 1000000 2200000 60000 0.000 0 1 17 0 0 0 0 10000 1 0 0\r\nU1\r\n"
      "CS\r\n0 0 1000000 2300000 60000 0.000 0 1 17 0 0 0 0 10000 1 0 0\r\n10k\r\nCP\r\n";
  EXPECT_EQ(block.substr(0, head.size()), head);
  EXPECT_NE(block.find("\r\nCT\r\n"), std::string::npos);
  EXPECT_NE(block.find("\r\nCV\r\n"), std::string::npos);
  EXPECT_EQ(block.substr(block.size() - 9), "ENDCOMP\r\n");
  EXPECT_FALSE(c.designator.IsCleared());

  c.MarkCleared();
  EXPECT_EQ(test::WrittenText([&](int file) { c.ToProtel28Record(file, 0, "", 1); }), "");
}

// A footprint text among the children travels with its component: a third
// "CS" record in 2.80, a Text line carrying the component in PCB ASCII.
TEST_F(ComponentTest, AFootprintTextIsWrittenAsAChildOfItsComponent) {
  Component c = Make();
  Text label;
  ASSERT_EQ(label.SetUp({1100.0, 2400.0}, Record("PIN1", 40, 1, 0, 0, 17)), 1);
  c.children.push_back(label.Copy());
  const std::string block = test::WrittenText([&](int file) { c.ToProtel28Record(file, 0, "", 1); });
  EXPECT_NE(block.find("\r\nCS\r\n0 0 1100000 2400000 40000 0.000 0 1 17 0 0 0 0 10000 1 0 0\r\nPIN1\r\n"
                       "ENDCOMP\r\n"),
            std::string::npos);
  const std::string lines = test::WrittenText([&](int file) { c.ToPcbDocRecord(file, 3); });
  const std::size_t child = lines.find("|RECORD=Text|COMPONENT=2|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY"
                                       "|LOCKED=FALSE|UNIONINDEX=0|ROTATION=0|X=1100mil|Y=2400mil|HEIGHT=40mil"
                                       "|FONT=DEFAULT|MIRROR=FALSE|TEXT=PIN1|");
  ASSERT_NE(child, std::string::npos);
  EXPECT_LT(child, lines.find("|RECORD=Text|COMPONENT=2|DESIGNATOR=True|"));
}

// The component goes out not selected: readers would take it for a selection.
TEST_F(ComponentTest, PcbDocGroupHasTheComponentChildrenAndBothTexts) {
  Component c = Make(16);
  c.properties.origin = {1234.5, 50000.0};
  const std::string lines = test::WrittenText([&](int file) { c.ToPcbDocRecord(file, 3); });
  const std::string component =
      "|RECORD=Component|ID=2|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=FALSE"
      "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|X=1234.5mil|Y=50000mil"
      "|PATTERN=DIP8|NAMEON=TRUE|COMMENTON=TRUE|GROUPNUM=0|COUNT=0|ROTATION=0|HEIGHT=60mil"
      "|NAMEAUTOPOSITION=0|COMMENTAUTOPOSITION=0|UNIONINDEX=0\r\n";
  EXPECT_EQ(lines.substr(0, component.size()), component);
  const std::string designator =
      "|RECORD=Text|COMPONENT=2|DESIGNATOR=True|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY"
      "|LOCKED=FALSE|UNIONINDEX=0|ROTATION=0|X=1000mil|Y=2200mil|HEIGHT=60mil|FONT=DEFAULT"
      "|MIRROR=FALSE|TEXT=U1|WIDTH=10mil|USETTFONTS=FALSE|BOLD=FALSE|ITALIC=FALSE|INVERTED=FALSE"
      "|FONTNAME=|INVERTEDTTTEXTBORDER=0mil|USEINVERTEDRECTANGLE=FALSE|INVRECTWIDTH=0mil"
      "|INVRECTHEIGHT=0mil|TTFINVERTEDTEXTJUSTIFY=0|TTFOFFSETFROMINVERTEDRECT=0mil|TEXTKIND=0\r\n";
  const std::size_t at = lines.find("|RECORD=Text|COMPONENT=2|DESIGNATOR=True|");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(lines.substr(at, designator.size()), designator);
  // Children come between the component and its texts, each numbered with it.
  const std::size_t pad = lines.find("|RECORD=Pad|");
  ASSERT_NE(pad, std::string::npos);
  EXPECT_LT(pad, at);
  EXPECT_NE(lines.find("COMPONENT=2", pad), std::string::npos);
  EXPECT_NE(lines.find("|RECORD=Text|COMPONENT=2|COMMENT=True|INDEXFORSAVE=0", at),
            std::string::npos);
  EXPECT_EQ(c.GetDisplayName(), "U1(DIP8)");

  c.MarkCleared();
  EXPECT_EQ(test::WrittenText([&](int file) { c.ToPcbDocRecord(file, 3); }), "");
  EXPECT_EQ(c.GetDisplayName(), "");
}

}  // namespace
}  // namespace drelk
