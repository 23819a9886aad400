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

// Chosen for what they reach: seed 203 deletes, saves scans, saves a board as
// another and reads boards again within its first 700 steps; seed 202 pans to
// the edge of the board space and pastes copied copper onto boards.
TEST_F(RandomWalkTest, AFixedWalkOfCommandsKeepsWhatAPersonReliesOn) {
  WalkAndReport(203, 700);
  if (!HasFailure()) WalkAndReport(202, 1250);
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
