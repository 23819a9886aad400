/*
 * Turns hex text into record bytes and back, and gives each test known global layer and net
 * tables, so record bytes can be compared as readable text and net ids are predictable.
 */
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"

namespace drelk::test {

// Bytes from hex digits; blanks between them are ignored.
inline std::string Hex(std::string_view digits) {
  std::string out;
  // Holds the first digit of a pair, or -1 when none is waiting; a lone last digit adds no byte.
  int high = -1;
  for (char c : digits) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string ToHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
  }
  return out;
}

// Fresh layer table and a net table holding N1, N2, N3 with ids 1, 2, 3;
// both restored afterwards.
class RecordBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals are saved before being reset, because TearDown puts these copies back, even
    // after a failed assertion.
    savedLayers_ = gLayerTable;
    savedCount_ = gLayerCount;
    savedNets_ = gNetTable;
    InitLayerTable();
    gNetTable = NetTable{};
    for (const char* name : {"N1", "N2", "N3"}) gNetTable.AddNet(name);
    ASSERT_EQ(gNetTable.FindIdByName("N3"), 3);
  }
  void TearDown() override {
    gLayerTable = savedLayers_;
    gLayerCount = savedCount_;
    gNetTable = savedNets_;
  }

 private:
  std::vector<LayerRecord> savedLayers_;
  std::int32_t savedCount_ = 0;
  NetTable savedNets_;
};

}  // namespace drelk::test
