#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/footprint_stored_names.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "exchange/exchange_importers.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "exchange/protel28/protel28_import.h"
#include "files/board_importers.h"
#include "platform/modal_questions.h"
#include "platform/replace_file.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/elements/copper_pour_test_support.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using test::WrittenText;

void ExpectSameEntry(const PadLayerShape& actual, const PadLayerShape& expected, const char* entry) {
  EXPECT_DOUBLE_EQ(actual.xSize, expected.xSize) << entry;
  EXPECT_DOUBLE_EQ(actual.ySize, expected.ySize) << entry;
  EXPECT_EQ(actual.shape, expected.shape) << entry;
}

class ExchangeRoundTripTest : public test::ExchangeImportTest {
 protected:
  // A board with every kind of element, nets on copper, and two components
  // (one on the bottom, turned) whose parts carry nets and a footprint text.
  void FillBoard(BoardDocument& target) {
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    gNetTable.AddNet("名");
    Track track;
    ASSERT_EQ(track.SetUp({100, 200.5}, {1300.25, 200.5}, 12.5, 1), 1);
    track.SetNetById(2);
    target.AddElement(track);
    Arc arc;
    ASSERT_EQ(arc.SetUp({500, 500}, 8, 16, 100, 30, 200.125), 1);
    arc.SetNetById(1);
    target.AddElement(arc);
    Via via;
    ASSERT_EQ(via.SetUp({700, 700}, ViaRecord{40, 20, 1, 16, {}}, 1), 1);
    via.SetNetById(3);
    target.AddElement(via);
    Fill fill;
    ASSERT_EQ(fill.SetUp({0, 0}, {100, 50}, 0, 1), 1);
    target.AddElement(fill);
    Pad pad;
    ASSERT_EQ(pad.SetUp({900, 900}, 30, 34, 60, 60, "1", "TP1"), 1);
    target.AddElement(pad);
    AddOverlayText(target, "Board 1");
    AddComponent(target, "U1", {2000, 2000}, 1, 0);
    AddComponent(target, "R7", {3000, 1000}, 16, 90);
  }

  // A horizontally hatched pour of net GND on the bottom layer, as the
  // property dialog leaves it: edges of the hatch width carrying its net.
  static void AddPour(BoardDocument& target) {
    PourProperties settings;
    settings.hatchSpacing = 25;
    settings.trackWidth = 8;
    settings.fillMode = kPourFillHorizontal;
    settings.removeDeadCopper = 0;
    const std::vector<Point> corners = {{4000, 0}, {4600, 0}, {4600, 300}, {4300, 450}, {4000, 300}};
    CopperPour pour;
    ASSERT_EQ(pour.SetUp(pour_test::PourFixture::Outline(corners, 8, 16), settings, 16), 1);
    pour.SetNetById(1);
    pour.ApplyNetToOutline();
    pour.ApplyLayerAndWidth();
    target.AddElement(pour);
  }

  // A free text on the top overlay at (50, 1000).
  static void AddOverlayText(BoardDocument& target, const std::string& content) {
    Text text;
    ASSERT_EQ(text.SetUp({50, 1000}, test::StrokeText(content, 60, 8)), 1);
    target.AddElement(text);
  }

  static void AddComponent(BoardDocument& target, const std::string& name, Point origin, int side, double rotation,
                           const std::string& comment = "10k", const std::string& padName = "") {
    auto c = std::make_unique<Component>();
    InitComponent(*c);
    for (int i = 0; i < 2; ++i) {
      Pad pad;
      ASSERT_EQ(pad.SetUp({origin.x + 100 * i, origin.y}, 0, side, 50, 60, "2", padName + std::to_string(i + 1)), 1);
      pad.SetNetById(1 + i);
      c->children.push_back(pad.Copy());
    }
    Track outline;
    ASSERT_EQ(outline.SetUp({origin.x - 50, origin.y - 50}, {origin.x + 150, origin.y - 50}, 5, side == 1 ? 17 : 18), 1);
    c->children.push_back(outline.Copy());
    TextRecord label;
    label.text = name;
    label.fontKind = 2;
    label.height = 40;
    label.strokeWidth = 5;
    label.layer = side == 1 ? 17 : 18;
    label.rotation = rotation;
    ASSERT_EQ(c->designator.SetUp({origin.x, origin.y + 100}, label), 1);
    label.text = comment;
    ASSERT_EQ(c->comment.SetUp({origin.x, origin.y + 150}, label), 1);
    Text footprintText;
    label.text = "+";
    ASSERT_EQ(footprintText.SetUp({origin.x, origin.y - 100}, label), 1);
    c->children.push_back(footprintText.Copy());
    c->properties.origin = origin;
    c->properties.side = side;
    c->properties.rotation = rotation;
    c->properties.designatorShown = 1;
    c->patternName = "PAT-" + name;
    ASSERT_TRUE(c->FinishLoad());
    c->SetId(target.NextElementId());
    target.components.push_back(std::move(c));
  }

