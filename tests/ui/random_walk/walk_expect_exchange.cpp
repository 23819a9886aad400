// What 导入PCB of a file the walk exported must bring in: what was exported,
// by the walk's own print of the board then, nets by name, each value within
// what the file's numbers and records keep.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// An arc's angle (1/10000 degree) as the direction it names, as the files
// write it: the start within 0 up to the full turn, the end above 0 up to it.
std::string FoldedAngle(long long angle, bool end) {
  constexpr long long kTurn = 3600000;
  constexpr long long kHair = 10;
  long long folded = ((angle % kTurn) + kTurn) % kTurn;
  if (folded >= kTurn - kHair) folded = 0;
  if (end && folded <= kHair) folded = kTurn;
  return std::to_string(folded);
}

// A line as the exported file keeps it: a round hole has no length of its
// own (a reader gives it its size), a 2.80 file knows round holes only, a
// PCB ASCII pour's record has no avoid flag, and an arc's angles are the
// directions they name (a start turned to 360 goes as 0). Pads come as they
// show (the walk prints the board so at the export); a pad as wide as high
// on every layer looks the same at every quarter turn, and comes from a 2.80
// file, its hole round, at none. A 2.80 file holds a turn to the thousandth
// of a degree, any way round: a turn comes back as the direction it names.
std::string AsTheFileKeepsIt(const std::string& line, bool ascii) {
  std::vector<std::string> fields = PrintFields(line);
  bool squareLands = line.rfind("FP/", 0) == 0;
  for (std::size_t i = 0; i < fields.size() && squareLands; ++i)
    if (fields[i].rfind("width=", 0) == 0)
      for (std::size_t j = i; j < i + 3 && j < fields.size(); ++j) {
        const std::string land = j == i ? fields[j].substr(6) : fields[j];
        const std::size_t x = land.find('x');
        squareLands = squareLands && x != std::string::npos && land.substr(0, x) == land.substr(x + 1, land.find('/') - x - 1);
      }
  // A component's arcs go into the file as the board's own do: its parts
  // are printed within its line, each opened by "{" and its kind.
  bool arc = line.rfind("FA/", 0) == 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string& f = fields[i];
    if (f.rfind("{", 0) == 0) arc = f.rfind("{FA/", 0) == 0;
    long long start = 0;
    long long end = 0;
    if (arc && f.rfind("angles=", 0) == 0 && i + 1 < fields.size() && NumberIn(f, start) &&
        NumberIn(fields[i + 1], end)) {
      f = "angles=" + FoldedAngle(start, false);
      fields[i + 1] = FoldedAngle(end, true);
    } else if (f.rfind("hole=", 0) == 0 && f.find('/') != f.rfind('/')) {
      const std::size_t shape = f.find('/') + 1;
      const bool round = f.substr(shape, f.rfind('/') - shape) == "0";
      if (!ascii)
        f = f.substr(0, shape) + "*/*";
      else if (round)
        f = f.substr(0, f.rfind('/') + 1) + "*";
    } else if (!ascii && squareLands && f.rfind("rotation=", 0) == 0 && NumberIn(f, start) && start % 900000 == 0) {
      f = "rotation=0";
    } else if (!ascii && f.rfind("rotation=", 0) == 0 && NumberIn(f, start)) {
      f = "rotation=" + FoldedAngle(start, false);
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
  // of its net on its layer within its outline; no pour is built. Pours of
  // one net may overlap: the pieces are handed out by a matching, each pour
  // taking as many as it gives, each piece to a pour whose box holds it.
  std::vector<std::string> pours;
  std::swap(pours, missing);
  struct PourPieces {
    std::string line;
    std::string layer;
    std::string net;
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::size_t pieces = 0;
    std::size_t taken = 0;
  };
  std::vector<PourPieces> given;
  for (const std::string& pour : pours) {
    if (pour.rfind("PG/", 0) != 0) {
      missing.push_back(pour);
      continue;
    }
    PourPieces p{pour, pour.substr(3, pour.find(' ') - 3), PrintLineField(pour, "net")};
    std::size_t corners = 0;
    for (const std::string& field : PrintFields(pour.substr(0, pour.find(" width="))))
      if (const auto place = PrintPlace(field)) {
        p.x0 = corners == 0 ? place->first : std::min(p.x0, place->first);
        p.y0 = corners == 0 ? place->second : std::min(p.y0, place->second);
        p.x1 = corners == 0 ? place->first : std::max(p.x1, place->first);
        p.y1 = corners == 0 ? place->second : std::max(p.y1, place->second);
        ++corners;
      }
    p.pieces = corners + static_cast<std::size_t>(std::atoll(PrintLineField(pour, "hatch").c_str()));
    given.push_back(std::move(p));
  }
  const auto inside = [&](const PourPieces& pour, const std::string& line) {
    if ((line.rfind("FT/" + pour.layer + " ", 0) != 0 && line.rfind("FA/" + pour.layer + " ", 0) != 0) ||
        PrintLineField(line, "net") != pour.net)
      return false;
    const std::string points = line.substr(line.find(" points="), line.find(" width=") - line.find(" points="));
    for (const std::string& field : PrintFields(points))
      if (const auto p = PrintPlace(field); p && (p->first < pour.x0 - slack || p->first > pour.x1 + slack ||
                                                  p->second < pour.y0 - slack || p->second > pour.y1 + slack))
        return false;
    return true;
  };
  // Each pour's places to fill, one per piece; a piece taken by a place may
  // move to another place of its own when a later place needs it.
  std::vector<std::size_t> placeOf;
  for (std::size_t g = 0; g < given.size(); ++g) placeOf.insert(placeOf.end(), given[g].pieces, g);
  constexpr std::size_t kFree = static_cast<std::size_t>(-1);
  std::vector<std::size_t> filledBy(come.size(), kFree);
  std::vector<std::vector<std::size_t>> holds(given.size());
  for (std::size_t g = 0; g < given.size(); ++g)
    for (std::size_t c = 0; c < come.size(); ++c)
      if (inside(given[g], come[c])) holds[g].push_back(c);
  std::vector<std::size_t> seen(come.size(), kFree);
  const std::function<bool(std::size_t, std::size_t)> fill = [&](std::size_t place, std::size_t round) {
    for (const std::size_t c : holds[placeOf[place]]) {
      if (seen[c] == round) continue;
      seen[c] = round;
      if (filledBy[c] == kFree || fill(filledBy[c], round)) {
        filledBy[c] = place;
        return true;
      }
    }
    return false;
  };
  for (std::size_t place = 0; place < placeOf.size(); ++place)
    if (fill(place, place)) ++given[placeOf[place]].taken;
  std::vector<std::string> left;
  for (std::size_t c = 0; c < come.size(); ++c)
    if (filledBy[c] == kFree) left.push_back(come[c]);
  come = std::move(left);
  for (const PourPieces& pour : given)
    if (pour.taken < pour.pieces)
      missing.push_back(pour.line + " (as " + std::to_string(pour.pieces) + " tracks and arcs; " +
                        std::to_string(pour.taken) + " came)");
  if (missing.empty() && come.empty()) return;
  model_.stepFault = Fault{"x", "import",
                           "导入PCB of " + std::filesystem::path(file).filename().string() +
                               " brought in other than was exported:\n" + Listed("exported: ", missing) +
                               Listed("came:     ", come),
                           PrintLineSubject(!missing.empty() ? missing.front() : come.front()) +
                               (missing.empty() ? " extra" : " missing")};
}

}  // namespace drelk::testing_support
