#pragma once

#include <cstddef>
#include <cstdint>

#include "guard/call_stack_text.h"
#include "guard/fixed_text.h"
#include "platform/fault_signals.h"

// The report texts of a fault and of a runtime error.
namespace drelk {

// Thrown exceptions of two compilers and a thrown error with a description;
// nothing on this system raises them, but a snapshot may carry them.
constexpr std::uint32_t kFaultMsvcThrow = 0xE06D7363;
constexpr std::uint32_t kFaultBuilderThrow = 0x0EEDFADE;
constexpr std::uint32_t kFaultDescribedError = 0x01DF5E76;

// The fault's report: heading, kind, address, module and offset, analysis
// address and parameters. `frames` are the return addresses from the fault
// outward (the fault address first).
void FormatExceptionReport(const FaultSnapshot& fault, const std::uintptr_t* frames, std::size_t frameCount,
                           ModuleList& modules, FixedText& text);

// "运行时出错!" with the error code and the runtime's message.
void FormatRuntimeErrorReport(int code, const char* message, FixedText& text);

}  // namespace drelk
