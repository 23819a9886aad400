// What the commands on scans must do, worked out from what the person did:
// a scan imported is listed once, at the resolution typed for it, and the
// board stays as it was; a scan double-clicked goes under the current layer
// alone; a scan deleted leaves the list and every layer of the board shown.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/settings_record.h"
#include "files/picture_resolution_check.h"
#include "files/project_pictures.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::string WithoutResolutionMark(const std::string& shown) {
  const std::string mark = kNoResolutionPictureMark;
  return shown.rfind(mark, 0) == 0 ? shown.substr(mark.size()) : shown;
}

// The print's lines, but the one about `subject` ("UNDER/3") replaced by
// `line` (or dropped when it is empty), sorted as a print is.
std::string WithLine(const std::string& print, const std::string& subject, const std::string& line) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = print.find('\n'); end != std::string::npos; start = end + 1, end = print.find('\n', start)) {
    const std::string l = print.substr(start, end - start);
    if (PrintLineSubject(l) != subject) lines.push_back(l);
  }
  if (!line.empty()) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

const WalkQuestions::Asked* RandomWalkTest::LastResolutionAsked(const std::string& path) const {
  const std::string about = std::string(kPictureResolutionFileLabel) + path + "\r\n";
  const WalkQuestions::Asked* last = nullptr;
  for (const WalkQuestions::Asked& asked : walkQuestions_.asked)
    if (asked.prompt.rfind(about, 0) == 0) last = &asked;
  return last;
}

void RandomWalkTest::CheckImportedPictures(const std::vector<std::string>& chosen,
                                           const std::vector<std::string>& listedBefore, const std::string& printBefore,
                                           bool shownBefore) {
  if (model_.stepFault) return;
  // Each scan chosen and not listed yet joins the list, unmarked, when its
  // resolution question (if one came) was answered; a Cancel keeps it out.
  std::vector<std::string> expected = listedBefore;
  std::string why;
  for (const std::string& path : chosen) {
    const std::string name = NameOf(path);
    const bool listed = std::any_of(expected.begin(), expected.end(),
                                    [&](const std::string& shown) { return WithoutResolutionMark(shown) == name; });
    if (listed) continue;
    const WalkQuestions::Asked* asked = LastResolutionAsked(path);
    if (asked != nullptr && asked->typed.empty()) continue;
    expected.push_back(name);
    if (asked == nullptr) continue;
    // The resolution kept is the one typed.
    const double given = GivenPictureResolution(path);
    if (given != std::stod(asked->typed))
      why += "  " + name + " was given " + asked->typed + " dpi, and keeps " + std::to_string(given) + "\n";
  }
  const std::vector<std::string> now = PictureNames();
  if (now != expected)
    why += "  the scans listed differ from those before with the ones accepted added:\n" + NamesListed("expected", expected) +
           NamesListed("found", now);
  // Importing a scan puts nothing on the board.
  if (shownBefore && BoardShown() && BoardPrint() != printBefore) why += "  the board changed\n";
  if (!why.empty()) model_.stepFault = Fault{"i", "import", "导入底图 did other than the person asked:\n" + why, "import"};
  else model_.expectedPictures = expected;
}

void RandomWalkTest::CheckPictureOnLayer(const std::string& shownName, const std::vector<std::string>& listedBefore,
                                         const std::string& printBefore, bool shownBefore) {
  if (model_.stepFault) return;
  const std::string name = WithoutResolutionMark(shownName);
  // A scan still waiting for its resolution is shown only at one given: the
  // mark goes when the answer was typed, and the rest of the list stays.
  std::vector<std::string> expected = listedBefore;
  std::string path;
  for (const std::string& p : gUnderlayPictures)
    if (NameOf(p) == name) path = p;
  const WalkQuestions::Asked* asked = LastResolutionAsked(path);
  if (asked != nullptr && !asked->typed.empty())
    for (std::string& shown : expected)
      if (shown == shownName) shown = name;
  std::string why;
  if (PictureNames() != expected)
    why += "  the scans listed changed:\n" + NamesListed("expected", expected) + NamesListed("found", PictureNames());
  if (asked != nullptr && !asked->typed.empty() && GivenPictureResolution(path) != std::stod(asked->typed))
    why += "  " + name + " was given " + asked->typed + " dpi, and keeps " + std::to_string(GivenPictureResolution(path)) + "\n";
  // The current layer shows it (where the layer had one, at that one's
  // place; else at the default origin); every other layer keeps its own.
  const int layer = CurrentLayer();
  const std::string subject = "UNDER/" + std::to_string(layer);
  std::string wasLine;
  std::size_t start = 0;
  for (std::size_t end = printBefore.find('\n'); end != std::string::npos;
       start = end + 1, end = printBefore.find('\n', start))
    if (PrintLineSubject(printBefore.substr(start, end - start)) == subject) wasLine = printBefore.substr(start, end - start);
  const Point origin = gSettings.underlayDefaultOrigin;
  const std::string place = wasLine.empty() ? std::to_string(ScaledRecordValue(origin.x)) + "," +
                                                  std::to_string(ScaledRecordValue(origin.y))
                                            : PrintLineField(wasLine, "points");
  const std::string put = WithLine(printBefore, subject, subject + " file=" + name + " points=" + place);
  const std::string print = BoardPrint();
  // Declined (a question cancelled) or refused (a picture that would not
  // load, said in a message): the board stays.
  const bool declined = walkQuestions_.PartAsked("→ 取消") ||
                        walkQuestions_.PartAsked("加入图片失败") ||
                        walkQuestions_.PartAsked("错误");
  if (shownBefore && BoardShown() && print != put && !(declined && print == printBefore)) {
    std::string text;
    if (const auto d = ComparedPrints(put, print)) text = d->first;
    why += "  the board is not the one before with " + name + " under layer " + std::to_string(layer) + ":\n" + text;
  }
  if (!why.empty())
    model_.stepFault = Fault{"i", "picture on a layer", "double-clicking the scan " + name + " did other than asked:\n" + why,
                             "layer"};
  else
    model_.expectedPictures = expected;
}

void RandomWalkTest::CheckPictureDeleted(const std::string& shownName, const std::vector<std::string>& listedBefore,
                                         const std::string& printBefore, bool shownBefore) {
  if (model_.stepFault) return;
  const std::string name = WithoutResolutionMark(shownName);
  std::vector<std::string> expected = listedBefore;
  const auto it = std::find(expected.begin(), expected.end(), shownName);
  if (it != expected.end()) expected.erase(it);
  std::string why;
  if (PictureNames() != expected)
    why += "  the scans listed differ from those before without it:\n" + NamesListed("expected", expected) +
           NamesListed("found", PictureNames());
  // No layer of the board shown keeps it; nothing else of the board changes.
  std::string put = printBefore;
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    const std::string subject = "UNDER/" + std::to_string(layer);
    if (put.find(subject + " file=" + name + " ") != std::string::npos) put = WithLine(put, subject, "");
  }
  const std::string print = BoardPrint();
  if (shownBefore && BoardShown() && print != put) {
    std::string text;
    if (const auto d = ComparedPrints(put, print)) text = d->first;
    why += "  the board is not the one before without " + name + " under its layers:\n" + text;
  }
  if (!why.empty())
    model_.stepFault = Fault{"i", "picture deleted", "deleting the scan " + name + " did other than asked:\n" + why, "delete"};
  else
    model_.expectedPictures = expected;
}

}  // namespace drelk::testing_support
