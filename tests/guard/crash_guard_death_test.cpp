/*
 * Crashes child processes in chosen ways and checks both their standard error and their exit
 * status. The statement inside each EXPECT_EXIT runs in a child, so the guard is set up there and
 * the fault leaves the test program alive. Exit code 0 marks a fault the guard has handled and 255
 * an uncaught exception. Code 3 comes from a test's own EndProcessNow, which is reached only if
 * the program went on after the fault.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "guard/crash_guard.h"
#include "tests/guard/guard_death_test.h"
#include "platform/fault_report_viewer.h"

// The routines that fault are exported under plain names, so that the call
// stack of a report names them; the sanitizer build lets their faults happen.
extern "C" {

// The volatile pointee forces the read to happen although its value is unused, and noinline keeps
// a separate frame for the call stack.
__attribute__((noinline, visibility("default"), no_sanitize("undefined"))) void GuardTestReadNull() {
  volatile int* nowhere = nullptr;
  [[maybe_unused]] const int value = *nowhere;
}

__attribute__((noinline, visibility("default"), no_sanitize("undefined"))) void GuardTestWriteNull() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

__attribute__((noinline, visibility("default"))) void GuardTestAbort() {
  std::abort();
}

__attribute__((noinline, visibility("default"))) void GuardTestThrow() {
  throw std::runtime_error("boom");
}

__attribute__((noinline, visibility("default"))) void GuardTestThreadBody() {
  // The read is in a nested call so that a report from a thread has two known frames, this one
  // below GuardTestReadNull.
  GuardTestReadNull();
  // Keeps this frame on the stack: no tail call.
  asm volatile("");
}

// Copying the divisor into a volatile stops the compiler from working out or dropping the
// division, so dividing by 0 really happens at run time.
__attribute__((noinline, visibility("default"), no_sanitize("undefined"))) int GuardTestDivide(int divisor) {
  volatile int by = divisor;
  return 7 / by;
}

}  // extern "C"

namespace drelk {
namespace {

int gCallbackRuns = 0;
int CountingCallback(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                     std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  static const char kText[] = "callback ran\n";
  // sizeof includes the terminating null of the array, so one is subtracted to keep it out of the
  // output.
  WriteStandardError(kText, sizeof(kText) - 1);
  return ++gCallbackRuns;
}

// Faults on purpose while the guard is already busy with a first fault.
__attribute__((no_sanitize("undefined"))) int FaultingCallback(std::intptr_t, std::intptr_t, std::intptr_t,
                                                                std::intptr_t, std::intptr_t, std::intptr_t,
                                                                std::intptr_t, std::intptr_t, std::intptr_t,
                                                                std::intptr_t) {
  GuardTestWriteNull();
  return 0;
}

using CrashGuardDeathTest = GuardDeathTest;

// Addresses vary between runs, so the pattern fixes only their form and treats the analysis
// position as optional. Each deeper call stack entry is indented by one more space: the faulting
// routine has one, its caller two.
TEST_F(CrashGuardDeathTest, ReadOfAddressZeroIsReportedWithModuleAndCallStackThenTheProcessEndsWithZero) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestReadNull();
      },
      testing::ExitedWithCode(0),
      "程序异常：\n警告:程序发生错误\r\n错误信息:访问无效内存\r\n         尝试的操作：读取\r\n"
      "         目标地址:0x00000000\r\n发生位置:0x[0-9A-F]{8,}\r\n相对地址:\\[tests_guard\\]\\.0x[0-9A-F]{8}\r\n"
      "(分析位置:0x[0-9A-F]{8,}\r\n)?CallStack:\r\n \\[tests_guard\\]\\.GuardTestReadNull(\\+0x[0-9A-F]+)?\r\n"
      "  \\[tests_guard\\]");
}

TEST_F(CrashGuardDeathTest, WriteAccessAndDivisionByZeroNameTheirKinds) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestWriteNull();
      },
      testing::ExitedWithCode(0), "尝试的操作：写入\r\n.*GuardTestWriteNull");
  // The kind of fault and the routine's name are on different lines of the report, so the .*
  // between them has to match across line breaks.
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestDivide(0);
      },
      testing::ExitedWithCode(0), "错误信息:非法除0异常\r\n.*GuardTestDivide");
}

TEST_F(CrashGuardDeathTest, AbortIsReportedUnderItsCodeWithItsParametersAndCallStack) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestAbort();
      },
      testing::ExitedWithCode(0), "错误代码:1073741845\\(0x40000015\\)\r\n发生位置:0x.*CallStack:.*GuardTestAbort");
}

TEST_F(CrashGuardDeathTest, UncaughtExceptionIsARuntimeErrorEndingWithMinusOne) {
#ifdef __clang__
  GTEST_SKIP() << "clang unwinds to the noexcept frame before terminate, so the throwing frame is gone";
#endif
  // An exception that leaves a noexcept function ends in terminate, whose message is part of the
  // report. The exit code -1 is seen as 255, because only its low eight bits reach the parent.
  EXPECT_EXIT(
      {
        Guarded();
        // Nothing may catch it: gtest's own handler stays out of the way.
        []() noexcept { GuardTestThrow(); }();
      },
      testing::ExitedWithCode(255),
      "运行时出错!\r\n\r\n错误代码：0\r\n\r\n错误信息：terminate called after throwing an instance of "
      "'std::runtime_error'\r\n  what\\(\\):  boom\r\nCallStack:\r\n.*GuardTestThrow");
}

TEST_F(CrashGuardDeathTest, UncaughtExceptionIsAThrowFaultWhenThrowsAreNotPassedOn) {
#ifdef __clang__
  GTEST_SKIP() << "clang unwinds to the noexcept frame before terminate, so the throwing frame is gone";
#endif
  CrashGuardConfiguration configuration;
  // With this off, the same throw is reported as a fault at the point of the throw and the process
  // ends with 0, not 255.
  configuration.passCppExceptions = 0;
  EXPECT_EXIT(
      {
        Guarded(configuration);
        []() noexcept { GuardTestThrow(); }();
      },
      testing::ExitedWithCode(0),
      "警告:程序发生错误\r\n错误信息:执行Virtual C\\+\\+ throw\\(\\)指令\r\n发生位置:0x.*CallStack:\r\n"
      " \\[tests_guard\\]\\.GuardTestThrow");
}

// An overflowing thread has no room left for a handler on its own stack, so the report has to be
// produced on another one.
TEST_F(CrashGuardDeathTest, StackOverflowIsReportedFromTheAlternateStack) {
  EXPECT_EXIT(
      {
        Guarded();
        GuardTestRecurse(0);
      },
      testing::ExitedWithCode(0), "错误信息:线程堆栈溢出异常\r\n发生位置:0x");
  // An alternate signal stack belongs to a single thread, so the overflow is repeated in a new
  // thread to show that it has one as well.
  EXPECT_EXIT(
      {
        Guarded();
        std::thread([] { GuardTestRecurse(0); }).join();
      },
      testing::ExitedWithCode(0), "错误信息:线程堆栈溢出异常\r\n发生位置:0x");
}

TEST_F(CrashGuardDeathTest, FaultInAThreadStartedLaterIsReported) {
  EXPECT_EXIT(
      {
        Guarded();
        std::thread(GuardTestThreadBody).join();
      },
      testing::ExitedWithCode(0),
      "错误信息:访问无效内存.*CallStack:\r\n \\[tests_guard\\]\\.GuardTestReadNull.*GuardTestThreadBody");
}

TEST_F(CrashGuardDeathTest, EndThreadOnlyEndsTheFaultingThreadAndTheProgramGoesOn) {
  CrashGuardConfiguration configuration;
  configuration.endThreadOnly = 1;
  // The join has to return although the guard ended the thread; only then is exit code 3 reached.
  EXPECT_EXIT(
      {
        Guarded(configuration);
        std::thread(GuardTestThreadBody).join();
        EndProcessNow(3);
      },
      testing::ExitedWithCode(3), "访问无效内存");
  // The main thread never ends alone.
  EXPECT_EXIT(
      {
        Guarded(configuration);
        GuardTestReadNull();
        EndProcessNow(3);
      },
      testing::ExitedWithCode(0), "访问无效内存");
}

TEST_F(CrashGuardDeathTest, FaultBeforeTheGuardIsConfiguredPassesOnToTheSystem) {
  // The empty pattern accepts any output, so the exit status alone decides. Death by a signal
  // passes as well, since WIFEXITED is then false.
  EXPECT_EXIT(
      {
        InstallCrashGuard();
        GuardTestReadNull();
      },
      // The system's handling (or a sanitizer's) ends it, never the guard's exit code 0.
      [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "");
}

// The pattern has the callback's line directly before the report's caption, so the callback must
// run before the report is written.
TEST_F(CrashGuardDeathTest, WithoutMessageBoxTheCallbackStillRunsAndTheProcessEnds) {
  CrashGuardConfiguration configuration;
  configuration.showMessageBox = 0;
  configuration.reportCallback = CountingCallback;
  EXPECT_EXIT(
      {
        Guarded(configuration);
        GuardTestReadNull();
      },
      testing::ExitedWithCode(0), "callback ran\n程序异常：");
}

// The $ requires the short notice to be the last output: the second fault must neither start
// another report nor keep the process from ending with 0.
TEST_F(CrashGuardDeathTest, FaultWhileReportingEndsInTheFatalNotice) {
  CrashGuardConfiguration configuration;
  configuration.reportCallback = FaultingCallback;
  EXPECT_EXIT(
      {
        Guarded(configuration);
        GuardTestReadNull();
      },
      testing::ExitedWithCode(0), "程序发生严重错误，无法获取异常信息，程序准备关闭\n$");
}

// Each [^\n]* stays within its own line and the $ closes the pattern, so a call stack section
// after the addresses would make the match fail.
TEST_F(CrashGuardDeathTest, WithoutCallStackTheReportHasNoCallStackSection) {
  CrashGuardConfiguration configuration;
  configuration.includeCallStack = 0;
  EXPECT_EXIT(
      {
        Guarded(configuration);
        GuardTestReadNull();
      },
      testing::ExitedWithCode(0), "发生位置:0x[0-9A-F]+\r\n相对地址:[^\n]*\r\n(分析位置:[^\n]*\r\n)?\n$");
}

// The report's window comes from the viewer run, which gets the caption as
// its argument and the full text on its input while the faulting thread waits.
TEST_F(CrashGuardDeathTest, FaultReportIsHandedToTheViewerWithItsCaption) {
  const std::string shown = GuardTestFolder() + "guard_viewer_shown.txt";
  // A file left by an earlier run would let the test pass without any viewer, so it is removed
  // first.
  std::remove(shown.c_str());
  // The script collects both arguments and its input in a .part file and renames it at the end, so
  // the final name never refers to a half-written file.
  const std::string viewer = WriteViewerScript(
      "guard_viewer.sh", "printf '%s|%s|' \"$1\" \"$2\" > '" + shown + ".part'\ncat >> '" + shown + ".part'\nmv '" +
                             shown + ".part' '" + shown + "'\n");
  EXPECT_EXIT(
      {
        SetFaultReportViewer(viewer.c_str());
        Guarded();
        std::thread(GuardTestThreadBody).join();
      },
      testing::ExitedWithCode(0), "访问无效内存");
  const std::string text = FileText(shown);
  // rfind with position 0 can match only at the start, so this is a prefix test: the option, then
  // the caption, then the first lines of the report.
  EXPECT_EQ(text.rfind("--show-fault-report|程序异常：|警告:程序发生错误\r\n错误信息:访问无效内存\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("CallStack:\r\n [tests_guard].GuardTestReadNull"), std::string::npos) << text;
}

}  // namespace
}  // namespace drelk
