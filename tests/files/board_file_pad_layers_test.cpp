// A MultiLayer pad comes back from the board file as the person left it: set
// apart by layer, its side lands drawn, bounded and exported as before; not
// set apart (as every pad of a file written before the mark), its mid land
// everywhere, whatever its side entries hold.
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "files/board_file_read_state.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk {
namespace {

using test::Fixed;
using test::Le32;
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
      {"set apart, all alike", 34, 1, round60, round60, round60},
      {"not set apart, side entries apart", 34, 0, round80, round60, octagon60},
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

// A file of the layout before the mark, its MultiLayer pad's mid land sized
// by keys (the side entries keep their set-up size): it opens not set apart
// and both exports give its mid land on every layer.
TEST_F(BoardFilePadLayersTest, AKeySizedPadOfAnOlderFileOpensNotSetApartAndExportsItsMidLand) {
  // Layer 34, (500, 400), hole 30, turn 0, name "1"; top 60 round, mid 100
  // square, bottom 60 round; slot 30, round hole, no net.
  const std::string round60 = Fixed(60) + Fixed(60) + std::string(1, '\x01');
  const std::string body = Le32(34) + Fixed(500) + Fixed(400) + Fixed(30) + Fixed(0) + Le32(1) + "1" + round60 +
                           Fixed(100) + Fixed(100) + std::string(1, '\x02') + round60 + Fixed(30) +
                           std::string(1, '\0') + Le32(0);
  ASSERT_EQ(body.size(), 61u);
  Open(test::V3File(std::string(1, '\x09') + Le32(61) + body));

  Pad back = OnlyPad(34);
  EXPECT_EQ(back.record.multiLayer, 0);
  ExpectEntry(back.record.top, {60, 60, "1"}, "top kept");
  for (int layer : {1, 16, 34}) {
    const Bounds box = back.GetOutline(layer);
    EXPECT_DOUBLE_EQ(box.size.x, 100) << layer;
  }
  const std::string pcbDoc = WrittenText([&](int file) { back.ToPcbDocRecord(file); });
  EXPECT_NE(pcbDoc.find("|XSIZE=100mil|YSIZE=100mil|SHAPE=RECTANGLE"), std::string::npos) << pcbDoc;
  EXPECT_NE(pcbDoc.find("|PADMODE=0|"), std::string::npos) << pcbDoc;
  EXPECT_EQ(pcbDoc.find("TOPXSIZE"), std::string::npos) << pcbDoc;
  const std::string protel = WrittenText([&](int file) { back.ToProtel28Record(file, 0, "", 0); });
  EXPECT_NE(protel.find("500000 400000 100000 100000 2 100000 100000 2 100000 100000 2 "), std::string::npos) << protel;
  // The side entries stay for when its layers are set apart.
  ExpectEntry(back.record.top, {60, 60, "1"}, "top after the export");
}

// Where the mark of a pad set apart goes: behind the fields of the layout
// before it, inside the record's length. A reader that knows only those
// fields finds them all in place and the next record where the length says.
TEST_F(BoardFilePadLayersTest, APadSetApartIsMarkedWhereReadersOfTheOlderLayoutDoNotLook) {
  Pad apart = MakePad(34, 1, {80, 80, "1"}, {60, 60, "1"}, {60, 60, "1"});
  Pad plain = apart;
  plain.record.multiLayer = 0;
  const std::string marked = apart.ToBytes();
  const std::string older = plain.ToBytes();
  ASSERT_EQ(older.size(), 5u + 60u + 2u);  // name "P1"
  ASSERT_EQ(marked.size(), older.size() + 1);
  EXPECT_EQ(marked.substr(1, 4), Le32(static_cast<std::int32_t>(marked.size() - 5)));
  EXPECT_EQ(marked.substr(5, older.size() - 5), older.substr(5)) << "every field of the older layout";

  // The older layout's reader: the fields it knows, then on by the length.
  Pad readAsOlder;
  readAsOlder.FromBytes(std::string_view(marked).substr(5, older.size() - 5), RecordInput::kBody);
  EXPECT_EQ(readAsOlder.record.multiLayer, 0);
  ExpectEntry(readAsOlder.record.top, {80, 80, "1"}, "top");
  const std::string next = test::TrackRecord(1, 0, 0, 100, 0);
  Open(test::V3File(marked + next));
  EXPECT_EQ(OnlyPad(34).record.multiLayer, 1);
  int tracks = 0;
  for (const auto& element : board.layers[0].elements)
    tracks += element->IsLive() && element->GetKind() == ElementKind::kTrack ? 1 : 0;
  EXPECT_EQ(tracks, 1) << "the track behind the pad";
  EXPECT_FALSE(BoardFileReadIncomplete(board));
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
