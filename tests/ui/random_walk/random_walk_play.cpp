// Playing a walk from a fresh start, shrinking a failing one, and saying how
// to replay it.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/drawing_board_attachment.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "exchange/exchange_importers.h"
#include "files/board_file_save.h"
#include "graphics/gdiplus_object.h"
#include "platform/mouse_pointer.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/every_kind_board.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/fixtures_dir.h"
#include "tests/ui/project_listing.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"

namespace drelk::testing_support {
namespace {

namespace fs = std::filesystem;

void IgnoreBeep() {}
void IgnorePointerShift(std::int32_t, std::int32_t) {}

BeepFunction gPreviousBeep = nullptr;
PointerShiftFunction gPreviousShift = nullptr;
BoardImporters* gPreviousImporters = nullptr;

bool Tracing() { return std::getenv("DRELK_WALK_TRACE") != nullptr; }

// What a crash prints: the seed and the step running, written before each
// step so that the handler only has to hand it to stderr.
char gCrashLine[1024];
std::size_t gCrashLineLength = 0;
const char* gCrashSequence = nullptr;
std::size_t gCrashSequenceLength = 0;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction gPreviousActions[std::size(kFatalSignals)];

extern "C" void SayWalkStepAndDie(int signal) {
  if (gCrashLineLength > 0) {
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, gCrashLine, gCrashLineLength);
    if (gCrashSequence != nullptr) {
      n = ::write(STDERR_FILENO, gCrashSequence, gCrashSequenceLength);
      n = ::write(STDERR_FILENO, "'\n", 2);
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchFatalSignals() {
  struct sigaction action {};
  action.sa_handler = SayWalkStepAndDie;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
}

void ReleaseFatalSignals() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
  gCrashLineLength = 0;
  gCrashSequence = nullptr;
}

}  // namespace

void RandomWalkTest::SetUp() {
  StartGdiplus();
  ResetUnderlayPictureList();
  // Before the first window: every window of the walk keeps its timers here.
  batches_.Install();
  gPreviousBeep = InstallBeep(IgnoreBeep);
  gPreviousShift = InstallPointerShift(IgnorePointerShift);
  // The program's own importers, as at start-up, so that 导入PCB reads.
  gPreviousImporters = InstallBoardImporters(nullptr);
  InstallExchangeImporters();
  previousPickList_ = InstallPickList(&pickList_);
  walkQuestions_.onSaveYes = [this] { saidYes_[ShownBoardPath()] = {BoardPrint(), walkQuestions_.log.size()}; };
  CatchFatalSignals();
  ProjectTest::SetUp();
}

void RandomWalkTest::TearDown() {
  StopProgram();
  ReleaseTheWalksLibrary();
  ReleaseFatalSignals();
  walkQuestions_.BeginStep(nullptr);
  walkQuestions_.onSaveYes = {};
  pickList_.rng = nullptr;
  dialogAction_ = {};
  InstallPickList(previousPickList_);
  InstallPointerShift(gPreviousShift);
  InstallBoardImporters(gPreviousImporters);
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
  InstallTheWalksLibrary();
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
  saidYes_.clear();
  StartProgram();
  MakeStartingProject();
}

// Project p0 of three boards: a.drelk holds every kind of element and two
// components, its tracks, arcs, vias, pads and pours on GND and VCC in turn,
// with what no tool makes (GiveWhatNoToolMakes); b.drelk
// two tracks of GND meeting at a corner. Each board numbers the two nets in
// its own order (a: GND then VCC, b: VCC then GND), as boards made apart do.
// c.drelk is a file the program never wrote (WrittenBoardExpectation).
void RandomWalkTest::MakeStartingProject() {
  const std::string folder = F("p0");
  fs::create_directories(folder);
  test::FillBoardAroundTheCentre();
  gNetTable.AddNet("GND");
  gNetTable.AddNet("VCC");
  const std::int32_t nets[] = {gNetTable.entries[0].id, gNetTable.entries[1].id};
  int turn = 0;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements) {
      const std::string& kind = e->GetKind();
      if (kind == ElementKind::kTrack || kind == ElementKind::kArc || kind == ElementKind::kVia || kind == ElementKind::kPad)
        e->SetNetById(nets[turn++ % 2]);
    }
  GiveWhatNoToolMakes(nets[0], nets[1]);
  // What the person expects of each board: what the walk put there, before
  // any writer or reader of the program saw it.
  std::map<std::string, std::string> built;
  built[folder + "/a.drelk"] = PrintBoard(gBoard);
  SaveBoardFile(gBoard, folder + "/a.drelk");
  gBoard.ClearBoard();
  gNetTable.Clear();
  gNetTable.AddNet("VCC");
  gNetTable.AddNet("GND");
  const std::int32_t net = gNetTable.entries.back().id;
  test::AddBoardTrack({49600.0, 49600.0}, {49900.0, 49600.0}).SetNetById(net);
  test::AddBoardTrack({49900.0, 49600.0}, {49900.0, 49900.0}).SetNetById(net);
  built[folder + "/b.drelk"] = PrintBoard(gBoard);
  SaveBoardFile(gBoard, folder + "/b.drelk");
  gBoard.ClearBoard();
  gBoard.modified = 0;
  gNetTable.Clear();
  // c.drelk: the board the test wrote field by field.
  fs::copy_file(FixturesDir() + "/board_files/board_v3.drelk", folder + "/c.drelk");
  built[folder + "/c.drelk"] = WrittenBoardExpectation();
  WriteBytes(folder + "/p0.diziz", ProjectListing("p0.diziz", folder, {"a.drelk", "b.drelk", "c.drelk"}));
  model_.projectFiles.push_back(folder + "/p0.diziz");
  model_.projects = 1;
  model_.files = WalkFiles();
  model_.records = built;
  walkQuestions_.BeginStep(nullptr);
  walkQuestions_.files.push_back({folder + "/p0.diziz"});
  driver().ChooseMenu({"&F.文件", "&O.打开"});
  Flush();
  model_.action = "打开";
  if (const std::optional<Fault> fault = CheckBoards()) model_.stepFault = fault;
  // The board the test wrote is read through the window at every start, then
  // the walk goes on from a.drelk.
  for (const char* board : {"c.drelk", "a.drelk"}) {
    if (model_.stepFault) break;
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), board));
    Flush();
    model_.action = "switch board";
    if (const std::optional<Fault> fault = CheckBoards()) model_.stepFault = fault;
  }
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
  const std::string sequence = Written(steps);
  gCrashSequence = shrinking_ || seed_ == 0 ? sequence.c_str() : nullptr;
  gCrashSequenceLength = sequence.size();
  const auto started = std::chrono::steady_clock::now();
  FreshStart();
  SetSelectionModel(std::nullopt, false);
  Outcome outcome;
  if (model_.stepFault) {
    outcome.failedAt = 0;
    outcome.fault = *model_.stepFault;
    outcome.said.push_back("start: " + model_.stepFault->text);
    return outcome;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Action& action = Actions()[static_cast<std::size_t>(steps[i].action) % Actions().size()];
    const int length =
        gCrashSequence != nullptr
            ? std::snprintf(gCrashLine, sizeof gCrashLine,
                            "\nthe walk crashed in step %zu (%s) of the sequence DRELK_WALK_REPLAY='", i + 1, action.name)
            : std::snprintf(gCrashLine, sizeof gCrashLine,
                            "\nthe walk of seed %llu crashed in step %zu (%s): DRELK_WALK_SEED=%llu DRELK_WALK_STEPS=%zu\n",
                            static_cast<unsigned long long>(seed_), i + 1, action.name,
                            static_cast<unsigned long long>(seed_), i + 1);
    gCrashLineLength = std::min(sizeof gCrashLine - 1, static_cast<std::size_t>(std::max(0, length)));
    WalkRng rng(steps[i].seed);
    said_.clear();
    walkQuestions_.BeginStep(&rng);
    pickList_.rng = &rng;
    model_.stepFault.reset();
    model_.boardsRewritten = false;
    model_.action = action.name;
    const bool mayHavePicked = model_.mayHavePicked;
    const std::string boardBefore = ShownBoardPath();
    if (Tracing())
      std::fprintf(stderr, "walk step %zu: %s (at %lld ms)\n", i + 1, action.name,
                   static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - started)
                                              .count()));
    NoteSelectionBeforeStep();
    (this->*action.run)(rng);
    Flush();
    driver().HandlePendingEvents();
    KeepOrForgetSelection();
    // A step that meant to close or replace the board but was cancelled (the
    // board shown is the same, nothing read again) keeps what was picked.
    if (mayHavePicked && !model_.mayHavePicked && ShownBoardPath() == boardBefore && !boardBefore.empty() &&
        walkQuestions_.PartAsked("→ 取消"))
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
  gCrashLineLength = 0;
  gCrashSequence = nullptr;
  return outcome;
}

