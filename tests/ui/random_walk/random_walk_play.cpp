// Playing a walk from a fresh start, shrinking a failing one, and saying how
// to replay it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "files/board_file_save.h"
#include "graphics/gdiplus_object.h"
#include "platform/mouse_pointer.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/every_kind_board.h"
#include "tests/core/temp_program_folder.h"
#include "tests/ui/project_listing.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

void IgnoreBeep() {}
void IgnorePointerShift(std::int32_t, std::int32_t) {}

BeepFunction gPreviousBeep = nullptr;
PointerShiftFunction gPreviousShift = nullptr;

bool Tracing() { return std::getenv("DRELK_WALK_TRACE") != nullptr; }

}  // namespace

void RandomWalkTest::SetUp() {
  StartGdiplus();
  ResetUnderlayPictureList();
  // Before the first window: every window of the walk keeps its timers here.
  batches_.Install();
  gPreviousBeep = InstallBeep(IgnoreBeep);
  gPreviousShift = InstallPointerShift(IgnorePointerShift);
  previousPickList_ = InstallPickList(&pickList_);
  ProjectTest::SetUp();
}

void RandomWalkTest::TearDown() {
  StopProgram();
  walkQuestions_.BeginStep(nullptr);
  pickList_.rng = nullptr;
  dialogAction_ = {};
  InstallPickList(previousPickList_);
  InstallPointerShift(gPreviousShift);
  InstallBeep(gPreviousBeep);
  ProjectTest::TearDown();
  batches_.Uninstall();
  gClipboard.Release();
  BuildClipboard();
  ResetUnderlayPictureList();
  gViewPixelsPerInch = 1200.0;
  gSettings = SettingsRecord{};
  gNetTable.Clear();
}

void RandomWalkTest::StopProgram() {
  if (window_) UnhookBoard();
  driver_.reset();
  window_.reset();
  ClearProgramState();
  batches_.Clear();
  // A program that starts again starts with a board of its own: nothing
  // picked, moved or selected.
  gBoard = BoardDocument{};
}

void RandomWalkTest::StartProgram() {
  StartWindow();
  HookBoard();
  InitBoardFlags(gBoard);
}

void RandomWalkTest::FreshStart() {
  StopProgram();
  // An empty program folder and work folder, as at a first start.
  const fs::path home = fs::path(program_.File("x")).parent_path();
  for (const auto& entry : fs::directory_iterator(home)) fs::remove_all(entry.path());
  fs::create_directories(work_);
  gSettingsFileValid = 0;
  gSettings = SettingsRecord{};
  gLayerTable.clear();
  gBoard.ClearBoard();
  gBoard.modified = 0;
  gNetTable.Clear();
  gClipboard.Release();
  BuildClipboard();
  ResetUnderlayPictureList();
  InitViewDefaults();
  gViewPixelsPerInch = 1200.0;
  model_ = Model{};
  StartProgram();
  MakeStartingProject();
}

// Project p0 of two boards: a.drelk holds every kind of element and a
// component, b.drelk two tracks of a net meeting at a corner.
void RandomWalkTest::MakeStartingProject() {
  const std::string folder = F("p0");
  fs::create_directories(folder);
  test::FillBoardAroundTheCentre();
  SaveBoardFile(gBoard, folder + "/a.drelk");
  gBoard.ClearBoard();
  gNetTable.Clear();
  gNetTable.AddNet("GND");
  const std::int32_t net = gNetTable.entries.back().id;
  test::AddBoardTrack({49600.0, 49600.0}, {49900.0, 49600.0}).SetNetById(net);
  test::AddBoardTrack({49900.0, 49600.0}, {49900.0, 49900.0}).SetNetById(net);
  SaveBoardFile(gBoard, folder + "/b.drelk");
  gBoard.ClearBoard();
  gBoard.modified = 0;
  gNetTable.Clear();
  WriteBytes(folder + "/p0.diziz", ProjectListing("p0.diziz", folder, {"a.drelk", "b.drelk"}));
  model_.projectFiles.push_back(folder + "/p0.diziz");
  model_.projects = 1;
  walkQuestions_.BeginStep(nullptr);
  walkQuestions_.files.push_back({folder + "/p0.diziz"});
  driver().ChooseMenu({"&F.文件", "&O.打开"});
  Flush();
  CheckBoards();  // what the boards hold at the start
}

std::vector<RandomWalkTest::Step> RandomWalkTest::Plan(std::uint64_t seed, int count) const {
  std::vector<int> weights;
  for (const Action& action : Actions()) weights.push_back(action.weight);
  WalkRng rng(seed);
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) {
    const int action = rng.Weighted(weights);
    steps.push_back({action, rng.Next() & 0xFFFFFFFFFFFFull});
  }
  return steps;
}

