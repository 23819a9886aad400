#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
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
using test::ToHex;

// Track on layer 1 from (100, 200) to (300.5, 200), 10 mil wide, net 3.
const std::string kTrackRecord = Hex(
    "05 1C000000 01000000 40420F00 80841E00 48DA2D00 80841E00 A0860100 03000000");
// The same track written relative to the origin (100, 100).
const std::string kTrackRecordShifted = Hex(
    "05 1C000000 01000000 00000000 40420F00 08981E00 40420F00 A0860100 03000000");
// Arc on layer 2 about (50, 60), radius 25, 0 to 90 degrees, 8 mil wide, net 2.
const std::string kArcRecord = Hex(
    "01 20000000 02000000 20A10700 C0270900 90D00300 00000000 A0BB0D00 80380100 02000000");
// Via at (100, 200), 50 mil, hole 28, layers 1 to 16, net 2.
const std::string kViaRecord = Hex(
    "02 1C000000 40420F00 80841E00 20A10700 C0450400 01000000 10000000 02000000");
// Fill on layer 1 about (10, 20), rectangle (0, 10)-(20, 30), turned 45 degrees.
const std::string kFillRecord = Hex(
    "03 24000000 01000000 A0860100 400D0300 00000000 A0860100 400D0300 E0930400 D0DD0600 00000000");
// Pad "12" on layer 1 at (100, 200), round hole 28 (slot length 28 too),
// 60 x 40 round on every entry.
const std::string kPadRecord12 = Hex(
    "09 3E000000 01000000 40420F00 80841E00 C0450400 00000000 02000000 3132"
    " C0270900 801A0600 01  C0270900 801A0600 01  C0270900 801A0600 01"
    " C0450400 00 00000000");

std::string Body(const std::string& record) { return record.substr(5); }

class PrimitiveRecordsTest : public test::RecordBytesTest {
 protected:
  static Track MakeTrack(Point a, Point b, double width = 10.0, int layer = 1) {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
    return track;
  }
  static Pad MakePad(const std::string& name, const std::string& shape = "1") {
    Pad pad;
    EXPECT_EQ(pad.SetUp({100, 200}, 28, 1, 60, 40, shape, name), 1);
    return pad;
  }
};

TEST_F(PrimitiveRecordsTest, WritersMatchHandWrittenRecords) {
  Track track = MakeTrack({100, 200}, {300.5, 200});
  ASSERT_TRUE(track.SetNetById(3));
  int length = 0;
  EXPECT_EQ(ToHex(track.ToBytes({0, 0}, &length)), ToHex(kTrackRecord));
  EXPECT_EQ(length, 33);
  EXPECT_EQ(ToHex(track.ToBytes({100, 100})), ToHex(kTrackRecordShifted));

  Arc arc;
  ASSERT_EQ(arc.SetUp({50, 60}, 8, 2, 25, 0, 90), 1);
  arc.SetNetById(2);
  EXPECT_EQ(ToHex(arc.ToBytes({}, &length)), ToHex(kArcRecord));
  EXPECT_EQ(length, 37);

  Via via;
  ViaRecord vr;
  vr.diameter = 50;
  vr.holeSize = 28;
  vr.startLayer = 1;
  vr.endLayer = 16;
  ASSERT_EQ(via.SetUp({100, 200}, vr, 1), 1);
  via.SetNetById(2);
  EXPECT_EQ(ToHex(via.ToBytes({}, &length)), ToHex(kViaRecord));
  EXPECT_EQ(length, 33);

  Fill fill;
  ASSERT_EQ(fill.SetUp({0, 10}, {20, 30}, 45, 1), 1);
  EXPECT_EQ(ToHex(fill.ToBytes({}, &length)), ToHex(kFillRecord));
  EXPECT_EQ(length, 41);

  EXPECT_EQ(ToHex(MakePad("12").ToBytes({}, &length)), ToHex(kPadRecord12));
  EXPECT_EQ(length, 67);
  // No name: N = 0 and the top x size follows at once; length field 60.
  const std::string unnamed = MakePad("").ToBytes({}, &length);
  EXPECT_EQ(length, 65);
  EXPECT_EQ(ToHex(unnamed.substr(0, 33)),
            ToHex(Hex("09 3C000000 01000000 40420F00 80841E00 C0450400 00000000 00000000 C0270900")));
}

