#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_document.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_box.h"
#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/track.h"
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

// The pin lines: between the first "PINS:" and the next "NAILS:", without
// the rest of the "PINS:" line.
std::vector<std::string> PinLines(std::string_view text) {
  std::vector<std::string> pins;
  const std::size_t header = text.find("PINS:");
  if (header == std::string_view::npos) return pins;
  const std::size_t from = header + 5;
  const std::size_t nails = text.find("NAILS:", from);
  if (nails == std::string_view::npos) return pins;
  const std::string_view between = text.substr(from, nails - from);
  const std::size_t firstEnd = between.find('\n');
  if (firstEnd == std::string_view::npos) return pins;
  std::vector<std::string_view> lines = SplitLines(between.substr(firstEnd + 1));
  // What stands before "NAILS:" on its own line is no pin line when empty.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string_view line : lines) pins.emplace_back(line);
  return pins;
}

// A BRD test-point text as the import reads it: its lines ("BRDOUT:",
// "NETS:" and "PARTS:" sections, one line each) and the pin lines of its
// "PINS:" section. The lines point into the text, which outlives them.
struct BrdTestPointFile {
  std::vector<std::string_view> lines;
  std::vector<std::string> pinLines;

  static BrdTestPointFile Parse(std::string_view text) { return {SplitLines(text), PinLines(text)}; }
};

struct PendingPart {
  bool pending = false;
  std::string designator;
  int side = 1;
  int start = 0;
};

PendingPart PartOfLine(const std::vector<std::string_view>& fields) {
  return {true, std::string(fields[0]), fields[6] == "1" ? 1 : 16, ParseLeadingInteger(fields[5])};
}

class BrdReader {
 public:
  BrdReader(BoardDocument& board, const BrdTestPointFile& file)
      : board_(board), lines_(file.lines), pins_(file.pinLines) {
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
          OutlineLine(line);
          break;
        case Section::kNets:
          NetLine(line);
          break;
        case Section::kParts:
          PartLine(line, index);
          break;
      }
      if (line.find("PINS:") != std::string_view::npos) break;
    }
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

  void OutlineLine(std::string_view line) {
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
    if (workingTrack_.SetUp(from, to, kOutlineWidth, kKeepOutLayer) != 0) board_.AddElement(workingTrack_);
    workingTrack_.Clear();
  }

  void NetLine(std::string_view line) {
    const auto fields = SplitProtel28Fields(line);
    if (fields.size() != 2) {
      section_ = Section::kNone;
      return;
    }
    // An empty name would read as "no net" wherever an element shows it.
    if (fields[1].empty()) return;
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
      part_.pending = false;
      section_ = Section::kNone;
      return;
    }
    if (!part_.pending) {
      part_ = PartOfLine(fields);
      line = index < lines_.size() ? lines_[index++] : std::string_view();
      fields = SplitProtel28Fields(line);
    }
    const bool partLine = fields.size() == 7;
    if (partLine) pinCount_ = static_cast<long long>(ParseLeadingInteger(fields[5])) - part_.start;
    BuildPart(pinCount_ > 0 ? static_cast<std::size_t>(pinCount_) : 0);
    if (partLine) part_ = PartOfLine(fields);
  }

  void BuildPart(std::size_t count) {
    const std::size_t first = std::min(nextPin_, pins_.size());
    const std::size_t last = std::min(pins_.size(), first + std::min(count, pins_.size()));
    std::vector<std::string> lines;
    for (std::size_t i = first; i < last; ++i) lines.push_back(PinWithNetId(pins_[i]));
    nextPin_ = last;
    board_.components.push_back(std::make_unique<Component>(workingComponent_));
    if (board_.components.back()->FromBrdPart(lines, part_.designator, part_.side, kBrdOffset) == 0) {
      board_.components.pop_back();
    } else {
      board_.components.back()->SetId(board_.NextElementId());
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
  std::map<std::int32_t, std::int32_t> netIds_;  // the file's net numbers to the table's ids
  std::size_t nextPin_ = 0;
  Section section_ = Section::kNone;
  bool runOpen_ = false;
  Point runFirst_;
  Point previous_;
  PendingPart part_;
  long long pinCount_ = 0;
  Track workingTrack_;
  Component workingComponent_;
};

}  // namespace

void BoardDocument::ImportBrdFile(const std::string& text) {
  const BrdTestPointFile file = BrdTestPointFile::Parse(text);
  BrdReader(*this, file).Read();
  ZoomToBox(GetContentBounds());
  modified = 1;
  RepaintView(0, {});
}

}  // namespace drelk
