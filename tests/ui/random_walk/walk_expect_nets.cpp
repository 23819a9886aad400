// What the net window must do, worked out from what the person did: a net
// added, renamed, deleted or cleared changes that net alone, in the table and
// on every element that carries it; nothing else of the board changes.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"

namespace drelk::testing_support {
namespace {

using NetMap = std::map<std::string, std::optional<std::string>>;  // nullopt: the net is gone

std::string Mapped(const std::string& name, const NetMap& to) {
  const auto it = to.find(name);
  if (it == to.end()) return name;
  return it->second.value_or(std::string());
}

// The end of a quoted value starting at `from` (the opening quote): the
// quote before a space, a '}' or the end of the line.
std::size_t QuoteEnd(const std::string& line, std::size_t from) {
  std::size_t close = from;
  do {
    close = line.find('"', close + 1);
  } while (close != std::string::npos && close + 1 < line.size() && line[close + 1] != ' ' && line[close + 1] != '}');
  return close == std::string::npos ? line.size() : close;
}

// A pour's "A|B" names of its outline or hatch, each mapped, sorted once
// each as the print gives them.
std::string MappedList(const std::string& list, const NetMap& to) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size() && !list.empty()) {
    const std::size_t bar = std::min(list.find('|', start), list.size());
    std::string name = list.substr(start, bar - start);
    const std::size_t shown = name.find("/shown-as=");
    name = shown == std::string::npos ? Mapped(name, to) : Mapped(name.substr(0, shown), to) + name.substr(shown);
    names.push_back(name);
    start = bar + 1;
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "|") + n;
  return text;
}

// The line with every net it names mapped: an element's, a component's and
// its parts', a pour's outline and hatch.
std::string MappedLine(const std::string& line, const NetMap& to) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    std::size_t next = std::string::npos;
    std::string field;
    for (const char* name : {" net=\"", " outline-nets=\"", " hatch-nets=\""}) {
      const std::size_t found = line.find(name, at);
      if (found < next) {
        next = found;
        field = name;
      }
    }
    if (next == std::string::npos) break;
    const std::size_t open = next + field.size() - 1;
    const std::size_t close = QuoteEnd(line, open);
    const std::string value = line.substr(open + 1, close - open - 1);
    out += line.substr(at, open + 1 - at) + (field == " net=\"" ? Mapped(value, to) : MappedList(value, to));
    at = close;
  }
  return out + line.substr(at);
}

// A component's line mapped: its head, then its parts, sorted again as the
// print sorts them ("{KIND/layer net=...}" each).
std::string MappedComponentLine(const std::string& line, const NetMap& to) {
  std::vector<std::size_t> starts;
  for (std::size_t at = line.find(" {"); at != std::string::npos; at = line.find(" {", at + 1))
    if (at + 2 < line.size() && line[at + 2] != ' ') starts.push_back(at);
  if (starts.empty()) return MappedLine(line, to);
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : line.size();
    parts.push_back(MappedLine(line.substr(starts[i] + 1, end - starts[i] - 1), to));
  }
  std::sort(parts.begin(), parts.end());
  std::string out = MappedLine(line.substr(0, starts.front()), to);
  for (const std::string& part : parts) out += " " + part;
  return out;
}

// The print with the nets mapped and the table's names as given.
std::string MappedPrint(const std::string& print, const NetMap& to, const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = print.find('\n'); end != std::string::npos; start = end + 1, end = print.find('\n', start)) {
    const std::string line = print.substr(start, end - start);
    if (line.rfind("NETS", 0) != 0)
      lines.push_back(line.rfind("COMP ", 0) == 0 ? MappedComponentLine(line, to) : MappedLine(line, to));
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  std::string nets = "NETS";
  for (const std::string& n : sorted) nets += " \"" + n + "\"";
  lines.push_back(nets);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckNetChangedAlone(const NetChange& change,
                                                                         const std::string& printBefore) {
  std::vector<std::string> names = change.before;
  const auto has = [&names](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  NetMap to;
  std::string why;
  std::vector<std::string> now;
  for (const NetEntry& net : gNetTable.entries) now.push_back(net.name);
  if (change.what == NetChange::kAdd) {
    // The name typed, trimmed, is added when it is new; a second press adds
    // the name the window offers next, whatever it is, but a new one.
    std::vector<std::string> added;
    for (const std::string& n : now)
      if (!has(n)) added.push_back(n);
    const bool fresh = !change.typed.empty() && !has(change.typed) && change.typed != "No Net";
    if (!fresh && !added.empty()) why = "a net was added though the name typed was none or taken";
    if (fresh && (added.empty() || added.front() != change.typed || static_cast<int>(added.size()) > change.presses))
      why = "the nets added are not the one typed (and at most the one offered after it)";
    names.insert(names.end(), added.begin(), added.end());
  } else if (change.what == NetChange::kRename) {
    if (!change.chosen.empty() && !change.typed.empty() && !has(change.typed) && change.typed != "No Net") {
      to[change.chosen] = change.typed;
      std::replace(names.begin(), names.end(), change.chosen, change.typed);
    }
  } else if (change.what == NetChange::kDelete) {
    if (!change.chosen.empty() && change.yes) {
      to[change.chosen] = std::nullopt;
      std::erase(names, change.chosen);
    }
  } else if (change.yes) {
    for (const std::string& n : names) to[n] = std::nullopt;
    names.clear();
  }
  const std::string expected = MappedPrint(printBefore, to, names);
  const std::string found = BoardPrint();
  if (why.empty() && expected != found) {
    why = "the board is not the one before with that net alone changed";
    if (const auto d = ComparedPrints(expected, found)) why += ":\n" + d->first;
  }
  if (why.empty()) return std::nullopt;
  return Fault{"n", "net alone", change.step + ": " + why, change.step.substr(0, change.step.find(' '))};
}

}  // namespace drelk::testing_support
