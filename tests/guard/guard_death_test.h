#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "guard/crash_guard.h"

namespace drelk {

// Death tests of the guard. The child is a fresh run of the test program,
// not a fork of one that has the window system's threads, and it gets an
// alarm: a fault that hangs fails its test instead of stalling the suite.
class GuardDeathTest : public testing::Test {
 protected:
  static constexpr unsigned kChildSeconds = 20;

  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  static void Guarded(const CrashGuardConfiguration& configuration = {}) {
    alarm(kChildSeconds);
    InstallCrashGuard();
    ConfigureCrashGuard(configuration);
  }
};

}  // namespace drelk
