// What a person relies on after every step: the board area shows what a full
// repaint shows and a view moved by whole pixels moves everything by as many;
// each board file holds what the person saved into it, and a board read again
// what its file holds; files nobody saved keep their bytes, projects their
// boards and scans; the save question comes when changes would be lost, and
// only then; a paste gives the copies the nets of what was copied; the view is
// usable, nothing deleted or closed is drawn, and no question is left open.
// A save the person asked for writes and changes nothing: random_walk_saves.cpp.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/element_kind.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "files/project_state.h"
#include "tests/core/temp_program_folder.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

bool ColoursNear(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 3 || d < -3) return false;
  }
  return true;
}

// A picture's name as the tree shows it, without a mark in front.
std::string WithoutStateMark(const std::string& shown) {
  if (shown.rfind("（", 0) != 0) return shown;
  const std::size_t end = shown.find("）");
  return end == std::string::npos ? shown : shown.substr(end + std::string("）").size());
}

// The lines of a print, each with how often it stands there.
std::map<std::string, int> LineCounts(const std::string& print) {
  std::map<std::string, int> lines;
  std::size_t start = 0;
  for (std::size_t end = print.find('\n'); end != std::string::npos; start = end + 1, end = print.find('\n', start))
    ++lines[print.substr(start, end - start)];
  return lines;
}

// The lines of `b` that `a` does not hold (as often).
std::vector<std::string> Added(const std::string& a, const std::string& b) {
  std::map<std::string, int> before = LineCounts(a);
  std::vector<std::string> added;
  for (const auto& [line, count] : LineCounts(b))
    for (int i = before[line]; i < count; ++i) added.push_back(line);
  return added;
}

// What differs between the print a person expects and the one found: the
// subject ("FT/1 net", "UNDER/3 missing") and the lines to show.
struct Difference {
  std::string subject;
  std::string text;
};
std::optional<Difference> Compare(const std::string& expected, const std::string& found) {
  if (expected == found) return std::nullopt;
  const std::vector<std::string> gone = Added(found, expected);
  const std::vector<std::string> come = Added(expected, found);
  Difference d;
  for (const std::string& line : gone) d.text += "  expected: " + line + "\n";
  for (const std::string& line : come) d.text += "  found:    " + line + "\n";
  // The first thing held in both, differing in a field.
  for (const std::string& g : gone)
    for (const std::string& c : come)
      if (d.subject.empty() && PrintLineSubject(g) == PrintLineSubject(c))
        d.subject = PrintLineSubject(g) + " " + FirstDifferentField(g, c);
  if (d.subject.empty())
    d.subject = !gone.empty() ? PrintLineSubject(gone.front()) + " missing" : PrintLineSubject(come.front()) + " extra";
  return d;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// A file's identity on disk: a rewrite, even with the same bytes, changes it.
std::string Stamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

std::string Hash(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return std::to_string(h);
}

// Actions that change only what is seen, never what a board holds.
bool ViewOnly(const std::string& action) {
  static const std::set<std::string> kView = {"zoom", "pan", "全屏显示", "layer", "Escape"};
  return kView.contains(action);
}

constexpr std::int32_t kReadMark = -0x5EED;

}  // namespace

std::string RandomWalkTest::ShownBoardPath() const {
  if (gProjectFolder.empty() || gBoardFileName.empty()) return {};
  return gProjectFolder + "/" + gBoardFileName;
}

std::string RandomWalkTest::BoardPrint() { return PrintBoard(gBoard); }

std::optional<std::pair<std::string, std::string>> RandomWalkTest::ComparedPrints(const std::string& expected,
                                                                                  const std::string& found) {
  const auto d = Compare(expected, found);
  if (!d) return std::nullopt;
  return std::make_pair(d->text, d->subject);
}

void RandomWalkTest::MarkBoardRead() {
  if (!gBoard.layers.empty() && !gBoard.layers[0].elements.empty() && !gBoard.layers[0].elements[0]->IsLive())
    gBoard.layers[0].elements[0]->netId = kReadMark;
}

bool RandomWalkTest::BoardReadSinceMark() {
  return gBoard.layers.empty() || gBoard.layers[0].elements.empty() || gBoard.layers[0].elements[0]->netId != kReadMark;
}