RandomWalkTest::Outcome RandomWalkTest::Play(const std::vector<Step>& steps) {
  FreshStart();
  Outcome outcome;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Action& action = Actions()[static_cast<std::size_t>(steps[i].action) % Actions().size()];
    WalkRng rng(steps[i].seed);
    said_.clear();
    walkQuestions_.BeginStep(&rng);
    pickList_.rng = &rng;
    model_.stepFault.reset();
    model_.boardsRewritten = false;
    const bool mayHavePicked = model_.mayHavePicked;
    const std::string boardBefore = ShownBoardPath();
    if (Tracing()) std::fprintf(stderr, "walk step %zu: %s\n", i + 1, action.name);
    (this->*action.run)(rng);
    Flush();
    driver().HandlePendingEvents();
    // A step that meant to close or replace the board but was cancelled (the
    // board shown is the same, nothing read again) keeps what was picked.
    if (mayHavePicked && !model_.mayHavePicked && ShownBoardPath() == boardBefore && !boardBefore.empty() &&
        walkQuestions_.log.find("→ 取消") != std::string::npos)
      model_.mayHavePicked = true;
    outcome.said.push_back(std::string(action.name) + said_ + walkQuestions_.log);
    if (Tracing()) {
      // The view after the step, so that two runs of one sequence can be
      // compared step by step.
      std::fprintf(stderr, "  %s\n  view %.9g %.9g zoom %.9g ppi %.9g, picture %dx%d at %.9g dpi\n",
                   outcome.said.back().c_str(), gViewOrigin.x, gViewOrigin.y, gViewZoom, gViewPixelsPerInch,
                   static_cast<int>(gUnderlayImage.GetWidth()), static_cast<int>(gUnderlayImage.GetHeight()),
                   static_cast<double>(gUnderlayImage.GetHorizontalResolution()));
    }
    std::optional<Fault> fault = model_.stepFault;
    if (!fault) fault = CheckAfterStep();
    if (fault) {
      outcome.failedAt = i;
      outcome.fault = *fault;
      break;
    }
  }
  walkQuestions_.BeginStep(nullptr);
  pickList_.rng = nullptr;
  return outcome;
}

std::vector<RandomWalkTest::Step> RandomWalkTest::Shrink(std::vector<Step> steps, const Fault& fault) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(240);
  std::size_t parts = 2;
  int plays = 0;
  while (steps.size() >= 2 && Clock::now() < deadline && plays < 600) {
    const std::size_t chunk = (steps.size() + parts - 1) / parts;
    bool smaller = false;
    for (std::size_t start = 0; start < steps.size() && Clock::now() < deadline; start += chunk) {
      std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
      candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), start + chunk)),
                       steps.end());
      ++plays;
      const Outcome outcome = Play(candidate);
      if (outcome.failedAt && outcome.fault.check == fault.check && outcome.fault.kind == fault.kind) {
        candidate.resize(*outcome.failedAt + 1);
        steps = candidate;
        parts = std::max<std::size_t>(parts - 1, 2);
        smaller = true;
        break;
      }
    }
    if (!smaller) {
      if (parts >= steps.size()) break;
      parts = std::min(parts * 2, steps.size());
    }
  }
  return steps;
}

std::string RandomWalkTest::Written(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps)
    text += (text.empty() ? "" : ",") + std::to_string(step.action) + ":" + std::to_string(step.seed);
  return text;
}

void RandomWalkTest::Report(std::uint64_t seed, const std::vector<Step>& steps, const Outcome& outcome) {
  std::ostringstream text;
  text << "walk of seed " << seed << ": after step " << (*outcome.failedAt + 1) << " ("
       << outcome.said[*outcome.failedAt] << ") check (" << outcome.fault.check << ") failed: " << outcome.fault.text
       << "\n";
  const std::vector<Step> failing(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(*outcome.failedAt + 1));
  const std::vector<Step> shortest = Shrink(failing, outcome.fault);
  const Outcome replay = Play(shortest);
  text << "shortest sequence that still fails (" << shortest.size() << " steps):\n";
  for (const std::string& said : replay.said) text << "  " << said << "\n";
  if (replay.failedAt) text << "  -> check (" << replay.fault.check << "): " << replay.fault.text << "\n";
  text << "replay: DRELK_WALK_REPLAY='" << Written(shortest)
       << "' tests_ui --gtest_also_run_disabled_tests --gtest_filter='*RandomWalkReplay*'";
  ADD_FAILURE() << text.str();
}

void RandomWalkTest::WalkAndReport(std::uint64_t seed, int count) {
  const std::vector<Step> steps = Plan(seed, count);
  const Outcome outcome = Play(steps);
  if (outcome.failedAt) Report(seed, steps, outcome);
}

void RandomWalkTest::ReplayAndReport(const std::string& sequence) {
  std::vector<Step> steps;
  std::istringstream in(sequence);
  std::string item;
  while (std::getline(in, item, ',')) {
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    steps.push_back({std::stoi(item.substr(0, colon)), std::stoull(item.substr(colon + 1))});
  }
  const Outcome outcome = Play(steps);
  std::ostringstream text;
  for (const std::string& said : outcome.said) text << "  " << said << "\n";
  if (outcome.failedAt)
    ADD_FAILURE() << "after step " << (*outcome.failedAt + 1) << " check (" << outcome.fault.check
                  << ") failed: " << outcome.fault.text << "\n" << text.str();
  else
    std::printf("%s", text.str().c_str());
}

}  // namespace drelk::testing_support
