#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/element_kind.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "elements/record_body_fit.h"
#include "files/board_file_read_state.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

std::int32_t Le32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
  return static_cast<std::int32_t>(value);
}

// bytes with the int32 at `at` replaced, or the byte at `at`.
std::string WithInt32(std::string bytes, std::size_t at, std::int32_t value) {
  bytes.replace(at, 4, Le32(value));
  return bytes;
}
std::string WithByte(std::string bytes, std::size_t at, int value) {
  bytes.at(at) = static_cast<char>(value);
  return bytes;
}

std::string NetRecord(std::int32_t id, const std::string& name) {
  return Le32(static_cast<std::int32_t>(8 + name.size())) + Le32(id) + name;
}

// The offset of the first child record in a whole component record: behind
// the fields, the pattern name and the two text records.
std::size_t FirstChildAt(const std::string& component) {
  std::size_t at = 23;
  at += 4 + static_cast<std::size_t>(Le32At(component, at));
  for (int text = 0; text < 2; ++text) at += 5 + static_cast<std::size_t>(Le32At(component, at + 1));
  return at;
}

// The offset of the n-th child record (from 1) of a whole component record,
// and of its designator's record.
std::size_t ChildAt(const std::string& component, int n) {
  std::size_t at = FirstChildAt(component);
  for (int k = 1; k < n; ++k) at += 5 + static_cast<std::size_t>(Le32At(component, at + 1));
  return at;
}
std::size_t DesignatorAt(const std::string& component) { return 27 + static_cast<std::size_t>(Le32At(component, 23)); }
// A pad's net is the last field of its body.
std::size_t PadNetAt(const std::string& component) {
  return static_cast<std::size_t>(Le32At(component, ChildAt(component, 1) + 1)) - 4;
}

// A 2.0 track record: 2-byte type, 34-byte body.
std::string V2TrackRecord(int layer) {
  return Le16(5) + Le16(layer) + Fixed(0) + Fixed(0) + Fixed(100) + Fixed(0) + Fixed(10) + Le32(0) + std::string(8, '\0');
}

// A via record from layer `first` to layer `last`.
std::string ViaRecordBytes(int first, int last) {
  return std::string(1, '\x02') + Le32(28) + Fixed(100) + Fixed(100) + Fixed(50) + Fixed(28) + Le32(first) +
         Le32(last) + Le32(0);
}

// A board remembers when its file held more than could be read, so that
// nothing replaces that file (or its backup) with less without asking.
class BoardFileReadWholeTest : public BoardFileTest {
 protected:
  bool ReadWhole(const std::string& bytes) {
    board.ClearBoard();
    gNetTable.Clear();
    SetBoardFileReadIncomplete(board, true);  // opening starts afresh
    Open(bytes);
    return !BoardFileReadIncomplete(board);
  }
};

TEST_F(BoardFileReadWholeTest, WholeFilesAndTheEmptyFileOfANewProjectReadWhole) {
  for (const char* name : {"board_v3", "board_v2", "board_v1"}) EXPECT_TRUE(ReadWhole(BoardFixture(name))) << name;
  EXPECT_TRUE(ReadWhole(""));
  EXPECT_TRUE(ReadWhole(V3File(TrackRecord(1, 0, 0, 100, 0))));
}

TEST_F(BoardFileReadWholeTest, AnUnknownHeaderIsNotReadWhole) {
  for (const std::string& bytes :
       {Header("DRELK FILE 1 VERSION 4.0") + std::string(44, '\0'), Header("drelk file 1 version 3.0"),
        std::string("DRELK"), std::string(32, 'x')}) {
    EXPECT_FALSE(ReadWhole(bytes)) << bytes.substr(0, 24);
  }
}

TEST_F(BoardFileReadWholeTest, EveryFileCutShortIsNotReadWhole) {
  for (const char* name : {"board_v3", "board_v2"}) {
    const std::string fixture = BoardFixture(name);
    for (std::size_t n = 1; n < fixture.size(); ++n) {
      EXPECT_FALSE(ReadWhole(fixture.substr(0, n))) << name << " cut at " << n;
    }
  }
  // A 1.0 file ends with a run of picture records, any of which may be its
  // last; a cut inside the elements or before the end code always shows.
  const std::string v1 = BoardFixture("board_v1");
  const std::size_t endCode = v1.find("\xFF\xFF");
  ASSERT_NE(endCode, std::string::npos);
  for (std::size_t n = 1; n < endCode + 2 + 8; ++n) EXPECT_FALSE(ReadWhole(v1.substr(0, n))) << "board_v1 cut at " << n;
}

TEST_F(BoardFileReadWholeTest, ASectionPointingPastTheEndIsNotReadWhole) {
  std::string bytes = V3File(TrackRecord(1, 0, 0, 100, 0));
  bytes.replace(40, 4, Le32(100000));  // net section entry
  EXPECT_FALSE(ReadWhole(bytes));
  EXPECT_EQ(Ids(1).size(), 1u);  // what could be read is still there
}

