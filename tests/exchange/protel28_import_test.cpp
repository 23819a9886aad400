/*
 * Feeds hand-written PCB 2.80 text through the importer and compares the resulting board, net
 * table and message with what the text should give. Most tests write the text to path_, import it
 * into board, and read the result back through Live, LiveCount and NetNames, while the component
 * block tests hand a single block or text record straight to its reader. Within a test, board and
 * gNetTable keep what an earlier import added, so a test that compares several imports has to
 * reset both first. Damaged, cut and foreign files are judged by the exact text of
 * ImportSkips::Message, line numbers included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/exchange_importers.h"
#include "exchange/protel28/protel28_import.h"
#include "files/board_importers.h"
#include "platform/scripted_questions.h"
#include "platform/text_codec.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

// Written by hand from the record layouts: a component with designator,
// comment, a track, a pad, a via, a fill and a footprint text; free records of every kind; a copper pour of three edges whose edge
// track follows it; net blocks at the end.
const std::string kBoard28 =
    "PCB FILE 6 VERSION 2.80\r\n"
    "0 2 0 0 1 1 0 1 1 1\r\n"
    "COMP\r\n"
    "DIP8\r\n"
    "0 0 1000000 2000000 1 1 0 0 0 0 0 90.000 1 1 1\r\n"
    "CS\r\n0 0 1000000 2100000 60000 90.000 0 1 17 0 0 0 0 10000 1 0 0\r\nU1\r\n"
    "CS\r\n0 0 1000000 2200000 50000 0.000 0 2 17 0 0 0 0 8000 1 0 0\r\n74HC00\r\n"
    "CT\r\n0 0 900000 1900000 1100000 1900000 10000 17 0 0 0\r\n 0 0 1 0 0\r\n"
    "CP\r\n0 0 1000000 2000000 60000 60000 1 60000 60000 1 60000 60000 1 30000 0 1 1 0 0.000"
    " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\n1\r\n"
    "CV\r\n0 0 1000000 2050000 40000 20000 0 0 0 0 0 0 1 0 0 1 16\r\n"
    "CF\r\n0 0 0 0 10000 10000 17 0\r\n 0 1 0.000\r\n"
    "CS\r\n0 0 1050000 2000000 40000 0.000 0 1 17 0 0 0 0 5000 1 0 0\r\npin one\r\n"
    "ENDCOMP\r\n"
    "FT\r\n0 0 0 0 500000 0 10000 1 0 2 0\r\n 0 0 1 0 0\r\n"
    "FA\r\n0 0 3000000 3000000 100000 0.000 90.000 8000 16 1 0\r\n 0 1\r\n"
    "FV\r\n0 0 4000000 4000000 40000 20000 0 0 2 0 0 0 1 0 0 1 16\r\n"
    "FF\r\n0 0 100000 100000 200000 300000 21 0\r\n 0 1 0.000\r\n"
    "FP\r\n0 0 5000000 5000000 60000 60000 1 60000 60000 1 60000 60000 1 30000 0 34 1 0 0.000"
    " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\nP\r\n"
    "FS\r\n0 0 6000000 6000000 60000 0.000 1 1 17 0 0 0 0 8000 1 0 0\r\nHello world\r\n"
    "PG\r\na\r\nb\r\nc\r\nd\r\ne\r\n3\r\n1 1\r\n2 2\r\n3 3\r\n1 1\r\n 0 0 0 0 0\r\n"
    "FT\r\n0 0 7000000 0 7100000 0 10000 1 0 0 0\r\n 1 0 1 0 0\r\n"
    "NETDEF\r\nGND\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n"
    "NETDEF\r\nVCC\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n"
    "DEFAULTS\r\n5 5\r\nENDPCB";

using Protel28ImportTest = test::ExchangeImportTest;
using test::ExpectPoint;

// What an import of a file with one pour at the line says, and says alone.
std::string PourSaid(int line) {
  return std::string("以下内容已导入，但有改动：\n") + kPourReadAsTracks + "：1 个（第" + std::to_string(line) + "行起）";
}

// File coordinates are thousandths of the board's unit, so 1000000 in a record is expected as
// 1000. A record's net number counts the NETDEF blocks from 1, although these come after the
// records that use them: 1 is GND and 2 is VCC.
TEST_F(Protel28ImportTest, ReadsEveryRecordOfAHandWrittenFile) {
  gNetTable.AddNet("OLD");  // import number 0: the file's net 2 must not name it
  ImportFile(kBoard28);

  EXPECT_EQ(NetNames(), (std::vector<std::string>{"OLD", "GND", "VCC"}));
  // The parts between COMP and ENDCOMP must end up inside the component and not as free elements
  // of their layers. That is why layer 17 holds only one live text further down, although the
  // block has three texts there.
  ASSERT_EQ(board.components.size(), 1u);
  const Component& c = *board.components[0];
  EXPECT_TRUE(c.IsLive());
  EXPECT_NE(c.GetId(), 0);
  EXPECT_EQ(c.patternName, "DIP8");
  ExpectPoint(c.properties.origin, {1000, 2000});
  // Both flags come from the pair "1 1" that follows the component's X and Y, and the rotation and
  // side come from the end of the same line.
  EXPECT_EQ(c.properties.designatorShown, 1);
  EXPECT_EQ(c.properties.commentShown, 1);
  EXPECT_DOUBLE_EQ(c.properties.rotation, 90.0);
  EXPECT_EQ(c.properties.side, 1);
  EXPECT_EQ(c.designator.GetText(), "U1");
  EXPECT_EQ(c.designator.GetId(), kPartDesignator);
  EXPECT_DOUBLE_EQ(c.designator.GetTextRecord().rotation, 90.0);
  EXPECT_EQ(c.comment.GetText(), "74HC00");
  EXPECT_EQ(c.comment.GetTextRecord().fontKind, 2);
  // The component's via and fill come back with it; the third text is a child.
  ASSERT_EQ(c.children.size(), 5u);
  EXPECT_EQ(c.children[0]->GetKind(), ElementKind::kTrack);
  EXPECT_EQ(c.children[1]->GetKind(), ElementKind::kPad);
  EXPECT_EQ(c.children[1]->GetNetName(), "GND");
  EXPECT_EQ(c.children[2]->GetKind(), ElementKind::kVia);
  ExpectPoint(c.children[2]->GetPoint(), {1000, 2050});
  EXPECT_EQ(c.children[3]->GetKind(), ElementKind::kFill);
  EXPECT_EQ(c.children[3]->GetLayer(), 17);
  EXPECT_EQ(static_cast<const Text&>(*c.children[4]).GetText(), "pin one");

  ASSERT_EQ(Live(1).size(), 2u);  // the track and the pour's edge track
  EXPECT_EQ(Live(1)[0]->GetNetName(), "VCC");
  ExpectPoint(Live(1)[1]->GetPoint(1), {7000, 0});
  EXPECT_EQ(Live(16).size(), 1u);
  EXPECT_EQ(Live(16)[0]->GetKind(), ElementKind::kArc);
  EXPECT_EQ(Live(34).size(), 2u);  // via and pad
  EXPECT_EQ(Live(21).size(), 1u);
  ASSERT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(static_cast<const Text&>(*Live(17)[0]).GetText(), "Hello world");
  // The sum of the layers checked above: 2 on layer 1, 1 on 16, 2 on 34, 1 on 21 and 1 on 17. The
  // component and its children are not in this count.
  EXPECT_EQ(LiveCount(), 7);
  EXPECT_EQ(board.modified, 1);
}

// A record that cannot be used is stepped over and reported by its kind and the line of its code,
// and the scan goes on with the next one. Each bad record here fails for its own reason: ten
// numbers where a track has eleven, a layer 40 that does not exist, a component whose side is 0,
// and a track whose last line is absent.
TEST_F(Protel28ImportTest, WhatIsNotTakenIsCounted) {
  ASSERT_TRUE(ReplaceFileContent(path_, kBoard28));
  EXPECT_EQ(ImportProtelFile(board, path_).Message(), PourSaid(44));
  ASSERT_TRUE(ReplaceFileContent(path_, "PCB FILE 6 VERSION 2.80\r\n0\r\n"
                                        "FT\r\n0 0 0 0 500000 0 10000 1 0 0\r\n 0 0 1 0 0\r\n"
                                        "FT\r\n0 0 0 0 500000 0 10000 40 0 0 0\r\n 0 0 1 0 0\r\n"
                                        "COMP\r\nX\r\n0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 0\r\nENDCOMP\r\n"
                                        "FT\r\n0 0 0 0 500000 0 10000 1 0 0 0"));
  // This import goes into the board that already holds kBoard28, yet the message lists only what
  // this file lost: the skips belong to one call, not to the board.
  const ImportSkips skips = ImportProtelFile(board, path_);
  EXPECT_EQ(skips.Message(),
            "文件在第14行提前结束（没有写完），只导入了此前的内容：" + path_ +
            "\n\n以下内容没有导入：\n"
            "无法读取的 FT 记录：1 个（第3行起）\n"
            "FT 记录（层 40 不在本程序的层中）：1 个（第6行起）\n"
            "无法读取的元件：1 个（第9行起）\n"
            "没有写完的 FT 记录：1 个（第13行起）");
}

TEST_F(Protel28ImportTest, LfAndCrLineEndsReadAsCrLf) {
  // What the import made: nets, components with their texts and children,
  // the free elements with their nets and texts.
  const auto imported = [&](const std::string& bytes) {
    // Board and net table both start afresh, since a second import would otherwise add to the
    // first and the summaries could not be equal.
    board = BoardDocument{};
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, bytes));
    EXPECT_EQ(ImportProtelFile(board, path_).Message(), PourSaid(44));
  };
  const auto summary = [&] {
    std::string out;
    for (const std::string& net : NetNames()) out += net + ";";
    for (const auto& component : board.components)
      out += component->designator.GetText() + "/" + component->comment.GetText() + "/" +
             std::to_string(component->children.size()) + ";";
    // Elements are listed by layer and then in the order Live returns them, so the comparison also
    // notices an element that changed its layer or its place.
    for (int layer = 1; layer <= kLayerCount; ++layer) {
      for (const Element* element : Live(layer)) {
        out += std::to_string(layer) + ":" + element->GetNetName();
        if (element->GetKind() == ElementKind::kText) out += static_cast<const Text&>(*element).GetText();
        out += ";";
      }
    }
    return out;
  };
  imported(kBoard28);
  const std::string crLf = summary();
  // Guards the comparison below: without it, imports that all read nothing would give equal
  // summaries and pass.
  ASSERT_EQ(LiveCount(), 7);
  for (const char* end : {"\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
    std::string converted;
    // Copies the text line by line with the other line end. The last line, ENDPCB, has none: next
    // becomes the text's size, nothing is appended after it, and at = next + 2 then ends the loop.
    for (std::size_t at = 0, next; at < kBoard28.size(); at = next + 2) {
      next = kBoard28.find("\r\n", at);
      if (next == std::string::npos) next = kBoard28.size();
      converted += kBoard28.substr(at, next - at);
      if (next < kBoard28.size()) converted += end;
    }
    imported(converted);
    EXPECT_EQ(summary(), crLf);
  }
}

TEST_F(Protel28ImportTest, AFileOfAnotherFormatIsRefusedAndAddsNothing) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first two samples hold lines that are also codes of this format (FT, NETDEF), so refusing
  // them has to rest on the header alone. The first is built with an explicit length because it
  // contains NUL bytes, at which a plain C string would end.
  const std::vector<Case> cases = {
      {"binary record file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12) + "FT\r\n"},
      {"another tool's text", "BOARD 1\nTRACK 0 0 100 0\nNETDEF\nGND\n"},
      {"empty", ""},
  };
  gNetTable.AddNet("OLD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(ReplaceFileContent(path_, c.bytes));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Message(), std::string(kImportUnknownFile) + path_);
    EXPECT_EQ(LiveCount(), 0);
    // A refused file leaves the board unmarked, while a recognised file marks it even when it adds
    // nothing, as EmptyBoardFileAddsNothingButMarksTheBoard expects.
    EXPECT_EQ(board.modified, 0);
    EXPECT_EQ(NetNames(), std::vector<std::string>{"OLD"});
  }
  // A file that cannot be opened gets a message of its own, distinct from that of a file in an
  // unknown format.
  EXPECT_EQ(ImportProtelFile(board, path_ + ".missing").Message(), std::string(kImportUnreadableFile) + path_ + ".missing");

  // The File menu's import shows it.
  InstallExchangeImporters();
  // Collects what the import would show the user, so that it can be compared without a dialog.
  // path_ still holds the last case, the empty file.
  ScriptedQuestions questions;
  Importers().ImportProtel28(board, path_);
  // The importers are installed program-wide. They are taken out before the assertions, because a
  // failing ASSERT leaves the test at once and would leave them in place for later tests.
  InstallBoardImporters(nullptr);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, std::string(kImportUnknownFile) + path_);
}

// Nets are matched by name and so are shared by both imports, while elements and components are
// added anew, with fresh ids: 7 + 7 = 14 live elements.
TEST_F(Protel28ImportTest, ImportingTwiceDoublesElementsButNotNets) {
  ImportFile(kBoard28);
  ImportFile(kBoard28);
  EXPECT_EQ(board.components.size(), 2u);
  EXPECT_EQ(LiveCount(), 14);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
  // The first import put two tracks on layer 1, so index 2 is the first track of the second
  // import. Its net number 2 must still lead to VCC although no net was added this time.
  EXPECT_EQ(Live(1)[2]->GetNetName(), "VCC");
  EXPECT_NE(board.components[0]->GetId(), board.components[1]->GetId());
}

TEST_F(Protel28ImportTest, OnlyTheExactHeaderIsRecognised) {
  // The body holds one valid track, so a live count of 0 can only come from the header being
  // refused.
  const std::string body = "\r\n0 0 0 0 0 0 0 0 0 0\r\nFT\r\n0 0 0 0 500000 0 10000 1 0 0 0\r\n 0 0 1 0 0\r\nENDPCB";
  // A leading blank, a UTF-8 byte order mark, lower case, another version number, a shortened
  // header and an empty first line are all refused.
  for (const std::string& header : std::vector<std::string>{" PCB FILE 6 VERSION 2.80", "\xEF\xBB\xBFPCB FILE 6 VERSION 2.80",
                                   "pcb file 6 version 2.80", "PCB FILE 6 VERSION 2.81", "PCB FILE", ""}) {
    ImportFile(header + body);
    EXPECT_EQ(LiveCount(), 0) << header;
    EXPECT_EQ(board.modified, 0) << header;
  }
  board.ImportProtel28(path_ + ".missing");
  EXPECT_EQ(board.modified, 0);
  // The counterpart to the refusals: the same body under the right header gives its one track. The
  // count of 1 also confirms that none of the earlier attempts left anything on this board.
  ImportFile("PCB FILE 6 VERSION 2.80" + body);
  EXPECT_EQ(LiveCount(), 1);
}

TEST_F(Protel28ImportTest, EmptyBoardFileAddsNothingButMarksTheBoard) {
  ImportFile("PCB FILE 6 VERSION 2.80\r\n0 0 0 0 0 0 0 0 0 0\r\nDEFAULTS\r\n5 5\r\nENDPCB");
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_TRUE(board.components.empty());
  EXPECT_EQ(board.modified, 1);
}

// The two tracks are lost for different reasons: the first because its code does not start in the
// first column, the second because it stands after a NETDEF. A DEFAULTS block in front of the nets
// does not keep N1 from being read.
TEST_F(Protel28ImportTest, ScanStopsAtTheFirstNetBlockAndSkipsIndentedCodes) {
  const std::string track = "FT\r\n0 0 0 0 500000 0 10000 1 0 1 0\r\n 0 0 1 0 0\r\n";
  ImportFile("PCB FILE 6 VERSION 2.80\r\n0\r\n" + std::string(" ") + track + "DEFAULTS\r\n5 5\r\n" +
             "NETDEF\r\nN1\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n" + track + "ENDPCB");
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"N1"}));
}

TEST_F(Protel28ImportTest, APourOfMoreThanNinetyNineEdgesIsSteppedOverAllTheSame) {
  std::string pour = "PG\r\na\r\nb\r\nc\r\nd\r\ne\r\n101\r\n";
  // After the edge count come one corner more than there are edges, to close the outline, and one
  // line of numbers. For 101 edges that is 102 + 1 = 103 lines, as kBoard28 has 4 + 1 lines for
  // its 3 edges.
  for (int i = 0; i < 103; ++i) pour += std::to_string(i) + " 0\r\n";
  ImportFile("PCB FILE 6 VERSION 2.80\r\n0\r\n" + pour +
             "FT\r\n0 0 0 0 500000 0 10000 1 0 0 0\r\n 1 0 1 0 0\r\nENDPCB");
  EXPECT_EQ(LiveCount(), 1);
}

TEST_F(Protel28ImportTest, CutFilesNeverReadPastTheirEnd) {
  // Every prefix of the file, and the file with its net blocks removed: the
  // import ends at the end of the text and never adds more than the whole.
  for (std::size_t size = 0; size <= kBoard28.size(); ++size) {
    // Each prefix goes into an empty board and net table, so the limits below hold for that prefix
    // alone and not for a running total.
    BoardDocument fresh;
    board = std::move(fresh);
    gNetTable = NetTable{};
    ImportFile(kBoard28.substr(0, size));
    ASSERT_LE(LiveCount(), 7) << size;
    ASSERT_LE(board.components.size(), 1u) << size;
  }
  // A component block without ENDCOMP ends the scan.
  ImportFile("PCB FILE 6 VERSION 2.80\r\n0\r\nCOMP\r\nX\r\n0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 1\r\n"
             "FT\r\n0 0 0 0 500000 0 10000 1 0 0 0\r\n 0 0 1 0 0\r\n");
  // The one component is left from the loop's last pass, which imported the whole text. The
  // unclosed block has added none to it.
  EXPECT_EQ(board.components.size(), 1u);
}

// The fixture cut at the start of each line that holds only a record code
// (the component's parts and its ENDCOMP included): every cut is said to end
// early, with the file and its last line, and keeps what stood before it;
// only the whole file says nothing.
TEST_F(Protel28ImportTest, AFileCutBetweenRecordsIsSaidToEndEarlyAndKeepsWhatCameBefore) {
  const std::string whole = test::ExchangeFixtureText("board.pcb");
  ASSERT_TRUE(ReplaceFileContent(path_, whole));
  EXPECT_EQ(ImportProtelFile(board, path_).Message(), PourSaid(44));
  ASSERT_EQ(LiveCount(), 7);
  // Points at the line end before PG, so the PG line itself starts at pourAt + 2. The comparison
  // with start below relies on this offset.
  const std::size_t pourAt = whole.find("\r\nPG\r\n");
  ASSERT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));

  const std::vector<std::string> codes = {"COMP", "CS", "CT", "CP", "CV", "CF", "ENDCOMP", "FT", "FA", "FV",
                                          "FF",   "FP", "FS", "PG", "NETDEF", "DEFAULTS", "ENDPCB"};
  int cuts = 0;
  int keptBefore = 0;
  bool shown = false;
  for (std::size_t at = whole.find("\r\n"); at != std::string::npos; at = whole.find("\r\n", at + 2)) {
    const std::size_t start = at + 2;
    // The last line has no line end after it. find then returns npos, the largest size_t, and min
    // turns that into the text's size.
    const std::size_t end = std::min(whole.find("\r\n", start), whole.size());
    const std::string line = whole.substr(start, end - start);
    if (std::find(codes.begin(), codes.end(), line) == codes.end()) continue;
    // The two-letter codes starting with C are the parts of a component. A cut before one of them,
    // or before ENDCOMP, leaves the block open and the whole component is dropped. COMP itself
    // does not count, as a cut before it leaves no block begun.
    const bool inComponent = (line.size() == 2 && line[0] == 'C') || line == "ENDCOMP";
    const std::string cut = whole.substr(0, start);
    SCOPED_TRACE("cut before line " + line + " at byte " + std::to_string(start));
    board = BoardDocument{};
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, cut));
    const ImportSkips skips = ImportProtelFile(board, path_);
    // The cut ends right behind a line end, so the number of line feeds is the number of the last
    // line still there.
    const int lastLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
    // The pour is mentioned only for cuts behind its record. For the cut right before PG, start
    // equals pourAt + 2 and the pour has not been read yet.
    const std::string said =
        "文件在第" + std::to_string(lastLine) + "行提前结束（没有写完），只导入了此前的内容：" + path_ +
        (start > pourAt + 2 ? "\n\n" + PourSaid(44) : "");
    EXPECT_EQ(skips.Message(),
              said + (inComponent ? "\n\n以下内容没有导入：\n没有 ENDCOMP 的元件：1 个（第3行起）" : ""));
    // What stood before the cut is on the board, and a later cut keeps more.
    EXPECT_GE(LiveCount(), keptBefore);
    keptBefore = LiveCount();
    // All elements stand before the net blocks, so from here on only nets can be absent. Both nets
    // are certain only once DEFAULTS is reached, since the cut before the second NETDEF still
    // lacks VCC.
    if (line == "NETDEF" || line == "DEFAULTS" || line == "ENDPCB") {
      EXPECT_EQ(LiveCount(), 7);
      EXPECT_EQ(board.components.size(), 1u);
    }
    if (line == "DEFAULTS" || line == "ENDPCB") {
      EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
    }
    // One cut is enough to check what the menu shows, and the first NETDEF is taken. It lies
    // outside the component, so said is the entire message there.
    if (line == "NETDEF" && !shown) {
      shown = true;
      // The File menu's import shows it.
      InstallExchangeImporters();
      ScriptedQuestions questions;
      board = BoardDocument{};
      Importers().ImportProtel28(board, path_);
      InstallBoardImporters(nullptr);
      ASSERT_EQ(questions.asked().size(), 1u);
      EXPECT_EQ(questions.asked()[0].text, said);
    }
    ++cuts;
  }
  // Makes sure the loop met each code line and did not pass by skipping them. Counted over
  // kBoard28, there are 9 in the component block, 8 free records including PG, and 4 lines for the
  // nets, DEFAULTS and ENDPCB.
  EXPECT_EQ(cuts, 21);
  // Cut inside a pour's record, as inside any other record: that record is
  // named too.
  const std::size_t pour = whole.find("PG\r\n");
  // The cut falls before the pour's fourth line of text, so the last line present is 47 while the
  // record began at 44. The message names both, and does not report the pour as imported.
  ASSERT_TRUE(ReplaceFileContent(path_, whole.substr(0, whole.find("d\r\n", pour))));
  EXPECT_EQ(ImportProtelFile(board, path_).Message(),
            "文件在第47行提前结束（没有写完），只导入了此前的内容：" + path_ +
                "\n\n以下内容没有导入：\n没有写完的 PG 记录：1 个（第44行起）");
}

// The fixture as other tools end it: the trailer in another letter case or
// after blanks, a DOS end-of-file byte (and NUL bytes up to the block's end),
// blank lines after the last one. Each is the whole
// board and is never said to end early; a pour's tracks are said as such.
TEST_F(Protel28ImportTest, AWholeFileIsNotSaidToEndEarlyHoweverItEnds) {
  const std::string whole = test::ExchangeFixtureText("board.pcb");
  ASSERT_TRUE(whole.ends_with("\r\nENDPCB"));
  // Drops the six letters of ENDPCB but keeps the line end before them, so that each variant can
  // put its own trailer on a line of its own.
  const std::string body = whole.substr(0, whole.size() - 6);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"as written here", whole},
      {"CR LF after the trailer", whole + "\r\n"},
      {"CR LF and ^Z", whole + "\r\n\x1a"},
      {"CR LF, ^Z and blank lines", whole + "\r\n\x1a\r\n\r\n"},
      {"^Z right after the trailer", whole + "\x1a"},
      {"lower-case trailer", body + "endpcb"},
      {"lower-case trailer, CR LF and ^Z", body + "endpcb\r\n\x1a"},
      {"mixed-case trailer, LF ends, blank lines", test::ReplacedEverywhere(body + "EndPcb\r\n\r\n", "\r\n", "\n")},
      {"blanks before the trailer", body + "  ENDPCB"},
      {"^Z and NUL bytes padding the block", whole + "\x1a" + std::string(7, '\0')},
  };
  // The trailer is matched more loosely than the rest: here letter case and leading blanks do not
  // matter, whereas an indented record code is ignored and a lower-case header is refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board = BoardDocument{};
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, c.bytes));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_FALSE(skips.EndedEarly());
    EXPECT_EQ(skips.Message(), PourSaid(44));
    EXPECT_EQ(LiveCount(), 7);
    EXPECT_EQ(board.components.size(), 1u);
    EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
  }
  // Cut before its trailer, whatever follows the cut, it is said.
  for (const std::string& tail : {std::string(), std::string("\x1a"), std::string("\r\n\x1a\r\n")}) {
    board = BoardDocument{};
    gNetTable = NetTable{};
    // Both net blocks are still complete at this cut, so the early end can be noticed only by the
    // trailer not being there. An end-of-file byte does not stand in for it.
    ASSERT_TRUE(ReplaceFileContent(path_, whole.substr(0, whole.find("DEFAULTS")) + tail));
    EXPECT_TRUE(ImportProtelFile(board, path_).EndedEarly());
  }
}

// Builds single COMP blocks in memory, so that the component and text readers can be tested
// without a file or a scan around them.
class Protel28ComponentBlockTest : public test::AsciiRecordsTest {
 protected:
  // ENDCOMP is appended directly, so parts must be empty or end with a line end. CsRecord supplies
  // one.
  static std::string Block(const std::string& numbers, const std::string& parts = "") {
    return "COMP\r\nR0805\r\n" + numbers + "\r\n" + parts + "ENDCOMP";
  }
  static std::string CsRecord(const std::string& text) {
    return "CS\r\n0 0 0 0 60000 0.000 0 1 17 0 0 0 0 10000 1 0 0\r\n" + text + "\r\n";
  }
};

// X and Y are read from the front of the line, and rotation and side from its end, where the
// rotation is the fourth field from last. That is how lines of 15 and of 14 fields give the same
// values. A side of 16.9 is cut to 16, not rounded.
TEST_F(Protel28ComponentBlockTest, NumbersLineIsReadByPosition) {
  struct Case {
    std::string numbers;
    double x, y, rotation;
    int designatorShown, commentShown, side;
  };
  const Case cases[] = {
      {"0 0 1250 -2000 0 0 0 0 0 0 0 45.125 1 1 16", 1.25, -2, 45.125, 0, 0, 16},
      {"0 0 0 0 1 1 0 0 0 0 0 90.000 1 1 1", 0, 0, 90, 1, 1, 1},
      // "10" after Y: the designator flag from its first character, the
      // comment flag from the blank after it.
      {"0 0 0 0 10 1 0 0 0 0 0 0.000 1 1 1", 0, 0, 0, 1, 0, 1},
      {"0 0 0 0 0 1 0 0 0 0 0 270.000 1 1 16.9", 0, 0, 270, 0, 1, 16},
      // Fourteen fields, as other tools write it: the same head and tail.
      {"0 0 1000 2000 1 1 0 0 0 0 45.000 1 1 16", 1, 2, 45, 1, 1, 16},
  };
  for (const Case& c : cases) {
    // A new component for each case, because a component that is already live refuses another
    // block.
    Component component;
    InitComponent(component);
    ASSERT_EQ(component.FromProtel28Block(Block(c.numbers, CsRecord("U1"))), 1) << c.numbers;
    EXPECT_DOUBLE_EQ(component.properties.origin.x, c.x) << c.numbers;
    EXPECT_DOUBLE_EQ(component.properties.origin.y, c.y) << c.numbers;
    EXPECT_DOUBLE_EQ(component.properties.rotation, c.rotation) << c.numbers;
    EXPECT_EQ(component.properties.designatorShown, c.designatorShown) << c.numbers;
    EXPECT_EQ(component.properties.commentShown, c.commentShown) << c.numbers;
    EXPECT_EQ(component.properties.side, c.side) << c.numbers;
    EXPECT_EQ(component.patternName, "R0805");
    EXPECT_EQ(component.GetLayer(), c.side);
  }
}

// The places of designator and comment go by the order of the CS records, not by how many could be
// read. The unreadable first record uses up the designator's place, so "10k" becomes the comment
// and not the designator, and "+" becomes a child. One bad text does not make the block fail.
TEST_F(Protel28ComponentBlockTest, TheFirstTwoTextRecordsAreDesignatorAndCommentEvenWhenRefused) {
  Component component;
  InitComponent(component);
  ASSERT_EQ(component.FromProtel28Block(Block("0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 1",
                                              "CS\r\n0 0 0\r\nbad\r\n" + CsRecord("10k") + CsRecord("+"))),
            1);
  EXPECT_FALSE(component.designator.IsLive());
  EXPECT_EQ(component.comment.GetText(), "10k");
  ASSERT_EQ(component.children.size(), 1u);
  EXPECT_EQ(static_cast<const Text&>(*component.children[0]).GetText(), "+");
}

// A block is refused as a whole, with 0 returned: when the component is already live, when COMP or
// ENDCOMP is not there, or when the side is not a board layer. The pattern name must stay empty
// too, so nothing may be stored before the block has passed these checks.
TEST_F(Protel28ComponentBlockTest, RefusedBlocksChangeNothing) {
  Component live;
  InitComponent(live);
  const std::string good = Block("0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 1", CsRecord("U1"));
  ASSERT_EQ(live.FromProtel28Block(good), 1);
  EXPECT_EQ(live.FromProtel28Block(good), 0);  // already live
  for (const std::string& block : {std::string("COMP\r\nX\r\n0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 1\r\n"),
                                  std::string("R\r\n0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 1\r\nEND"),
                                  // A side that names no board layer would file it nowhere.
                                  Block("0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 0"),
                                  Block("0 0 0 0 1 1 0 0 0 0 0 0.000 1 1 99"), std::string("")}) {
    Component component;
    InitComponent(component);
    EXPECT_EQ(component.FromProtel28Block(block), 0) << block;
    EXPECT_FALSE(component.IsLive());
    EXPECT_TRUE(component.patternName.empty());
  }
}

TEST_F(Protel28ComponentBlockTest, TextRecordFields) {
  Text text;
  text.Clear();
  // The record is passed without its CS line: 17 fields separated by single blanks, then the text
  // on the next line. Lengths are divided by 1000 (height 20000 gives 20, stroke 3000 gives 3)
  // while the rotation is taken as written. The text is in GBK in the file and in UTF-8 once read.
  ASSERT_EQ(text.FromProtel28Record("0 0 1000400 -500 20000 33.500 1 3 18 0 0 0 0 3000 1 0 0\r\n" + Utf8ToGbk("名 A")), 1);
  ExpectPoint(text.position, {1000.4, -0.5});
  const TextRecord r = text.GetTextRecord();
  EXPECT_DOUBLE_EQ(r.height, 20);
  EXPECT_DOUBLE_EQ(r.rotation, 33.5);
  EXPECT_EQ(r.mirror, 1);
  EXPECT_EQ(r.fontKind, 3);
  EXPECT_EQ(r.layer, 18);
  EXPECT_EQ(text.GetLayer(), 18);
  EXPECT_DOUBLE_EQ(r.strokeWidth, 3);
  EXPECT_EQ(r.text, "名 A");
  EXPECT_TRUE(text.IsLive());

  // None of these values mirrors the text, but neither do they spoil the record: it is accepted
  // with mirror 0. The records also end right after their line end, which gives an empty text and
  // not a refusal.
  for (const std::string& mirror : std::vector<std::string>{"TRUE", "2", "0"}) {
    Text other;
    other.Clear();
    ASSERT_EQ(other.FromProtel28Record("0 0 0 0 1 0 " + mirror + " 1 1 0 0 0 0 1 1 0 0\r\n"), 1);
    EXPECT_EQ(other.GetTextRecord().mirror, 0) << mirror;
    EXPECT_EQ(other.GetText(), "");
  }
  // The field count has to be exact: 16 and 18 fields are refused. The third record has its 17
  // numbers but a doubled blank between the first two, and is refused as well.
  for (const std::string& bad : std::vector<std::string>{"0 0 0 0 1 0 0 1 1 0 0 0 0 1 1 0\r\nx", "0 0 0 0 1 0 0 1 1 0 0 0 0 1 1 0 0 0\r\nx",
                                "0  0 0 0 1 0 0 1 1 0 0 0 0 1 1 0 0\r\nx", ""}) {
    Text other;
    other.Clear();
    EXPECT_EQ(other.FromProtel28Record(bad), 0) << bad;
    EXPECT_FALSE(other.IsLive());
  }
}

}  // namespace
}  // namespace drelk
