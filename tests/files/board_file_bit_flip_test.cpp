// Single-bit flips of a large version 3.0 board and of the 2.0 and 3.0
// fixtures, each opened as the program opens a board file: a flip the reader
// takes as a whole file must not have cost an element, a component, a net or
// a picture, nor an element its net or its kind, nor hidden a component's
// part on a layer the board has not. Run by hand:
//   tests_files --gtest_also_run_disabled_tests --gtest_filter='BoardFileBitFlips.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/element_records.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "files/board_file_read_state.h"
#include "platform/text_codec.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

constexpr int kNets = 300;
constexpr int kLayerElements = 16000;
constexpr int kPours = 250;
constexpr int kComponents = 1000;
constexpr int kFlips = 3000;
constexpr std::uint32_t kSeeds[] = {6601, 20270101};

void Append(BoardDocument& board, const Element& element, int net) {
  auto copy = element.Copy();
  copy->SetNetById(net);
  copy->SetId(board.NextElementId());
  board.layers[static_cast<std::size_t>(copy->GetLayer() - 1)].elements.push_back(std::move(copy));
}

// A pour as its record holds it: a square outline of four tracks and a few
// hatch tracks across it.
std::string PourBody(int layer, double x, double y, int net) {
  const double size = 200.0;
  std::string outline;
  const Point corners[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  for (int i = 0; i < 4; ++i) {
    const Point& a = corners[i];
    const Point& b = corners[(i + 1) % 4];
    outline += TrackRecord(layer, a.x, a.y, b.x, b.y, 8, net);
  }
  std::string hatch;
  for (int i = 1; i < 6; ++i) hatch += TrackRecord(layer, x, y + i * 30.0, x + size, y + i * 30.0, 8, net);
  const std::string children = outline + hatch;
  return Le32(layer) + Fixed(8) + Fixed(30) + Le32(0) + Le32(1) + Le32(1) + Le32(0) +
         Le32(static_cast<std::int32_t>(children.size())) + Le32(static_cast<std::int32_t>(outline.size())) +
         children + Le32(net);
}

// Free elements of every kind on the copper layers and the overlay, 250
// pours, four-pad components with an outline track, 300 nets (some with GBK
// names) and a picture on two layers.
void FillBoard(BoardDocument& board) {
  int pours = 0;
  for (int n = 1; n <= kNets; ++n) {
    ASSERT_TRUE(gNetTable.AddNet(n % 50 == 0 ? "网络" + std::to_string(n) : "NET" + std::to_string(n)));
  }
  for (int i = 0; i < kLayerElements; ++i) {
    const double x = 100.0 + (i % 250) * 350.0;
    const double y = 100.0 + (i / 250) * 350.0;
    const int net = 1 + i % kNets;
    const int layer = 1 + i % 16;
    switch (i % 20) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: {
        Track track;
        track.SetUp({x, y}, {x + 120.0, y + 40.0}, 10.0, layer);
        Append(board, track, net);
        break;
      }
      case 10: case 11: {
        Via via;
        via.SetUp({x, y}, ViaRecord{50, 28, 1, 16, {}}, 1);
        Append(board, via, net);
        break;
      }
      case 12: case 13: {
        Arc arc;
        arc.SetUp({x, y}, 8.0, layer, 40.0, 0.0, 90.0);
        Append(board, arc, net);
        break;
      }
      case 14: case 15: {
        Pad pad;
        pad.SetUp({x, y}, 30, 1, 60, 60, "1", "P" + std::to_string(i));
        Append(board, pad, net);
        break;
      }
      case 16: case 17: {
        Text text;
        text.SetUp({x, y}, StrokeText("T" + std::to_string(i), 60, 10, i % 40 == 16 ? 21 : 1));
        Append(board, text, 0);
        break;
      }
      case 18: {
        Fill fill;
        fill.SetUp({x, y}, {x + 80.0, y + 50.0}, 0.0, layer);
        Append(board, fill, net);
        break;
      }
      default: {
        if (pours < kPours && (i / 20) % 3 == 0) {
          ++pours;
          auto pour = ElementFromRecordBody(static_cast<int>(RecordType::kCopperPour), PourBody(layer, x, y, net));
          ASSERT_TRUE(pour && pour->IsLive());
          Append(board, *pour, net);
        } else {
          Track track;
          track.SetUp({x, y}, {x, y + 100.0}, 12.0, layer);
          Append(board, track, net);
        }
        break;
      }
    }
  }
  for (int i = 0; i < kComponents; ++i) {
    const Point origin{200.0 + (i % 40) * 2000.0, 30000.0 + (i / 40) * 1500.0};
    ComponentLook look;
    for (int p = 0; p < 4; ++p) look.pads.push_back({origin.x + 100.0 * p, origin.y});
    auto outline = std::make_unique<Track>();
    outline->SetUp({origin.x - 50.0, origin.y - 50.0}, {origin.x + 350.0, origin.y - 50.0}, 8.0, 21);
    look.extraChildren.push_back(std::move(outline));
    look.patternName = i % 2 == 0 ? "DIP4" : "SO-4";
    auto component = std::make_unique<Component>();
    InitComponent(*component);
    ASSERT_TRUE(component->FromBytes(ComponentBytes("U" + std::to_string(i + 1), origin, look)));
    for (std::size_t p = 0; p < 4; ++p) component->children[p]->SetNetById(1 + (i * 4 + static_cast<int>(p)) % kNets);
    component->SetId(board.NextElementId());
    board.components.push_back(std::move(component));
  }
  board.layers[0].underlayFile = "/tmp/drelk_flip_missing_top.bmp";
  board.layers[0].underlayPosition = {100.0, 200.0};
  board.layers[15].underlayFile = "/tmp/drelk_flip_missing_扫描_bottom.jpg";
  board.layers[15].underlayPosition = {-50.0, 75.5};
}

