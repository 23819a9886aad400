/*
 * Turns a layer's elements into short text lines, so that a test can compare a whole layer with a
 * list of expected strings. The fixture gives each test default settings and an empty board, and
 * puts the saved settings back afterwards. LayerContents runs Describe over one layer's live
 * elements in stored order, and LiveCount adds up the lengths of those lists.
 */
#pragma once

#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"

namespace drelk::test {

inline std::string GerberFixture(const std::string& name) { return FixturesDir() + "/gerber/" + name; }
// Files in the style of the tools that write them, kept out of the folder the
// folder-import tests list.
inline std::string GerberStyleFixture(const std::string& name) { return GerberFixture("styles/" + name); }

inline std::string Number(double value) {
  char text[32];
  // Six significant digits, not six decimals: 853.5534 prints as 853.553, and noise near zero
  // stays visible, as in 8.97932e-09.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// An element as a short line: kind, where, sizes.
inline std::string Describe(const Element& element) {
  if (const auto* pad = dynamic_cast<const Pad*>(&element)) {
    const PadRecord record = pad->GetPadRecord();
    const Point at = pad->GetPoint(0);
    // The hole size is not printed, so a test of it must read the pad record itself.
    return "pad (" + Number(at.x) + "," + Number(at.y) + ") " + Number(record.mid.xSize) + "x" +
           Number(record.mid.ySize) + " " + record.mid.shape + " rot " + Number(record.rotation) + " net " +
           std::to_string(pad->GetNetId());
  }
  if (const auto* track = dynamic_cast<const Track*>(&element)) {
    const Point a = track->GetPoint(1);
    const Point b = track->GetPoint(2);
    return "track (" + Number(a.x) + "," + Number(a.y) + ")-(" + Number(b.x) + "," + Number(b.y) + ") w " +
           Number(track->GetWidth());
  }
  if (const auto* arc = dynamic_cast<const Arc*>(&element)) {
    const Point c = arc->GetPoint(0);
    const Point a = arc->GetPoint(1);
    const Point b = arc->GetPoint(2);
    const Point m = arc->GetPoint(3);
    // The middle point goes between the ends to show which half is drawn: (0,0) to (0,1000) about
    // (0,500) may pass (500,500) or (-500,500).
    return "arc c(" + Number(c.x) + "," + Number(c.y) + ") r " + Number(arc->GetRadius()) + " (" + Number(a.x) + "," +
           Number(a.y) + ")->(" + Number(m.x) + "," + Number(m.y) + ")->(" + Number(b.x) + "," + Number(b.y) + ")";
  }
  if (const auto* pour = dynamic_cast<const CopperPour*>(&element)) {
    // Starts inside out so that the first corner replaces both limits. Edge widths are not added.
    Point lo{1e300, 1e300};
    Point hi{-1e300, -1e300};
    for (const auto& edge : pour->outline) {
      const Point p = edge->GetPoint(1);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return "polygon (" + Number(lo.x) + "," + Number(lo.y) + ")-(" + Number(hi.x) + "," + Number(hi.y) + ")" +
           (pour->hatch.empty() ? "" : " filled");
  }
  // A stray kind still gets a line, so it fails the comparison and counts in LiveCount.
  return "other " + element.GetKind();
}

// A fresh board and layer table for every test.
class GerberBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings_ = gSettings;
    gSettings = SettingsRecord{};
    InitLayerTable();
    gBoard = BoardDocument();
  }
  void TearDown() override {
    gBoard = BoardDocument();
    gSettings = savedSettings_;
  }

  static std::vector<std::string> LayerContents(int layer) {
    std::vector<std::string> out;
    // Layers count from 1 but the array from 0: layer 16 is layers[15], and layer 0 must not be
    // passed.
    for (const auto& element : gBoard.layers[layer - 1].elements)
      if (element && element->IsLive()) out.push_back(Describe(*element));
    return out;
  }
  static int LiveCount() {
    int count = 0;
    for (int layer = 1; layer <= kLayerCount; ++layer) count += static_cast<int>(LayerContents(layer).size());
    return count;
  }

 private:
  SettingsRecord savedSettings_;
};

}  // namespace drelk::test
