#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "guard/crash_guard.h"
#include "tests/guard/guard_death_test.h"

// Faults that used to hang the program or end it without a report.
extern "C" {

__attribute__((noinline, visibility("default"))) void GuardTestDoubleFree() {
  // Empties this thread's caches of small blocks, so that any allocation
  // after the fault has to take the heap's lock.
  for (std::size_t size = 8; size <= 1024; size += 16)
    for (int i = 0; i < 16; ++i) [[maybe_unused]] void* volatile kept = std::malloc(size);
  // Too large for those caches: the second free is caught while the heap
  // holds its lock.
  void* volatile block = std::malloc(4096);
  void* volatile fence = std::malloc(64);
  std::free(block);
  std::free(block);
  std::free(fence);
}

__attribute__((noinline, visibility("default"))) void GuardTestCallNull() {
  void (*volatile target)() = nullptr;
  target();
  asm volatile("");
}

__attribute__((noinline, visibility("default"))) void GuardTestJumpWild() {
  void (*volatile target)() = reinterpret_cast<void (*)()>(0x1000);
  target();
  asm volatile("");
}

__attribute__((noinline, visibility("default"))) void GuardTestCallerOfWildJump() {
  GuardTestJumpWild();
  asm volatile("");
}

// Overwrites its own return address before it faults: the walk out of its
// frame leads into nowhere.
__attribute__((noinline, visibility("default"), no_sanitize("undefined"))) void GuardTestSmashedFrame() {
  auto* frame = static_cast<std::uintptr_t*>(__builtin_frame_address(0));
  frame[1] = 0x10;
  asm volatile("" ::: "memory");
  int* volatile nowhere = nullptr;
  [[maybe_unused]] volatile int value = *nowhere;
}

}  // extern "C"

namespace drelk {
namespace {

using HardFaultDeathTest = GuardDeathTest;

TEST_F(HardFaultDeathTest, DoubleFreeInAProcessWithThreadsIsReportedAndEnds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reports double frees itself";
#endif
  EXPECT_EXIT(
      {
        Guarded();
        // A second thread makes the heap take its lock.
        std::thread([] {
          for (;;) pause();
        }).detach();
        GuardTestDoubleFree();
      },
      testing::ExitedWithCode(0), "警告:程序发生错误\r\n.*CallStack:\r\n.*GuardTestDoubleFree");
}

TEST_F(HardFaultDeathTest, NullCallShowsTheFaultingFrameItsCallersAndTheAnalysisLine) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestCallNull();
      },
      testing::ExitedWithCode(0),
      "目标地址:0x00000000\r\n发生位置:0x00000000\r\n分析位置:0x[0-9A-F]{8,}\r\nCallStack:\r\n 0x00000000\r\n"
      "  \\[tests_guard\\]\\.GuardTestCallNull\\+0x[0-9A-F]+\r\n   \\[tests_guard\\]");
}

TEST_F(HardFaultDeathTest, WildJumpShowsTheFaultingFrameAndItsCallers) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestCallerOfWildJump();
      },
      testing::ExitedWithCode(0),
      "发生位置:0x00001000\r\n分析位置:0x[0-9A-F]{8,}\r\nCallStack:\r\n 0x00001000\r\n"
      "  \\[tests_guard\\]\\.GuardTestJumpWild\\+0x[0-9A-F]+\r\n"
      "   \\[tests_guard\\]\\.GuardTestCallerOfWildJump\\+0x[0-9A-F]+\r\n");
}

TEST_F(HardFaultDeathTest, WalkIntoADamagedFrameKeepsTheFramesFoundUpToThere) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestSmashedFrame();
      },
      testing::ExitedWithCode(0),
      "目标地址:0x00000000\r\n.*CallStack:\r\n \\[tests_guard\\]\\.GuardTestSmashedFrame\\+0x[0-9A-F]+\r\n\n$");
}

TEST_F(HardFaultDeathTest, SignalSentByAnotherProcessHasItsOwnKind) {
  EXPECT_EXIT(
      {
        Guarded();
        const pid_t target = getpid();
        if (fork() == 0) {
          kill(target, SIGSEGV);
          _exit(0);
        }
        for (;;) pause();
      },
      testing::ExitedWithCode(0),
      "警告:程序发生错误\r\n错误信息:收到其他进程发来的信号\r\n         信号:SIGSEGV\\(11\\)\r\n"
      "         发送进程:[0-9]+\r\n发生位置:0x");
  // The program's own raise is no fault either, and no other process sent it.
  EXPECT_EXIT(
      {
        Guarded();
        raise(SIGBUS);
      },
      testing::ExitedWithCode(0), "错误信息:程序向自身发出信号\r\n         信号:SIGBUS\\(7\\)\r\n发生位置:0x");
}

TEST_F(HardFaultDeathTest, BaseFramesOfTheSystemAreLeftOut) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestCallNull();
      },
      testing::ExitedWithCode(0), "CallStack:\r\n( +[^\r]*\r\n)* +\\[tests_guard\\]\\.main\\+0x[0-9A-F]+\r\n\n$");
}

__attribute__((noinline)) int Recurse(int depth) {
  volatile char room[256];
  room[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return Recurse(depth + 1) + room[0];
}

TEST_F(HardFaultDeathTest, StackOverflowInAThreadStartedBeforeTheGuardIsReported) {
  EXPECT_EXIT(
      {
        std::atomic<bool> go{false};
        std::thread early([&] {
          while (!go.load()) usleep(1000);
          Recurse(0);
        });
        Guarded();
        go.store(true);
        early.join();
      },
      testing::ExitedWithCode(0), "错误信息:线程堆栈溢出异常\r\n");
}

}  // namespace
}  // namespace drelk