// What a flip may not lose or change unnoticed: how many elements of each
// kind the layers hold, the live components and their children, the nets, the
// layers with a picture, the elements with a net, the parts on no layer of
// the board; and, to tell a net swapped for another, the sum of the net ids.
struct Census {
  std::map<std::string, int> kinds;
  int components = 0;
  std::map<std::string, int> children;
  int nets = 0;
  int pictures = 0;
  int elementsWithNet = 0;
  long long netIdSum = 0;
  int partsOffTheLayers = 0;
  std::vector<std::int32_t> netIds;  // of every element and child, in board order

  static Census Of(const BoardDocument& board) {
    Census census;
    auto count = [&](const Element& element) {
      census.netIds.push_back(element.GetNetId());
      if (element.GetNetId() == 0) return;
      ++census.elementsWithNet;
      census.netIdSum += element.GetNetId();
    };
    auto offTheLayers = [](const Element& part) { return part.GetLayer() < 1 || part.GetLayer() > 34; };
    for (const BoardLayer& layer : board.layers) {
      for (std::size_t i = 1; i < layer.elements.size(); ++i) {
        const Element& element = *layer.elements[i];
        if (!element.IsLive()) continue;
        ++census.kinds[element.GetKind()];
        count(element);
      }
      if (!layer.underlayFile.empty()) ++census.pictures;
    }
    for (const auto& component : board.components) {
      if (!component->IsLive()) continue;
      ++census.components;
      if (offTheLayers(component->designator) || offTheLayers(component->comment)) ++census.partsOffTheLayers;
      for (const auto& child : component->children) {
        if (!child->IsLive()) continue;
        ++census.children[child->GetKind()];
        count(*child);
        if (offTheLayers(*child)) ++census.partsOffTheLayers;
      }
    }
    census.nets = gNetTable.Count();
    return census;
  }

