#include "exchange/pcbascii/pcbdoc_import.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_content.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/pour_hatch_rebuild.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/pad_lands.h"
#include "exchange/import_working_objects.h"
#include "exchange/pcbascii/pcbdoc_pour.h"
#include "exchange/pcbascii/pcbdoc_records.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

constexpr const char* kTrueTypeTextKeptAsStrokes =
    "TrueType 字体的文字（已导入；板文件把它们存为笔画字体的文字，笔画字体没有中文字形）";

// A line end inside a record: the pieces are read as one line, which the
// user should check, for a stray line may carry fields of another record.
constexpr const char* kLinesJoined = "并入上一行的行（记录中间有换行，已合成一行读入）";

constexpr std::string_view kKindsRead[] = {"Net", "Component", "Track", "Arc", "Fill",
                                           "Via", "Pad",       "Text",  "Polygon", "Region"};

bool IsKindRead(std::string_view kind) {
  for (std::string_view known : kKindsRead)
    if (kind == known) return true;
  return false;
}

// Why a record its reader refused was not taken: a layer this board has not,
// or the record itself.
std::string RefusalReason(const PcbDocRecord& record) {
  PcbDocFieldMap fields(record.text);
  std::string_view layer;
  if (fields.Find("LAYER", layer) && ParseProtelLayerName(layer) < 1)
    return record.kind + " 记录（层 " + GbkToUtf8(layer) + " 不在本程序的层中）";
  return "无法读取的 " + record.kind + " 记录";
}

// Only copper carries a net, as the board file keeps it; pads and vias span
// layers and keep theirs anywhere.
void KeepNetOnlyOnCopper(Element& element) {
  const std::string kind = element.GetKind();
  if (kind == ElementKind::kPad || kind == ElementKind::kVia) return;
  const int layer = element.GetLayer();
  if (layer >= 1 && layer <= kLastCopperLayer) return;
  element.netId = 0;
  element.netName.clear();
}

// Builds the board's elements from the parsed records, in one place: nets
// first, then components, then their parts and the free elements, then the
// pours; whatever is not built is counted.
class PcbDocBuilder {
 public:
  PcbDocBuilder(BoardDocument& board, ImportSkips& skips)
      : board_(board), skips_(skips), before_(board.components.size()) {
    working_ = std::make_unique<ImportWorkingObjects>();
    InitComponent(working_->component);
  }

  void Build(const PcbDocAsciiFile& file) {
    const std::vector<PcbDocRecord>& records = file.records;
    for (const PcbDocRecord& record : records) {
      if (record.kind == "Net") AddNet(record);
    }
    for (const PcbDocRecord& record : records) {
      if (record.kind == "Component") AddComponent(record);
      if (record.kind == "Polygon") {
        const long long number = PcbDocRecordNumber(PcbDocFieldMap(record.text), polygonCount_++);
        polygons_.emplace(number, &record);
        polygonNumbers_.emplace(&record, number);
      }
    }
    for (const PcbDocRecord& record : records) {
      if (!IsKindRead(record.kind)) {
        // The board outline has no element here; our own files carry one too.
        if (record.kind != "Board") skips_.Add("不认识的记录 " + GbkToUtf8(record.kind), record.line);
        continue;
      }
      for (int i = 0; i < record.joinedLines; ++i) skips_.AddChanged(kLinesJoined, record.line);
      PlacePrimitive(record);
    }
    GiveDesignatorsFromSource();
    FinishComponents();
    // Pours last, so that their hatch keeps clear of the copper read before;
    // hatched once all are in, so that each keeps clear of the others
    // whatever their order in the file, and the board's pours they meet
    // hatched again.
    for (const PcbDocRecord* record : pours_) AddPour(*record);
    std::vector<CopperPour*> hatched = PoursKeepingClearOf(board_, {added_.begin(), added_.end()});
    hatched.insert(hatched.end(), added_.begin(), added_.end());
    RebuildPourHatches(hatched);
  }

 private:
  void AddNet(const PcbDocRecord& record) {
    const PcbDocFieldMap fields(record.text);
    const long long number = PcbDocRecordNumber(fields, netCount_++);
    const std::string name = PcbDocNetName(fields.Value("NAME"), fields.Value(kPcbDocWideNameKey));
    if (name.empty()) {
      skips_.Add("没有名字的 Net 记录", record.line);
      return;
    }
    // "NET=k" names the Net record "ID=k"; import number 0 means none.
    const std::int32_t importNumber = number >= 0 && number < 0x7FFFFFFF ? static_cast<std::int32_t>(number + 1) : 0;
    gNetTable.TakeImportNumber(name, importNumber);
  }

