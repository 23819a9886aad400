/*
 * Checks the byte forms of a text and its breaking up into tracks. A whole record has a 5-byte
 * head, whose last four bytes give the body length, then 26 bytes of fixed fields, a 4-byte string
 * length and the string in GBK. The old form is a fixed 62-byte body with a 32-byte text field.
 * Texts are written by ToBytes or built by hand with the helpers, read back through FromBytes or
 * FromOldBytes, and compared by value.
 */
#include "tests/support/fixtures_dir.h"
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "elements/primitive/track.h"
#include "tests/elements/text_test_support.h"

namespace drelk::test {
namespace {

using TextRecordsTest = TextTest;

// Reads bytes written as hex words split by blanks, skipping empty lines and lines that start with
// '#'. A file that cannot be opened gives an empty string, which the caller's size check catches.
std::string HexFixture(const std::string& name) {
  std::ifstream in(FixturesDir() + "/" + name);
  std::string bytes, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string hex;
    while (words >> hex) bytes.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
  }
  return bytes;
}

std::string Int32Bytes(std::int32_t v) {
  std::string out;
  // Lowest byte first; the shift works on the unsigned value so that negative numbers give their
  // two's complement bytes, -5 becoming FB FF FF FF.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}

// An old fixed body: int16 layer, five fixed-point values, font, mirror, 32 text bytes.
std::string OldBody(int layer, double x, double y, double h, double w, double r, int font, int mirror,
                    const std::string& text) {
  std::string body{static_cast<char>(layer & 0xFF), static_cast<char>((layer >> 8) & 0xFF)};
  for (double v : {x, y, h, w, r}) body += Int32Bytes(static_cast<std::int32_t>(v * 10000.0));
  body += Int32Bytes(font) + Int32Bytes(mirror);
  // Pads the text field with zero bytes to 32, for 2 + 5 * 4 + 2 * 4 + 32 = 62 in all. The text
  // must not be longer than 32 bytes, since the unsigned count would wrap.
  body += text + std::string(32 - text.size(), '\0');
  return body;
}

void ExpectR12(const Text& t, int mirror) {
  EXPECT_EQ(t.GetText(), "R12");
  EXPECT_EQ(t.GetLayer(), 17);
  EXPECT_EQ(t.record.layer, 17);
  EXPECT_EQ(t.position.x, 1000.5);
  EXPECT_EQ(t.position.y, 2000.25);
  EXPECT_EQ(t.record.height, 60.0);
  EXPECT_EQ(t.record.strokeWidth, 10.0);
  EXPECT_EQ(t.record.rotation, 90.0);
  EXPECT_EQ(t.record.fontKind, 1);
  EXPECT_EQ(t.record.mirror, mirror);
  EXPECT_TRUE(t.IsLive());
  EXPECT_EQ(t.GetId(), 0);
  EXPECT_EQ(t.strokes.size(), TextTest::Made("R12").strokes.size());
}

TEST_F(TextRecordsTest, WritesTheR1RecordByteForByte) {
  const std::string expected = HexFixture("text_record_r1.hex");
  ASSERT_EQ(expected.size(), 37u);
  Text t = Made("R1", {1000.0, 2000.0}, 60.0, 1, 0.0, 0, 17);
  int length = -1;
  EXPECT_EQ(t.ToBytes({0.0, 0.0}, &length), expected);
  EXPECT_EQ(length, 37);

  // Relative to an origin, with font and mirror bytes and a GBK string.
  Text other = Made("\xe4\xb8\xad" "A", {1000.0, 2000.0}, 60.0, 2, 0.0, 1, 17);
  const std::string bytes = other.ToBytes({1500.0, 0.0});
  // x is stored relative to the origin in ten-thousandths: (1000 - 1500) * 10000 = -5000000.
  EXPECT_EQ(bytes.substr(9, 4), Int32Bytes(-5000000));
  EXPECT_EQ(bytes[29], 2);
  EXPECT_EQ(bytes[30], 1);
  // The four UTF-8 bytes of the string become three in GBK, two for the Chinese character and one
  // for "A".
  EXPECT_EQ(bytes.substr(31), Int32Bytes(3) + "\xd6\xd0" "A");  // n counts GBK bytes

  Text empty = Made("");
  const std::string none = empty.ToBytes();
  EXPECT_EQ(none.size(), 35u);
  // The stored length leaves out the 5-byte head: 35 - 5 = 30.
  EXPECT_EQ(none.substr(1, 4), Int32Bytes(30));

  Text cleared;
  // The 99 is a marker: a text that is not live writes nothing and must leave the caller's length
  // alone.
  length = 99;
  EXPECT_EQ(cleared.ToBytes({}, &length), "");
  EXPECT_EQ(length, 99);
}

TEST_F(TextRecordsTest, ReadsWholeRecordsBodiesAndOldBodiesAlike) {
  Text source = Made("R12", {1000.5, 2000.25}, 60.0, 1, 90.0, 0, 17);
  const std::string whole = source.ToBytes();
  const std::string old = OldBody(17, 1000.5, 2000.25, 60.0, 10.0, 90.0, 1, 0, "R12");
  ASSERT_EQ(old.size(), 62u);
  struct Case {
    const char* name;
    std::string bytes;
    bool oldForm;
  } cases[] = {
      {"whole record", whole, false},
      {"body", whole.substr(5), false},
      {"old body", old, true},
      {"old field of 64 bytes", std::string("\x06\x00", 2) + old, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text scratch = Made("old text");  // readers fill whatever they are given
    scratch.Clear();
    const ElementRef ref = c.oldForm ? scratch.FromOldBytes(c.bytes) : scratch.FromBytes(c.bytes);
    EXPECT_EQ(ref.layer, 17);
    EXPECT_EQ(ref.kind, "FS");
    ExpectR12(scratch, 0);
  }
  // A mirror value other than 1 reads as not mirrored; 1 as mirrored.
  std::string mirrored = whole;
  // Byte 30 of a whole record is the mirror flag, right after the font byte.
  mirrored[30] = 2;
  Text t;
  t.FromBytes(mirrored);
  EXPECT_EQ(t.record.mirror, 0);
  t.FromOldBytes(OldBody(17, 1000.5, 2000.25, 60.0, 10.0, 90.0, 1, 1, "R12"));
  ExpectR12(t, 1);
  // 63 bytes are read from the start.
  t.FromOldBytes(old + "\x01");
  ExpectR12(t, 0);
}

TEST_F(TextRecordsTest, ReadersStopAtZeroBytesAndNeverReadPastTheInput) {
  Text t;
  // A zero byte in the text ends it.
  std::string body = Made("R1").ToBytes().substr(5, 26) + Int32Bytes(4) + std::string("R1\0X", 4);
  // This body has no head. Its string claims 4 bytes and really holds them, so it is the zero
  // byte, not the length, that cuts the text to "R1".
  t.FromBytes(body);
  EXPECT_EQ(t.GetText(), "R1");

  // The first 31 bytes run through the mirror flag, so each case below supplies its own string
  // length and string.
  const std::string head = Made("ABC").ToBytes().substr(0, 31);
  struct Case {
    const char* name;
    std::string bytes;
    const char* text;
  } cases[] = {
      {"negative length", head + Int32Bytes(-5) + "ABC", ""},
      {"length past the end", head + Int32Bytes(1000000) + "ABC", "ABC"},
      {"huge length", head + Int32Bytes(0x7FFFFFFF) + "AB", "AB"},
      {"no length", head, ""},
      {"empty input", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text r = Made("before");
    r.FromBytes(c.bytes);
    EXPECT_EQ(r.GetText(), c.text);
    EXPECT_TRUE(r.IsLive());
  }
  Text empty;
  empty.FromBytes("");
  EXPECT_EQ(empty.GetLayer(), 0);
  EXPECT_EQ(empty.position.x, 0.0);
  Text shortOld;
  // The old fields before the text take 30 bytes, so a cut at 31 leaves one byte of text, the "X".
  shortOld.FromOldBytes(OldBody(5, 1.0, 2.0, 3.0, 4.0, 0.0, 1, 0, "XYZ").substr(0, 31));
  EXPECT_EQ(shortOld.GetText(), "X");
  EXPECT_EQ(shortOld.GetLayer(), 5);
}

TEST_F(TextRecordsTest, WholeRecordsOfEveryLengthAreRecognised) {
  // A whole record of a text without bytes starts 06 1E; one of 226 bytes has
  // a length whose low byte is 0 and is still read as a whole record.
  for (std::size_t n : {0u, 1u, 226u, 482u}) {
    // The body length is 30 + n, so 226 gives 256 (hex 100) and 482 gives 512 (hex 200), both with
    // a zero low byte.
    SCOPED_TRACE(n);
    Text source = Made(std::string(n, 'A'), {1000.5, 2000.25}, 60.0, 1, 90.0, 0, 17);
    Text t;
    t.FromBytes(source.ToBytes());
    EXPECT_EQ(t.GetText().size(), n);
    EXPECT_EQ(t.GetLayer(), 17);
    EXPECT_EQ(t.position.y, 2000.25);
  }
}

TEST_F(TextRecordsTest, TrueTypeTextComesBackAsAStrokeTextWithItsValues) {
  TextRecord r = Record("R1", 60.0, 3, 45.0, 0, 17);
  r.useTrueType = 1;
  r.trueTypeFont.fontName = "Arial";
  Text source;
  ASSERT_EQ(source.SetUp({100.0, 200.0}, r), 1);
  Text read;
  read.FromBytes(source.ToBytes());
  EXPECT_EQ(read.record.useTrueType, 0);
  EXPECT_EQ(read.record.trueTypeFont.fontName, "");
  EXPECT_EQ(read.record.fontKind, 3);
  EXPECT_EQ(read.record.rotation, 45.0);
  EXPECT_EQ(read.GetText(), "R1");
}

TEST_F(TextRecordsTest, BreaksIntoTracksOfItsStrokes) {
  const Text a = Made("A", {0.0, 0.0}, 60.0, 1, 0.0, 0, 17);
  std::vector<std::unique_ptr<Element>> out;
  EXPECT_EQ(a.CopyPrimitives(out), 1);
  ASSERT_EQ(out.size(), 5u);
  ASSERT_EQ(a.strokes.size(), 5u);
  // Tracks come in stroke order, one for each stroke here, and take the text's layer and stroke
  // width but no net.
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    const auto* track = dynamic_cast<const Track*>(out[i].get());
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsLive());
    EXPECT_EQ(track->GetKind(), "FT");
    EXPECT_EQ(track->GetLayer(), 17);
    EXPECT_EQ(track->GetNetId(), 0);
    EXPECT_EQ(track->width, 10.0);
    ExpectNear(track->start, a.strokes[i].start, 0.0, "start");
    ExpectNear(track->end, a.strokes[i].end, 0.0, "end");
  }
  EXPECT_NEAR(dynamic_cast<const Track&>(*out[0]).end.y, 0.66645 * 60.0, 1e-9);

  // Zero-length strokes give no track: a space, the DEFAULT double quote.
  for (const char* text : {" ", "\""}) {
    EXPECT_EQ(Made(text).CopyPrimitives(out), 1) << text;
    EXPECT_TRUE(out.empty()) << text;
  }

  // Fills the list again, so that finding it empty after the TrueType text shows that the call
  // clears it even when it returns 0.
  EXPECT_EQ(Made("A").CopyPrimitives(out), 1);
  TextRecord r = Record("A");
  r.useTrueType = 1;
  Text trueType;
  ASSERT_EQ(trueType.SetUp({0.0, 0.0}, r), 1);
  EXPECT_EQ(trueType.CopyPrimitives(out), 0);
  EXPECT_TRUE(out.empty());  // the previous text's tracks are gone
  Text cleared;
  EXPECT_EQ(cleared.CopyPrimitives(out), 0);
}

}  // namespace
}  // namespace drelk::test
