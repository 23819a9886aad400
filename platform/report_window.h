#pragma once

#include <string>

// A report too long for a message box (a fault's call stack runs to hundreds
// of lines) in a window of its own: the window never grows past the screen,
// and its text scrolls.
namespace drelk {

inline constexpr const char* kReportWindowName = "ReportWindow";
inline constexpr const char* kReportTextName = "编辑框报告";
inline constexpr const char* kReportOkName = "按钮确定";

// Shows the text (CR LF or LF line ends) under the caption with the icon of
// the message-box style's icon bits, until the user closes it with 确定,
// Enter, Esc or the close box.
void ShowReportWindow(const std::string& text, const std::string& caption, unsigned iconStyle);

// True when a message box would need more of the screen's height than it
// has for this text.
bool IsTooTallForMessageBox(const std::string& text);

}  // namespace drelk