  void AddComponent(const PcbDocRecord& record) {
    const PcbDocFieldMap fields(record.text);
    const long long number = PcbDocRecordNumber(fields, componentCount_++);
    working_->component.Clear();
    if (working_->component.FromPcbDocRecord(record.text) != 0) {
      skips_.Add(RefusalReason(record), record.line);
      return;
    }
    if (components_.count(number) != 0) {
      skips_.Add("ID 重复的 Component 记录", record.line);
      return;
    }
    board_.components.push_back(std::make_unique<Component>(working_->component));
    Accepted accepted;
    accepted.index = board_.components.size() - 1;
    accepted.line = record.line;
    accepted.sourceDesignator = GbkToUtf8(fields.Value("SOURCEDESIGNATOR"));
    components_.emplace(number, accepted);
  }

  void PlacePrimitive(const PcbDocRecord& record) {
    const std::string& kind = record.kind;
    if (kind == "Net" || kind == "Component" || kind == "Polygon") {
      if (kind == "Polygon") pours_.push_back(&record);
      return;
    }
    int component = 0;
    int polygon = 0;
    int result = -1;
    Element* element = nullptr;
    if (kind == "Track") {
      working_->track.Clear();
      result = working_->track.FromPcbDocRecord(record.text, polygon, 0, component, 0);
      element = &working_->track;
    } else if (kind == "Arc") {
      working_->arc.Clear();
      result = working_->arc.FromPcbDocRecord(record.text, polygon, 0, component, 0);
      element = &working_->arc;
    } else if (kind == "Fill") {
      working_->fill.Clear();
      result = working_->fill.FromPcbDocRecord(record.text, component, 0);
      element = &working_->fill;
    } else if (kind == "Via") {
      working_->via.Clear();
      result = working_->via.FromPcbDocRecord(record.text, component, 0);
      element = &working_->via;
    } else if (kind == "Pad") {
      working_->pad.Clear();
      result = working_->pad.FromPcbDocRecord(record.text, component, 0);
      element = &working_->pad;
    } else if (kind == "Text") {
      working_->text.Clear();
      result = working_->text.FromPcbDocRecord(record.text, component);
      element = &working_->text;
    } else if (kind == "Region") {
      PlaceRegion(record);
      return;
    }
    const bool trackOrArc = kind == "Track" || kind == "Arc";
    // A piece of a pour this file describes: the pour draws it itself, or
    // is counted itself when it cannot be built. Its edges keep their widths.
    if (trackOrArc && polygons_.count(polygon - 1LL) != 0) {
      const Track& track = working_->track;
      if (kind == "Track" && result >= 0)
        linked_[polygon - 1LL].Add(track.GetPoint(1), track.GetPoint(2), track.GetWidth());
      return;
    }
    if (result < 0 || element == nullptr) {
      skips_.Add(RefusalReason(record), record.line);
      return;
    }
    // A polygon the file does not hold makes no pour of it.
    if (trackOrArc && result == 2) result = component >= 1 ? 1 : 0;
    if (!BoardFileHolds(*element)) {
      skips_.Add(kind + " 记录（" + kBeyondBoardFileText + "）", record.line);
      return;
    }
    if (kind == "Pad" && FitPadHoleToLands(working_->pad.record)) skips_.AddChanged(kPadHoleCutToLand, record.line);
    // Shown as the font draws it now, but the board file has no place for
    // the font: saved and opened again, the text is drawn in strokes.
    if (kind == "Text" && working_->text.record.useTrueType != 0)
      skips_.AddChanged(kTrueTypeTextKeptAsStrokes, record.line);
    KeepNetOnlyOnCopper(*element);
    Place(*element, result, component);
  }

  // A region of a polygon is that pour's filled piece; one of its own is a
  // pour of its outline.
  void PlaceRegion(const PcbDocRecord& record) {
    const PcbDocFieldMap fields(record.text);
    std::string_view polygon;
    if (fields.Find("POLYGON", polygon) && polygons_.count(PcbDocIndex(polygon) - 1LL) != 0) return;
    pours_.push_back(&record);
  }

  // Free (0), a part (1), the designator (2) or the comment (3) of the
  // component whose record carries ID = number - 1; a part of a component
  // this import did not take stays on the board as a free element.
  void Place(Element& element, int result, int number) {
    const auto it = result == 0 ? components_.end() : components_.find(number - 1LL);
    if (it == components_.end()) {
      board_.AddElement(element);
      return;
    }
    board_.components[it->second.index]->AddChild(element, result == 2 ? 1 : 0, result == 3 ? 1 : 0);
  }

  // A part whose file gives no designator text is named by its source designator.
  void GiveDesignatorsFromSource() {
    for (const auto& [number, accepted] : components_) {
      Component& component = *board_.components[accepted.index];
      if (component.designator.IsLive() || accepted.sourceDesignator.empty()) continue;
      TextRecord label;
      label.fontKind = 1;
      label.strokeWidth = 10.0;
      label.height = 60.0;
      label.layer = component.properties.side == 1 ? 17 : 18;
      label.mirror = label.layer != 17 ? 1 : 0;
      label.text = accepted.sourceDesignator;
      component.designator.Clear();
      component.designator.SetUp(component.properties.origin, label);
    }
  }

