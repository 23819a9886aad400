#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <link.h>

#include <atomic>
#include <string>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "guard/crash_guard.h"
#include "platform/fault_input_grabs.h"
#include "platform/fault_report_viewer.h"
#include "tests/guard/guard_death_test.h"

// Faults that used to hang the program or end it without a report.
extern "C" {

void GuardTestReadNull();
void GuardTestThreadBody();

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

// The undefined-behaviour sanitizer reads a callee's type in front of it
// before an indirect call, so a call to a wild address faults on that read
// instead of jumping there.
#ifdef DRELK_SANITIZED
#define SKIP_WHERE_CALLS_ARE_CHECKED() GTEST_SKIP() << "indirect calls are checked by the sanitizer"
#else
#define SKIP_WHERE_CALLS_ARE_CHECKED() static_cast<void>(0)
#endif

TEST_F(HardFaultDeathTest, DoubleFreeInAProcessWithThreadsIsReportedAndEnds) {
#ifdef DRELK_SANITIZED
  GTEST_SKIP() << "the address sanitizer reports double frees itself";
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

// Another thread stuck while it holds the program loader's lock (as one
// waiting in dlopen for the heap the faulting thread holds).
TEST_F(HardFaultDeathTest, FaultWhileAnotherThreadHoldsTheLoadersLockIsReported) {
  EXPECT_EXIT(
      {
        Guarded();
        static std::atomic<bool> holding{false};
        std::thread([] {
          dl_iterate_phdr(
              [](dl_phdr_info*, std::size_t, void*) {
                holding.store(true);
                for (;;) pause();
                return 0;
              },
              nullptr);
        }).detach();
        while (!holding.load()) usleep(1000);
        GuardTestReadNull();
      },
      testing::ExitedWithCode(0),
      "相对地址:\\[tests_guard\\]\\.0x[0-9A-F]{8}\r\n.*CallStack:\r\n \\[tests_guard\\]\\.GuardTestReadNull");
}

TEST_F(HardFaultDeathTest, NullCallShowsTheFaultingFrameItsCallersAndTheAnalysisLine) {
  SKIP_WHERE_CALLS_ARE_CHECKED();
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
  SKIP_WHERE_CALLS_ARE_CHECKED();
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

TEST_F(HardFaultDeathTest, StackOverflowInAThreadStartedBeforeTheGuardIsReported) {
  EXPECT_EXIT(
      {
        std::atomic<bool> go{false};
        std::thread early([&] {
          while (!go.load()) usleep(1000);
          GuardTestRecurse(0);
        });
        Guarded();
        go.store(true);
        early.join();
      },
      testing::ExitedWithCode(0), "错误信息:线程堆栈溢出异常\r\n");
}

// An open pop-up menu holds the display's grabs while the program waits for
// its report to be closed. The viewer here records what had been written to
// the program's display connection (a file) by the time it was started.
TEST_F(HardFaultDeathTest, GrabsAreReleasedBeforeTheReportIsShownWhenTheProgramEnds) {
  const std::string connection = GuardTestFolder() + "guard_display_connection.bin";
  const std::string shown = GuardTestFolder() + "guard_grab_viewer_shown.txt";
  const std::string viewer = WriteViewerScript(
      "guard_grab_viewer.sh",
      "cat > /dev/null\n{ printf viewer:; od -An -tu1 -v '" + connection + "' | tr -s ' \\n' '  '; } > '" + shown +
          "'\n");
  const auto faultWith = [&](int endThreadOnly, void (*fault)()) {
    std::remove(shown.c_str());
    CrashGuardConfiguration configuration;
    configuration.endThreadOnly = endThreadOnly;
    EXPECT_EXIT(
        {
          SetInputGrabConnection(open(connection.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
          SetFaultReportViewer(viewer.c_str());
          Guarded(configuration);
          fault();
          EndProcessNow(3);
        },
        testing::ExitedWithCode(endThreadOnly == 1 ? 3 : 0), "访问无效内存");
  };
  // UngrabPointer and UngrabKeyboard, each 2 words long, at the current time.
  faultWith(0, GuardTestReadNull);
  EXPECT_EQ(FileText(shown), "viewer: 27 0 2 0 0 0 0 0 32 0 2 0 0 0 0 0 ");
  // A thread that ends alone leaves the display to the program that goes on.
  faultWith(1, [] { std::thread(GuardTestThreadBody).join(); });
  EXPECT_EQ(FileText(shown), "viewer:");
}

}  // namespace
}  // namespace drelk
