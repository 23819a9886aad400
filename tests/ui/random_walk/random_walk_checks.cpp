// What a person relies on after every step: the board area shows what a full
// repaint shows, a board holds what it held, the view is usable, nothing
// deleted or closed is drawn, and no question is left open.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "files/project_state.h"
#include "tests/core/temp_program_folder.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 3 || d < -3) return false;
  }
  return true;
}

std::string Rounded(double v) {
  std::ostringstream text;
  text << std::llround(v * 100.0);
  return text.str();
}

// A picture's name as the tree shows it, without a mark in front.
std::string Unmarked(const std::string& shown) {
  if (shown.rfind("（", 0) != 0) return shown;
  const std::size_t end = shown.find("）");
  return end == std::string::npos ? shown : shown.substr(end + std::string("）").size());
}

// Two prints alike but for the last digit of a computed figure (an arc's box
// worked out again from the values the file keeps).
bool PrintsMatch(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  const auto number = [](const std::string& s, std::size_t& k) {
    const std::size_t start = k;
    if (k < s.size() && s[k] == '-') ++k;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
    return std::stoll(s.substr(start, k - start));
  };
  const auto startsNumber = [](const std::string& s, std::size_t k) {
    return k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) ||
                            (s[k] == '-' && k + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[k + 1]))));
  };
  while (i < a.size() && j < b.size()) {
    if (startsNumber(a, i) && startsNumber(b, j)) {
      if (std::llabs(number(a, i) - number(b, j)) > 2) return false;
      continue;
    }
    if (a[i] != b[j]) return false;
    ++i;
    ++j;
  }
  return i == a.size() && j == b.size();
}

}  // namespace

std::string RandomWalkTest::ShownBoardPath() const {
  if (gProjectFolder.empty() || gBoardFileName.empty()) return {};
  return gProjectFolder + "/" + gBoardFileName;
}

// The live elements of the board, each by its kind, layer and points, in an
// order of their own: what the person sees of the board, not its ids.
std::string RandomWalkTest::BoardPrint() {
  std::vector<std::string> lines;
  const auto line = [](const Element& e) {
    std::string text = e.GetIdentity().kind + "/" + std::to_string(e.GetIdentity().layer);
    for (int i = 1; i <= 2; ++i) text += " " + Rounded(e.GetPoint(i).x) + "," + Rounded(e.GetPoint(i).y);
    const Bounds box = e.GetBoundsGrown();
    text += " [" + Rounded(box.min.x) + "," + Rounded(box.min.y) + "," + Rounded(box.max.x) + "," + Rounded(box.max.y) + "]";
    return text;
  };
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) lines.push_back(line(*e));
  for (auto& component : gBoard.components) {
    if (!component->IsLive()) continue;
    std::string text = "COMP " + component->GetDesignator() + " " + component->GetPatternName();
    for (auto& child : component->children)
      if (child->IsLive()) text += " {" + line(*child) + "}";
    lines.push_back(text);
  }
  std::sort(lines.begin(), lines.end());
  std::string print;
  for (const std::string& l : lines) print += l + "\n";
  return print;
}

std::map<std::string, std::string> RandomWalkTest::OtherBoardFiles() const {
  std::map<std::string, std::string> files;
  if (gProjectFolder.empty() || !fs::is_directory(gProjectFolder)) return files;
  const std::string shown = ShownBoardPath();
  for (const auto& entry : fs::directory_iterator(gProjectFolder)) {
    if (entry.path().extension() != ".drelk" || entry.path().string() == shown) continue;
    files[entry.path().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckAfterStep() {
  if (ModalWindowOpen()) return Fault{"f", "modal", "a window still waits for an answer"};
  if (auto fault = CheckView()) return fault;
  if (auto fault = CheckPick()) return fault;
  if (auto fault = CheckPixels()) return fault;
  return CheckBoards();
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
  // corners: finite, and the view must reach the board space.
  const Bounds seen = GetVisibleBoardRect();
  const double reachMin = std::min(0.0, gFittedContentBox.min.x) - seen.size.x;
  const double reachMax = std::max(kBoardSpaceExtent, gFittedContentBox.max.x) + seen.size.x;
  const double reachMinY = std::min(0.0, gFittedContentBox.min.y) - seen.size.y;
  const double reachMaxY = std::max(kBoardSpaceExtent, gFittedContentBox.max.y) + seen.size.y;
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
  // No picture the project does not list is drawn.
  std::vector<std::string> listed;
  for (const std::string& name : PictureNames()) listed.push_back(Unmarked(name));
  for (const Picture& picture : model_.madePictures) {
    const std::string name = fs::path(picture.path).filename().string();
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
    bool sharedColour = false;
    for (const Picture& other : model_.madePictures)
      if (&other != &picture && Near(other.colour, picture.colour) &&
          std::find(listed.begin(), listed.end(), fs::path(other.path).filename().string()) != listed.end())
        sharedColour = true;
    if (sharedColour) continue;
    const int drawn = static_cast<int>(
        std::count_if(difference.full.begin(), difference.full.end(), [&](std::uint32_t p) { return Near(p, picture.colour); }));
    if (drawn >= 20)
      return Fault{"e", "picture", "the picture " + name + ", not in the project, is drawn (" + std::to_string(drawn) + " pixels)"};
  }
  return std::nullopt;
}

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckBoards() {
  const std::string shown = ShownBoardPath();
  // A board not shown keeps its file, unless the step may rewrite boards.
  const std::map<std::string, std::string> others = OtherBoardFiles();
  if (!model_.boardsRewritten) {
    for (const auto& [path, bytes] : others) {
      const auto before = model_.otherBoards.find(path);
      if (before != model_.otherBoards.end() && before->second != bytes)
        return Fault{"b", "file", "the board " + fs::path(path).filename().string() + ", not shown, was rewritten"};
    }
  }
  model_.otherBoards = others;
  // A board shown again holds what it held when it was last saved or read.
  // A board left with its changes saved (the question at a switch) holds
  // what it showed before the step.
  if (!model_.shownBoard.empty() && fs::exists(model_.shownBoard) &&
      ReadBytes(model_.shownBoard) != model_.shownBytes)
    model_.savedPrints[model_.shownBoard] = model_.shownPrint;
  if (model_.boardsRewritten) model_.savedPrints.clear();
  const bool reshown = shown != model_.shownBoard || said_.find("(the one open)") != std::string::npos;
  model_.shownBoard = shown;
  const std::string print = BoardPrint();
  model_.shownPrint = print;
  model_.shownBytes = shown.empty() ? std::string() : ReadBytes(shown);
  if (shown.empty() || !BoardShown() || gBoard.modified != 0) return std::nullopt;
  const auto saved = model_.savedPrints.find(shown);
  if (reshown && saved != model_.savedPrints.end() && !PrintsMatch(saved->second, print)) {
    return Fault{"c", "reread", "the board " + fs::path(shown).filename().string() +
                          " read again differs from what it held when saved:\n--- saved\n" + saved->second +
                          "--- read\n" + print};
  }
  model_.savedPrints[shown] = print;
  return std::nullopt;
}

}  // namespace drelk::testing_support
