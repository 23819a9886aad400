/*
 * Checks reading of component records in the two older binary forms, 1.0 and 2.0. Helpers put the
 * bytes together field by field: OldBody writes the fixed fields and both texts, then appends
 * whatever children a test passes. Read runs the bytes through the reader of the chosen version
 * and returns the component even after a refusal, so tests can see what was kept. Message boxes
 * are caught by ScriptedQuestions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "platform/scripted_questions.h"
#include "record_bytes_fixture.h"

namespace drelk::test {
namespace {

std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::int32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
  return out;
}
// Ten-thousandths of a mil: 1000 becomes 10000000. The cast cuts off any fraction.
std::string Fixed(double v) { return Le32(static_cast<std::int32_t>(v * 10000.0)); }
// The bytes must not be longer than size, or the unsigned subtraction wraps round.
std::string Padded(const std::string& bytes, std::size_t size) { return bytes + std::string(size - bytes.size(), '\0'); }

// The 62-byte old text body: layer 17, at (x, 0), height 60, stroke 10.
std::string OldText(const std::string& text, double x) {
  return Le16(17) + Fixed(x) + Fixed(0) + Fixed(60) + Fixed(10) + Fixed(0) + Le32(1) + Le32(0) + Padded(text, 32);
}

// A track child: layer 1 from (x, 0) to (x + 100, 0), 10 wide; net 2 in 2.0.
std::string OldTrack(double x, bool version2) {
  // With the type in front, a track takes 36 bytes in 2.0 and 32 in 1.0.
  const std::string body = Le16(1) + Fixed(x) + Fixed(0) + Fixed(x + 100) + Fixed(0) + Fixed(10);
  return Le16(5) + body + (version2 ? Le32(2) : "") + std::string(8, '\0');
}

// A pad child "7" on layer 1 at (x, 0); net 3 in 2.0.
std::string OldPad(double x, bool version2) {
  // Three groups of 9 bytes, each ending in the character '1'. The whole pad entry takes 100 bytes
  // in 2.0 and 96 in 1.0.
  std::string shapes;
  for (int i = 0; i < 3; ++i) shapes += Fixed(60) + Fixed(60) + "1";
  const std::string body = Le16(1) + Fixed(x) + Fixed(0) + Fixed(30) + Fixed(0) + Padded("7", 49) + shapes;
  return Le16(9) + body + (version2 ? Le32(3) : "");
}

// The defaults give a readable head, but children starts empty and a body without a child is
// refused, so a test that expects success must set it.
struct OldComponent {
  std::string pattern = "SOT23";
  int designatorShown = 1;
  int commentShown = 1;
  std::string children;
};

// OldComponentBody: side 1, origin (1000, 2000), rotation 0; the two bytes in
// front of each text field are not read.
std::string OldBody(const OldComponent& c) {
  // The first child starts at byte 178: 18 bytes of numbers, 32 of pattern, then twice 2 + 62 for
  // the texts. The filler bytes are not zero, so a reader that took them for data would show it.
  return Le16(1) + Fixed(1000) + Fixed(2000) + Fixed(0) + Le16(c.designatorShown) + Le16(c.commentShown) +
         Padded(c.pattern, 32) + "\xEE\xEE" + OldText("Q1", 900) + "\xDD\xDD" + OldText("BC547", 950) + c.children;
}

class ComponentOldRecordsTest : public RecordBytesTest {
 protected:
  Component Read(const std::string& bytes, bool version2 = true, bool expectRead = true) {
    Component component;
    InitComponent(component);
    EXPECT_EQ(version2 ? component.FromBytesV2(bytes) : component.FromBytesV1(bytes), expectRead);
    return component;
  }
  ScriptedQuestions questions;
};

TEST_F(ComponentOldRecordsTest, ABodyReadsItsFieldsTextsAndChildren) {
  const Component c = Read(OldBody({.children = OldTrack(1000, true) + OldPad(1100, true)}));
  EXPECT_TRUE(c.IsLive());
  EXPECT_EQ(c.GetId(), 0);
  EXPECT_EQ(c.GetLayer(), 1);
  EXPECT_EQ(c.properties.origin.x, 1000);
  EXPECT_EQ(c.properties.origin.y, 2000);
  EXPECT_EQ(c.GetPatternName(), "SOT23");
  EXPECT_EQ(c.GetDesignator(), "Q1");
  EXPECT_EQ(c.designator.GetId(), -1);
  EXPECT_EQ(c.comment.GetId(), -2);
  EXPECT_EQ(c.properties.designatorText.text, "Q1");
  EXPECT_EQ(c.properties.commentText.text, "BC547");
  EXPECT_EQ(c.IsDesignatorShown(), 1);
  ASSERT_EQ(c.GetChildCount(), 2);
  EXPECT_EQ(c.children[0]->GetKind(), "FT");
  EXPECT_EQ(c.children[0]->GetNetId(), 2);
  EXPECT_EQ(c.children[1]->GetName(), "7");
  EXPECT_EQ(c.children[1]->GetNetId(), 3);
  EXPECT_TRUE(questions.asked().empty());
}

// A reader using the 2.0 lengths would start the pad 4 bytes late and miss its name.
TEST_F(ComponentOldRecordsTest, Version1ChildrenAreFourBytesShorterAndCarryNoNet) {
  const Component c = Read(OldBody({.children = OldTrack(1000, false) + OldPad(1100, false)}), false);
  ASSERT_EQ(c.GetChildCount(), 2);
  EXPECT_EQ(c.children[0]->GetNetId(), 0);
  EXPECT_EQ(c.children[1]->GetName(), "7");
  EXPECT_EQ(c.children[1]->GetNetId(), 0);
}

// The length in the head counts the head too: a body of 178 + 36 = 214 bytes is written as 220.
TEST_F(ComponentOldRecordsTest, AWholeRecordSkipsItsSixByteHead) {
  const std::string body = OldBody({.children = OldTrack(1000, true)});
  const Component c = Read(Le16(7) + Le32(static_cast<std::int32_t>(body.size() + 6)) + body);
  EXPECT_EQ(c.GetDesignator(), "Q1");
  EXPECT_EQ(c.GetChildCount(), 1);
}

// The byte after the field is 0xEE, so reading on to the next zero would give a longer name.
TEST_F(ComponentOldRecordsTest, APatternFieldWithoutZeroGivesAll32Bytes) {
  const std::string full(32, 'P');
  EXPECT_EQ(Read(OldBody({.pattern = full, .children = OldTrack(0, true)})).GetPatternName(), full);
}

// 257 has a low byte of 1, so this fails if only one byte of the field is compared.
TEST_F(ComponentOldRecordsTest, OnlyTheShownValueOneShowsAText) {
  const Component c = Read(OldBody({.designatorShown = 257, .commentShown = 1, .children = OldTrack(0, true)}));
  EXPECT_EQ(c.IsDesignatorShown(), 0);
  EXPECT_EQ(c.IsCommentShown(), 1);
}

// The pour entry is as long as a 2.0 track, so its type is what stops the reading. In the last
// case the track read before the fault stays.
TEST_F(ComponentOldRecordsTest, AnUnknownOrMissingChildIsReportedAndLeavesTheComponentNotLive) {
  const struct {
    const char* name;
    std::string children;
    int kept;
  } cases[] = {
      {"no child", "", 0},
      {"copper pour", Le16(8) + std::string(34, '\0'), 0},
      {"after a track", OldTrack(0, true) + Le16(7), 1},
  };
  for (const auto& c : cases) {
    // A new recorder for each case keeps the count at one message.
    ScriptedQuestions asked;
    const Component component = Read(OldBody({.children = c.children}), true, false);
    EXPECT_FALSE(component.IsLive()) << c.name;
    EXPECT_EQ(component.GetChildCount(), c.kept) << c.name;
    EXPECT_EQ(component.GetPatternName(), "SOT23") << c.name;
    ASSERT_EQ(asked.asked().size(), 1u) << c.name;
    EXPECT_EQ(asked.asked()[0].text, "文件格试不正确，或文件被损坏！");
    EXPECT_EQ(asked.asked()[0].caption, "错误");
  }
}

TEST_F(ComponentOldRecordsTest, EmptyBytesAreRefusedSilently) {
  Read("", true, false);
  Read("", false, false);
  EXPECT_TRUE(questions.asked().empty());
}

}  // namespace
}  // namespace drelk::test