// Every board and project file under the work folder, by its stamp and the
// hash of its bytes (read again only when the stamp changed).
std::map<std::string, std::string> RandomWalkTest::WalkFiles() const {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(work_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const std::string extension = it->path().extension().string();
    if (extension != ".drelk" && extension != ".diziz") continue;
    const std::string path = it->path().string();
    const std::string stamp = Stamp(path);
    const auto before = model_.files.find(path);
    if (before != model_.files.end() && before->second.rfind(stamp + "|", 0) == 0)
      files[path] = before->second;
    else
      files[path] = stamp + "|" + Hash(ReadBytes(path));
  }
  return files;
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckAfterStep() {
  if (ModalWindowOpen()) return Fault{"f", "modal", "a window still waits for an answer"};
  if (auto fault = CheckSaveChangedNothing()) return fault;
  if (auto fault = CheckView()) return fault;
  if (auto fault = CheckPick()) return fault;
  if (auto fault = CheckWholePixelShift()) return fault;
  if (auto fault = CheckLayersInUse()) return fault;
  std::optional<Fault> fault = CheckPixels();
  if (!fault) fault = CheckBoards();
  // What the step does after this check is a part of its own.
  walkQuestions_.BeginPart();
  return fault;
}

// A view moved by whole pixels (a pan, not a zoom) moves every point of
// every element on the screen by as many, wherever the point lies (left of
// or above the window too): what was drawn can be scrolled and stays what a
// repaint draws.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckWholePixelShift() {
  const Point before = model_.viewOrigin;
  const bool sameScale = model_.viewZoom == gViewZoom && model_.viewPixelsPerInch == gViewPixelsPerInch;
  const Point moved{gViewOrigin.x - before.x, gViewOrigin.y - before.y};
  model_.viewOrigin = gViewOrigin;
  model_.viewZoom = gViewZoom;
  model_.viewPixelsPerInch = gViewPixelsPerInch;
  if (!sameScale || !BoardShown() || (moved.x == 0.0 && moved.y == 0.0) || moved.x != std::round(moved.x) ||
      moved.y != std::round(moved.y) || BoardReadSinceMark())
    return std::nullopt;
  const PixelPoint shift{static_cast<std::int32_t>(moved.x), static_cast<std::int32_t>(moved.y)};
  std::vector<Point> points;
  const auto add = [&points](const Element& e) {
    for (int i = 1; i <= 2; ++i) points.push_back(e.GetPoint(i));
  };
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) add(*e);
  for (auto& component : gBoard.components)
    for (auto& child : component->children)
      if (child->IsLive()) add(*child);
  const Point after = gViewOrigin;
  std::optional<Fault> fault;
  for (const Point& p : points) {
    gViewOrigin = before;
    const PixelPoint was = ViewPointToScreen(p);
    gViewOrigin = after;
    const PixelPoint is = ViewPointToScreen(p);
    if (is.x - was.x != shift.x || is.y - was.y != shift.y) {
      std::ostringstream text;
      text.precision(17);
      text << "the view moved by " << shift.x << "," << shift.y << " pixels, but the point X" << p.x << " Y" << p.y
           << " mil moved on the screen from " << was.x << "," << was.y << " to " << is.x << "," << is.y
           << " (view origin " << before.x << "," << before.y << ", zoom " << gViewZoom << ")";
      fault = Fault{"a", "whole pixel shift", text.str(), "point"};
      break;
    }
  }
  gViewOrigin = after;
  return fault;
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckView() {
  if (!BoardShown() || ProjectItem() == 0) return std::nullopt;
  std::ostringstream text;
  const double ppi = gViewPixelsPerInch;
  if (!std::isfinite(ppi) || ppi < 96.0 || ppi > 12800.0) {
    text << "pixels per inch " << ppi;
    return Fault{"d", "pixels per inch", text.str()};
  }
  if (!std::isfinite(gViewZoom) || gViewZoom <= 0.0) {
    text << "zoom " << gViewZoom;
    return Fault{"d", "zoom", text.str()};
  }
  // The board point under the middle of the board area, and under its
  // corners: finite, and the view must reach the board space or what the
  // board holds (a thing moved past the board space's edge is zoomed in on
  // there).
  const Bounds seen = GetVisibleBoardRect();
  Point least{std::min(0.0, gFittedContentBox.min.x), std::min(0.0, gFittedContentBox.min.y)};
  Point most{std::max(kBoardSpaceExtent, gFittedContentBox.max.x), std::max(kBoardSpaceExtent, gFittedContentBox.max.y)};
  const auto take = [&](const Element& e) {
    if (!e.IsLive() || !std::isfinite(e.bounds.min.x) || !std::isfinite(e.bounds.max.y)) return;
    least = {std::min(least.x, e.bounds.min.x), std::min(least.y, e.bounds.min.y)};
    most = {std::max(most.x, e.bounds.max.x), std::max(most.y, e.bounds.max.y)};
  };
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e) take(*e);
  for (const auto& component : gBoard.components)
    if (component) take(*component);
  const double reachMin = least.x - seen.size.x;
  const double reachMax = most.x + seen.size.x;
  const double reachMinY = least.y - seen.size.y;
  const double reachMaxY = most.y + seen.size.y;
  const double x = ViewScreenToBoard(gViewClientWidth / 2, 1);
  const double y = ViewScreenToBoard(gViewClientHeight / 2, 2);
  if (!std::isfinite(x) || !std::isfinite(y) || x < reachMin || x > reachMax || y < reachMinY || y > reachMaxY) {
    text << "the middle of the board area shows X" << x << " Y" << y << " mil, out of the board space's reach";
    return Fault{"d", "reach", text.str()};
  }
  return std::nullopt;
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckPick() {
  if (gBoard.pickedValid != 1 || !gBoard.pickedElement || !BoardShown()) return std::nullopt;
  const ElementRef pick = gBoard.pickedElement->GetIdentity();
  if (pick.kind.empty()) return std::nullopt;
  bool found = false;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive() && e->GetId() == pick.id && e->GetIdentity().kind == pick.kind) found = true;
  for (auto& component : gBoard.components)
    if (pick.kind == ElementKind::kComponent && component->GetId() == pick.componentId) found = true;
  if (found) return std::nullopt;
  return Fault{"e", "pick", "the pick of " + pick.kind + " " + std::to_string(pick.id) +
                        " is kept (and its marks drawn) though the board shown holds no such element"};
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckPixels() {
  if (!BoardShown() || gViewClientWidth <= 0 || gViewClientHeight <= 0) return std::nullopt;
  const RepaintDifference difference = DifferenceFromFullRepaint(BoardHandle());
  if (difference.count > 0) {
    // DRELK_WALK_PICTURES names a folder to keep both pictures in.
    if (const char* folder = std::getenv("DRELK_WALK_PICTURES")) {
      WritePixelsPng(std::string(folder) + "/shown.png", difference.shown, gViewClientWidth, gViewClientHeight);
      WritePixelsPng(std::string(folder) + "/full-repaint.png", difference.full, gViewClientWidth, gViewClientHeight);
    }
    return Fault{"a", "repaint",
                 std::to_string(difference.count) + " pixels of the board area differ from a full repaint, " +
                     difference.Where()};
  }
  // No picture the project does not list is drawn. The pixels are counted
  // by colour once, so that the check costs as much late in a walk, with
  // many pictures made and deleted, as early on.
  std::set<std::string> listed;
  for (const std::string& name : PictureNames()) listed.insert(WithoutStateMark(name));
  std::vector<std::uint32_t> listedColours;
  for (const Picture& picture : model_.madePictures)
    if (listed.contains(fs::path(picture.path).filename().string())) listedColours.push_back(picture.colour);
  std::map<std::uint32_t, int> colours;
  for (const std::uint32_t p : difference.full) ++colours[p & 0xFFFFFF];
  std::set<std::uint32_t> told;
  for (const Picture& picture : model_.madePictures) {
    const std::string name = fs::path(picture.path).filename().string();
    if (listed.contains(name) || !told.insert(picture.colour).second) continue;
    if (std::any_of(listedColours.begin(), listedColours.end(), [&](std::uint32_t c) { return ColoursNear(c, picture.colour); }))
      continue;
    int drawn = 0;
    for (const auto& [colour, count] : colours)
      if (ColoursNear(colour, picture.colour)) drawn += count;
    if (drawn >= 20)
      return Fault{"e", "picture", "the picture " + name + ", not in the project, is drawn (" + std::to_string(drawn) + " pixels)"};
  }
  return std::nullopt;
}