  // Components left without parts or designator are dropped with what they
  // hold, and counted in file order, so that each count names its first.
  void FinishComponents() {
    std::map<std::size_t, int> lineOfIndex;
    for (const auto& [number, accepted] : components_) lineOfIndex[accepted.index] = accepted.line;
    auto& list = board_.components;
    std::vector<std::pair<std::string, int>> dropped;
    for (std::size_t i = list.size(); i > before_; --i) {
      Component& component = *list[i - 1];
      const bool loaded = component.FinishLoad();
      if (loaded && BoardFileHolds(component)) {
        component.SetId(board_.NextElementId());
        continue;
      }
      dropped.emplace_back(loaded                         ? std::string("元件（") + kBeyondBoardFileText + "）"
                           : component.children.empty() ? "没有图元的元件"
                                                        : "没有标号的元件",
                           lineOfIndex[i - 1]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) skips_.Add(it->first, it->second);
  }

  void AddPour(const PcbDocRecord& record) {
    auto pour = std::make_unique<CopperPour>();
    const auto number = polygonNumbers_.find(&record);
    const auto linked = number == polygonNumbers_.end() ? linked_.end() : linked_.find(number->second);
    const PcbDocLinkedTracks* tracks = linked == linked_.end() ? nullptr : &linked->second;
    PcbDocPourDefaulted defaulted;
    const int built = BuildPcbDocPour(PcbDocFieldMap(record.text), *pour, tracks, &defaulted);
    if (built == 1 && !BoardFileHolds(*pour)) {
      skips_.Add(record.kind + " 记录（" + kBeyondBoardFileText + "）", record.line);
    } else if (built == 1) {
      if (defaulted.width) skips_.AddChanged(record.kind + " 记录中板文件存不下的线宽（已用默认线宽）", record.line);
      if (defaulted.spacing) skips_.AddChanged(record.kind + " 记录中板文件存不下的线距（已用默认线距）", record.line);
      // Drawn with the whole board when the import ends.
      added_.push_back(pour.get());
      board_.AddElement(std::move(pour), true);
      if (record.kind == "Region") CountRegionLosses(PcbDocFieldMap(record.text), record.line);
    } else if (built == -1) {
      skips_.Add(RefusalReason(record), record.line);
    } else if (built == -2) {
      skips_.Add("超出板面的 " + record.kind + " 记录", record.line);
    } else {
      skips_.Add("少于三个顶点的 " + record.kind + " 记录", record.line);
    }
  }

  // What a region's pour cannot hold: its holes (the pour is filled over
  // them) and its place in a component (the pour is free and stays behind
  // when the component moves, for a component holds no pour).
  void CountRegionLosses(const PcbDocFieldMap& fields, int line) {
    std::string_view value;
    if (fields.Find("HOLECOUNT", value) && PcbDocNumber(value) >= 1)
      skips_.Add("Region 记录中的挖空（区域已按实心填充）", line);
    if (fields.Find("COMPONENT", value) && components_.count(PcbDocIndex(value) - 1LL) != 0)
      skips_.AddChanged("元件中的 Region 记录（已作为独立的敷铜导入，不随元件移动）", line);
  }

  struct Accepted {
    std::size_t index = 0;
    int line = 0;
    std::string sourceDesignator;
  };

  BoardDocument& board_;
  ImportSkips& skips_;
  std::size_t before_;
  std::unique_ptr<ImportWorkingObjects> working_;
  std::map<long long, Accepted> components_;  // by the number parts name them with
  std::map<long long, const PcbDocRecord*> polygons_;
  std::map<const PcbDocRecord*, long long> polygonNumbers_;
  std::map<long long, PcbDocLinkedTracks> linked_;  // by polygon number
  std::vector<CopperPour*> added_;
  std::vector<const PcbDocRecord*> pours_;
  long long netCount_ = 0;
  long long componentCount_ = 0;
  long long polygonCount_ = 0;
};

}  // namespace

ImportSkips ImportPcbDocText(BoardDocument& board, const std::string& text) {
  ImportSkips skips;
  const PcbDocAsciiFile file = PcbDocAsciiFile::Parse(text, skips);
  gNetTable.BeginNetImport();
  PcbDocBuilder(board, skips).Build(file);
  gNetTable.EndNetImport();
  ZoomToContent(board.GetContentBounds());
  board.modified = 1;
  RepaintView(0, {});
  return skips;
}

void BoardDocument::ImportProtelPcbDoc(const std::string& text) { ImportPcbDocText(*this, text); }

}  // namespace drelk