  static int Total(const std::map<std::string, int>& kinds) {
    int total = 0;
    for (const auto& [kind, n] : kinds) total += n;
    return total;
  }

  // What this census lacks against the whole board's; empty when nothing.
  std::string Lost(const Census& whole) const {
    std::string lost;
    if (Total(kinds) < Total(whole.kinds)) lost += " element";
    if (Total(children) < Total(whole.children)) lost += " child";
    if (components < whole.components) lost += " component";
    if (nets < whole.nets) lost += " net";
    if (pictures < whole.pictures) lost += " picture";
    return lost;
  }
  // As many elements, but not of the same kinds.
  bool KindChanged(const Census& whole) const {
    return (Total(kinds) == Total(whole.kinds) && kinds != whole.kinds) ||
           (Total(children) == Total(whole.children) && children != whole.children);
  }
  // Whether the kinds changed only as a 2.0 type flip can change them
  // untellably: a track and an arc, or an arc and a fill, whose bodies have
  // one size and whose values may belong to either kind.
  bool KindsSwappedAlike(const Census& whole) const {
    auto alike = [](std::map<std::string, int> now, const std::map<std::string, int>& was) {
      for (const auto& [kind, n] : was) now[kind] -= n;
      std::string changed;
      for (const auto& [kind, n] : now)
        if (n != 0) changed += kind + std::to_string(n) + " ";
      for (const char* pair : {"FA-1 FT1 ", "FA1 FT-1 ", "FA-1 FF1 ", "FA1 FF-1 "})
        if (changed == pair) return true;
      return changed.empty();
    };
    return alike(kinds, whole.kinds) && alike(children, whole.children);
  }
  // Whether one element lost its net, to a flip of the one bit its net id
  // had: its net field reads 0, "no net", a value no reader can doubt.
  bool NetZeroed(const Census& whole, int bit) const {
    if (netIds.size() != whole.netIds.size()) return false;
    int zeroed = 0;
    for (std::size_t i = 0; i < netIds.size(); ++i) {
      if (netIds[i] != 0 || whole.netIds[i] == 0) continue;
      const auto was = static_cast<std::uint32_t>(whole.netIds[i]);
      bool oneBitOfTheFlip = false;
      for (int k = 0; k < 4; ++k) oneBitOfTheFlip = oneBitOfTheFlip || was == (1u << (8 * k + bit));
      if (!oneBitOfTheFlip) return false;
      ++zeroed;
    }
    return zeroed == 1;
  }
};

// What became of the flips of one file. Those no reader can tell are
// counted on their own.
struct FlipOutcomes {
  int flips = 0;
  int notWhole = 0;
  int lossy = 0;        // read whole, an element, component, net or picture lost
  int netLost = 0;      // read whole, an element without its net
  int partHidden = 0;   // read whole, a part on no layer of the board
  int kindChanged = 0;  // read whole, an element of another kind
  int netZeroed = 0;    // untellable: a net id flipped to 0, no net
  int netSwapped = 0;   // untellable: an element on another net the file names
  int kindAlike = 0;    // untellable: a 2.0 track and arc, or arc and fill, swapped

  void Print(const std::string& what) const {
    std::printf("%s: %d flips, %d not read whole; read whole: %d losing data, %d an element's net, %d hiding a "
                "part, %d changing a kind; untellable: %d a net made no net, %d a net made another of the "
                "file's, %d a 2.0 kind swapped for one of its body size\n",
                what.c_str(), flips, notWhole, lossy, netLost, partHidden, kindChanged, netZeroed, netSwapped,
                kindAlike);
  }
  void Add(const FlipOutcomes& other) {
    lossy += other.lossy;
    netLost += other.netLost;
    partHidden += other.partHidden;
    kindChanged += other.kindChanged;
  }
};

class BoardFileBitFlips : public BoardFileTest {
 protected:
  bool OpenAfresh(const std::string& bytes) {
    board.ClearBoard();
    gNetTable.Clear();
    Open(bytes);
    return !BoardFileReadIncomplete(board);
  }

