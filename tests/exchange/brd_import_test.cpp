#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/brd/brd_import.h"
#include "exchange/exchange_importers.h"
#include "files/board_importers.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using test::ExpectPoint;

// Written by hand: an outline of three points closed by its empty line, two
// nets, a top part with three pins (one of them on the bottom) and a bottom
// part whose pins run upwards.
const std::string kBrd =
    "BRDOUT: 3 1000 500\r\n"
    "0 0\r\n1000 0\r\n1000 500\r\n"
    "\r\n"
    "NETS: 2\r\n1 GND\r\n2 VCC\r\n"
    "\r\n"
    "PARTS: 2\r\n"
    "R1 a b c d 0 1\r\n"
    "U1 a b c d 3 2\r\n"
    "\r\n"
    "PINS: 6\r\n"
    "100 100 1 1\r\n200 100 2 1\r\n300 300 2 2\r\n"
    "0 0 1 2\r\n0 100 2 2\r\n50 50 1 1\r\n"
    "NAILS:\r\n1 2 3\r\n";

class BrdImportTest : public test::ExchangeImportTest {
 protected:
  static std::string TestPoints() { return test::ExchangeFixtureText("test_points.brd"); }
  // Each component as designator, side, origin and child count.
  std::vector<std::string> Components() const {
    std::vector<std::string> lines;
    for (const auto& c : board.components)
      lines.push_back(c->designator.GetText() + " " + std::to_string(c->properties.side) + " " +
                      std::to_string(c->properties.origin.x) + "," + std::to_string(c->properties.origin.y) + " " +
                      std::to_string(c->children.size()));
    return lines;
  }
  static const Pad& PadOf(const Component& c, std::size_t i) { return static_cast<const Pad&>(*c.children[i]); }
  static std::vector<Component*> Built(const std::vector<std::string>& pins, int side = 1) {
    static std::vector<std::unique_ptr<Component>> keep;
    auto c = std::make_unique<Component>();
    InitComponent(*c);
    EXPECT_EQ(c->FromBrdPart(pins, "Q1", side, 5000.0), 1);
    keep.push_back(std::move(c));
    return {keep.back().get()};
  }
};

TEST_F(BrdImportTest, OutlineNetsAndParts) {
  // The board's nets and the elements that carry them stay as they are; the
  // file's nets join them, one already there by name keeping its id.
  gNetTable.AddNet("VBUS");
  gNetTable.AddNet("VCC");
  Track onBoard;
  ASSERT_EQ(onBoard.SetUp({0, 0}, {10, 0}, 5, 1), 1);
  ASSERT_TRUE(onBoard.SetNetById(1));
  board.AddElement(onBoard);
  board.ImportBrdFile(kBrd);

  EXPECT_EQ(NetNames(), (std::vector<std::string>{"VBUS", "VCC", "GND"}));
  ASSERT_EQ(Live(1).size(), 1u);
  EXPECT_EQ(Live(1)[0]->GetNetName(), "VBUS");
  const std::vector<Element*> outline = Live(28);
  ASSERT_EQ(outline.size(), 3u);
  const Point corners[] = {{5000, 5000}, {6000, 5000}, {6000, 5500}, {5000, 5000}};
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectPoint(outline[i]->GetPoint(1), corners[i]);
    ExpectPoint(outline[i]->GetPoint(2), corners[i + 1]);
    EXPECT_DOUBLE_EQ(static_cast<const Track&>(*outline[i]).width, 1.0);
  }

  ASSERT_EQ(board.components.size(), 2u);
  const Component& r1 = *board.components[0];
  EXPECT_EQ(r1.patternName, "R1");
  EXPECT_EQ(r1.designator.GetText(), "R1");
  EXPECT_EQ(r1.properties.side, 1);
  ExpectPoint(r1.properties.origin, {5100, 5100});
  EXPECT_DOUBLE_EQ(r1.properties.rotation, 0);
  EXPECT_EQ(r1.properties.designatorShown, 1);
  EXPECT_NE(r1.GetId(), 0);
  ASSERT_EQ(r1.children.size(), 6u);  // two pads and the four box tracks
  EXPECT_EQ(PadOf(r1, 0).GetName(), "1");
  EXPECT_EQ(PadOf(r1, 0).GetNetName(), "GND");
  EXPECT_EQ(PadOf(r1, 1).GetName(), "2");
  EXPECT_EQ(PadOf(r1, 1).GetNetName(), "VCC");
  ExpectPoint(PadOf(r1, 1).GetPoint(), {5200, 5100});
  const auto& box = static_cast<const Track&>(*r1.children[2]);
  EXPECT_EQ(box.GetLayer(), 17);
  EXPECT_DOUBLE_EQ(box.width, 3.0);
  ExpectPoint(box.GetPoint(1), {5212.5, 5087.5});
  ExpectPoint(box.GetPoint(2), {5087.5, 5087.5});
  const drelk::TextRecord label = r1.designator.GetTextRecord();
  EXPECT_DOUBLE_EQ(label.height, 20);
  EXPECT_DOUBLE_EQ(label.strokeWidth, 3);
  EXPECT_EQ(label.fontKind, 2);
  EXPECT_EQ(label.layer, 17);
  EXPECT_EQ(r1.comment.GetText(), "");
  EXPECT_EQ(r1.properties.commentShown, 0);

  const Component& u1 = *board.components[1];
  EXPECT_EQ(u1.properties.side, 16);
  ExpectPoint(u1.properties.origin, {5000, 5000});
  EXPECT_DOUBLE_EQ(u1.properties.rotation, 90);
  ASSERT_EQ(u1.children.size(), 6u);
  EXPECT_EQ(u1.children[2]->GetLayer(), 18);
  EXPECT_EQ(board.modified, 1);
}

