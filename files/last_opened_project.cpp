#include "files/last_opened_project.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"
#include "platform/path_kind.h"
#include "platform/profile_ini.h"
#include "platform/program_folder.h"

namespace drelk {

std::int32_t gOpenedFromCommandLine = 0;
std::vector<std::string> gCommandLineArguments;

namespace {

bool EndsWithProjectExtension(const std::string& text) {
  constexpr std::string_view kExtension = ".DIZIZ";
  if (text.size() < kExtension.size()) return false;
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    char c = text[text.size() - kExtension.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kExtension[i]) return false;
  }
  return true;
}

// What the command line asked for at start-up. It is kept here and not only
// in the record of the program folder: a folder that cannot be written must
// not make the start open another project, or none.
struct CommandLineChoice {
  bool taken = false;
  std::string projectPath;  // "" when the arguments named no project
  bool recordKept = true;
};
CommandLineChoice gCommandLineChoice;

// Both keys in one replacement of the file: a write that fails leaves the
// record as it was.
bool WriteBothKeys(const std::string& projectPath, const std::string& boardFileName) {
  std::error_code error;
  std::filesystem::create_directories(ProgramFilePath("System"), error);
  const ProfileKeyValue keys[] = {{kLastOpenedSection, kLastOpenedPathKey, projectPath},
                                  {kLastOpenedSection, kLastOpenedBoardKey, boardFileName}};
  return WriteProfileStrings(LastOpenedIniPath(), keys);
}

}  // namespace

std::string LastOpenedIniPath() { return ProgramFilePath(kLastOpenedIni); }

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += argument;
  return joined;
}

void TakeCommandLineProject(const std::vector<std::string>& arguments) {
  gCommandLineChoice = {};
  const std::string joined = JoinCommandLine(arguments);
  if (joined.empty()) return;
  if (!EndsWithProjectExtension(joined)) {
    gCommandLineChoice = {true, "", WriteBothKeys("", "")};
    return;
  }
  // The project folder is taken from the path, so a relative one is made whole.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(joined, error);
  const std::string path = error ? joined : absolute.lexically_normal().string();
  // A path the record cannot hold is not written over it: the opening
  // refuses it, naming it, and changes nothing.
  gCommandLineChoice = {true, path, !IsStorablePath(path) || WriteBothKeys(path, "")};
  gOpenedFromCommandLine = 1;
}

void WriteLastOpenedProject(const std::string& projectPath, const std::string& boardFileName) {
  WriteBothKeys(projectPath, boardFileName);
}

bool ChooseLastProject(std::string& projectPath, std::string& boardFileName) {
  boardFileName.clear();
  if (gCommandLineChoice.taken) {
    // Taken once: the command line speaks for the start only.
    const CommandLineChoice choice = std::exchange(gCommandLineChoice, {});
    projectPath = choice.projectPath;
    // A record that is no plain file, or cannot be read, was named at the
    // start already, with the words that it is never written.
    const PathKind record = KindOfPath(LastOpenedIniPath());
    if (!choice.recordKept && record != PathKind::kNotAPlainFile && record != PathKind::kUnreadable)
      ShowMessage(kLastProjectNotKeptMessage + LastOpenedIniPath(), "提示", kMbOk | kMbIconWarning);
    if (projectPath.empty()) return false;
    // Asked for by name: what keeps it from opening is said. A pipe is
    // never opened, so the start does not wait for a writer.
    if (const std::string unusable = UnusableFileText(kProjectFileWords, projectPath); !unusable.empty()) {
      ShowMessage(unusable, "错误", kMbOk | kMbIconStop);
      return false;
    }
    return true;
  }
  const std::string ini = LastOpenedIniPath();
  projectPath = PathOnDisk(ReadProfileString(ini, kLastOpenedSection, kLastOpenedPathKey, ""));
  if (!ProjectFileExists(projectPath)) return false;
  boardFileName = ReadProfileString(ini, kLastOpenedSection, kLastOpenedBoardKey, "");
  if (gOpenedFromCommandLine) return true;
  return ShowMessage(kOfferLastProjectQuestion, "信息：", kMbYesNo | kMbIconQuestion) == kIdYes;
}

}  // namespace drelk
