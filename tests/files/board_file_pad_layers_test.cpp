// A MultiLayer pad set apart by layer comes back from the board file as the
// person left it: its side lands drawn, bounded and exported as before. The
// file keeps no flag for it; the lands tell.
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk {
namespace {

using test::WrittenText;

class BoardFilePadLayersTest : public test::BoardFileTest {
 protected:
  static Pad MakePad(int layer, int multiLayer, const PadLayerShape& top, const PadLayerShape& mid,
                     const PadLayerShape& bottom) {
    Pad pad;
    PadSetUpOptions options;
    options.multiLayer = multiLayer;
    options.rotation = 30;
    EXPECT_EQ(pad.SetUp({500, 400}, 30, layer, mid.xSize, mid.ySize, mid.shape, "P1", options), 1);
    // As the property dialog or the size keys leave them, whatever the flag.
    pad.record.top = top;
    pad.record.bottom = bottom;
    pad.SetBounds(pad.ComputeBounds());
    return pad;
  }

  // What the pad shows and gives out: its box, each layer's land and both
  // exchange records (the 2.80 writer sets the entries of a pad not set
  // apart, so it writes a copy).
  static std::vector<std::string> Shown(const Pad& pad) {
    Pad copy = pad;
    std::vector<std::string> shown;
    const auto box = [](const Bounds& b) {
      return std::to_string(b.min.x) + "," + std::to_string(b.min.y) + " " + std::to_string(b.max.x) + "," +
             std::to_string(b.max.y);
    };
    shown.push_back("bounds " + box(copy.ComputeBounds()));
    for (int layer : {1, 16, 34}) shown.push_back("layer " + std::to_string(layer) + " " + box(copy.GetOutline(layer)));
    shown.push_back(WrittenText([&](int file) { copy.ToProtel28Record(file, 0, "", 0); }));
    shown.push_back(WrittenText([&](int file) { copy.ToPcbDocRecord(file); }));
    return shown;
  }

  static void ExpectEntry(const PadLayerShape& back, const PadLayerShape& want, const char* entry) {
    EXPECT_DOUBLE_EQ(back.xSize, want.xSize) << entry;
    EXPECT_DOUBLE_EQ(back.ySize, want.ySize) << entry;
    EXPECT_EQ(back.shape, want.shape) << entry;
  }

  // The board's only live pad on a layer.
  const Pad& OnlyPad(int layer) const {
    const Pad* found = nullptr;
    for (const auto& element : board.layers[static_cast<std::size_t>(layer - 1)].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kPad) {
        EXPECT_EQ(found, nullptr);
        found = static_cast<const Pad*>(element.get());
      }
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

TEST_F(BoardFilePadLayersTest, APadSetApartByLayerComesBackSetApartAfterSaveAndReopen) {
  const PadLayerShape round60{60, 60, "1"};
  const PadLayerShape round80{80, 80, "1"};
  const PadLayerShape octagon60{60, 60, "3"};
  const PadLayerShape oblong{90, 40, "2"};
  struct Case {
    const char* name;
    int layer;
    int multiLayer;
    PadLayerShape top, mid, bottom;
  };
  const Case cases[] = {
      {"set apart, larger top", 34, 1, round80, round60, round60},
      {"set apart, bottom of another shape", 34, 1, round60, round60, octagon60},
      {"set apart, oblong top and octagon bottom", 34, 1, oblong, round60, octagon60},
      {"not set apart, all alike", 34, 0, round60, round60, round60},
      {"top layer, side entries apart", 1, 0, round80, round60, octagon60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = BoardDocument{};
    InitBoardUnderlayLayer(board);
    InitBoardFlags(board);
    Pad made = MakePad(c.layer, c.multiLayer, c.top, c.mid, c.bottom);
    board.AddElement(made);
    const std::vector<std::string> before = Shown(made);

    Open(Written());

    const Pad& back = OnlyPad(c.layer);
    EXPECT_EQ(back.record.multiLayer, c.multiLayer);
    ExpectEntry(back.record.top, c.top, "top");
    ExpectEntry(back.record.mid, c.mid, "mid");
    ExpectEntry(back.record.bottom, c.bottom, "bottom");
    EXPECT_EQ(Shown(back), before);
  }
}

// A MultiLayer pad not set apart shows its mid land alone, whatever its side
// entries still hold (set apart once, or its mid land sized by keys since):
// it comes back as it shows, not set apart by what it no longer shows.
TEST_F(BoardFilePadLayersTest, APadNotSetApartComesBackNotSetApartWhateverItsSideEntriesHeld) {
  Pad made = MakePad(34, 0, {80, 80, "1"}, {60, 60, "1"}, {50, 70, "3"});
  board.AddElement(made);
  const std::vector<std::string> before = Shown(made);

  Open(Written());

  const Pad& back = OnlyPad(34);
  EXPECT_EQ(back.record.multiLayer, 0);
  ExpectEntry(back.record.top, {60, 60, "1"}, "top");
  ExpectEntry(back.record.bottom, {60, 60, "1"}, "bottom");
  EXPECT_EQ(Shown(back), before);
}

// A pin set apart by layer keeps it through the component's record: the
// board file, the clipboard, a drag and a footprint made of it all read
// that record.
TEST_F(BoardFilePadLayersTest, AComponentsPinSetApartByLayerComesBackSetApart) {
  test::ComponentLook look;
  look.extraChildren.push_back(std::make_unique<Pad>(MakePad(34, 1, {80, 80, "1"}, {60, 60, "1"}, {60, 60, "3"})));
  std::string designator;
  ASSERT_EQ(board.AddComponent(test::ComponentBytes("U1", {500, 400}, look), 0, designator), 1);

  Open(Written());

  // Behind the list's placeholder.
  ASSERT_EQ(board.components.size(), 2u);
  const Component& component = *board.components.back();
  ASSERT_EQ(component.children.size(), 2u);
  const auto& pin = static_cast<const Pad&>(*component.children.back());
  EXPECT_EQ(pin.record.multiLayer, 1);
  ExpectEntry(pin.record.top, {80, 80, "1"}, "top");
  ExpectEntry(pin.record.bottom, {60, 60, "3"}, "bottom");
}

}  // namespace
}  // namespace drelk
