#include "tests/ui/random_walk/walk_board_print.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/clipboard_nets.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "platform/number_text.h"
#include "platform/open_files.h"

namespace drelk::testing_support {
namespace {

// A value as the file keeps it; one the file cannot hold (it would keep its
// limit instead) is said as such, with the value in mil.
std::string V(double value) {
  const double scaled = std::round(value * 10000.0);
  if (!(scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    char text[96];
    std::snprintf(text, sizeof text, "beyond-the-file(%.4fmil)", value);
    return text;
  }
  return std::to_string(ScaledRecordValue(value));
}
std::string P(const Point& p) { return V(p.x) + "," + V(p.y); }
// A name in quotes: net names may hold spaces, even at their ends.
std::string Q(const std::string& name) { return "\"" + name + "\""; }

// The net by name, and the name the element shows when it is another one
// (a name kept from before a rename or a delete that its net no longer has).
std::string Net(const Element& e) {
  const std::string byId = NetNameOf(e);
  std::string text = " net=" + Q(byId);
  if (e.GetNetName() != byId) text += " shown-as=" + Q(e.GetNetName());
  return text;
}

std::string Names(const TrackList& tracks) {
  std::vector<std::string> names;
  for (const auto& t : tracks)
    if (t) names.push_back(NetNameOf(*t) + (t->GetNetName() != NetNameOf(*t) ? "/shown-as=" + t->GetNetName() : ""));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "|") + n;
  return Q(text);
}

// A text's place is its position; its record's own is not kept up to date.
std::string TextFields(const Text& t) {
  const TextRecord& r = t.record;
  return " text=\"" + r.text + "\" at=" + P(t.position) + " height=" + V(r.height) + " stroke=" + V(r.strokeWidth) +
         " rotation=" + V(r.rotation) + " mirror=" + std::to_string(r.mirror) + " font=" + std::to_string(r.fontKind);
}

// The file keeps a shape code as its number: an empty code is kept as 0.
std::string Shape(const PadLayerShape& s) {
  return V(s.xSize) + "x" + V(s.ySize) + "/" + std::to_string(ParseLeadingInteger(s.shape));
}

std::string PadSizes(const PadRecord& r, bool sidesAsMid = false) {
  return " width=" + Shape(sidesAsMid ? r.mid : r.top) + " " + Shape(r.mid) + " " + Shape(sidesAsMid ? r.mid : r.bottom) +
         " hole=" + V(r.holeSize) + "/" + std::to_string(r.holeShape) + "/" + V(r.slotLength);
}

std::string TrackFields(const Point& start, const Point& end, double width) {
  return " points=" + P(start) + " " + P(end) + " width=" + V(width);
}

// Which side entries a pad's line gives: those it holds; those a 2.80 export
// leaves it (a single-layer pad's equal to its mid entry); or those it shows,
// the mid entry on every layer of a pad not set apart by layer, as the
// exports write it: the side entries it keeps then are no copper.
enum class PadSides { kHeld, kAsExported, kShown };

std::string ElementLine(const Element& e, PadSides sides = PadSides::kHeld) {
  // A text's record keeps no net: one given to it in memory (a net given to
  // the whole selection) is nothing the person can see or save.
  const bool text = e.GetKind() == ElementKind::kText;
  std::string line = e.GetKind() + "/" + std::to_string(e.GetLayer()) + (text ? std::string() : Net(e));
  if (const auto* t = dynamic_cast<const Track*>(&e)) {
    line += TrackFields(t->start, t->end, t->width);
  } else if (const auto* a = dynamic_cast<const Arc*>(&e)) {
    line += " points=" + P(a->centre) + " radius=" + V(a->radius) + " angles=" + V(a->startAngle) + " " +
            V(a->endAngle) + " width=" + V(a->width);
  } else if (const auto* v = dynamic_cast<const Via*>(&e)) {
    line += " points=" + P(e.GetPoint(1)) + " width=" + V(v->record.diameter) + " hole=" + V(v->record.holeSize) +
            " span=" + std::to_string(v->record.startLayer) + "-" + std::to_string(v->record.endLayer);
  } else if (const auto* p = dynamic_cast<const Pad*>(&e)) {
    const PadRecord& r = p->record;
    const bool sidesAsMid = sides == PadSides::kShown ? !PadSetApartByLayer(r)
                                                     : sides == PadSides::kAsExported && r.multiLayer == 0 &&
                                                           r.layer != kMultiLayer;
    line += " points=" + P(p->position) + PadSizes(r, sidesAsMid) + " rotation=" + V(r.rotation) + " text=\"" +
            r.name + "\"";
  } else if (const auto* f = dynamic_cast<const Fill*>(&e)) {
    line += " points=" + P(f->centre) + " width=" + P(f->rect.min) + " " + P(f->rect.max) + " rotation=" + V(f->rotation);
  } else if (const auto* s = dynamic_cast<const Text*>(&e)) {
    line += TextFields(*s);
  } else if (const auto* g = dynamic_cast<const CopperPour*>(&e)) {
    line += " points=";
    for (const auto& edge : g->outline) line += P(edge->start) + " ";
    const PourProperties& r = g->properties;
    line += "width=" + V(r.trackWidth) + " spacing=" + V(r.hatchSpacing) + " mode=" + std::to_string(r.fillMode) +
            "/" + std::to_string(r.removeDeadCopper) + "/" + std::to_string(r.avoidTracks) + "/" +
            std::to_string(r.scatter) + " hatch=" + std::to_string(g->hatch.size()) + " outline-nets=" +
            Names(g->outline) + " hatch-nets=" + Names(g->hatch);
  } else {
    line += " points=" + P(e.GetPoint(1)) + " " + P(e.GetPoint(2));
  }
  return line;
}

// `partDeleted`: the component as a delete of that part leaves it.
std::string ComponentLine(const Component& c, PadSides sides = PadSides::kHeld, int partDeleted = 0) {
  const ComponentProperties& r = c.properties;
  // A comment without text shows nothing whatever its flag says, and the
  // component's dialog clears the flag of such a comment when it opens.
  const int commentShown = c.comment.GetText().empty() || partDeleted == kPartComment ? 0 : r.commentShown;
  const int designatorShown = partDeleted == kPartDesignator ? 0 : r.designatorShown;
  std::string line = "COMP " + c.designator.GetText() + " pattern=\"" + c.GetPatternName() + "\"" + Net(c) +
                     " side=" + std::to_string(r.side) + " rotation=" + V(r.rotation) +
                     " shown=" + std::to_string(designatorShown) + "/" + std::to_string(commentShown) +
                     " designator={" + TextFields(c.designator) + " } comment={" + TextFields(c.comment) + " }";
  std::vector<std::string> parts;
  for (std::size_t n = 0; n < c.children.size(); ++n)
    if (const auto& child = c.children[n]; child && child->IsLive() && static_cast<int>(n + 1) != partDeleted)
      parts.push_back("{" + ElementLine(*child, sides) + "}");
  std::sort(parts.begin(), parts.end());
  for (const std::string& p : parts) line += " " + p;
  return line;
}

std::string BoardLines(const BoardDocument& board, PadSides sides) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < board.layers.size(); ++i) {
    const BoardLayer& layer = board.layers[i];
    for (const auto& e : layer.elements)
      if (e && e->IsLive()) lines.push_back(ElementLine(*e, sides));
    if (!layer.underlayFile.empty())
      lines.push_back("UNDER/" + std::to_string(i + 1) + " file=" +
                      std::filesystem::path(layer.underlayFile).filename().string() + " points=" +
                      P(layer.underlayPosition));
  }
  for (const auto& c : board.components)
    if (c && c->IsLive()) lines.push_back(ComponentLine(*c, sides));
  std::vector<std::string> nets;
  for (const NetEntry& net : gNetTable.entries) nets.push_back(net.name);
  std::sort(nets.begin(), nets.end());
  std::string netLine = "NETS";
  for (const std::string& n : nets) netLine += " " + Q(n);
  lines.push_back(netLine);
  std::sort(lines.begin(), lines.end());
  std::string print;
  for (const std::string& l : lines) print += l + "\n";
  return print;
}

}  // namespace