  // Exports the board, imports the file into an empty board with an empty
  // net table and exports that: the two files must agree byte for byte.
  void ExpectRoundTrip(bool pcbDoc) {
    FillBoard(board);
    // The 2.80 import reads a pour's tracks as free tracks: only PCB ASCII
    // brings a pour back as a pour.
    if (pcbDoc) AddPour(board);
    const auto exportOf = [pcbDoc](BoardDocument& from) {
      return WrittenText([&](int file) { pcbDoc ? from.ExportProtelPcbDoc(file) : from.ExportProtel28(file); });
    };
    const std::string first = exportOf(board);
    ASSERT_NE(first.find(pcbDoc ? "|RECORD=Component|" : "\r\nCOMP\r\n"), std::string::npos);
    ASSERT_TRUE(ReplaceFileContent(path_, first));
    gNetTable = NetTable{};
    BoardDocument copy;
    // Through the File menu's hook, as the user would import it.
    InstallExchangeImporters();
    Importers().ImportProtel28(copy, path_);
    InstallBoardImporters(nullptr);
    EXPECT_EQ(copy.components.size(), 2u);
    for (int layer = 1; layer <= kLayerCount; ++layer) {
      int live = 0;
      for (const auto& element : copy.layers[layer - 1].elements) live += element->IsLive() ? 1 : 0;
      EXPECT_EQ(live, static_cast<int>(Live(layer).size())) << layer;
    }
    EXPECT_EQ(gNetTable.Count(), 3);
    if (pcbDoc) ExpectPourCameBack(first, copy);
    EXPECT_EQ(exportOf(copy), first);
  }

  static void ExpectPourCameBack(const std::string& file, const BoardDocument& copy) {
    ASSERT_FALSE(copy.layers[15].elements.empty());
    const auto* read = dynamic_cast<const CopperPour*>(copy.layers[15].elements.back().get());
    ASSERT_NE(read, nullptr);
    const CopperPour& pour = *read;
    EXPECT_EQ(pour.outline.size(), 5u);
    EXPECT_EQ(pour.GetNetName(), "GND");
    EXPECT_EQ(pour.properties.fillMode, kPourFillHorizontal);
    EXPECT_FALSE(pour.hatch.empty());
    // Its copper travels too, as tracks linked to the Polygon record.
    std::size_t linked = 0;
    for (std::size_t at = file.find("|POLYGON=0|"); at != std::string::npos; at = file.find("|POLYGON=0|", at + 1))
      ++linked;
    EXPECT_EQ(linked, pour.outline.size() + pour.hatch.size());
  }

  // How many live elements a board's layer holds.
  static std::size_t LiveOn(const BoardDocument& from, int layer) {
    std::size_t live = 0;
    for (const auto& element : from.layers[layer - 1].elements) live += element && element->IsLive() ? 1 : 0;
    return live;
  }

  // A free pad on the top layer named by its number, on the net of that id.
  void AddNumberedPad(int number, std::int32_t netId) {
    Pad pad;
    ASSERT_EQ(pad.SetUp({100.0 * number, 0}, 0, 1, 50, 50, "1", std::to_string(number)), 1);
    pad.SetNetById(netId);
    board.AddElement(pad);
  }

  // The board exported in one format and imported through the importer into
  // copy, with an empty net table: what each said it left out.
  struct LeftOut {
    ExportLeftOut exported;
    ImportSkips imported;
  };
  LeftOut ExportedAndImported(bool pcbDoc, BoardDocument& copy) {
    LeftOut leftOut;
    const std::string text = WrittenText(
        [&](int file) { leftOut.exported = pcbDoc ? board.ExportProtelPcbDoc(file) : board.ExportProtel28(file); });
    EXPECT_TRUE(ReplaceFileContent(path_, text));
    gNetTable = NetTable{};
    leftOut.imported = ImportProtelFile(copy, path_);
    return leftOut;
  }

