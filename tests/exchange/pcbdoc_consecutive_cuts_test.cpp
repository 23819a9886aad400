// Line ends that cut PCB ASCII records right at their start, two records in
// a row: each record is read as the file has it, never into the one before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using PcbDocConsecutiveCutsTest = test::ExchangeImportTest;

std::string Described(const Element& element) {
  const Bounds box = element.GetBoundsGrown();
  char line[200];
  std::snprintf(line, sizeof line, " %d %.4f,%.4f,%.4f,%.4f ", element.GetLayer(), box.min.x, box.min.y, box.max.x,
                box.max.y);
  std::string out = element.GetKind() + line + element.GetNetName();
  if (element.GetKind() == ElementKind::kText) out += " " + static_cast<const Text&>(element).GetText();
  return out;
}

// What the import made: the nets, every free element and every component
// with its texts and parts.
std::vector<std::string> BoardRead(const BoardDocument& board) {
  std::vector<std::string> lines;
  for (const NetEntry& entry : gNetTable.entries) lines.push_back("net " + entry.name);
  for (int layer = 1; layer <= kLayerCount; ++layer)
    for (const auto& element : board.layers[layer - 1].elements)
      if (element && element->IsLive()) lines.push_back(Described(*element));
  for (const auto& component : board.components) {
    lines.push_back("component " + component->designator.GetText() + " " + component->comment.GetText());
    for (const auto& child : component->children) lines.push_back("  " + Described(*child));
  }
  return lines;
}

// The file's lines without their CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", at)) {
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Record `first` cut right behind its opening "|" and the record after it
// 1 to 8 bytes in ("|" .. "|RECORD="), with each line end, at every pair of
// records of a file as another tool writes it: the board is the board of
// the whole file, and only the pieces joined are said.
TEST_F(PcbDocConsecutiveCutsTest, TwoRecordsInARowCutAtTheirStartReadAsTheWholeFile) {
  const std::vector<std::string> lines = LinesOf(test::ExchangeFixtureText("foreign_consecutive_records.PcbDoc"));
  ASSERT_EQ(lines.size(), 22u);
  const struct {
    const char* name;
    const char* end;
    int lineEnds;
  } ends[] = {{"CR LF", "\r\n", 1}, {"LF", "\n", 1},     {"CR", "\r", 1},
              {"LF CR", "\n\r", 2}, {"CR CR LF", "\r\r\n", 2}, {"CR LF CR LF", "\r\n\r\n", 2}};
  auto read = [&](const std::string& text, std::string& message) {
    board = BoardDocument();
    gNetTable = NetTable{};
    message = ImportPcbDocText(board, text).Message();
    return BoardRead(board);
  };
  for (const auto& end : ends) {
    // The file's own line ends are those of the cuts, or CR LF where a cut
    // is two line ends.
    const std::string between = end.lineEnds == 1 ? end.end : "\r\n";
    std::string whole;
    for (const std::string& line : lines) whole += line + between;
    std::string message;
    const std::vector<std::string> expected = read(whole, message);
    ASSERT_EQ(message, "");
    ASSERT_EQ(expected.size(), 18u);
    int differing = 0;
    for (std::size_t first = 0; first + 1 < lines.size(); ++first) {
      for (std::size_t cut = 1; cut <= 8; ++cut) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          std::string line = lines[i];
          if (i == first) line.insert(1, end.end);
          if (i == first + 1) line.insert(cut, end.end);
          text += line + between;
        }
        const std::vector<std::string> got = read(text, message);
        // The board record builds nothing, and its joins are not said.
        const int joined = end.lineEnds * (first == 0 ? 1 : 2);
        const std::string said = "以下内容已导入，但有改动：\n并入上一行的行（记录中间有换行，已合成一行读入）：" +
                                 std::to_string(joined) + " 个（第" + std::to_string(first == 0 ? 2 : first + 1) +
                                 "行起）";
        if (got == expected && message == said) continue;
        if (++differing <= 3)
          ADD_FAILURE() << end.name << ": record " << first + 1 << " cut behind \"|\", the next behind \""
                        << lines[first + 1].substr(0, cut) << "\"\n"
                        << message;
      }
    }
    EXPECT_EQ(differing, 0) << end.name;
  }
}

}  // namespace
}  // namespace drelk