std::string PrintBoard(const BoardDocument& board, bool asExported) {
  return BoardLines(board, asExported ? PadSides::kAsExported : PadSides::kHeld);
}

std::string PrintBoardAsShown(const BoardDocument& board) { return BoardLines(board, PadSides::kShown); }

std::string PrintElementLine(const Element& element) { return ElementLine(element); }

std::string PrintNetlessTrackLine(int layer, const Point& start, const Point& end, double width) {
  return "FT/" + std::to_string(layer) + " net=" + Q("") + TrackFields(start, end, width);
}

std::string PrintPadSizes(const PadRecord& pad) { return PadSizes(pad); }

std::string PrintViaSizes(const ViaRecord& via) { return " width=" + V(via.diameter) + " hole=" + V(via.holeSize); }

std::string PrintComponentLine(const Component& component, int partDeleted) {
  return ComponentLine(component, PadSides::kHeld, partDeleted);
}

std::vector<std::string> PrintElementLines(const BoardDocument& board, bool selectedOnly) {
  std::vector<std::string> lines;
  for (const BoardLayer& layer : board.layers)
    for (const auto& e : layer.elements)
      if (e && e->IsLive() && (!selectedOnly || e->IsSelected() != 0)) lines.push_back(ElementLine(*e));
  for (const auto& c : board.components)
    if (c && c->IsLive() && (!selectedOnly || c->IsSelected() != 0)) lines.push_back(ComponentLine(*c));
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::optional<std::string> PrintBoardFile(const std::string& path, std::string& why) {
  const int file = OpenFileNumberForReading(path);
  if (file == 0) {
    why = "cannot be opened";
    return std::nullopt;
  }
  std::string header = ReadFileBytes(file, board_file::kHeaderSize);
  const bool empty = header.empty();
  header = header.substr(0, header.find('\0'));
  NetTable kept = std::move(gNetTable);
  gNetTable = NetTable{};
  std::optional<std::string> print;
  {
    BoardDocument read;
    if (empty || header == board_file::kHeaderV3) {
      if (!empty) read.ReadBoardFileV3(file, 0);
      if (BoardFileReadIncomplete(read))
        why = "was not read whole";
      else
        print = PrintBoard(read);
    } else {
      why = "has the header \"" + header + "\"";
    }
    SetBoardFileReadIncomplete(read, false);
  }
  gNetTable = std::move(kept);
  CloseFileNumber(file);
  return print;
}

std::string PrintLineSubject(const std::string& line) {
  if (line.rfind("COMP ", 0) == 0) return line.substr(0, line.find(' ', 5));
  return line.substr(0, line.find(' '));
}

std::string PrintLineField(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(" " + name + "=");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 2;
  if (from < line.size() && line[from] == '"') {
    // To the quote that ends the field: one before a space, a '}' or the end.
    std::size_t close = from;
    do {
      close = line.find('"', close + 1);
    } while (close != std::string::npos && close + 1 < line.size() && line[close + 1] != ' ' && line[close + 1] != '}');
    return close == std::string::npos ? line.substr(from + 1) : line.substr(from + 1, close - from - 1);
  }
  return line.substr(from, line.find(' ', from) - from);
}

std::string FirstDifferentField(const std::string& a, const std::string& b) {
  // Fields are "name=value" pieces; a field's value runs to the next field.
  const auto fields = [](const std::string& line) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos && eq > 0 && word.find('"') > eq)
        out.push_back({word.substr(0, eq), word.substr(eq + 1)});
      else if (!out.empty())
        out.back().second += " " + word;
      else
        out.push_back({"kind", word});
    }
    return out;
  };
  const auto fa = fields(a);
  const auto fb = fields(b);
  for (std::size_t i = 0; i < std::min(fa.size(), fb.size()); ++i)
    if (fa[i] != fb[i]) return fa[i].first == fb[i].first ? fa[i].first : "fields";
  return fa.size() == fb.size() ? std::string() : "fields";
}

}  // namespace drelk::testing_support
