#include <gtest/gtest.h>

#include <string>

#include "core/element_kind.h"
#include "elements/element_records.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "record_bytes_fixture.h"

namespace drelk {
namespace {

using test::Hex;

// Track on layer 1 from (100, 200) to (300, 200), 10 mil wide; the last eight
// bytes are not read.
const std::string kTrackV1 = Hex("0100 40420F00 80841E00 C0C62D00 80841E00 A0860100 1122334455667788");
const std::string kTrackV2 =
    Hex("0100 40420F00 80841E00 C0C62D00 80841E00 A0860100 03000000 1122334455667788");
// Arc on layer 2 about (50, 60), radius 25, 0 to 90 degrees; four unread
// bytes, then the width 8 (and the net 3 in 2.0).
const std::string kArcV1 = Hex("0200 20A10700 C0270900 90D00300 00000000 A0BB0D00 FFFFFFFF 80380100");
const std::string kArcV2 = kArcV1 + Hex("03000000");
// Via: two unread bytes, centre (100, 200), 50 mil, hole 28, layers 1..16.
const std::string kViaV1 = Hex("0700 40420F00 80841E00 20A10700 C0450400 01000000 10000000 EEEEEEEE");
const std::string kViaV2 = Hex("0700 40420F00 80841E00 20A10700 C0450400 01000000 10000000 02000000 EEEEEEEE");
// Fill on layer 1 about (10, 20), rectangle (0, 10)-(20, 30), turned 45.
const std::string kFillV1 =
    Hex("0100 A0860100 400D0300 00000000 A0860100 400D0300 E0930400 D0DD0600");
const std::string kFillV2 = kFillV1 + Hex("01000000");
// Pad "A1" on layer 1 at (100, 200), hole 28; 60 x 40 entries with the
// shape characters '2' (top), '1' (mid) and '3' (bottom).
const std::string kPadV1 = Hex("0100 40420F00 80841E00 C0450400 00000000 4131") + std::string(47, '\0') +
                           Hex("C0270900 801A0600 32  C0270900 801A0600 31  C0270900 801A0600 33");
const std::string kPadV2 = kPadV1 + Hex("02000000");

class OldRecordsTest : public test::RecordBytesTest {};

TEST_F(OldRecordsTest, BodySizesTellTheVersionAndTheTypeInFront) {
  ASSERT_EQ(kTrackV1.size(), 30u);
  ASSERT_EQ(kTrackV2.size(), 34u);
  struct Case {
    std::string bytes;
    int net;
  };
  const Case cases[] = {{kTrackV1, 0}, {kTrackV2, 3}, {Hex("0500") + kTrackV1, 0}, {Hex("0500") + kTrackV2, 3}};
  for (const Case& c : cases) {
    Track t;
    const ElementRef ref = t.FromOldBytes(c.bytes);
    EXPECT_EQ(ref.kind, ElementKind::kTrack);
    EXPECT_EQ(ref.layer, 1);
    EXPECT_TRUE(t.IsLive());
    EXPECT_DOUBLE_EQ(t.start.x, 100);
    EXPECT_DOUBLE_EQ(t.end.x, 300);
    EXPECT_DOUBLE_EQ(t.width, 10);
    EXPECT_EQ(t.GetNetId(), c.net) << c.bytes.size();
  }
  // Any other size is read as a bare 2.0 body from its first byte.
  Track odd;
  odd.FromOldBytes(kTrackV2.substr(0, 26));
  EXPECT_EQ(odd.GetNetId(), 3);
  EXPECT_DOUBLE_EQ(odd.end.x, 300);
}

TEST_F(OldRecordsTest, ArcViaFillAndPadBodies) {
  for (const std::string& bytes : {kArcV2, Hex("0100") + kArcV2}) {
    Arc arc;
    EXPECT_EQ(arc.FromOldBytes(bytes).kind, ElementKind::kArc);
    EXPECT_DOUBLE_EQ(arc.width, 8);  // not the 0xFFFFFFFF before it
    EXPECT_DOUBLE_EQ(arc.radius, 25);
    EXPECT_DOUBLE_EQ(arc.sweep, 90);
    EXPECT_EQ(arc.GetNetId(), 3);
  }
  Arc arcV1;
  arcV1.FromOldBytes(kArcV1);
  EXPECT_DOUBLE_EQ(arcV1.width, 8);
  EXPECT_EQ(arcV1.GetNetId(), 0);

  Via via;
  EXPECT_EQ(via.FromOldBytes(kViaV2).layer, 34);
  EXPECT_DOUBLE_EQ(via.record.centre.y, 200);
  EXPECT_DOUBLE_EQ(via.record.holeSize, 28);
  EXPECT_EQ(via.record.endLayer, 16);
  EXPECT_EQ(via.GetNetId(), 2);
  std::string otherLead = kViaV1;
  otherLead[0] = 0x22;
  Via v1;
  v1.FromOldBytes(otherLead);
  EXPECT_EQ(v1.GetLayer(), 34);
  EXPECT_DOUBLE_EQ(v1.record.diameter, 50);
  EXPECT_EQ(v1.GetNetId(), 0);

  Fill fill;
  EXPECT_EQ(fill.FromOldBytes(kFillV2), 1);
  EXPECT_DOUBLE_EQ(fill.rect.max.y, 30);
  EXPECT_DOUBLE_EQ(fill.rotation, 45);
  EXPECT_EQ(fill.GetNetId(), 1);
  std::string flat = kFillV1;
  flat.replace(10, 16, std::string(16, '\0'));
  Fill rejected;
  EXPECT_EQ(rejected.FromOldBytes(flat), 0);
  EXPECT_FALSE(rejected.IsLive());

  ASSERT_EQ(kPadV1.size(), 94u);
  for (const std::string& bytes : {kPadV1, Hex("0900") + kPadV1, kPadV2, Hex("0900") + kPadV2}) {
    Pad pad;
    EXPECT_EQ(pad.FromOldBytes(bytes).kind, ElementKind::kPad);
    EXPECT_EQ(pad.record.name, "A1");
    EXPECT_EQ(pad.record.top.shape, "2");
    EXPECT_EQ(pad.record.mid.shape, "1");
    EXPECT_EQ(pad.record.bottom.shape, "3");
    EXPECT_DOUBLE_EQ(pad.record.bottom.ySize, 40);
    EXPECT_DOUBLE_EQ(pad.record.slotLength, 0);
    EXPECT_EQ(pad.record.holeShape, 0);
    EXPECT_EQ(pad.record.multiLayer, 0);
    EXPECT_EQ(pad.GetNetId(), bytes.size() >= 98 ? 2 : 0) << bytes.size();
  }
  // These bodies keep no flag for layers set apart: on layer 34, entries that
  // differ (the mid land sized by keys) still show the mid land everywhere.
  std::string multiLayer = kPadV2;
  multiLayer.replace(0, 2, Hex("2200"));
  Pad apart;
  apart.FromOldBytes(multiLayer);
  EXPECT_EQ(apart.record.multiLayer, 0);
  EXPECT_EQ(apart.record.top.shape, "2");
  multiLayer[75] = '1';  // the top and bottom shape characters
  multiLayer[93] = '1';
  Pad alike;
  alike.FromOldBytes(multiLayer);
  EXPECT_EQ(alike.record.top.shape, "1");
  EXPECT_EQ(alike.record.multiLayer, 0);
}

TEST_F(OldRecordsTest, KnownVersionsReadCutBodiesAtTheirOffsets) {
  // A 2.0 body cut to 32 bytes at the end of a file: by its size it looks like
  // a 1.0 body behind its type and would be read two bytes off.
  const std::string cut = kTrackV2.substr(0, 32);
  Track guessed, known;
  guessed.FromOldBytes(cut);
  known.FromOldBytes(cut, OldRecordLayout::kVersion2);
  EXPECT_NE(guessed.start.x, 100);
  EXPECT_DOUBLE_EQ(known.start.x, 100);
  EXPECT_EQ(known.GetNetId(), 3);
  // A 2.0 arc body cut after its width keeps the width at offset 26.
  Arc arc;
  arc.FromOldBytes(kArcV2.substr(0, 30), OldRecordLayout::kVersion2);
  EXPECT_DOUBLE_EQ(arc.width, 8);
  // A 1.0 body named as such takes no net even when longer.
  Pad pad;
  pad.FromOldBytes(kPadV2, OldRecordLayout::kVersion1);
  EXPECT_EQ(pad.GetNetId(), 0);
  // The dispatcher hands the layout on.
  const auto viaElement = ElementFromOldRecordBody(2, kViaV2.substr(0, 30), OldRecordLayout::kVersion2);
  ASSERT_NE(viaElement, nullptr);
  EXPECT_EQ(viaElement->GetNetId(), 2);
  std::string flat = kFillV1;
  flat.replace(10, 16, std::string(16, '\0'));
  EXPECT_EQ(ElementFromOldRecordBody(3, flat, OldRecordLayout::kVersion1), nullptr);
  EXPECT_EQ(ElementFromOldRecordBody(7, kTrackV1, OldRecordLayout::kVersion1), nullptr);
  EXPECT_EQ(ElementFromOldRecordBody(5, kTrackV1, OldRecordLayout::kBySize)->GetKind(), ElementKind::kTrack);
}

TEST_F(OldRecordsTest, CutAndDamagedBodiesReadWithinTheirBytes) {
  // A short arc buffer guessed from its size looks for the width before its start.
  Arc tiny;
  tiny.FromOldBytes(Hex("0200 2000"));
  EXPECT_EQ(tiny.GetLayer(), 2);
  EXPECT_DOUBLE_EQ(tiny.centre.x, 0x20 / 10000.0);

  const std::string bodies[] = {kTrackV2, kArcV2, kViaV2, kFillV2, kPadV2};
  const int types[] = {5, 1, 2, 3, 9};
  for (int k = 0; k < 5; ++k) {
    for (std::size_t n = 0; n <= bodies[k].size() + 2; ++n) {
      std::string bytes = (Hex("FFFF") + bodies[k]).substr(0, n);
      for (OldRecordLayout layout :
           {OldRecordLayout::kBySize, OldRecordLayout::kVersion1, OldRecordLayout::kVersion2}) {
        const auto element = ElementFromOldRecordBody(types[k], bytes, layout);
        if (element) {
          EXPECT_EQ(element->GetKind().substr(0, 1), "F");
        }
      }
    }
  }
}

}  // namespace
}  // namespace drelk