TEST_F(PrimitiveRecordsTest, ReadersTakeBodiesAndWholeRecordsAlike) {
  for (const std::string& bytes : {kTrackRecord, Body(kTrackRecord)}) {
    Track t;
    const ElementRef ref = t.FromBytes(bytes);
    EXPECT_EQ(ref.kind, ElementKind::kTrack);
    EXPECT_EQ(ref.layer, 1);
    EXPECT_EQ(ref.id, 0);
    EXPECT_TRUE(t.IsLive());
    EXPECT_DOUBLE_EQ(t.start.x, 100);
    EXPECT_DOUBLE_EQ(t.end.x, 300.5);
    EXPECT_DOUBLE_EQ(t.width, 10);
    EXPECT_EQ(t.GetNetId(), 3);
    EXPECT_EQ(t.netName, "N3");
    EXPECT_DOUBLE_EQ(t.bounds.max.x, 305.5);
    EXPECT_DOUBLE_EQ(t.GetLineCoefficients().b, -200.5);
  }
  // No origin is added back: the shifted record lies at (0, 100)-(200.5, 100).
  Track shifted;
  shifted.FromBytes(kTrackRecordShifted);
  EXPECT_DOUBLE_EQ(shifted.start.x, 0);
  EXPECT_DOUBLE_EQ(shifted.start.y, 100);
  EXPECT_DOUBLE_EQ(shifted.end.x, 200.5);
  // The readers never look at the length field of a whole record.
  std::string wrongLength = kTrackRecord;
  wrongLength[1] = 0x7F;
  Track fromWrong;
  fromWrong.FromBytes(wrongLength);
  EXPECT_DOUBLE_EQ(fromWrong.end.x, 300.5);
  // Callers that know what they hand over say so.
  Track body, whole;
  body.FromBytes(Body(kTrackRecord), RecordInput::kBody);
  whole.FromBytes(kTrackRecord, RecordInput::kWholeRecord);
  EXPECT_EQ(body.ToBytes(), kTrackRecord);
  EXPECT_EQ(whole.ToBytes(), kTrackRecord);

  Arc arc;
  EXPECT_EQ(arc.FromBytes(Body(kArcRecord)).kind, ElementKind::kArc);
  EXPECT_DOUBLE_EQ(arc.radius, 25);
  EXPECT_DOUBLE_EQ(arc.endAngle, 90);
  EXPECT_DOUBLE_EQ(arc.sweep, 90);
  EXPECT_NEAR(arc.startPoint.x, 75, 1e-9);
  EXPECT_NEAR(arc.endPoint.y, 85, 1e-9);
  EXPECT_EQ(arc.GetNetId(), 2);

  Fill fill;
  EXPECT_EQ(fill.FromBytes(kFillRecord), 1);
  EXPECT_EQ(fill.GetKind(), ElementKind::kFill);
  EXPECT_DOUBLE_EQ(fill.rect.size.x, 20);
  EXPECT_DOUBLE_EQ(fill.rotation, 45);
  EXPECT_TRUE(fill.IsLive());

  Pad pad;
  const ElementRef padRef = pad.FromBytes(Body(kPadRecord12));
  EXPECT_EQ(padRef.kind, ElementKind::kPad);
  EXPECT_EQ(pad.record.layer, 1);
  EXPECT_EQ(pad.record.name, "12");
  EXPECT_EQ(pad.record.top.shape, "1");
  EXPECT_DOUBLE_EQ(pad.record.bottom.ySize, 40);
  EXPECT_DOUBLE_EQ(pad.record.holeSize, 28);
  EXPECT_DOUBLE_EQ(pad.bounds.max.x, 130);
}

