#pragma once

#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "platform/replace_file.h"
#include "tests/elements/ascii_records_fixture.h"

namespace drelk::test {

inline void ExpectPoint(const Point& actual, const Point& expected) {
  EXPECT_DOUBLE_EQ(actual.x, expected.x);
  EXPECT_DOUBLE_EQ(actual.y, expected.y);
}

// The bytes of a fixture of tests/fixtures/exchange, by file name.
inline std::string ExchangeFixtureText(const std::string& name) {
  std::string text;
  ReadWholeFile(FixturesDir() + "/exchange/" + name, text);
  return text;
}

// The text with every `from` replaced by `to`, as a tool that converts line
// ends would write it.
inline std::string ReplacedEverywhere(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A fresh board, fresh layers and nets (AsciiRecordsTest), and a file path
// for texts the importers read by path.
class ExchangeImportTest : public AsciiRecordsTest {
 protected:
  void SetUp() override {
    AsciiRecordsTest::SetUp();
    gNetTable = NetTable{};
  }
  void TearDown() override {
    std::remove(path_.c_str());
    AsciiRecordsTest::TearDown();
  }

  // Writes bytes to the test's file and imports it as the File menu would.
  void ImportFile(const std::string& bytes) {
    ASSERT_TRUE(ReplaceFileContent(path_, bytes));
    board.ImportProtel28(path_);
  }

  // The live free elements of a layer, in list order.
  std::vector<Element*> Live(int layer) const {
    std::vector<Element*> out;
    for (const auto& element : board.layers[layer - 1].elements)
      if (element && element->IsLive()) out.push_back(element.get());
    return out;
  }
  int LiveCount() const {
    int count = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) count += static_cast<int>(Live(layer).size());
    return count;
  }
  std::vector<std::string> NetNames() const {
    std::vector<std::string> names;
    for (const NetEntry& entry : gNetTable.entries) names.push_back(entry.name);
    return names;
  }

  BoardDocument board;
  const std::string path_ = ::testing::TempDir() + "drelk_exchange_import_" + std::to_string(::getpid()) + ".tmp";
};

}  // namespace drelk::test
