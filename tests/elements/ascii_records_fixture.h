#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "tests/support/written_file.h"

namespace drelk::test {

// Fresh layers, unit mil, and a net table whose ids differ from the
// positions: GND (id 7), A (5), B (6), VCC (3) at positions 1..4. Each net's
// import number is its position, as both exchange imports would number them
// (2.80 NETDEF blocks 1, 2, 3...; PCB ASCII "ID=" 0, 1, 2... plus 1).
class AsciiRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLayers_ = gLayerTable;
    savedCount_ = gLayerCount;
    savedNets_ = gNetTable;
    savedSettings_ = gSettings;
    InitLayerTable();
    gLayerCount = kBoardLayerCount;
    gSettings.unit = "mil";
    gNetTable = NetTable{};
    gNetTable.entries = {{"GND", 7, 1}, {"A", 5, 2}, {"B", 6, 3}, {"VCC", 3, 4}};
    gNetTable.lastId = 7;
  }
  void TearDown() override {
    gLayerTable = savedLayers_;
    gLayerCount = savedCount_;
    gNetTable = savedNets_;
    gSettings = savedSettings_;
  }

 private:
  std::vector<LayerRecord> savedLayers_;
  std::int32_t savedCount_ = 0;
  NetTable savedNets_;
  SettingsRecord savedSettings_;
};

// A 2.80 record as the import hands it to a reader: without the keyword line
// and without the final CR LF.
inline std::string Protel28Data(const std::string& record) {
  const std::size_t first = record.find("\r\n");
  std::string data = record.substr(first + 2);
  if (data.size() >= 2 && data.compare(data.size() - 2, 2, "\r\n") == 0) data.resize(data.size() - 2);
  return data;
}

// A PCB ASCII line as the import hands it: without its CR LF.
inline std::string PcbDocLine(const std::string& record) {
  std::string line = record;
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
  return line;
}

}  // namespace drelk::test
