#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? fallback : std::stoull(value);
}

// Chosen for what they reach: within its first 700 steps seed 203 answers 是
// at save questions, pastes copper onto another board, saves scans, saves a
// board as another, reads boards again, renames nets in the net window,
// deletes with the save question due, answers property dialogs with nothing
// changed and pans to the edge of the board space and over ends on half
// pixels; seed 202 then types new values into property dialogs. Under the sanitizers, where a step costs ten times as
// much, the start of seed 203 shows that the walk runs clean there; the long
// walks are run by hand (DRELK_WALK_SEED).
TEST_F(RandomWalkTest, AFixedWalkOfCommandsKeepsWhatAPersonReliesOn) {
#ifdef DRELK_SANITIZED
  WalkAndReport(203, 150);
#else
  WalkAndReport(203, 700);
  if (!HasFailure()) WalkAndReport(202, 1250);
#endif
}

// For long runs: DRELK_WALK_SEED and DRELK_WALK_STEPS.
TEST_F(RandomWalkTest, DISABLED_RandomWalkOfTheSeedAndStepsGiven) {
  WalkAndReport(FromEnvironment("DRELK_WALK_SEED", 1), static_cast<int>(FromEnvironment("DRELK_WALK_STEPS", 2000)));
}

// Replays a sequence a failed walk printed: DRELK_WALK_REPLAY.
TEST_F(RandomWalkTest, DISABLED_RandomWalkReplay) {
  const char* sequence = std::getenv("DRELK_WALK_REPLAY");
  if (sequence == nullptr) GTEST_SKIP() << "DRELK_WALK_REPLAY names no sequence";
  ReplayAndReport(sequence);
}

}  // namespace
}  // namespace drelk::testing_support