// What the reader leaves out would be gone at the next save or backup: the
// board counts as not read whole, as with a file cut short.
TEST_F(BoardFileReadWholeTest, ARecordLeftOutIsNotReadWhole) {
  const std::string good = TrackRecord(1, 0, 0, 100, 0);
  const std::string nets = NetRecord(1, "GND1") + NetRecord(2, "VCC1") + NetRecord(3, "NET3");
  // A bottom-side component, so that what it is misread as lies on layer 16.
  ComponentLook look;
  auto via = std::make_unique<Via>();
  via->SetUp({500, 600}, drelk::ViaRecord{50, 28, 1, 16, {}}, 1);
  look.extraChildren.push_back(std::move(via));
  const std::string component = WithInt32(ComponentBytes("U1", {500, 500}, look), 5, 16);
  const std::string secondTrack = TrackRecord(2, 0, 0, 100, 0);
  const std::string picture = UnderlayRecord(1, 0, 0, kTopPicture);
  const std::string bottomPicture = UnderlayRecord(16, 0, 0, kMissingPicture);
  const auto pictureNameLength = static_cast<std::int32_t>(kTopPicture.size());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a track on layer 0", V3File(TrackRecord(0, 0, 0, 100, 0) + good)},
      {"a track on layer 35", V3File(good + TrackRecord(35, 0, 0, 100, 0))},
      {"a byte of no record type", V3File(std::string(1, '\x04') + good)},
      {"a component that does not read", V3File(std::string(1, '\x07') + Le32(3) + "abc" + good)},
      {"a picture record on layer 0", V3File(good, UnderlayRecord(0, 0, 0, kTopPicture))},
      // The net block: every element of a net left out loses its net.
      {"a first net length 12 made 4", V3File(good, "", WithInt32(nets, 0, 4))},
      {"a net id named twice", V3File(good, "", nets + NetRecord(2, "VCC2"))},
      {"a net id of 0x80000001", V3File(good, "", nets + NetRecord(static_cast<std::int32_t>(0x80000001u), "NET4"))},
      {"a net length running over the next record", V3File(good, "", WithInt32(nets, 0, 24))},
      {"a net block ending inside a record head", V3File(good, "", nets + Le32(12))},
      // A net the net block has not, or one given to an element that carries
      // none: the element is read without it.
      {"a track naming a net the net block has not", V3File(good + TrackRecord(2, 0, 0, 100, 0, 10, 5), "", nets)},
      {"an overlay track naming a net", V3File(good + TrackRecord(17, 0, 0, 100, 0, 10, 1), "", nets)},
      {"a component's pad naming a net the net block has not",
       V3File(good + WithInt32(component, ChildAt(component, 1) + 5 + PadNetAt(component), 9), "", nets)},
      // A part of a component on a layer the board has not is drawn nowhere.
      {"a pad of a component on layer 129", V3File(good + WithInt32(component, ChildAt(component, 1) + 5, 129))},
      {"a component's designator on layer 145", V3File(good + WithInt32(component, DesignatorAt(component) + 5, 145))},
      // Values no element of the kind read holds: a via spans copper layers.
      {"a track read as a via", V3File(good + WithByte(secondTrack, 0, 2))},
      {"a via from layer 17 to 18", V3File(good + ViaRecordBytes(17, 18))},
      {"a component's via from layer 0 to 16",
       V3File(good + WithInt32(component, ChildAt(component, 2) + 5 + 16, 0))},
      // A 2.0 file holds nothing between its records but a lone 8: any other
      // value is the rest of a body read as a shorter kind.
      {"a 2.0 value of no record type", SectionedFile("DRELK FILE 1 VERSION 2.0", V2TrackRecord(1) + Le16(4) + V2TrackRecord(2), "")},
      // A type byte flipped to another type the body does not fit.
      {"a track read as an arc", V3File(good + WithByte(secondTrack, 0, 1))},
      {"a component read as a track", V3File(good + WithByte(component, 0, 5))},
      {"a component read as a text", V3File(good + WithByte(component, 0, 6))},
      {"a component read as a fill", V3File(good + WithByte(component, 0, 3))},
      {"a pad of a component read as an arc", V3File(good + WithByte(component, FirstChildAt(component), 1))},
      {"an element section length one record short",
       V3File(good + secondTrack).replace(64, 4, Le32(static_cast<std::int32_t>(good.size())))},
      // The underlay section: a picture and its position lost or cut.
      {"a picture record of type 0x0B", V3File(good, WithByte(picture, 0, 0x0B) + bottomPicture)},
      {"a picture name length cut short", V3File(good, WithInt32(picture, 11, pictureNameLength - 8) + bottomPicture)},
      {"a picture name length grown over the next record",
       V3File(good, WithInt32(picture, 11, pictureNameLength + static_cast<std::int32_t>(bottomPicture.size())) +
                        bottomPicture)},
      {"a second picture record for a layer", V3File(good, picture + UnderlayRecord(1, 5, 5, kMissingPicture))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadWhole(c.bytes)) << c.what;
    EXPECT_EQ(Ids(1).size(), 1u) << c.what;  // what could be read is still there
  }
}

