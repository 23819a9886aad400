#pragma once

#include <gtest/gtest.h>

#include "core/layer_table.h"
#include "core/settings_record.h"

namespace drelk::test {

// Puts back the default settings and an empty layer table, so no test sees
// the layers another one built.
inline void ClearSettingsAndLayers() {
  gSettings = SettingsRecord{};
  gLayerTable.clear();
  gLayerCount = 0;
  gCurrentLayer = 0;
}

// Default settings and the layer table of a fresh start, cleared afterwards.
class FreshLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    InitLayerTable();
  }
  void TearDown() override { ClearSettingsAndLayers(); }
};

}  // namespace drelk::test