TEST_F(BrdImportTest, ASectionHeaderRightAfterDataIsNotAHeader) {
  // "NETS: 1" and "1 GND" read as two more outline points.
  board.ImportBrdFile("BRDOUT: 2\r\n0 0\r\n10 0\r\nNETS: 1\r\n1 GND\r\n\r\n");
  EXPECT_EQ(Live(28).size(), 4u);
  EXPECT_TRUE(gNetTable.entries.empty());
  // Without the empty line the outline is not closed.
  board.ImportBrdFile("BRDOUT:\r\n0 0\r\n10 0\r\nPARTS:\r\n");
  EXPECT_EQ(Live(28).size(), 5u);

  board.ImportBrdFile("NETS: 1\r\n1 GND\r\n3  \r\nPARTS: 2\r\nR1 a b c d 0 1\r\n");
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "2"}));
}

TEST_F(BrdImportTest, PartsTakeTheirPinLinesInTurn) {
  std::string pins;
  for (int i = 0; i < 11; ++i) pins += std::to_string(i * 100) + " 0 0 1\r\n";
  board.ImportBrdFile("PARTS:\r\nA a b c d 0 1\r\nB a b c d 8 1\r\n\r\nPINS:\r\n" + pins + "NAILS:\r\n");
  ASSERT_EQ(board.components.size(), 2u);
  EXPECT_EQ(board.components[0]->children.size(), 8u + 4u);
  EXPECT_EQ(board.components[1]->children.size(), 3u + 4u);

  // A single part line followed by the PINS line is built without pins.
  board.components.clear();
  board.ImportBrdFile("PARTS:\r\nA a b c d 0 1\r\nPINS:\r\n0 0 0 1\r\n100 0 0 1\r\nNAILS:\r\n");
  EXPECT_TRUE(board.components.empty());
  // Without NAILS there are no pin lines at all.
  board.ImportBrdFile("PARTS:\r\nA a b c d 0 1\r\n\r\nX\r\nPINS:\r\n0 0 0 1\r\n");
  EXPECT_TRUE(board.components.empty());
}

TEST_F(BrdImportTest, PadsRotationAndDesignatorOfAPart) {
  // Pins on the other side still count: pads named 1 and 3.
  Component& mixed = *Built({"0 0 0 1", "100 0 0 2", "200 0 0 1"})[0];
  ASSERT_EQ(mixed.children.size(), 6u);
  EXPECT_EQ(PadOf(mixed, 0).GetName(), "1");
  EXPECT_EQ(PadOf(mixed, 1).GetName(), "3");
  EXPECT_TRUE(mixed.IsLive());

  Component& single = *Built({"0 0 0 1", "x"})[0];
  EXPECT_EQ(single.children.size(), 1u);
  EXPECT_EQ(single.properties.designatorShown, 0);

  struct Case {
    std::vector<std::string> pins;
    double rotation;
    double textRotation;
  };
  const Case cases[] = {
      {{"0 0 0 1", "100 0 0 1"}, 0, 0},
      {{"0 0 0 1", "0 100 0 1"}, 90, 90},
      {{"0 0 0 1", "-100 0 0 1"}, 180, 360},
      {{"0 0 0 1", "0 -100 0 1"}, 270, 90},
      {{"0 0 0 1", "50 -86.60254037844386 0 1"}, 300, 300},
      // A diagonal first pair: the next pair sharing x decides.
      {{"0 0 0 1", "100 100 0 1", "100 200 0 1"}, 90, 90},
  };
  for (const Case& c : cases) {
    Component& part = *Built(c.pins)[0];
    EXPECT_NEAR(part.properties.rotation, c.rotation, 1e-6) << c.pins[1];
    EXPECT_NEAR(part.designator.GetTextRecord().rotation, c.textRotation, 1e-6) << c.pins[1];
  }

  for (const auto& [pins, name] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "Q1"}, {{"0 0 0 1"}, ""}, {{"0 0 0 2", "bad"}, "Q1"}}) {
    Component c;
    InitComponent(c);
    EXPECT_EQ(c.FromBrdPart(pins, name, 1, 5000.0), 0);
  }
}