// After every step: files are written only by a save, and hold what the
// person saved; a board read again holds what its file was saved with; the
// save question comes when it is due and only then; a paste gives the copies
// the nets of what was copied, by name; the project lists its boards.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckBoards() {
  const bool visible = BoardShown() && ProjectItem() != 0;
  const std::string shown = visible ? ShownBoardPath() : std::string();
  const bool reread = visible && !shown.empty() && BoardReadSinceMark();
  const std::string print = BoardPrint();
  std::optional<Fault> fault = CheckQuestions(shown, print, reread);
  std::set<std::string> written;
  if (!fault) fault = CheckFiles(shown, print, reread, written);
  if (!fault) fault = CheckSavesWrote(written, shown);
  saidYes_.clear();
  if (!fault && !reread && visible && shown == model_.shownBoard) fault = CheckPaste(print);
  if (!fault) fault = CheckProjectBoards();
  // A board read: it holds what its file was saved with, or what its backup
  // was written with where 是 chose the backup.
  std::vector<std::string> fromBackup;
  if (!fault) fault = JudgeBackupQuestions(shown, reread, fromBackup);
  if (!fault && reread && !fromBackup.empty()) {
    if (std::find(fromBackup.begin(), fromBackup.end(), print) == fromBackup.end()) {
      const auto d = Compare(fromBackup.back(), print);
      fault = Fault{"r", "backup read",
                    "after 是 the board " + FileName(shown) + " differs from the board as its backup was written:\n" +
                        d->text,
                    d->subject};
    }
  } else if (!fault && reread) {
    const auto expected = model_.records.find(shown);
    if (expected == model_.records.end()) {
      // Every board file the walk reads was made or saved by it, each
      // recorded as the walk expects it.
      fault = Fault{"c", "unknown board", "the board " + FileName(shown) + " shown was never made or saved", "unknown"};
    } else if (const auto d = Compare(expected->second, print)) {
      fault = Fault{"c", "reread",
                    "the board " + FileName(shown) + " read again differs from what its file was saved with:\n" + d->text,
                    d->subject};
    }
  }
  // A step that only changes what is seen leaves the board as it was.
  if (!fault && visible && !reread && shown == model_.shownBoard && ViewOnly(model_.action)) {
    if (const auto d = Compare(model_.shownPrint, print))
      fault = Fault{"g", "view only", model_.action + " changed the board " + FileName(shown) + ":\n" + d->text, d->subject};
  }
  // A change the board shows leaves it modified, so that closing asks.
  const bool savedNow = written.contains(shown) && gBoard.modified == 0;
  if (!fault && visible && !reread && shown == model_.shownBoard && !savedNow && gBoard.modified == 0) {
    if (const auto d = Compare(model_.shownPrint, print))
      fault = Fault{"g", "modified",
                    "the board " + FileName(shown) + " changed but is not marked modified:\n" + d->text, d->subject};
  }
  // What the next step starts from.
  // A board read from its backup holds what its file does not.
  if (reread || shown != model_.shownBoard || savedNow)
    model_.touched = reread && !fromBackup.empty();
  else if (!ViewOnly(model_.action) || print != model_.shownPrint)
    model_.touched = true;
  model_.shownBoard = shown;
  model_.shownVisible = visible;
  // The walk expects of the next step what the board holds now: what a
  // step should change is checked by the step (a paste, a dialog, a scan,
  // the net window, a step that changes only the view) or by the board read
  // again and saved; the effect of every command in full (a tool's copper
  // around the hatch of a pour) the walk does not work out.
  model_.shownPrint = print;
  model_.project = ProjectItem() != 0 ? ProjectFilePath() : std::string();
  MarkBoardRead();
  return fault;
}