  // Opens the file with the bit flipped and files the outcome.
  void Flip(const std::string& file, std::size_t at, int bit, const Census& whole, FlipOutcomes& outcomes,
            bool version2 = false) {
    ++outcomes.flips;
    std::string damaged = file;
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
    if (!OpenAfresh(damaged)) {
      ++outcomes.notWhole;
      return;
    }
    const Census read = Census::Of(board);
    const std::string lost = read.Lost(whole);
    const char* what = nullptr;
    if (!lost.empty()) {
      ++outcomes.lossy;
      what = "lost";
    } else if (read.partsOffTheLayers > whole.partsOffTheLayers) {
      ++outcomes.partHidden;
      what = "a part hidden";
    } else if (read.KindChanged(whole)) {
      if (version2 && read.KindsSwappedAlike(whole)) {
        ++outcomes.kindAlike;
      } else {
        ++outcomes.kindChanged;
        what = "a kind changed";
      }
    } else if (read.elementsWithNet < whole.elementsWithNet) {
      if (read.NetZeroed(whole, bit)) {
        ++outcomes.netZeroed;
      } else {
        ++outcomes.netLost;
        what = "an element's net lost";
      }
    } else if (read.netIdSum != whole.netIdSum) {
      ++outcomes.netSwapped;
    }
    if (what != nullptr) std::printf("  read whole, %s%s (byte %zu, bit %d)\n", what, lost.c_str(), at, bit);
  }
};

TEST_F(BoardFileBitFlips, DISABLED_NoFlipThatLosesDataReadsWhole) {
  BoardDocument source;
  InitBoardUnderlayLayer(source);
  source.ClearBoard();
  for (auto& layer : source.layers) layer.elements.push_back(std::make_unique<Element>());
  FillBoard(source);
  const std::string file = Written(source);
  ASSERT_TRUE(OpenAfresh(file));
  const Census whole = Census::Of(board);
  ASSERT_EQ(Written(), file);
  std::printf("board: %zu bytes (nets from byte %zu), %d layer elements (%d pours), %d components with %d "
              "children, %d nets, %d pictures\n",
              file.size(), file.size() - gNetTable.ToBytes().size(), Census::Total(whole.kinds),
              whole.kinds.count(ElementKind::kCopperPour) != 0 ? whole.kinds.at(ElementKind::kCopperPour) : 0,
              whole.components, Census::Total(whole.children), whole.nets, whole.pictures);

  FlipOutcomes all;
  for (const std::uint32_t seed : kSeeds) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> offsetOf(0, file.size() - 1);
    std::uniform_int_distribution<int> bitOf(0, 7);
    FlipOutcomes outcomes;
    for (int flip = 0; flip < kFlips; ++flip) {
      const std::size_t at = offsetOf(random);
      Flip(file, at, bitOf(random), whole, outcomes);
    }
    outcomes.Print("seed " + std::to_string(seed));
    all.Add(outcomes);
  }
  for (const char* name : {"board_v3", "board_v2"}) {
    const std::string fixture = BoardFixture(name);
    ASSERT_TRUE(OpenAfresh(fixture)) << name;
    const Census fixtureWhole = Census::Of(board);
    FlipOutcomes outcomes;
    for (std::size_t at = 0; at < fixture.size(); ++at)
      for (int bit = 0; bit < 8; ++bit) Flip(fixture, at, bit, fixtureWhole, outcomes, name[7] == '2');
    outcomes.Print(name);
    all.Add(outcomes);
  }
  EXPECT_EQ(all.lossy, 0);
  EXPECT_EQ(all.netLost, 0);
  EXPECT_EQ(all.partHidden, 0);
  EXPECT_EQ(all.kindChanged, 0);
}

}  // namespace
}  // namespace drelk::test
