#pragma once

#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/board_document.h"
#include "core/net_table.h"
#include "platform/open_files.h"
#include "platform/scripted_questions.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/written_file.h"

namespace drelk::test {

// The pictures the fixtures name: the tests create the first, never the second.
inline const std::string kTopPicture = "/tmp/drelk_fixture_top.bmp";
inline const std::string kMissingPicture = "/tmp/drelk_fixture_底图_bottom.jpg";

// A point as a comparable, printable pair.
inline std::pair<double, double> Xy(const Point& point) { return {point.x, point.y}; }

inline std::string BoardFixturePath(const std::string& name) {
  return FixturesDir() + "/board_files/" + name;
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string BoardFixture(const std::string& name) { return ReadWholeFile(BoardFixturePath(name + ".drelk")); }

// The offsets of the byte counts and directory entries of a fixture.
inline std::vector<std::size_t> LengthFields(const std::string& name) {
  std::ifstream in(BoardFixturePath(name + ".length_fields"));
  std::vector<std::size_t> offsets;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') offsets.push_back(std::stoul(line));
  }
  return offsets;
}

inline std::string Le32(std::int32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  return out;
}
inline std::string Le16(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string Fixed(double value) { return Le32(static_cast<std::int32_t>(value * 10000.0)); }

inline std::string Header(const std::string& text) {
  std::string header = text;
  header.resize(32, '\0');
  return header;
}

// A version 2.0 or 3.0 file around the three section bodies.
inline std::string SectionedFile(const std::string& header, const std::string& elements,
                                 const std::string& underlays, const std::string& nets = "") {
  const auto le = static_cast<std::int32_t>(elements.size());
  const auto lu = static_cast<std::int32_t>(underlays.size());
  return Header(header) + Le32(32) + Le32(36 + le) + Le32(40 + le + lu) + std::string(20, '\0') + Le32(le) +
         elements + Le32(lu) + underlays + Le32(static_cast<std::int32_t>(nets.size())) + nets;
}

inline std::string V3File(const std::string& elements, const std::string& underlays = "",
                          const std::string& nets = "") {
  return SectionedFile("DRELK FILE 1 VERSION 3.0", elements, underlays, nets);
}

// A current track record: layer, (x1, y1)-(x2, y2), width, net.
inline std::string TrackRecord(int layer, double x1, double y1, double x2, double y2, double width = 10,
                               int net = 0) {
  return std::string(1, '\x05') + Le32(28) + Le32(layer) + Fixed(x1) + Fixed(y1) + Fixed(x2) + Fixed(y2) +
         Fixed(width) + Le32(net);
}

inline std::string UnderlayRecord(int layer, double x, double y, const std::string& name) {
  return std::string{'\x0A', static_cast<char>(layer), '\0'} + Fixed(x) + Fixed(y) +
         Le32(static_cast<std::int32_t>(name.size())) + name;
}

// A board and the global state the board file code reads and fills, fresh
// for every test: the layer table, default settings, an empty net table.
class BoardFileTest : public FreshLayersTest {
 protected:
  void SetUp() override {
    FreshLayersTest::SetUp();
    gNetTable.Clear();
    InitBoardUnderlayLayer(board);
    InitBoardFlags(board);
  }
  void TearDown() override {
    gNetTable.Clear();
    FreshLayersTest::TearDown();
  }

  // What WriteBoardFile puts into an empty file.
  std::string Written(const BoardDocument& from) {
    bool ok = false;
    std::string bytes = WrittenText([&](int file) { ok = from.WriteBoardFile(file); });
    EXPECT_TRUE(ok);
    return bytes;
  }
  std::string Written() { return Written(board); }

  // Opens bytes as a board file into board.
  void Open(const std::string& bytes, int markModified = 0) {
    const std::string path =
        ::testing::TempDir() + "drelk_board_file_test_" + std::to_string(::getpid()) + ".drelk";
    WriteWholeFile(path, bytes);
    const int file = OpenFileNumber(path);
    ASSERT_NE(file, 0);
    board.OpenBoardFile(file, markModified);
    CloseFileNumber(file);
    std::remove(path.c_str());
  }

  // The ids of a layer's elements behind its placeholder.
  std::vector<std::int32_t> Ids(int layer) const {
    std::vector<std::int32_t> ids;
    const auto& list = board.layers[static_cast<std::size_t>(layer - 1)].elements;
    for (std::size_t i = 1; i < list.size(); ++i) ids.push_back(list[i]->GetId());
    return ids;
  }
  const Element& At(int layer, std::size_t index) const {
    return *board.layers[static_cast<std::size_t>(layer - 1)].elements.at(index);
  }

  BoardDocument board;
  ScriptedQuestions questions;
};

}  // namespace drelk::test