TEST_F(PrimitiveRecordsTest, ViaReadsBareBodiesUnlessToldOfAWholeRecord) {
  Via body;
  const ElementRef ref = body.FromBytes(Body(kViaRecord));
  EXPECT_EQ(ref.layer, kLayerCount);
  EXPECT_EQ(ref.kind, ElementKind::kVia);
  EXPECT_DOUBLE_EQ(body.record.centre.x, 100);
  EXPECT_DOUBLE_EQ(body.record.diameter, 50);
  EXPECT_EQ(body.GetNetId(), 2);
  Via whole;
  whole.FromBytes(kViaRecord, RecordInput::kWholeRecord);
  EXPECT_EQ(whole.ToBytes(), kViaRecord);
  // Equal layers mean a through via.
  std::string sameLayers = Body(kViaRecord);
  sameLayers.replace(16, 8, Hex("05000000 05000000"));
  Via through;
  through.FromBytes(sameLayers);
  EXPECT_EQ(through.record.startLayer, 1);
  EXPECT_EQ(through.record.endLayer, 16);
  EXPECT_EQ(through.GetLayer(), 34);
}

TEST_F(PrimitiveRecordsTest, ValuesAreRoundedSoRereadValuesWriteBackUnchanged) {
  // 1.005 is stored as 1.00499999...; truncation would write 10049.
  Track t = MakeTrack({1.005, -1.23456}, {50, 50});
  const std::string bytes = t.ToBytes();
  EXPECT_EQ(ToHex(bytes.substr(9, 8)), ToHex(Hex("42270000 C6CFFFFF")));  // 10050, -12346

  // Every raw value read from a file is written back as itself (truncation
  // lost one unit on about one value in sixteen and drifted on each save).
  std::string record = kTrackRecord;
  for (std::int32_t raw = -30000; raw <= 30000; raw += 7) {
    const auto bits = static_cast<std::uint32_t>(raw);
    for (int i = 0; i < 4; ++i) record[9 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    for (int i = 0; i < 4; ++i) record[25 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    Track read;
    read.FromBytes(record);
    ASSERT_EQ(ToHex(read.ToBytes()), ToHex(record)) << raw;
  }
}

TEST_F(PrimitiveRecordsTest, WriteReadWriteGivesTheSameBytes) {
  std::vector<std::unique_ptr<Element>> elements;
  elements.push_back(std::make_unique<Track>(MakeTrack({12.3456, -7.89}, {0.0001, 99999.9999}, 7.77, 3)));
  auto arc = std::make_unique<Arc>();
  arc->SetUp({-1.11119, 2.5}, 3.3333, 16, 17.77777, 33.33333, 300.00001);
  elements.push_back(std::move(arc));
  auto pad = std::make_unique<Pad>();
  PadSetUpOptions options;
  options.multiLayer = 1;
  options.topX = 70.12345;
  options.bottomShape = "3";
  options.slotLength = 12.5;
  options.holeShape = kPadHoleSlot;
  options.rotation = 30;
  pad->SetUp({3.21, 6.54}, 32.1, 34, 50.55555, 40, "2", "\xe4\xb8\xad" "A", options);  // "中A"
  elements.push_back(std::move(pad));
  auto fill = std::make_unique<Fill>();
  fill->SetUp({-3.33333, 4}, {8.88888, -5.55555}, 12.34567, 5);
  elements.push_back(std::move(fill));
  for (const Point origin : {Point{0, 0}, Point{123.45678, -0.00005}}) {
    for (const auto& element : elements) {
      const std::string first = element->ToBytes(origin);
      int type = 0;
      std::string_view body;
      ASSERT_TRUE(SplitRecord(first, type, body));
      const auto read = ElementFromRecordBody(type, body);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(ToHex(read->ToBytes()), ToHex(first)) << element->GetKind();
    }
  }
  // The pad keeps its GBK name, its per-layer shapes and, by them, its
  // per-layer flag.
  Pad read;
  read.FromBytes(elements[2]->ToBytes());
  EXPECT_EQ(read.record.name, "\xe4\xb8\xad" "A");
  EXPECT_EQ(read.record.multiLayer, 1);
  EXPECT_EQ(read.record.bottom.shape, "3");
  EXPECT_EQ(read.record.holeShape, kPadHoleSlot);
  EXPECT_DOUBLE_EQ(read.record.slotLength, 12.5);
  EXPECT_EQ(read.GetLayer(), 34);
  const std::string gbkName = elements[2]->ToBytes().substr(29, 3);
  EXPECT_EQ(ToHex(gbkName), "D6 D0 41");
}

TEST_F(PrimitiveRecordsTest, ReaderCompletionRules) {
  // Equal angles make a full circle.
  std::string circle = Body(kArcRecord);
  circle.replace(16, 8, Hex("A0BB0D00 A0BB0D00"));
  Arc arc;
  arc.FromBytes(circle);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0);
  EXPECT_DOUBLE_EQ(arc.endAngle, 360);
  EXPECT_DOUBLE_EQ(arc.sweep, 360);

  // Equal end points: a live track of length zero.
  std::string dot = Body(kTrackRecord);
  dot.replace(12, 8, dot.substr(4, 8));
  Track zero;
  zero.FromBytes(dot);
  EXPECT_TRUE(zero.IsLive());
  EXPECT_DOUBLE_EQ(zero.GetLength(), 0);

  // A fill with neither width nor height is rejected; width 0 with a height is kept.
  std::string flat = Body(kFillRecord);
  flat.replace(12, 16, Hex("A0860100 400D0300 A0860100 400D0300"));
  Fill rejected;
  EXPECT_EQ(rejected.FromBytes(flat), 0);
  EXPECT_FALSE(rejected.IsLive());
  EXPECT_EQ(rejected.GetLayer(), 0);
  flat.replace(24, 4, Hex("E0930400"));
  Fill thin;
  EXPECT_EQ(thin.FromBytes(flat), 1);

  // Shape "4" writes 4 and reads "4"; rotation 90 with a square mid entry reads 0.
  Pad rounded = MakePad("", "4");
  rounded.record.rotation = 90;
  rounded.record.mid.ySize = rounded.record.mid.xSize;
  const std::string bytes = rounded.ToBytes();
  EXPECT_EQ(bytes[37], 4);
  EXPECT_EQ(ToHex(bytes.substr(21, 4)), ToHex(Hex("A0BB0D00")));
  Pad pad;
  pad.FromBytes(bytes);
  EXPECT_EQ(pad.record.mid.shape, "4");
  EXPECT_DOUBLE_EQ(pad.record.rotation, 0);

  // A layer not in use is switched on by the reader.
  gLayerTable[4].inUse = 0;
  std::string onFive = Body(kTrackRecord);
  onFive[0] = 5;
  Track five;
  five.FromBytes(onFive);
  EXPECT_EQ(gLayerTable[4].inUse, 1);
}

TEST_F(PrimitiveRecordsTest, NetsAndNotLiveElements) {
  // Unknown net id, and a track above the copper layers: no net.
  std::string unknown = Body(kTrackRecord);
  unknown[24] = 9;
  Track a;
  a.FromBytes(unknown);
  EXPECT_EQ(a.GetNetId(), 0);
  std::string high = Body(kTrackRecord);
  high[0] = 17;
  Track b;
  EXPECT_EQ(b.FromBytes(high).layer, 17);
  EXPECT_EQ(b.GetNetId(), 0);
  // A pad takes its net on any layer.
  std::string padBody = Body(kPadRecord12);
  padBody[0] = 20;
  padBody.replace(padBody.size() - 4, 4, Hex("01000000"));
  Pad pad;
  pad.FromBytes(padBody);
  EXPECT_EQ(pad.GetNetId(), 1);

  // Every writer leaves the net out on request; the net is the last field.
  std::vector<std::unique_ptr<Element>> withNets;
  for (const std::string& record : {kTrackRecord, kArcRecord, kViaRecord, kFillRecord, kPadRecord12}) {
    auto element = ElementFromRecord(record);
    ASSERT_NE(element, nullptr);
    element->SetNetById(1);
    ASSERT_EQ(element->GetNetId(), 1);
    const std::string kept = element->ToBytes({}, nullptr, 0);
    const std::string dropped = element->ToBytes({}, nullptr, 1);
    EXPECT_EQ(ToHex(kept.substr(kept.size() - 4)), "01 00 00 00") << element->GetKind();
    EXPECT_EQ(ToHex(dropped.substr(dropped.size() - 4)), "00 00 00 00") << element->GetKind();
    withNets.push_back(std::move(element));
  }

  // Never set up, or cleared: empty bytes and the length left alone.
  int length = -7;
  EXPECT_TRUE(Track().ToBytes({}, &length).empty());
  EXPECT_TRUE(Pad().ToBytes({}, &length).empty());
  EXPECT_TRUE(Arc().ToBytes({}, &length).empty());
  EXPECT_TRUE(Via().ToBytes({}, &length).empty());
  EXPECT_TRUE(Fill().ToBytes({}, &length).empty());
  for (auto& element : withNets) {
    element->MarkCleared();
    EXPECT_TRUE(element->ToBytes({}, &length).empty());
  }
  EXPECT_EQ(length, -7);
}

TEST_F(PrimitiveRecordsTest, PadNameLengthsThatDoNotFit) {
  const std::string body = Body(kPadRecord12);
  struct Case {
    const char* lengthField;
    const char* name;
  };
  // The name field is at body offset 20; the top x size follows the name.
  const Case cases[] = {
      {"FFFFFFFF", ""},       // negative: the record ends
      {"00000080", ""},       // most negative
      {"FFFFFF7F", "12"},     // far past the end: the remaining bytes
      {"28000000", "12"},     // 40, past the end by a few bytes
  };
  for (const Case& c : cases) {
    std::string damaged = body;
    damaged.replace(20, 4, Hex(c.lengthField));
    Pad pad;
    EXPECT_EQ(pad.FromBytes(damaged, RecordInput::kBody).kind, ElementKind::kPad);
    // A name cut at the first zero byte; every later field reads 0.
    EXPECT_EQ(pad.record.name.substr(0, 2), c.name) << c.lengthField;
    EXPECT_DOUBLE_EQ(pad.record.top.xSize, 0) << c.lengthField;
    EXPECT_DOUBLE_EQ(pad.record.slotLength, 0);
    EXPECT_EQ(pad.GetNetId(), 0);
    EXPECT_DOUBLE_EQ(pad.position.x, 100);
  }
  // A whole record whose length field is a multiple of 256 (a 196-byte name)
  // is still told from a body.
  Pad longName = MakePad(std::string(196, 'P'));
  const std::string record = longName.ToBytes();
  ASSERT_EQ(ToHex(record.substr(0, 5)), "09 00 01 00 00");
  for (RecordInput input : {RecordInput::kGuess, RecordInput::kWholeRecord}) {
    Pad read;
    read.FromBytes(record, input);
    EXPECT_EQ(read.record.name, std::string(196, 'P'));
    EXPECT_EQ(read.ToBytes(), record);
  }
}

TEST_F(PrimitiveRecordsTest, CutAndDamagedRecordsReadWithinTheirBytes) {
  // A field cut short is made of the bytes that remain, zero-extended.
  Track cut;
  cut.FromBytes(Body(kTrackRecord).substr(0, 7), RecordInput::kBody);
  EXPECT_DOUBLE_EQ(cut.start.x, 0x0F4240 / 10000.0);
  Track cut2;
  cut2.FromBytes(Body(kTrackRecord).substr(0, 6), RecordInput::kBody);
  EXPECT_DOUBLE_EQ(cut2.start.x, 0x4240 / 10000.0);
  EXPECT_DOUBLE_EQ(cut2.end.x, 0);

  // Every prefix of every record, handed over in every form, and the same
  // with bytes flipped to 0xFF: the readers stay inside the bytes (checked by
  // the sanitizer build) and hand back an element of their kind.
  const std::string records[] = {kTrackRecord, kArcRecord, kViaRecord, kFillRecord, kPadRecord12};
  for (const std::string& full : records) {
    for (int flip = -1; flip < static_cast<int>(full.size()); flip += 3) {
      std::string damaged = full;
      if (flip >= 0) damaged[flip] = static_cast<char>(0xFF);
      for (std::size_t n = 0; n <= damaged.size(); ++n) {
        // Copied so that a read past n would leave the allocation.
        const std::string bytes = damaged.substr(0, n);
        for (RecordInput input : {RecordInput::kGuess, RecordInput::kBody, RecordInput::kWholeRecord}) {
          switch (full[0]) {
            case 5: EXPECT_EQ(Track().FromBytes(bytes, input).kind, ElementKind::kTrack); break;
            case 1: EXPECT_EQ(Arc().FromBytes(bytes, input).kind, ElementKind::kArc); break;
            case 2: EXPECT_EQ(Via().FromBytes(bytes, input).layer, 34); break;
            case 3: Fill().FromBytes(bytes, input); break;
            case 9: EXPECT_EQ(Pad().FromBytes(bytes, input).kind, ElementKind::kPad); break;
          }
        }
        ElementFromRecord(bytes);
      }
    }
  }
}

TEST_F(PrimitiveRecordsTest, DispatcherMakesTheClassOfTheRecordType) {
  struct Case {
    const std::string* record;
    const char* kind;
  };
  const Case cases[] = {{&kTrackRecord, ElementKind::kTrack}, {&kArcRecord, ElementKind::kArc},
                        {&kViaRecord, ElementKind::kVia},     {&kFillRecord, ElementKind::kFill},
                        {&kPadRecord12, ElementKind::kPad}};
  for (const Case& c : cases) {
    const auto whole = ElementFromRecord(*c.record);
    ASSERT_NE(whole, nullptr) << c.kind;
    EXPECT_EQ(whole->GetKind(), c.kind);
    EXPECT_EQ(whole->ToBytes(), *c.record);
    const auto body = ElementFromRecordBody(static_cast<unsigned char>((*c.record)[0]), Body(*c.record));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ToBytes(), *c.record);
  }
  // A pad body on layer 9 starts with the pad's type byte: still a body.
  std::string padOnNine = Body(kPadRecord12);
  padOnNine[0] = 9;
  EXPECT_EQ(ElementFromRecordBody(9, padOnNine)->GetLayer(), 9);

  // Refusals: unknown types, a length past the bytes or negative, a cut head,
  // an empty fill.
  EXPECT_EQ(ElementFromRecordBody(4, Body(kTrackRecord)), nullptr);
  EXPECT_EQ(ElementFromRecordBody(10, Body(kTrackRecord)), nullptr);
  std::string longer = kTrackRecord;
  longer[1] = 0x1D;
  EXPECT_EQ(ElementFromRecord(longer), nullptr);
  std::string negative = kTrackRecord;
  negative[4] = static_cast<char>(0x80);
  EXPECT_EQ(ElementFromRecord(negative), nullptr);
  EXPECT_EQ(ElementFromRecord(kTrackRecord.substr(0, 4)), nullptr);
  std::string emptyFill = kFillRecord;
  emptyFill.replace(17, 16, std::string(16, '\0'));
  EXPECT_EQ(ElementFromRecord(emptyFill), nullptr);
  // A shorter length field than the bytes given reads only that body.
  std::string shorter = kTrackRecord;
  shorter[1] = 0x18;
  const auto cutShort = ElementFromRecord(shorter);
  ASSERT_NE(cutShort, nullptr);
  EXPECT_EQ(cutShort->GetNetId(), 0);
}

}  // namespace
}  // namespace drelk