// The writer's file reads the same whatever its line ends.
TEST_F(BrdImportTest, CrAndLfLineEndsReadAsCrLf) {
  const std::string original = TestPoints();
  ASSERT_TRUE(ImportBrdText(board, original).Empty());
  const std::vector<std::string> expected = Components();
  ASSERT_EQ(expected, (std::vector<std::string>{"C1 1 5150.000000,5200.000000 6", "U1 1 5600.000000,5400.000000 8",
                                                "J1 16 6600.000000,5200.000000 7"}));
  EXPECT_EQ(Live(28).size(), 4u);
  for (const char* end : {"\r", "\n"}) {
    board = BoardDocument();
    gNetTable = NetTable{};
    const ImportSkips skips = ImportBrdText(board, test::ReplacedEverywhere(original, "\r\n", end));
    EXPECT_TRUE(skips.Empty()) << skips.Message();
    EXPECT_EQ(Components(), expected) << (*end == '\r' ? "CR" : "LF");
    EXPECT_EQ(Live(28).size(), 4u);
    EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "+3V3"}));
  }
}

// What the import leaves out is said, by the line it stands on.
TEST_F(BrdImportTest, WhatIsLeftOutIsCounted) {
  const std::string original = TestPoints();
  // Cut before its NAILS section, the file gives its nets but no part.
  ImportSkips skips = ImportBrdText(board, original.substr(0, original.find("NAILS:")));
  EXPECT_TRUE(board.components.empty());
  EXPECT_EQ(NetNames().size(), 2u);
  EXPECT_EQ(skips.Message(),
            "以下内容没有导入：\n"
            "PINS: 段（其后没有 NAILS: 段，其中的引脚没有读取）：1 个（第18行起）\n"
            "没有引脚的元件：3 个（第14行起）");

  // Pins on the other side, lines that are no pins, a part left with no
  // pad, a net without a name, pins no part takes.
  board = BoardDocument();
  skips = ImportBrdText(board,
                        "NETS: 2\r\n1  \r\n2 VCC\r\n\r\nPARTS: 2\r\nA a b c d 0 1\r\nB a b c d 3 1\r\n\r\nPINS: 5\r\n"
                        "0 0 2 1\r\n100 0 2 2\r\nbad\r\n0 0 2 2\r\n\r\nNAILS:\r\n");
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_EQ(skips.Message(),
            "以下内容没有导入：\n"
            "没有名字的网络：1 个（第2行起）\n"
            "与元件不在同一面的引脚（没有做成焊盘）：1 个（第11行起）\n"
            "无法读取的引脚行：1 个（第12行起）\n"
            "没有本面引脚的元件：1 个（第7行起）");
  board = BoardDocument();
  skips = ImportBrdText(board, "PINS: 1\r\n0 0 1 1\r\nNAILS:\r\n");
  EXPECT_EQ(skips.Message(), "以下内容没有导入：\n不属于任何元件的引脚行：1 个（第2行起）");
}

// The File menu's import shows that message, and none for a file read whole.
TEST_F(BrdImportTest, TheFileMenuImportTellsWhatItLeftOut) {
  InstallExchangeImporters();
  ScriptedQuestions questions;
  questions.QueueAnswer(kIdOk);
  const std::string original = TestPoints();
  Importers().ImportBrdFile(board, original);
  Importers().ImportBrdFile(board, original.substr(0, original.find("NAILS:")));
  InstallBoardImporters(nullptr);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  EXPECT_EQ(questions.asked()[0].text.rfind("以下内容没有导入：\nPINS: 段", 0), 0u);
}

TEST_F(BrdImportTest, CutTextsNeverReadPastTheirEnd) {
  for (std::size_t size = 0; size <= kBrd.size(); ++size) {
    BoardDocument fresh;
    board = std::move(fresh);
    board.ImportBrdFile(kBrd.substr(0, size));
    ASSERT_LE(LiveCount(), 3) << size;
    ASSERT_LE(board.components.size(), 2u) << size;
  }
}

}  // namespace
}  // namespace drelk