// A board left (switched, closed, read again, its project closed or replaced)
// with changes the person made and did not save meets the save question; no
// save question comes when the person changed nothing since it was read or
// saved.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckQuestions(const std::string& shown, const std::string& print,
                                                                    bool reread) {
  const int asked = walkQuestions_.saveQuestions;
  // A board saved as another carries its changes on under the new name.
  const bool carriedOn = !shown.empty() && !reread && print == model_.shownPrint;
  const bool left =
      model_.shownVisible && !model_.shownBoard.empty() && (reread || shown != model_.shownBoard) && !carriedOn;
  const auto record = model_.records.find(model_.shownBoard);
  const auto exported = model_.exportedUnchanged.find(model_.shownBoard);
  const bool onlyExported = record != model_.records.end() && exported != model_.exportedUnchanged.end() &&
                            exported->second.record == record->second && exported->second.print == model_.shownPrint;
  if (left && asked == 0 && record != model_.records.end() && !onlyExported) {
    if (const auto d = Compare(record->second, model_.shownPrint))
      return Fault{"g", "no save question",
                   "the board " + FileName(model_.shownBoard) + " was left with changes not saved, and nobody asked:\n" +
                       d->text,
                   d->subject};
  }
  // Closing a board's tab asks whatever it holds.
  if (asked > 0 && !model_.touched && model_.action != "close the board's tab")
    return Fault{"g", "save question not due",
                 "the save question came, though nothing was done to the board " + FileName(model_.shownBoard) +
                     " since it was read or saved",
                 model_.action};
  return std::nullopt;
}

