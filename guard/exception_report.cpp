/*
 * Composes the report texts in a FixedText the caller supplies. A fault report runs from the
 * heading and kind to the fault's address, its place in a module, the analysis address and lastly
 * the raw parameters. AppendKind decides whether that last part appears, because some kinds have
 * already spelled their parameters out. The runtime-error report is separate and uses no fault
 * data.
 */
#include "guard/exception_report.h"

namespace drelk {

namespace {

constexpr const char* kIndent = "         ";  // nine blanks

// Callers pass one value in two readings, signed and raw: a code of 0xFFFFFFFF gives
// "-1(0xFFFFFFFF)".
void DecimalAndHex(FixedText& text, std::int64_t decimal, std::uint64_t hex) {
  text.AppendDecimal(decimal).Append("(0x");
  FormatHex8(text, hex);
  text.Append(")");
}

// The kind lines; true when the parameter lines are left out.
bool AppendKind(const FaultSnapshot& fault, FixedText& text) {
  switch (fault.code) {
    case kFaultAccessViolation:
      text.Append("错误信息:访问无效内存").EndLine();
      // Only 0 counts as a read; every other value is reported as a write.
      text.Append(kIndent).Append(fault.parameters[0] == 0 ? "尝试的操作：读取" : "尝试的操作：写入").EndLine();
      text.Append(kIndent).Append("目标地址:0x");
      FormatHex8(text, fault.parameters[1]);
      text.EndLine();
      // The access kind and target address are the parameters, so listing them again would repeat
      // them.
      return true;
    case kFaultIntegerDivideByZero:
    case kFaultFloatDivideByZero:
      text.Append("错误信息:非法除0异常").EndLine();
      return false;
    case kFaultStackOverflow:
      text.Append("错误信息:线程堆栈溢出异常").EndLine();
      return false;
    case kFaultIllegalInstruction:
      text.Append("错误信息:非法CPU指令").EndLine();
      return false;
    case kFaultBreakpoint:
      text.Append("错误信息:int3调试中断").EndLine();
      return false;
    case kFaultPrivilegedInstruction:
      text.Append("错误信息:无法执行Ring0指令").EndLine();
      return false;
    case kFaultMsvcThrow:
      text.Append("错误信息:执行Virtual C++ throw()指令").EndLine();
      return false;
    case kFaultBuilderThrow:
      text.Append("错误信息:执行C++ Builder throw()指令").EndLine();
      return false;
    case kFaultSignalFromOtherProcess:
    case kFaultSignalRaised: {
      const auto signal = static_cast<int>(fault.parameters[0]);
      text.Append(fault.code == kFaultSignalRaised ? "错误信息:程序向自身发出信号" : "错误信息:收到其他进程发来的信号")
          .EndLine();
      text.Append(kIndent).Append("信号:").Append(FaultSignalName(signal)).Append("(").AppendDecimal(signal).Append(")");
      text.EndLine();
      // Parameter 1 is printed as the sender only for a signal from another process; for a raised
      // signal it is left out.
      if (fault.code == kFaultSignalFromOtherProcess)
        text.Append(kIndent).Append("发送进程:").AppendDecimal(static_cast<std::int64_t>(fault.parameters[1])).EndLine();
      return true;
    }
    case kFaultDescribedError:
      text.Append("错误信息:程序抛出错误").EndLine();
      // Both parameters are needed: the first selects how the second is read, -1 as an integer and
      // -2 as the address of a text. Any other selector falls through to the raw parameter list.
      if (fault.parameterCount > 1) {
        const auto kind = static_cast<std::intptr_t>(fault.parameters[0]);
        if (kind == -1) {
          text.Append(kIndent).Append("错误描述:(int)");
          // The decimal uses the low 32 bits as a signed number, so 0xFFFFFFFE reads
          // "-2(0xFFFFFFFE)".
          DecimalAndHex(text, static_cast<std::int32_t>(fault.parameters[1]), fault.parameters[1]);
          text.EndLine();
          return true;
        }
        if (kind == -2) {
          // The description's address comes with the fault: it is read
          // only as far as it can be read, up to its end or 255 bytes.
          char description[256];
          const std::size_t read = ReadOwnMemory(fault.parameters[1], description, sizeof(description) - 1);
          // The bytes read need not contain a terminator, so the length is bounded by what was
          // read; if nothing was, the description stays empty.
          std::size_t length = 0;
          while (length < read && description[length] != '\0') ++length;
          text.Append(kIndent).Append("错误描述:(text)").Append(description, length).EndLine();
          return true;
        }
      }
      return false;
    default:
      text.Append("错误代码:");
      DecimalAndHex(text, static_cast<std::int32_t>(fault.code), fault.code);
      text.EndLine();
      return false;
  }
}

}  // namespace

void FormatExceptionReport(const FaultSnapshot& fault, const std::uintptr_t* frames, std::size_t frameCount,
                           ModuleList& modules, FixedText& text) {
  text.Append("警告:程序发生错误").EndLine();
  const bool withoutParameters = AppendKind(fault, text);
  text.Append("发生位置:0x");
  FormatHex8(text, fault.faultAddress);
  text.EndLine();
  // Refills the list even if it already holds modules; the lookups below and AnalysisAddress then
  // work on the same list.
  modules.Fill();
  const char* module = ModuleNameOfAddress(fault.faultAddress, modules);
  // An empty name means no module holds the address, so there is no base to subtract. With base
  // 0x400000, address 0x401234 gives the offset 00001234.
  if (*module) {
    text.Append("相对地址:[").Append(module).Append("].0x");
    FormatHex8(text, fault.faultAddress - ModuleBaseOfAddress(fault.faultAddress, modules));
    text.EndLine();
  }
  std::uintptr_t analysis = 0;
  if (AnalysisAddress(frames, frameCount, modules, analysis)) {
    text.Append("分析位置:0x");
    FormatHex8(text, analysis);
    text.EndLine();
  }
  if (withoutParameters) return;
  // parameterCount comes with the snapshot, so it is capped before it bounds the index into
  // parameters.
  const std::uint32_t count = fault.parameterCount > kFaultMaxParameters ? kFaultMaxParameters : fault.parameterCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    text.Append("错误参数").AppendDecimal(i + 1).Append(":");
    DecimalAndHex(text, static_cast<std::intptr_t>(fault.parameters[i]), fault.parameters[i]);
    text.EndLine();
  }
}

void FormatRuntimeErrorReport(int code, const char* message, FixedText& text) {
  text.Append("运行时出错!").EndLine().EndLine();
  text.Append("错误代码：").AppendDecimal(code).EndLine().EndLine();
  text.Append("错误信息：").Append(message ? message : "").EndLine();
}

}  // namespace drelk