  // The net name of each live top-layer pad of a board, by the pad's name.
  static std::map<std::string, std::string> NetsOfPads(const BoardDocument& from) {
    std::map<std::string, std::string> nets;
    for (const auto& element : from.layers[0].elements)
      if (element->IsLive()) nets[static_cast<const Pad&>(*element).record.name] = element->GetNetName();
    return nets;
  }
};

TEST_F(ExchangeRoundTripTest, Protel28) { ExpectRoundTrip(false); }

TEST_F(ExchangeRoundTripTest, PcbDoc) { ExpectRoundTrip(true); }

// Our own export of a TrueType text loses nothing on the way back: the end
// message tells it as changed, not as left out.
TEST_F(ExchangeRoundTripTest, ATrueTypeTextComesBackToldAsChangedNotAsLost) {
  TextRecord record = test::StrokeText("Logo", 60, 8);
  record.useTrueType = 1;
  record.trueTypeFont.fontName = "Arial";
  Text text;
  ASSERT_EQ(text.SetUp({50, 1000}, record), 1);
  board.AddElement(text);
  ASSERT_TRUE(ReplaceFileContent(path_, WrittenText([&](int file) { board.ExportProtelPcbDoc(file); })));
  BoardDocument copy;
  ScriptedQuestions questions;
  questions.QueueAnswer(kIdOk);
  InstallExchangeImporters();
  Importers().ImportProtel28(copy, path_);
  InstallBoardImporters(nullptr);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text,
            "以下内容已导入，但有改动：\n"
            "TrueType 字体的文字（已导入；板文件把它们存为笔画字体的文字，笔画字体没有中文字形）：1 个（第2行起）");
}

// Edges drawn wider than the hatch the pour's settings give: the Track
// records linked to the Polygon carry their width back.
TEST_F(ExchangeRoundTripTest, PourEdgesWiderThanTheHatchKeepTheirWidth) {
  gNetTable.AddNet("GND");
  CopperPour pour;
  const std::vector<Point> corners = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
  ASSERT_EQ(pour.SetUp(pour_test::PourFixture::Outline(corners, 20, 1), pour_test::PourFixture::Props(25, 12, 0), 1), 1);
  pour.SetNetById(1);
  pour.ApplyNetToOutline();
  pour.RebuildFill();
  board.AddElement(pour);
  const std::string first = WrittenText([&](int file) { board.ExportProtelPcbDoc(file); });

  BoardDocument copy;
  copy.ImportProtelPcbDoc(first);
  ASSERT_EQ(copy.layers[0].elements.size(), 2u);
  const auto* read = dynamic_cast<const CopperPour*>(copy.layers[0].elements.back().get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->outline.size(), 4u);
  for (const auto& edge : read->outline) EXPECT_DOUBLE_EQ(edge->GetWidth(), 20);
  ASSERT_FALSE(read->hatch.empty());
  EXPECT_DOUBLE_EQ(read->hatch[0]->GetWidth(), 12);
  EXPECT_EQ(WrittenText([&](int file) { copy.ExportProtelPcbDoc(file); }), first);
}