// Only a save writes a file: the board shown before or after the step, a
// new board the step made, a project's own file; each holds what the board
// held when saved. What a board file holds becomes what the person expects
// of it.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckFiles(const std::string& shown, const std::string& print,
                                                                bool reread, std::set<std::string>& written) {
  const std::map<std::string, std::string> now = WalkFiles();
  const auto hashOf = [](const std::string& value) { return value.substr(value.find('|') + 1); };
  std::optional<Fault> fault;
  for (const auto& [path, value] : now) {
    const auto before = model_.files.find(path);
    const bool isNew = before == model_.files.end();
    if (!isNew && before->second == value) continue;
    written.insert(path);
    const bool changed = isNew || hashOf(before->second) != hashOf(value);
    if (fs::path(path).extension() == ".diziz") {
      const bool ownProject = path == model_.project || path == ProjectFilePath() || isNew;
      if (changed && !ownProject && !fault)
        fault = Fault{"b", "file", "the project file " + FileName(path) + ", not open, was rewritten", "project file"};
      continue;
    }
    const bool before_ = path == model_.shownBoard && model_.shownVisible;
    const bool after = path == shown && !reread;
    const bool made = isNew && (model_.boardsRewritten || model_.action == "新建DRELK");
    if (changed && !before_ && path != shown && !made && !fault) {
      fault = Fault{"b", "file", "the board " + FileName(path) + ", not shown, was rewritten", "board file"};
      continue;
    }
    std::string why;
    const std::optional<std::string> held = PrintBoardFile(path, why);
    if (!held) {
      if (!fault) fault = Fault{"c", "saved", "the board file " + FileName(path) + " written by the step " + why, "unreadable"};
      continue;
    }
    // What was saved: the board as the step found it or as it leaves it.
    std::vector<std::string> expected;
    if (before_) expected.push_back(model_.shownPrint);
    if (after || (made && model_.action == "另存为")) expected.push_back(print);
    // 是 at a save question saves the board as it was when asked.
    if (const auto yes = saidYes_.find(path); yes != saidYes_.end()) expected.push_back(yes->second.print);
    // A board a new project or 新建DRELK makes holds nothing yet.
    if (isNew && (model_.action == "新建" || model_.action == "新建DRELK")) expected = {"NETS\n"};
    if (const auto madeAs = model_.madeAs.find(path); madeAs != model_.madeAs.end()) expected = {madeAs->second};
    if (!expected.empty() && std::find(expected.begin(), expected.end(), *held) == expected.end() && !fault) {
      const auto d = Compare(expected.back(), *held);
      fault = Fault{"c", "saved",
                    "the board file " + FileName(path) + " differs from the board saved into it:\n" + d->text, d->subject};
    }
    model_.records[path] = *held;
  }
  // A board file the step should have rewritten and did not: the board read
  // from it shows what it holds.
  for (const auto& [path, print] : model_.madeAs)
    if (!written.contains(path)) model_.records[path] = print;
  model_.madeAs.clear();
  // A board deleted in the tree takes its file with it; nothing else goes.
  const bool mayRemove = model_.action.find("删除") != std::string::npos && model_.action.find("board") != std::string::npos;
  for (const auto& [path, value] : model_.files) {
    if (now.contains(path)) continue;
    if (!mayRemove && !fault)
      fault = Fault{"b", "removed", "the file " + FileName(path) + " is gone", fs::path(path).extension().string()};
    model_.records.erase(path);
  }
  model_.files = now;
  return fault;
}

