#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/brd/brd_import.h"
#include "core/board_file_holds.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_content.h"
#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/track.h"
#include "exchange/line_ends.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

constexpr double kBrdOffset = 5000.0;
constexpr double kOutlineWidth = 1.0;
constexpr int kKeepOutLayer = 28;

// The lines of a text split at LF, each without a CR before the LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The line number of a position in the text.
int LineOfPosition(std::string_view text, std::size_t position) {
  int line = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// A BRD test-point text as the import reads it: its lines ("BRDOUT:",
// "NETS:" and "PARTS:" sections, one line each) and the pin lines of its
// "PINS:" section, between the first "PINS:" and the next "NAILS:", without
// the rest of the "PINS:" line. The lines point into the text, which
// outlives them.
struct BrdTestPointFile {
  std::vector<std::string_view> lines;
  std::vector<std::string> pinLines;
  int firstPinLine = 0;  // the line number of the first pin line

  static BrdTestPointFile Parse(std::string_view text, ImportSkips& skips) {
    BrdTestPointFile file{SplitLines(text), {}, 0};
    const std::size_t header = text.find("PINS:");
    if (header == std::string_view::npos) return file;
    const std::size_t from = header + 5;
    const std::size_t nails = text.find("NAILS:", from);
    if (nails == std::string_view::npos) {
      // The parts then have no pins, and none of them is built.
      skips.Add("PINS: 段（其后没有 NAILS: 段，其中的引脚没有读取）", LineOfPosition(text, header));
      return file;
    }
    const std::string_view between = text.substr(from, nails - from);
    const std::size_t firstEnd = between.find('\n');
    if (firstEnd == std::string_view::npos) return file;
    std::vector<std::string_view> lines = SplitLines(between.substr(firstEnd + 1));
    // What stands before "NAILS:" on its own line is no pin line when empty.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string_view line : lines) file.pinLines.emplace_back(line);
    file.firstPinLine = LineOfPosition(text, from + firstEnd + 1);
    return file;
  }
};

struct PendingPart {
  bool pending = false;
  std::string designator;
  int side = 1;
  int start = 0;
  int line = 0;  // 0: no part
  bool built = false;
  const char* refusal = nullptr;  // why it was last refused
};

PendingPart PartOfLine(const std::vector<std::string_view>& fields, int line) {
  return {true, std::string(fields[0]), fields[6] == "1" ? 1 : 16, ParseLeadingInteger(fields[5]), line};
}

int PinSide(std::string_view field) { return field == "1" ? 1 : 16; }

class BrdReader {
 public:
  BrdReader(BoardDocument& board, const BrdTestPointFile& file, ImportSkips& skips)
      : board_(board), lines_(file.lines), pins_(file.pinLines), firstPinLine_(file.firstPinLine), skips_(skips) {
    InitComponent(workingComponent_);
  }

  void Read() {
    std::size_t index = 0;
    while (index < lines_.size()) {
      std::string_view line = lines_[index++];
      switch (section_) {
        case Section::kNone:
          EnterSection(line);
          break;
        case Section::kOutline:
          OutlineLine(line, static_cast<int>(index));
          break;
        case Section::kNets:
          NetLine(line, static_cast<int>(index));
          break;
        case Section::kParts:
          PartLine(line, index);
          break;
      }
      if (line.find("PINS:") != std::string_view::npos) break;
    }
    ReleasePart();
    for (std::size_t i = nextPin_; i < pins_.size(); ++i)
      if (!pins_[i].empty()) skips_.Add("不属于任何元件的引脚行", PinLineNumber(i));
  }

 private:
  enum class Section { kNone, kOutline, kNets, kParts };

  void EnterSection(std::string_view line) {
    if (line.find("BRDOUT:") != std::string_view::npos) {
      section_ = Section::kOutline;
      runOpen_ = false;
    } else if (line.find("NETS:") != std::string_view::npos) {
      section_ = Section::kNets;
    } else if (line.find("PARTS:") != std::string_view::npos) {
      section_ = Section::kParts;
      // A count left from an earlier parts section must not size this one's first part.
      pinCount_ = 0;
    }
  }

  void OutlineLine(std::string_view line, int lineNumber) {
    outlineLine_ = lineNumber;
    const auto fields = SplitProtel28Fields(line);
    if (fields.size() == 2) {
      const Point p{ParseLeadingNumber(fields[0]) + kBrdOffset, ParseLeadingNumber(fields[1]) + kBrdOffset};
      if (!runOpen_) {
        runFirst_ = p;
        previous_ = p;
        runOpen_ = true;
      }
      AddOutlineTrack(previous_, p);
      previous_ = p;
      return;
    }
    if (line.empty() && runOpen_) {
      AddOutlineTrack(previous_, runFirst_);
      runOpen_ = false;
    }
    section_ = Section::kNone;
  }

  void AddOutlineTrack(const Point& from, const Point& to) {
    workingTrack_.Clear();
    // A track without length (the run's first point) is refused and not added.
    if (workingTrack_.SetUp(from, to, kOutlineWidth, kKeepOutLayer) != 0) {
      if (BoardFileHolds(workingTrack_))
        board_.AddElement(workingTrack_);
      else
        skips_.Add(std::string("板框线（") + kBeyondBoardFileText + "）", outlineLine_);
    }
    workingTrack_.Clear();
  }

  void NetLine(std::string_view line, int lineNumber) {
    const auto fields = SplitProtel28Fields(line);
    if (fields.size() != 2) {
      section_ = Section::kNone;
      return;
    }
    // An empty name would read as "no net" wherever an element shows it.
    if (fields[1].empty()) {
      skips_.Add("没有名字的网络", lineNumber);
      return;
    }
    // The file's nets join the table; a name it has already keeps its id, so
    // nothing on the board changes its net.
    const std::string name(fields[1]);
    const std::int32_t number = ParseLeadingInteger(fields[0]);
    std::int32_t id = 0;
    if (!gNetTable.FindByName(name, &id)) {
      gNetTable.AddNet(name, number);
      gNetTable.FindByName(name, &id);
    }
    netIds_[number] = id;
  }

  void PartLine(std::string_view& line, std::size_t& index) {
    auto fields = SplitProtel28Fields(line);
    if (fields.size() != 7) {
      if (!part_.pending) return;
      BuildPart(pins_.size() - std::min(nextPin_, pins_.size()));
      ReleasePart();
      section_ = Section::kNone;
      return;
    }
    if (!part_.pending) {
      ReleasePart();
      part_ = PartOfLine(fields, static_cast<int>(index));
      line = index < lines_.size() ? lines_[index++] : std::string_view();
      fields = SplitProtel28Fields(line);
    }
    const bool partLine = fields.size() == 7;
    if (partLine) pinCount_ = static_cast<long long>(ParseLeadingInteger(fields[5])) - part_.start;
    BuildPart(pinCount_ > 0 ? static_cast<std::size_t>(pinCount_) : 0);
    if (partLine) {
      ReleasePart();
      part_ = PartOfLine(fields, static_cast<int>(index));
    }
  }

  // Done with the pending part: one that was never built is counted.
  void ReleasePart() {
    if (part_.line != 0 && !part_.built) skips_.Add(part_.refusal ? part_.refusal : "没有引脚的元件", part_.line);
    part_ = PendingPart{};
  }

  int PinLineNumber(std::size_t pin) const { return firstPinLine_ + static_cast<int>(pin); }

  void BuildPart(std::size_t count) {
    const std::size_t first = std::min(nextPin_, pins_.size());
    const std::size_t last = std::min(pins_.size(), first + std::min(count, pins_.size()));
    std::vector<std::string> lines;
    for (std::size_t i = first; i < last; ++i) lines.push_back(PinWithNetId(pins_[i]));
    nextPin_ = last;
    board_.components.push_back(std::make_unique<Component>(workingComponent_));
    if (board_.components.back()->FromBrdPart(lines, part_.designator, part_.side, kBrdOffset) == 0) {
      board_.components.pop_back();
      part_.refusal = part_.designator.empty() ? "没有标号的元件"
                      : lines.empty()          ? "没有引脚的元件"
                                               : "没有本面引脚的元件";
      return;
    }
    part_.built = true;  // said here when left out, not again as a part without pins
    if (!BoardFileHolds(*board_.components.back())) {
      board_.components.pop_back();
      skips_.Add("元件 " + part_.designator + "（" + kBeyondBoardFileText + "）", part_.line);
      return;
    }
    board_.components.back()->SetId(board_.NextElementId());
    // The pins the part could not make pads of.
    for (std::size_t i = first; i < last; ++i) {
      const auto fields = SplitProtel28Fields(pins_[i]);
      if (fields.size() != 4) {
        if (!pins_[i].empty()) skips_.Add("无法读取的引脚行", PinLineNumber(i));
      } else if (PinSide(fields[3]) != part_.side) {
        skips_.Add("与元件不在同一面的引脚（没有做成焊盘）", PinLineNumber(i));
      }
    }
  }

  // The pin line with its net number turned into the id that net has in the
  // table (0, no net, when the file named no such net), as the part's pads
  // take it.
  std::string PinWithNetId(const std::string& pin) const {
    const auto fields = SplitProtel28Fields(pin);
    if (fields.size() != 4) return pin;
    const auto it = netIds_.find(ParseLeadingInteger(fields[2]));
    const std::int32_t id = it == netIds_.end() ? 0 : it->second;
    return std::string(fields[0]) + " " + std::string(fields[1]) + " " + std::to_string(id) + " " +
           std::string(fields[3]);
  }

  BoardDocument& board_;
  const std::vector<std::string_view>& lines_;
  const std::vector<std::string>& pins_;
  int firstPinLine_;
  ImportSkips& skips_;
  std::map<std::int32_t, std::int32_t> netIds_;  // the file's net numbers to the table's ids
  std::size_t nextPin_ = 0;
  Section section_ = Section::kNone;
  bool runOpen_ = false;
  Point runFirst_;
  Point previous_;
  int outlineLine_ = 0;  // the line of the outline point being read
  PendingPart part_;
  long long pinCount_ = 0;
  Track workingTrack_;
  Component workingComponent_;
};

}  // namespace

ImportSkips ImportBrdText(BoardDocument& board, const std::string& text) {
  ImportSkips skips;
  const std::string crLfText = WithCrLfLineEnds(text);
  const BrdTestPointFile file = BrdTestPointFile::Parse(crLfText, skips);
  BrdReader(board, file, skips).Read();
  ZoomToContent(board.GetContentBounds());
  board.modified = 1;
  RepaintView(0, {});
  return skips;
}

void BoardDocument::ImportBrdFile(const std::string& text) { ImportBrdText(*this, text); }

}  // namespace drelk