// The 2.80 format has no pour of its own: its export says the pour goes out
// as its tracks, and the import of that file says they came in as such.
TEST_F(ExchangeRoundTripTest, A2_80PourGoesOutAsTracksAndBothWaysSayIt) {
  ASSERT_NO_FATAL_FAILURE(AddPour(board));
  const auto& pour = static_cast<const CopperPour&>(*board.layers[15].elements.back());
  const std::size_t tracks = pour.outline.size() + pour.hatch.size();
  ASSERT_GT(pour.hatch.size(), 0u);
  for (const bool pcbDoc : {false, true}) {
      SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
      BoardDocument copy;
      const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
      EXPECT_EQ(leftOut.exported.Message(),
                pcbDoc ? "" : "以下内容没有导出：\n铺铜（Protel 2.80 格式记不下铺铜，已写成它的边框和填充线，读回为单独的走线）：1 个");
      EXPECT_EQ(leftOut.imported.Count(kPourReadAsTracks), pcbDoc ? 0 : 1) << leftOut.imported.Message();
      EXPECT_EQ(LiveOn(copy, 16), pcbDoc ? 1u : tracks);
    }
  }

  TEST_F(ExchangeRoundTripTest, PcbDocTextsCannotInjectFields) {
    // A bar in a text would start a field of its own when read back: the
    // plain value holds none, the wide one gives the text back whole.
    ASSERT_NO_FATAL_FAILURE(AddOverlayText(board, "A|LAYER=BOTTOM|X=9mil"));
    const std::string file = WrittenText([&](int file) { board.ExportProtelPcbDoc(file); });
    EXPECT_NE(file.find("|TEXT=A LAYER=BOTTOM X=9mil|WIDESTRING=65,124,"), std::string::npos);
    board.ImportProtelPcbDoc(file);
    ASSERT_EQ(Live(17).size(), 2u);
    EXPECT_EQ(static_cast<const Text&>(*Live(17)[1]).GetText(), "A|LAYER=BOTTOM|X=9mil");
    EXPECT_DOUBLE_EQ(static_cast<const Text&>(*Live(17)[1]).position.x, 50);
    EXPECT_TRUE(Live(16).empty());
  }

  // Every text the board holds comes back from each export whatever its
  // characters: every printable ASCII character, the bar among them, and GBK
  // characters, 亅 ending in the bar's byte.
  TEST_F(ExchangeRoundTripTest, EveryTextComesBackWhateverItsCharacters) {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) printable += c;
    const std::string texts[] = {printable + "亅丂中文", "亅", "|", "A|TEXT=B|LAYER=BOTTOM", "名|称 亅字"};
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      board = BoardDocument{};
      gNetTable = NetTable{};
      ASSERT_NO_FATAL_FAILURE(AddComponent(board, text, {2000, 2000}, 1, 0, text, text));
      board.components.back()->patternName = text;
      ASSERT_NO_FATAL_FAILURE(AddOverlayText(board, text));
      Pad pad;
      ASSERT_EQ(pad.SetUp({900, 900}, 30, 34, 60, 60, "1", text), 1);
      board.AddElement(pad);
      for (const bool pcbDoc : {true, false}) {
        SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
        BoardDocument copy;
        const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
        EXPECT_TRUE(leftOut.exported.Empty()) << leftOut.exported.Message();
        EXPECT_TRUE(leftOut.imported.Empty()) << leftOut.imported.Message();
        ASSERT_EQ(copy.components.size(), 1u);
        const Component& component = *copy.components[0];
        EXPECT_EQ(component.designator.GetText(), text);
        EXPECT_EQ(component.comment.GetText(), text);
        EXPECT_EQ(component.patternName, text);
        ASSERT_GE(component.children.size(), 2u);
        EXPECT_EQ(static_cast<const Pad&>(*component.children[0]).record.name, text + "1");
        EXPECT_EQ(static_cast<const Pad&>(*component.children[1]).record.name, text + "2");
        ASSERT_EQ(LiveOn(copy, 17), 1u);
        EXPECT_EQ(static_cast<const Text&>(*copy.layers[16].elements.back()).GetText(), text);
        ASSERT_EQ(LiveOn(copy, 34), 1u);
        EXPECT_EQ(static_cast<const Pad&>(*copy.layers[33].elements.back()).record.name, text);
    }
  }
}

