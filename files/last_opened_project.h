#pragma once
// The project open at the last exit, System/最近打开.ini under the program
// folder, section "最近打开文件": "文件路径" the project path ("/" when none
// was open), "PCB文件" the board file shown (relative to the project folder).

#include <cstdint>
#include <string>
#include <vector>

namespace drelk {

// 1 when the command line named a project file.
extern std::int32_t gOpenedFromCommandLine;
// The program's arguments (without the program name), kept by the program
// entry for the main window's start-up.
extern std::vector<std::string> gCommandLineArguments;

inline constexpr const char* kLastOpenedIni = "System/最近打开.ini";
inline constexpr const char* kLastOpenedSection = "最近打开文件";
inline constexpr const char* kLastOpenedPathKey = "文件路径";
inline constexpr const char* kLastOpenedBoardKey = "PCB文件";
inline constexpr const char* kOfferLastProjectQuestion = "是否打开上一次文件？";
// Said at start-up, followed by the record's path, when the project of the
// command line could not be written down as the last project.
inline constexpr const char* kLastProjectNotKeptMessage = "无法记下最近打开的工程，文件不能写入：";
// How the messages name a project file.
inline constexpr const char* kProjectFileWords = "工程文件";

std::string LastOpenedIniPath();

// The program's arguments as one text, joined without a separator.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Start-up: the arguments joined. A text ending in ".DIZIZ" (any
// case) becomes the last project, to be opened unasked, with no board; any
// other non-empty text empties both keys. No arguments change nothing. What
// the arguments chose holds for the next ChooseLastProject even when the
// record cannot be written.
void TakeCommandLineProject(const std::vector<std::string>& arguments);

// Exit: remembers the project and its board; creates the System folder first.
void WriteLastOpenedProject(const std::string& projectPath, const std::string& boardFileName);

// The last project to open again, asking "是否打开上一次文件？" unless it came on
// the command line. false when there is none, its file is gone or the answer
// was not Yes; else the project path and the remembered board. Right after
// start-up with arguments, what they chose, a warning when the record of it
// could not be kept (unless the start named that record unusable), and what
// keeps the project named from being read (then false).
bool ChooseLastProject(std::string& projectPath, std::string& boardFileName);

}  // namespace drelk