// A paste gives each copy the net, by name, of what was copied: the copies
// placed are what the clipboard holds, each thing by its kind, layer and net
// name, as many times over as it was placed; a pour's outline and hatch take
// the pour's net.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckPaste(const std::string& print) {
  if (said_.find("粘贴") == std::string::npos && said_.find("Ctrl+V") == std::string::npos) return std::nullopt;
  std::map<std::string, int> held;
  for (std::size_t i = 0; i < gClipboard.elements.size() && i < gClipboard.elementNets.size(); ++i) {
    const Element& e = *gClipboard.elements[i];
    // A text's net, given in memory, is nothing its print shows.
    const std::string net = e.GetKind() == ElementKind::kText ? std::string() : gClipboard.elementNets[i];
    if (e.IsLive()) ++held[e.GetKind() + "/" + std::to_string(e.GetLayer()) + " net=\"" + net + "\""];
  }
  std::vector<std::multiset<std::string>> components;
  for (const auto& names : gClipboard.componentNets) components.emplace_back(names.begin(), names.end());
  std::map<std::string, int> placed;
  std::string placedText;
  for (const std::string& line : Added(model_.shownPrint, print)) {
    if (line.rfind("NETS", 0) == 0 || line.rfind("UNDER/", 0) == 0) continue;
    placedText += "  placed: " + line + "\n";
    const std::string subject = PrintLineSubject(line);
    const std::string net = PrintLineField(line, "net");
    if (line.rfind("COMP ", 0) == 0) {
      // The parts, "{KIND/layer net=...}"; the designator and comment are
      // "{ text=...}".
      std::multiset<std::string> parts;
      for (std::size_t at = line.find('{'); at != std::string::npos; at = line.find('{', at + 1))
        if (at + 1 < line.size() && line[at + 1] != ' ')
          parts.insert(PrintLineField(line.substr(at, line.find('}', at) - at), "net"));
      if (std::find(components.begin(), components.end(), parts) == components.end())
        return Fault{"c", "paste", "a pasted component's parts are not on the nets of a component copied: " + line,
                     "COMP net"};
      continue;
    }
    ++placed[subject + " net=\"" + net + "\""];
    if (line.find(" shown-as=") != std::string::npos)
      return Fault{"c", "paste", "a pasted copy shows another net than its own: " + line, subject + " net"};
    if (subject.rfind("PG/", 0) == 0 &&
        (PrintLineField(line, "outline-nets") != net ||
         (PrintLineField(line, "hatch-nets") != net && !PrintLineField(line, "hatch-nets").empty())))
      return Fault{"c", "paste", "a pasted pour's outline or hatch is on another net than the pour: " + line, subject + " net"};
  }
  if (placed.empty()) return std::nullopt;
  // As many copies of each thing held.
  const int times = held.empty() ? 0 : placed[held.begin()->first] / held.begin()->second;
  bool whole = times > 0;
  for (const auto& [thing, count] : held) whole = whole && placed[thing] == count * times;
  for (const auto& [thing, count] : placed) whole = whole && held[thing] * times == count;
  if (whole) return std::nullopt;
  std::string heldText;
  for (const auto& [thing, count] : held) heldText += "  held: " + std::to_string(count) + " x " + thing + "\n";
  std::string subject = "net";
  for (const auto& [thing, count] : placed)
    if (count > 0 && held[thing] == 0) subject = thing.substr(0, thing.find(' ')) + " net";
  return Fault{"c", "paste", "the copies placed are not what was copied, by kind, layer and net:\n" + heldText + placedText,
               subject};
}