// Every record the fixture holds, free or a component's child, has the body
// length of its own type and of no other, but for tracks and vias, which share
// one (their type bytes differ in three bits: no single flip turns one into
// the other).
TEST_F(BoardFileReadWholeTest, EveryElementRecordFitsItsOwnTypeOnly) {
  const std::string fixture = BoardFixture("board_v3");
  const int types[] = {1, 2, 3, 5, 6, 7, 8, 9};
  int records = 0;
  auto check = [&](int type, const std::string& body) {
    ++records;
    for (const int other : types) {
      if (other == static_cast<int>(RecordType::kComponent)) continue;
      const bool trackAndVia = (type == 5 && other == 2) || (type == 2 && other == 5);
      if (trackAndVia) continue;
      EXPECT_EQ(RecordBodyFitsType(other, body), other == type) << "record " << records << " of type " << type << " as " << other;
    }
  };
  const std::size_t end = 68 + static_cast<std::size_t>(Le32At(fixture, 64));
  for (std::size_t at = 68; at < end;) {
    const int type = static_cast<unsigned char>(fixture.at(at));
    const auto length = static_cast<std::size_t>(Le32At(fixture, at + 1));
    const std::string record = fixture.substr(at, 5 + length);
    if (type == static_cast<int>(RecordType::kComponent)) {
      for (std::size_t child = FirstChildAt(record); child < record.size();) {
        const auto childLength = static_cast<std::size_t>(Le32At(record, child + 1));
        check(static_cast<unsigned char>(record.at(child)), record.substr(child + 5, childLength));
        child += 5 + childLength;
      }
    } else {
      check(type, record.substr(5));
    }
    at += 5 + length;
  }
  EXPECT_EQ(records, 10);  // track, arc, fill, pour, text, via, pad; two pads and a track of U1
}

TEST_F(BoardFileReadWholeTest, AFlippedBitInALayerIsNotReadWhole) {
  // The layer of each fixture's first element record, a track on layer 1.
  const struct {
    const char* name;
    std::size_t layerOffset;
  } fixtures[] = {{"board_v3", 73}, {"board_v2", 70}, {"board_v1", 34}};
  for (const auto& f : fixtures) {
    std::string bytes = BoardFixture(f.name);
    ASSERT_EQ(bytes.at(f.layerOffset), '\x01') << f.name;
    bytes[f.layerOffset] = '\x81';
    EXPECT_FALSE(ReadWhole(bytes)) << f.name;
  }
}

// Single flips of the fixtures that cost an element its net, hid a part or
// changed an element's kind while the board still read whole.
TEST_F(BoardFileReadWholeTest, FlipsThatLoseANetHideAPartOrChangeAKindAreNotReadWhole) {
  const struct {
    const char* name;
    std::size_t at;
    int was;
    int mask;
    const char* what;
  } flips[] = {
      {"board_v3", 935, 0x01, 0x04, "the net record of GND given id 5"},
      {"board_v3", 673, 0x01, 0x80, "a pad of U1 on layer 129"},
      {"board_v3", 596, 0x11, 0x80, "the designator of U1 on layer 145"},
      {"board_v2", 106, 0x06, 0x04, "a text read as a via"},
  };
  for (const auto& f : flips) {
    std::string bytes = BoardFixture(f.name);
    ASSERT_EQ(static_cast<unsigned char>(bytes.at(f.at)), f.was) << f.what;
    bytes[f.at] = static_cast<char>(f.was ^ f.mask);
    EXPECT_FALSE(ReadWhole(bytes)) << f.what;
  }
}

// The writer keeps no net a reader could not give back, so a board holding
// one (an element still naming a net removed from the table, or a track moved
// off the copper with its net) saves to a file that reads whole.
TEST_F(BoardFileReadWholeTest, NetsABoardCannotKeepAreNotWritten) {
  for (auto& layer : board.layers) layer.elements.push_back(std::make_unique<Element>());
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  ASSERT_TRUE(gNetTable.AddNet("OLD"));
  auto onRemovedNet = std::make_unique<Track>();
  onRemovedNet->SetUp({0, 0}, {100, 0}, 10, 1);
  ASSERT_TRUE(onRemovedNet->SetNetById(2));
  auto movedOffCopper = std::make_unique<Track>();
  movedOffCopper->SetUp({0, 100}, {100, 100}, 10, 1);
  ASSERT_TRUE(movedOffCopper->SetNetById(1));
  movedOffCopper->SetLayer(17);
  board.layers[0].elements.push_back(std::move(onRemovedNet));
  board.layers[16].elements.push_back(std::move(movedOffCopper));
  ASSERT_TRUE(gNetTable.RemoveNet(2));
  const std::string file = Written();
  EXPECT_TRUE(ReadWhole(file));
  EXPECT_EQ(At(1, 1).GetNetId(), 0);
  EXPECT_EQ(At(17, 1).GetNetId(), 0);
}

}  // namespace
}  // namespace drelk::test