// Characters GBK cannot hold (µ is common in component values) come back
// whole from PCB ASCII, in its wide fields; the 2.80 export, which has GBK
// only, says so of every field that holds one; 生成封装库 lists the footprint
// name among those it stores otherwise. The bar and 亅 (its GBK bytes end in
// the bar's) are held by both.
TEST_F(ExchangeRoundTripTest, CharactersGbkCannotHoldComeBackWholeOrAreSaid) {
  const std::vector<std::string> fields28 = {"元件编号", "元件型号", "元件的封装名称", "焊盘的脚位编号", "文字",
                                             "网络名称"};
  for (const std::string character : {"µ", "ß", "ñ", "€", "😀", "한글", "|", "亅"}) {
    SCOPED_TRACE(character);
    const bool held = character == "|" || character == "亅";
    const std::string text = "10" + character + "F";
    board = BoardDocument{};
    gNetTable = NetTable{};
    ASSERT_NO_FATAL_FAILURE(AddComponent(board, "R" + character, {2000, 2000}, 1, 0, text, "P" + character));
    board.components.back()->patternName = "CAP_" + character;
    ASSERT_NO_FATAL_FAILURE(AddOverlayText(board, text));
    gNetTable.AddNet("N" + character);
    Pad pad;
    ASSERT_EQ(pad.SetUp({900, 900}, 30, 34, 60, 60, "1", "T" + character), 1);
    pad.SetNetById(gNetTable.Count());
    board.AddElement(pad);

    for (const bool pcbDoc : {true, false}) {
      SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
      BoardDocument copy;
      const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
      if (!pcbDoc && !held) {
        for (const std::string& field : fields28)
          EXPECT_NE(leftOut.exported.Message().find(field + "中 GBK 记不下的字符"), std::string::npos)
              << field << "\n" << leftOut.exported.Message();
        continue;
      }
      EXPECT_TRUE(leftOut.exported.Empty()) << leftOut.exported.Message();
      ASSERT_EQ(copy.components.size(), 1u);
      const Component& component = *copy.components[0];
      EXPECT_EQ(component.designator.GetText(), "R" + character);
      EXPECT_EQ(component.comment.GetText(), text);
      EXPECT_EQ(component.patternName, "CAP_" + character);
      ASSERT_GE(component.children.size(), 1u);
      EXPECT_EQ(static_cast<const Pad&>(*component.children[0]).record.name, "P" + character + "1");
      ASSERT_EQ(LiveOn(copy, 17), 1u);
      EXPECT_EQ(static_cast<const Text&>(*copy.layers[16].elements.back()).GetText(), text);
      ASSERT_EQ(LiveOn(copy, 34), 1u);
      EXPECT_EQ(static_cast<const Pad&>(*copy.layers[33].elements.back()).record.name, "T" + character);
      EXPECT_EQ(copy.layers[33].elements.back()->GetNetName(), "N" + character);
    }

    std::vector<FootprintNameChange> renamed;
    board.FootprintLibraryImage(&renamed);
    const bool listed = std::any_of(renamed.begin(), renamed.end(), [&](const FootprintNameChange& change) {
      return change.name == "CAP_" + character;
    });
    // Upper-cased, the others would be listed anyway: only what GBK holds is
    // stored under the name as it is.
    EXPECT_EQ(listed, !held);
  }
}

// A footprint name holding a line end: its 2.80 record keeps the component
// (the name's lines become blanks) and the export says so.
TEST_F(ExchangeRoundTripTest, AFootprintNameWithALineEndKeepsItsComponentThrough2_80) {
  ASSERT_NO_FATAL_FAILURE(AddComponent(board, "U1", {2000, 2000}, 1, 0));
  board.components.back()->patternName = "SOIC\r\n8";
  BoardDocument copy;
  const LeftOut leftOut = ExportedAndImported(false, copy);
  EXPECT_TRUE(leftOut.imported.Empty()) << leftOut.imported.Message();
  EXPECT_NE(leftOut.exported.Message().find("元件的封装名称中的换行"), std::string::npos) << leftOut.exported.Message();
  ASSERT_EQ(copy.components.size(), 1u);
  EXPECT_EQ(copy.components[0]->patternName, "SOIC 8");
  EXPECT_EQ(copy.components[0]->designator.GetText(), "U1");
}

// A file whose pads' holes stand beyond their lands (as a board of older
// keys left them): each import keeps the holes inside the lands, free pads
// and a component's alike, and says so of each.
TEST_F(ExchangeRoundTripTest, PadHolesBeyondTheirLandsComeInCutToThem) {
  Pad free;
  ASSERT_EQ(free.SetUp({900, 900}, 50, 34, 40, 40, "1", "F"), 1);
  board.AddElement(free);
  ASSERT_NO_FATAL_FAILURE(AddComponent(board, "U1", {2000, 2000}, 1, 0));
  static_cast<Pad&>(*board.components.back()->children[0]).record.holeSize = 70;  // in a 50 x 60 land
  for (const bool pcbDoc : {true, false}) {
    SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
    BoardDocument copy;
    const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
    EXPECT_EQ(leftOut.imported.Message().find(kPadHoleCutToLand) != std::string::npos, true)
        << leftOut.imported.Message();
    EXPECT_NE(leftOut.imported.Message().find("：2 个"), std::string::npos) << leftOut.imported.Message();
    ASSERT_EQ(LiveOn(copy, 34), 1u);
    EXPECT_DOUBLE_EQ(static_cast<const Pad&>(*copy.layers[33].elements.back()).record.holeSize, 40);
    ASSERT_EQ(copy.components.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<const Pad&>(*copy.components[0]->children[0]).record.holeSize, 50);
  }
}