// The project lists every board it listed; a board is added only by a
// command that makes one, and taken off only by deleting it.
std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckProjectBoards() {
  if (ProjectItem() == 0) return std::nullopt;
  const std::string project = ProjectFilePath();
  std::vector<std::string> listed = Boards();
  std::sort(listed.begin(), listed.end());
  const auto known = model_.projectBoards.find(project);
  std::optional<Fault> fault;
  if (known != model_.projectBoards.end()) {
    // What each command may list anew: 新建DRELK one board, 另存为 the name
    // saved as; a project made anew lists what its action expects.
    int adding = 0;
    for (const std::string& board : listed)
      adding += std::binary_search(known->second.begin(), known->second.end(), board) ? 0 : 1;
    const std::string savedAs = model_.action == "另存为" ? FileName(ShownBoardPath()) : std::string();
    const auto mayAddThis = [&](const std::string& board) {
      const bool newBoard = model_.action == "新建DRELK" || said_.find("新建DRELK") != std::string::npos;
      return (newBoard && adding == 1) || board == savedAs;
    };
    // 删除 takes the board the person chose off, and only that.
    const auto mayRemoveThis = [&](const std::string& board) {
      return model_.action == "删除 a board" && said_ == " " + board;
    };
    // A board saved as another is renamed when its file holds nothing yet
    // (a new board); with work in it, it stays listed.
    const auto empty = [&](const std::string& board) {
      std::error_code error;
      const fs::path file = fs::path(project).parent_path() / board;
      return model_.action == "另存为" && fs::is_regular_file(file, error) && fs::file_size(file, error) == 0;
    };
    for (const std::string& board : known->second)
      if (!std::binary_search(listed.begin(), listed.end(), board) && !mayRemoveThis(board) && !empty(board))
        fault = Fault{"b", "project boards", "the project " + FileName(project) + " no longer lists the board " + board,
                      "dropped"};
    for (const std::string& board : listed)
      if (!std::binary_search(known->second.begin(), known->second.end(), board) && !mayAddThis(board) && !fault)
        fault = Fault{"b", "project boards", "the project " + FileName(project) + " lists a board nobody made: " + board,
                      "added"};
  }
  // What the step listed anew was checked above: a new board's name is the
  // program's to choose.
  model_.projectBoards[project] = listed;
  // Its scans, each with the mark of a resolution not given and the one
  // given, change only by a command on the scans.
  // A scan's resolution is the project's, not its boards' files': each
  // name with the resolution the person gave it.
  std::map<std::string, double> given;
  for (const std::string& path : gUnderlayPictures) given[FileName(path)] = GivenPictureResolution(path);
  std::vector<std::string> pictures = PictureNames();
  for (std::string& name : pictures) name += " dpi=" + std::to_string(given[WithoutStateMark(name)]);
  std::sort(pictures.begin(), pictures.end());
  const auto knownPictures = model_.projectPictures.find(project);
  // The steps on scans checked their list themselves, from what the person
  // did; a new project's are those its action expects.
  const bool onPictures = model_.expectedPictures.has_value();
  model_.expectedPictures.reset();
  // A question on a scan's resolution, as opening a project asks it, may
  // take a scan or leave it marked and give it a resolution; the scans it
  // lists stay the same.
  const bool askedResolution = walkQuestions_.PartAsked("[图片文件：");
  const auto names = [](const std::vector<std::string>& shown) {
    std::vector<std::string> bare;
    for (const std::string& name : shown) bare.push_back(WithoutStateMark(name.substr(0, name.rfind(" dpi="))));
    std::sort(bare.begin(), bare.end());
    return bare;
  };
  const bool changed = knownPictures != model_.projectPictures.end() &&
                       (askedResolution ? names(knownPictures->second) != names(pictures)
                                        : knownPictures->second != pictures);
  if (!fault && changed && !onPictures) {
    std::string text;
    for (const std::string& name : knownPictures->second) text += "  was: " + name + "\n";
    for (const std::string& name : pictures) text += "  now: " + name + "\n";
    fault = Fault{"b", "project pictures", "the scans of the project " + FileName(project) + " changed:\n" + text, "pictures"};
  }
  model_.projectPictures[project] = pictures;
  return fault;
}

}  // namespace drelk::testing_support