// Drops chunks of steps, then single steps, while the same fault (check,
// kind and what was compared) still comes; each trial that fails is cut at
// the step where it failed.
std::vector<RandomWalkTest::Step> RandomWalkTest::Shrink(std::vector<Step> steps, const Fault& fault) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(240);
  shrinking_ = true;
  int plays = 0;
  const auto fails = [&](std::vector<Step> candidate) {
    ++plays;
    const Outcome outcome = Play(candidate);
    if (!outcome.failedAt || outcome.fault.check != fault.check || outcome.fault.kind != fault.kind ||
        outcome.fault.subject != fault.subject)
      return false;
    candidate.resize(*outcome.failedAt + 1);
    steps = std::move(candidate);
    return true;
  };
  const auto inTime = [&] { return Clock::now() < deadline && plays < 800; };
  for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); inTime();) {
    for (std::size_t start = 0; start < steps.size() && steps.size() > 1 && inTime();) {
      std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
      candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), start + chunk)),
                       steps.end());
      if (!fails(std::move(candidate))) start += chunk;
    }
    if (chunk == 1) break;
    chunk = std::min(chunk / 2, std::max<std::size_t>(steps.size() / 2, 1));
  }
  shrinking_ = false;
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
  text << "fault: (" << outcome.fault.check << ", " << outcome.fault.kind
       << (outcome.fault.subject.empty() ? "" : ", " + outcome.fault.subject) << ")\n";
  // DRELK_WALK_NO_SHRINK: the failing walk as it ran, for many seeds at once.
  if (std::getenv("DRELK_WALK_NO_SHRINK") != nullptr) {
    text << "replay: DRELK_WALK_REPLAY='" << Written(failing)
         << "' tests_ui --gtest_also_run_disabled_tests --gtest_filter='*RandomWalkReplay*'";
    ADD_FAILURE() << text.str();
    return;
  }
  const std::vector<Step> shortest = Shrink(failing, outcome.fault);
  const Outcome replay = Play(shortest);
  text << "shortest sequence that still fails the same way (" << shortest.size() << " steps):\n";
  for (const std::string& said : replay.said) text << "  " << said << "\n";
  if (replay.failedAt) text << "  -> check (" << replay.fault.check << "): " << replay.fault.text << "\n";
  text << "replay: DRELK_WALK_REPLAY='" << Written(shortest)
       << "' tests_ui --gtest_also_run_disabled_tests --gtest_filter='*RandomWalkReplay*'";
  ADD_FAILURE() << text.str();
}

void RandomWalkTest::WalkAndReport(std::uint64_t seed, int count) {
  seed_ = seed;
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
  seed_ = 0;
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