// A rounded-rectangle pad comes back from either format as an octagon: each
// export says so, once per pad, a component's pads included.
TEST_F(ExchangeRoundTripTest, ARoundedRectanglePadIsSaidByEachExport) {
  Pad rounded;
  ASSERT_EQ(rounded.SetUp({900, 900}, 30, 34, 60, 40, "4", "1"), 1);
  board.AddElement(rounded);
  PadSetUpOptions apart;
  apart.multiLayer = 1;
  apart.topX = apart.topY = apart.bottomX = apart.bottomY = 60;
  apart.topShape = "1";
  apart.bottomShape = "4";
  Pad roundedBelow;
  ASSERT_EQ(roundedBelow.SetUp({1200, 900}, 30, 34, 60, 60, "2", "2", apart), 1);
  board.AddElement(roundedBelow);
  Pad square;  // no rounded corner anywhere
  ASSERT_EQ(square.SetUp({1500, 900}, 30, 34, 60, 60, "2", "3"), 1);
  board.AddElement(square);
  for (const bool pcbDoc : {true, false}) {
    SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
    BoardDocument copy;
    const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
    EXPECT_EQ(leftOut.exported.Message(), std::string("以下内容没有导出：\n") + kRoundedRectangleExported + "：2 个");
    ASSERT_EQ(LiveOn(copy, 34), 3u);
    std::vector<std::string> shapes;
    for (const auto& element : copy.layers[33].elements)
      if (element->IsLive()) shapes.push_back(static_cast<const Pad&>(*element).record.mid.shape);
    EXPECT_EQ(shapes, (std::vector<std::string>{"3", "2", "2"}));
  }
}

