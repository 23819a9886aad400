// What 导入PCB of a file the walk exported must bring in: what was exported,
// by the walk's own print of the board then, nets by name, each value within
// what the file's numbers and records keep.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

std::vector<std::string> ElementLinesOf(const std::string& print) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = print.find('\n'); end != std::string::npos; start = end + 1, end = print.find('\n', start)) {
    const std::string line = print.substr(start, end - start);
    if (line.rfind("UNDER/", 0) != 0 && line.rfind("NETS", 0) != 0) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A number field ("width=12340", "2700000"), when the field is one.
bool NumberIn(const std::string& field, long long& value) {
  const std::size_t eq = field.find('=');
  const char* from = field.c_str() + (eq == std::string::npos ? 0 : eq + 1);
  char* end = nullptr;
  value = std::strtoll(from, &end, 10);
  return end != from && *end == '\0';
}

// Two fields the same but for the rounding of the file's numbers.
bool FieldsNear(const std::string& a, const std::string& b, long long slack) {
  if (a == b) return true;
  if (a.substr(0, a.find('=') + 1) != b.substr(0, b.find('=') + 1)) return false;
  const auto p = PrintPlace(a);
  const auto q = PrintPlace(b);
  if (p && q) return std::llabs(p->first - q->first) <= slack && std::llabs(p->second - q->second) <= slack;
  long long x = 0;
  long long y = 0;
  return NumberIn(a, x) && NumberIn(b, y) && std::llabs(x - y) <= slack;
}

bool LineNear(const std::string& expected, const std::string& found, long long slack) {
  const std::vector<std::string> a = PrintFields(expected);
  const std::vector<std::string> b = PrintFields(found);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].rfind("hatch", 0) == 0 && b[i].rfind("hatch", 0) == 0) continue;
    if (!FieldsNear(a[i], b[i], slack)) return false;
  }
  return true;
}

// A line as the exported file keeps it: a round hole has no length of its
// own (a reader gives it its size), a 2.80 file knows round holes only, a PCB
// ASCII pad not set apart by layer holds its mid entry for every layer, and
// a PCB ASCII pour's record has no avoid flag.
std::string AsTheFileKeepsIt(const std::string& line, bool ascii) {
  std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string& f = fields[i];
    if (ascii && f.rfind("width=", 0) == 0 && f.find('x') != std::string::npos &&
        f.find('/') != std::string::npos && i + 2 < fields.size()) {
      f = "width=" + fields[i + 1];
      fields[i + 2] = fields[i + 1];
    } else if (f.rfind("hole=", 0) == 0 && f.find('/') != f.rfind('/')) {
      const std::size_t shape = f.find('/') + 1;
      const bool round = f.substr(shape, f.rfind('/') - shape) == "0";
      if (!ascii)
        f = f.substr(0, shape) + "*/*";
      else if (round)
        f = f.substr(0, f.rfind('/') + 1) + "*";
    } else if (ascii && f.rfind("mode=", 0) == 0) {
      const std::size_t second = f.find('/', f.find('/') + 1);
      const std::size_t third = second == std::string::npos ? second : f.find('/', second + 1);
      if (third != std::string::npos) f = f.substr(0, second + 1) + "*" + f.substr(third);
    }
  }
  return JoinedFields(fields);
}

}  // namespace

void RandomWalkTest::ExpectImported(const std::string& exported, const std::vector<std::string>& before,
                                    const std::string& file) {
  if (model_.stepFault) return;
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> come = LinesMinus(after, before);
  // A pour the imported copper lands by is hatched again: it is no change.
  std::vector<std::string> gone = LinesMinus(before, after);
  DropHatchedAgain(gone, come);
  std::vector<std::string> missing;
  // The file keeps lengths to 1/1000 mil and angles to 1/1000 degree.
  const long long slack = 10;
  const bool ascii = std::filesystem::path(file).extension() == ".PcbDoc";
  const auto kept = [ascii](const std::string& line) { return AsTheFileKeepsIt(line, ascii); };
  for (const std::string& line : ElementLinesOf(exported)) {
    const auto match = std::find_if(come.begin(), come.end(),
                                    [&](const std::string& now) { return LineNear(kept(line), kept(now), slack); });
    if (match == come.end())
      missing.push_back(line);
    else
      come.erase(match);
  }
  // A pour comes back as its outline's edges and its hatch, tracks and arcs
  // of its net on its layer within its outline; no pour is built.
  std::vector<std::string> pours;
  std::swap(pours, missing);
  for (const std::string& pour : pours) {
    if (pour.rfind("PG/", 0) != 0) {
      missing.push_back(pour);
      continue;
    }
    const std::string layer = pour.substr(3, pour.find(' ') - 3);
    const std::string net = PrintLineField(pour, "net");
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::size_t corners = 0;
    for (const std::string& field : PrintFields(pour.substr(0, pour.find(" width="))))
      if (const auto p = PrintPlace(field)) {
        x0 = corners == 0 ? p->first : std::min(x0, p->first);
        y0 = corners == 0 ? p->second : std::min(y0, p->second);
        x1 = corners == 0 ? p->first : std::max(x1, p->first);
        y1 = corners == 0 ? p->second : std::max(y1, p->second);
        ++corners;
      }
    const std::size_t pieces = corners + static_cast<std::size_t>(std::atoll(PrintLineField(pour, "hatch").c_str()));
    const auto inside = [&](const std::string& line) {
      if ((line.rfind("FT/" + layer + " ", 0) != 0 && line.rfind("FA/" + layer + " ", 0) != 0) ||
          PrintLineField(line, "net") != net)
        return false;
      const std::string points = line.substr(line.find(" points="), line.find(" width=") - line.find(" points="));
      for (const std::string& field : PrintFields(points))
        if (const auto p = PrintPlace(field);
            p && (p->first < x0 - slack || p->first > x1 + slack || p->second < y0 - slack || p->second > y1 + slack))
          return false;
      return true;
    };
    std::size_t taken = 0;
    for (auto it = come.begin(); it != come.end() && taken < pieces;) {
      if (!inside(*it)) {
        ++it;
        continue;
      }
      it = come.erase(it);
      ++taken;
    }
    if (taken < pieces)
      missing.push_back(pour + " (as " + std::to_string(pieces) + " tracks and arcs; " + std::to_string(taken) +
                        " came)");
  }
  if (missing.empty() && come.empty()) return;
  model_.stepFault = Fault{"x", "import",
                           "导入PCB of " + std::filesystem::path(file).filename().string() +
                               " brought in other than was exported:\n" + Listed("exported: ", missing) +
                               Listed("came:     ", come),
                           PrintLineSubject(!missing.empty() ? missing.front() : come.front()) +
                               (missing.empty() ? " extra" : " missing")};
}

}  // namespace drelk::testing_support
