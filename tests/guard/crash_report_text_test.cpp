/*
 * Pins down the exact wording the crash guard produces and the per-thread state behind it. A test
 * fills in a fault description, or a list of frame addresses, runs the formatter and compares the
 * text, down to blanks and line ends. Further tests cover the guard's options, the box shown for
 * runtime errors, and the stores that belong to a thread. The options are shared by the whole
 * process, so tests that depend on them configure them first, and some put them back for the tests
 * that follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "guard/call_stack_text.h"
#include "guard/crash_guard.h"
#include "guard/exception_report.h"
#include "guard/hook_engine.h"
#include "guard/thread_stores.h"
#include "platform/scripted_questions.h"

// Exported with C linkage so that the call stack can find it under this plain name. Its own
// address is used as a frame, and the noinline attribute keeps it a separate function.
extern "C" __attribute__((noinline, visibility("default"))) int GuardTestFrameMarker() { return 1; }

namespace drelk {
namespace {

// Builds one report with a fresh module list and text, so nothing carries over from an earlier
// call. The module list and the text live on the heap, not in the test's stack frame.
std::string Report(const FaultSnapshot& fault, const std::vector<std::uintptr_t>& frames) {
  auto modules = std::make_unique<ModuleList>();
  auto text = std::make_unique<FixedText>();
  FormatExceptionReport(fault, frames.data(), frames.size(), *modules, *text);
  return text->str();
}

TEST(CrashReportText, UnknownCodeGivesItsNumberAndEveryParameterOutsideAnyModule) {
  FaultSnapshot fault;
  // The code is printed as a signed number and as hex: 0xE0000001 is 3758096385, which less
  // 4294967296 gives -536870911. Parameters are printed unsigned, so 0xFFFFFFFF appears as
  // 4294967295.
  fault.code = 0xE0000001;
  fault.faultAddress = 0x10;
  fault.parameterCount = 2;
  fault.parameters[0] = 5;
  fault.parameters[1] = 0xFFFFFFFF;
  EXPECT_EQ(Report(fault, {0x10}),
            "警告:程序发生错误\r\n错误代码:-536870911(0xE0000001)\r\n发生位置:0x00000010\r\n"
            "错误参数1:5(0x00000005)\r\n错误参数2:4294967295(0xFFFFFFFF)\r\n");
}

TEST(CrashReportText, DescribedErrorShowsItsIntegerOrTextAndAnUnreadableTextAsEmpty) {
  FaultSnapshot fault;
  fault.code = kFaultDescribedError;
  fault.parameterCount = 2;
  // The first parameter selects how the second is shown: -1 means an integer, -2 the address of a
  // text.
  fault.parameters[0] = static_cast<std::uintptr_t>(-1);
  fault.parameters[1] = static_cast<std::uintptr_t>(-2);
  EXPECT_NE(Report(fault, {0}).find("         错误描述:(int)-2(0x"), std::string::npos);
  static const char kDescription[] = "disk full";
  fault.parameters[0] = static_cast<std::uintptr_t>(-2);
  fault.parameters[1] = reinterpret_cast<std::uintptr_t>(kDescription);
  std::string text = Report(fault, {0});
  EXPECT_NE(text.find("         错误描述:(text)disk full\r\n发生位置:"), std::string::npos) << text;
  // Address 8 cannot be read as text. The description must come out empty and the report must
  // still go on to the location line.
  fault.parameters[1] = 8;
  text = Report(fault, {0});
  EXPECT_NE(text.find("         错误描述:(text)\r\n发生位置:"), std::string::npos) << text;
  // Two parameters are set, but they already appear as the description, so the numbered parameter
  // lines must stay away.
  EXPECT_EQ(text.find("错误参数"), std::string::npos) << text;
}

TEST(CrashReportText, KindLinesOfTheKnownCodes) {
  const struct {
    std::uint32_t code;
    const char* line;
  } cases[] = {
      {kFaultIntegerDivideByZero, "错误信息:非法除0异常\r\n"},
      {kFaultFloatDivideByZero, "错误信息:非法除0异常\r\n"},
      {kFaultStackOverflow, "错误信息:线程堆栈溢出异常\r\n"},
      {kFaultIllegalInstruction, "错误信息:非法CPU指令\r\n"},
      {kFaultBreakpoint, "错误信息:int3调试中断\r\n"},
      {kFaultPrivilegedInstruction, "错误信息:无法执行Ring0指令\r\n"},
      {kFaultMsvcThrow, "错误信息:执行Virtual C++ throw()指令\r\n"},
  };
  for (const auto& c : cases) {
    FaultSnapshot fault;
    fault.code = c.code;
    // The comparison covers the whole report: a known code gets its kind line in place of the
    // number line, and with no parameters set the location follows directly.
    EXPECT_EQ(Report(fault, {0}), std::string("警告:程序发生错误\r\n") + c.line + "发生位置:0x00000000\r\n")
        << std::hex << c.code;
  }
}

TEST(CrashReportText, AccessFaultInTheProgramNamesItsModuleAndOffsetAndLeavesOutParameters) {
  FaultSnapshot fault;
  fault.code = kFaultAccessViolation;
  // The address of a function in this test program, so the location falls inside the tests_guard
  // module and gets a relative address line.
  fault.faultAddress = reinterpret_cast<std::uintptr_t>(&Report);
  fault.parameterCount = 2;
  // For an access fault the first parameter is the operation, here 1 for a write, and the second
  // is the target address.
  fault.parameters[0] = 1;
  fault.parameters[1] = 0x1234;
  const std::string text = Report(fault, {fault.faultAddress});
  EXPECT_NE(text.find("         尝试的操作：写入\r\n         目标地址:0x00001234\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("相对地址:[tests_guard].0x"), std::string::npos) << text;
  EXPECT_EQ(text.find("错误参数"), std::string::npos) << text;
}

TEST(CrashReportText, HexTexts) {
  EXPECT_EQ(FormatHexValue(0xAB, 2), "AB");
  EXPECT_EQ(FormatHexValue(0xAB, 4), "00AB");
  EXPECT_EQ(FormatHexValue(0xAB, 8), "000000AB");
  // Widths 2, 4 and 8 pad with zeros; a width of 3 leaves the digits unpadded.
  EXPECT_EQ(FormatHexValue(0xAB, 3), "AB");
  FixedText shorts;
  // The short form picks 2, 4 or 8 digits by size: 255 still fits in two, 256 needs four, 65536
  // needs eight.
  for (std::uint64_t value : {255u, 256u, 65535u, 65536u}) FormatHexShort(shorts.Append(" "), value);
  EXPECT_EQ(shorts.str(), " FF 0100 FFFF 00010000");
}

TEST(CrashReportText, CallStackLinesAreIndentedOneBlankMoreEachAndFarAddressesStayBare) {
  auto modules = std::make_unique<ModuleList>();
  auto text = std::make_unique<FixedText>();
  // The first frame is exactly the start of the marker, so its line has no offset after the name.
  // The second lies in no module and stays a bare address.
  const std::uintptr_t frames[] = {reinterpret_cast<std::uintptr_t>(&GuardTestFrameMarker), 0x10};
  FormatCallStack(frames, 2, *modules, *text);
  EXPECT_EQ(text->str(), " [tests_guard].GuardTestFrameMarker\r\n  0x00000010\r\n");
  text->Clear();
  FormatCallStack(frames, 0, *modules, *text);
  EXPECT_TRUE(text->empty());
}

TEST(CrashReportText, TrackedRoutineIsShownByItsNameAndOutermostFirstTurnsTheLines) {
  // Starts from the defaults, which list the innermost frame first.
  ConfigureCrashGuard({});
  const std::uintptr_t frames[] = {0x10, 0x20, 0x30};
  // The routine is registered with address 0x20, but its name appears on the line of the frame
  // before that one, 0x10. Frame 0x20 itself stays bare.
  InstallCallStackTracking("Kel-SEH._启动子程序", 0x20);
  auto modules = std::make_unique<ModuleList>();
  auto text = std::make_unique<FixedText>();
  FormatCallStack(frames, 3, *modules, *text);
  EXPECT_EQ(text->str(), " [00000010]Kel-SEH._启动子程序\r\n  0x00000020\r\n   0x00000030\r\n");
  // Popping gives back the registered address, then 0 once nothing is tracked. It also clears the
  // way for the next stack text, which expects bare addresses.
  EXPECT_EQ(PopTrackedRoutine(), 0x20u);
  EXPECT_EQ(PopTrackedRoutine(), 0u);
  CrashGuardConfiguration outermostFirst;
  outermostFirst.outermostFirst = 1;
  ConfigureCrashGuard(outermostFirst);
  text->Clear();
  FormatCallStack(frames, 3, *modules, *text);
  // Only the order of the frames turns round; the indentation still grows from the first line
  // down.
  EXPECT_EQ(text->str(), " 0x00000030\r\n  0x00000020\r\n   0x00000010\r\n");
  outermostFirst.outermostFirst = 0;
  ConfigureCrashGuard(outermostFirst);
}

TEST(CrashReportText, FullTextAddsTheCallStackAndItems) {
  ExceptionRecord record;
  ConfigureCrashGuard({});
  // The lengths are passed along with the texts and count the line ends: 3 for the report, 4 for
  // the stack.
  record.SetReport("R\r\n", 3, " a\r\n", 4);
  EXPECT_EQ(record.FullText(), "R\r\nCallStack:\r\n a\r\n");
  // A single item is shown without its number. From the second item on, each gets a line of its
  // own with the number in brackets.
  record.SetItem(3, "one");
  EXPECT_EQ(record.FullText(), "R\r\nCallStack:\r\n a\r\n\r\n附属信息：one\r\n");
  record.SetItem(4, "two");
  EXPECT_EQ(record.FullText(), "R\r\nCallStack:\r\n a\r\n\r\n附属信息：\r\n[3] = one\r\n[4] = two\r\n");
}

// Puts the guard's options back as the test found them.
class KeptCrashGuardOptions {
 public:
  KeptCrashGuardOptions() : kept_(GetCrashGuardOptions()) {}
  ~KeptCrashGuardOptions() { ApplyCrashGuardOptions(kept_); }
  // A copy would apply the saved options a second time from its own destructor.
  KeptCrashGuardOptions(const KeptCrashGuardOptions&) = delete;
  KeptCrashGuardOptions& operator=(const KeptCrashGuardOptions&) = delete;

 private:
  CrashGuardOptions kept_;
};

TEST(CrashGuardOptions, ConfigureKeepsDefaultsForAnEmptyOwnerClassAndANonPositiveOffset) {
  // Declared first, so the options are put back even if a check below ends the test early.
  const KeptCrashGuardOptions kept;
  CrashGuardConfiguration configuration;
  configuration.ownerWindowClass = "";
  configuration.maxSymbolOffset = 0;
  ConfigureCrashGuard(configuration);
  CrashGuardOptions options = GetCrashGuardOptions();
  EXPECT_EQ(options.ownerWindowClass, "Afx:10000000:b:10011:1900015:0");
  EXPECT_EQ(options.maxSymbolOffset, 4096);
  EXPECT_EQ(options.enabled, 1);
  EXPECT_EQ(options.showMessageBox, 1);
  EXPECT_EQ(options.passCppExceptions, 1);
  EXPECT_EQ(options.outermostFirst, 0);
  configuration.ownerWindowClass = "Main";
  configuration.maxSymbolOffset = -5;
  configuration.outermostFirst = 1;
  ConfigureCrashGuard(configuration);
  options = GetCrashGuardOptions();
  EXPECT_EQ(options.ownerWindowClass, "Main");
  EXPECT_EQ(options.maxSymbolOffset, 4096);
  EXPECT_EQ(options.outermostFirst, 1);
  options.outermostFirst = 0;
  // Applying options cannot mark the guard as uninitialized: the flag still reads 1 afterwards.
  options.initialized = 0;
  ApplyCrashGuardOptions(options);
  EXPECT_EQ(GetCrashGuardOptions().initialized, 1);
}

TEST(CrashGuardReport, RuntimeErrorIsShownAsAStopBoxOnTheInterfaceThread) {
  ConfigureCrashGuard({});
  ScriptedQuestions questions;
  EXPECT_EQ(ShowRuntimeErrorReport(7, "index out of range"), 1);
  // Must stop the test on failure, because the lines below read the first question.
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].caption, "程序异常：");
  EXPECT_EQ(questions.asked()[0].style, 0x10u);
  // A search that may only match at position 0 is a test for the beginning; the stack lines after
  // it differ from build to build.
  EXPECT_EQ(questions.asked()[0].text.rfind("运行时出错!\r\n\r\n错误代码：7\r\n\r\n错误信息：index out of range\r\nCallStack:\r\n", 0),
            0u)
      << questions.asked()[0].text;
}

TEST(GuardedThreads, ThreadsStartedAfterInstallRunWithTheirOwnStoresAndKeepTheirResult) {
  // The install has to come before the thread starts, since the stores are expected in threads
  // started afterwards.
  InstallCrashGuard();
  bool hadStores = false;
  std::thread([&] { hadStores = ExistingThreadExceptionRecord() != nullptr && ExistingThreadTryList() != nullptr; })
      .join();
  EXPECT_TRUE(hadStores);
  ASSERT_TRUE(gHookEngine.IsHooked());
}

TEST(ThreadStores, RegionContextsStackUpAndAnEmptyStackGivesZeros) {
  ThreadContext context;
  EXPECT_EQ(context.Top(), RegionContext{});
  EXPECT_EQ(context.Pop(), RegionContext{});
  RegionContext first{};
  first[0] = 1;
  RegionContext second{};
  // Differs from the first context in its entry 23, so a mix-up in the order of the two would
  // show.
  second[23] = 2;
  context.Push(first);
  context.Push(second);
  EXPECT_EQ(context.Top(), second);
  EXPECT_EQ(context.Pop(), second);
  EXPECT_EQ(context.Pop(), first);
  EXPECT_TRUE(context.IsEmpty());
  // Contexts still pushed are freed with the stack (the sanitizer build checks).
  context.Push(first);
}

TEST(ThreadStores, RecordKnowsWhenItsThreadHasEnded) {
  // Guarded threads free their stores when they end.
  InstallCrashGuard();
  long threadId = 0;
  std::thread([&] { threadId = ThreadExceptionRecord().ThreadId(); }).join();
  // A record that was never given a thread counts as one whose thread is gone.
  ExceptionRecord record;
  EXPECT_TRUE(record.IsThreadGone());
  record.SetThread(ThreadExceptionRecord().ThreadId());
  EXPECT_FALSE(record.IsThreadGone());
  // Thread ids are reused only after many threads; this one has just ended.
  // The join returns when the thread has let go of its stack, and the kernel
  // may list it for a moment longer.
  record.SetThread(threadId);
  // Polls up to 1000 times, a millisecond apart, so a thread that stays listed fails the check
  // below and does not hang the test.
  for (int wait = 0; wait < 1000 && !record.IsThreadGone(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(record.IsThreadGone());
}

}  // namespace
}  // namespace drelk