// A pad comes back from each export with every field it held, as far as the
// format holds it; what the 2.80 format cannot hold its export says.
TEST_F(ExchangeRoundTripTest, APadComesBackWithItsFieldsFromEachExport) {
  constexpr const char* kSlot = "焊盘的槽孔（Protel 2.80 格式只有圆孔，已按孔径写成圆孔）";
  constexpr const char* kSquare = "焊盘的方孔（Protel 2.80 格式只有圆孔，已按孔径写成圆孔）";
  constexpr const char* kAlike = "分层焊盘的分层设置（三层尺寸相同，Protel 2.80 格式记不下，读回为不分层的焊盘）";
  struct Case {
    const char* what;
    int layer;
    PadLayerShape top, mid, bottom;
    int multiLayer;
    double hole;
    int holeShape;
    double slotLength;
    double rotation;
    const char* name;
    const char* net;
    const char* left28[2];  // what the 2.80 export says it left out
  };
  const Case cases[] = {
      {"set apart, slot", 34, {80, 80, "2"}, {60, 60, "1"}, {40, 40, "3"}, 1, 30, kPadHoleSlot, 40, 30, "P1", "GND",
       {kSlot, nullptr}},
      {"set apart, alike, square hole", 34, {60, 50, "2"}, {60, 50, "2"}, {60, 50, "2"}, 1, 30, kPadHoleSquare, 30,
       90, "P 2", "VCC", {kSquare, kAlike}},
      {"set apart, round hole", 34, {80, 80, "1"}, {60, 60, "1"}, {40, 40, "1"}, 1, 30, kPadHoleRound, 30, 0, "3",
       "GND", {nullptr, nullptr}},
      {"one layer", 1, {60, 40, "3"}, {60, 40, "3"}, {60, 40, "3"}, 0, 0, kPadHoleRound, 0, 12.5, "P4", "", {nullptr, nullptr}},
      // Drawn without length: no reader's guess gives it one.
      {"square hole of no length", 34, {60, 60, "2"}, {60, 60, "2"}, {60, 60, "2"}, 0, 30, kPadHoleSquare, 0, 0, "5",
       "", {kSquare, nullptr}},
      {"slot of no length", 34, {60, 60, "1"}, {60, 60, "1"}, {60, 60, "1"}, 0, 30, kPadHoleSlot, 0, 0, "6", "",
       {kSlot, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool pcbDoc : {true, false}) {
      SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
      board = BoardDocument{};
      gNetTable = NetTable{};
      gNetTable.AddNet("GND");
      gNetTable.AddNet("VCC");
      PadSetUpOptions options;
      options.rotation = c.rotation;
      options.multiLayer = c.multiLayer;
      options.topX = c.top.xSize;
      options.topY = c.top.ySize;
      options.topShape = c.top.shape;
      options.bottomX = c.bottom.xSize;
      options.bottomY = c.bottom.ySize;
      options.bottomShape = c.bottom.shape;
      options.holeShape = c.holeShape;
      options.slotLength = c.slotLength;
      Pad made;
      ASSERT_EQ(made.SetUp({1000, 2000}, c.hole, c.layer, c.mid.xSize, c.mid.ySize, c.mid.shape, c.name, options), 1);
      made.SetNetById(gNetTable.FindIdByName(c.net));
      board.AddElement(made);
      BoardDocument copy;
      const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
      EXPECT_TRUE(leftOut.imported.Empty()) << leftOut.imported.Message();
      int told = 0;
      for (const char* what : c.left28) {
        if (pcbDoc || what == nullptr) continue;
        EXPECT_EQ(leftOut.exported.Count(what), 1) << what;
        ++told;
      }
      EXPECT_EQ(leftOut.exported.Empty(), told == 0) << leftOut.exported.Message();
      std::vector<const Pad*> pads;
      for (const auto& element : copy.layers[c.layer - 1].elements)
        if (element->IsLive()) pads.push_back(static_cast<const Pad*>(element.get()));
      ASSERT_EQ(pads.size(), 1u);
      const PadRecord& back = pads[0]->record;
      ExpectSameEntry(back.top, c.top, "top");
      ExpectSameEntry(back.mid, c.mid, "mid");
      ExpectSameEntry(back.bottom, c.bottom, "bottom");
      EXPECT_DOUBLE_EQ(back.holeSize, c.hole);
      // 2.80 knows round holes only, and entries alike tell no layers apart.
      const bool holeLost = !pcbDoc && c.holeShape != kPadHoleRound;
      EXPECT_EQ(back.holeShape, holeLost ? kPadHoleRound : c.holeShape);
      EXPECT_DOUBLE_EQ(back.slotLength, holeLost ? c.hole : c.slotLength);
      const bool alike = c.top.xSize == c.mid.xSize && c.bottom.xSize == c.mid.xSize;
      EXPECT_EQ(back.multiLayer, !pcbDoc && alike ? 0 : c.multiLayer);
      EXPECT_DOUBLE_EQ(back.rotation, c.rotation);
      EXPECT_EQ(back.name, c.name);
      EXPECT_EQ(back.layer, c.layer);
      EXPECT_EQ(pads[0]->GetNetName(), c.net);
    }
  }
}

// A turn at the very edge of what the board file keeps comes back from each
// export, turned as it was, though the 2.80 format's three decimals would
// round it past that edge.
TEST_F(ExchangeRoundTripTest, ATurnAtTheFilesEdgeComesBackTurnedAlike) {
  struct Case {
    const char* what;
    bool pad;  // else a fill
    double rotation;
  };
  const Case cases[] = {
      {"pad at the lowest turn", true, -214748.3648},
      {"pad at the highest turn", true, 214748.3647},
      {"fill at the lowest turn", false, -214748.3648},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board = BoardDocument{};
    if (c.pad) {
      PadSetUpOptions options;
      options.rotation = c.rotation;
      Pad pad;
      ASSERT_EQ(pad.SetUp({1000, 2000}, 20, 1, 90, 30, "2", "1", options), 1);
      board.AddElement(pad);
    } else {
      Fill fill;
      ASSERT_EQ(fill.SetUp({1000, 2000}, {1090, 2030}, c.rotation, 1), 1);
      board.AddElement(fill);
    }
    const Element& made = *board.layers[0].elements.back();
    for (const bool pcbDoc : {false, true}) {
      SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
      BoardDocument copy;
      const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
      EXPECT_TRUE(leftOut.imported.Empty()) << leftOut.imported.Message();
      ASSERT_EQ(LiveOn(copy, 1), 1u);
      const Element& back = *copy.layers[0].elements.back();
      const double turned =
          c.pad ? static_cast<const Pad&>(back).record.rotation : static_cast<const Fill&>(back).GetRotation();
      // The same turn, to the format's thousandth of a degree.
      EXPECT_NEAR(std::remainder(turned - c.rotation, 360.0), 0.0, 5e-4) << turned;
      for (const auto& [got, want] : {std::pair{back.bounds.min, made.bounds.min}, {back.bounds.max, made.bounds.max}}) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
      }
    }
  }
}

// Nets are told apart by name: every printable character a name may hold,
// the fields' separators of either format included, comes back through each
// export with the elements of its net.
TEST_F(ExchangeRoundTripTest, EveryNetComesBackByNameWithItsElements) {
  // "A B" is what a bar turned blank would make of "A|B"; 亅 ends in the
  // bar's byte in GBK.
  std::vector<std::string> names = {"A", "A|B", "A B", "NAME=GND", "id=7", "|", "亅1"};
  for (char c = ' '; c <= '~'; ++c) names.push_back(std::string("N") + c + "1");
  for (const std::string& name : names) ASSERT_TRUE(gNetTable.AddNet(name)) << name;
  std::map<std::string, std::string> expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(AddNumberedPad(static_cast<int>(i), gNetTable.entries[i].id));
    expected[std::to_string(i)] = names[i];
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  const NetTable original = gNetTable;
  for (const bool pcbDoc : {true, false}) {
    SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
    gNetTable = original;
    BoardDocument copy;
    const LeftOut leftOut = ExportedAndImported(pcbDoc, copy);
    EXPECT_TRUE(leftOut.exported.Empty()) << leftOut.exported.Message();
    EXPECT_TRUE(leftOut.imported.Empty()) << leftOut.imported.Message();
    std::vector<std::string> back = NetNames();
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, sorted);
    EXPECT_EQ(NetsOfPads(copy), expected);
  }
}

// Boards saved earlier can hold two nets of one name: each export writes
// both, and the elements of either come back on the one net of that name.
TEST_F(ExchangeRoundTripTest, TwoNetsOfOneNameComeBackAsOne) {
  gNetTable.entries = {{"??", 1, 0}, {"VCC", 2, 0}, {"??", 3, 0}};
  gNetTable.lastId = 3;
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(AddNumberedPad(i, i + 1));
  const NetTable original = gNetTable;
  for (const bool pcbDoc : {true, false}) {
    SCOPED_TRACE(pcbDoc ? "PCB ASCII" : "2.80");
    gNetTable = original;
    BoardDocument copy;
    ExportedAndImported(pcbDoc, copy);
    EXPECT_EQ(NetNames(), (std::vector<std::string>{"??", "VCC"}));
    EXPECT_EQ(NetsOfPads(copy), (std::map<std::string, std::string>{{"0", "??"}, {"1", "VCC"}, {"2", "??"}}));
  }
}

// Readers number the Component records as they come: a component deleted
// in the same sitting must not shift the numbers the later ones' parts name.
TEST_F(ExchangeRoundTripTest, PartsOfComponentsAfterADeletedOneComeBackOnTheirOwn) {
  ASSERT_NO_FATAL_FAILURE(AddComponent(board, "U1", {2000, 2000}, 1, 0));
  ASSERT_NO_FATAL_FAILURE(AddComponent(board, "R7", {3000, 1000}, 16, 90));
  ASSERT_NO_FATAL_FAILURE(AddComponent(board, "C3", {5000, 3000}, 1, 0));
  board.DeleteByRef({kPartWholeComponent, 1, board.components[0]->GetId(), "COMP"});
  ASSERT_FALSE(board.components[0]->IsLive());

  // Read as a reader that counts the Component records reads it: ours links
  // by the records' ID, and counts them where they have none.
  const std::string file = WrittenText([&](int file) { board.ExportProtelPcbDoc(file); });
  BoardDocument copy;
  copy.ImportProtelPcbDoc(std::regex_replace(file, std::regex(R"(\|RECORD=Component\|ID=[0-9]+)"), "|RECORD=Component"));
  ASSERT_EQ(copy.components.size(), 2u);
  const struct {
    const char* designator;
    Point origin;
  } expected[] = {{"R7", {3000, 1000}}, {"C3", {5000, 3000}}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Component& component = *copy.components[i];
    SCOPED_TRACE(expected[i].designator);
    EXPECT_EQ(component.designator.GetText(), expected[i].designator);
    ASSERT_EQ(component.children.size(), 4u);
    for (const auto& child : component.children) {
      const Bounds box = child->GetBoundsGrown();
      EXPECT_NEAR(box.min.x, expected[i].origin.x, 200);
      EXPECT_NEAR(box.min.y, expected[i].origin.y, 200);
    }
  }
  int freeElements = 0;
  for (int layer = 1; layer <= kLayerCount; ++layer)
    for (const auto& element : copy.layers[layer - 1].elements) freeElements += element->IsLive() ? 1 : 0;
  EXPECT_EQ(freeElements, 0);
}

TEST_F(ExchangeRoundTripTest, BrdTextReachesTheBoardThroughTheHook) {
  InstallExchangeImporters();
  Importers().ImportBrdFile(board, "NETS:\r\n1 GND\r\n\r\n");
  InstallBoardImporters(nullptr);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND"}));
  EXPECT_EQ(board.modified, 1);
}

}  // namespace
}  // namespace drelk
